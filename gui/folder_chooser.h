#pragma once

#include <optional>
#include <string>

class QWidget;

namespace vardeno {

// Asks the user for the emulator folder, in a chooser that carries the program's icon. The
// folder chosen, in the system's form (platform/start_folders.h); nothing when cancelled.
std::optional<std::string> AskForEmulatorFolder(QWidget* parent);

}  // namespace vardeno
