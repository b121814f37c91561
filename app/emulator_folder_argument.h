#pragma once

#include <QStringList>

#include <optional>

namespace vardeno {

// `vardeno [FOLDER]`: with FOLDER, the program runs as if started there. Returns the status to
// end with, after a message on standard error, when the command line cannot be followed.
std::optional<int> EnterEmulatorFolderArgument(const QStringList& arguments);

}  // namespace vardeno
