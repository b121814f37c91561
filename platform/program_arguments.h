#pragma once

#include <QString>

#include <string>
#include <vector>

namespace vardeno {

// The command line's words with each name in the system's own form, as the start folders take
// them (platform/start_folders.h): argv's bytes on POSIX, which a name that is no text in the
// locale's encoding keeps; on Windows UTF-8 of the system's wide command line, so that no name
// loses a character that the code page lacks. One implementation per system.
std::vector<std::string> ProgramArguments(int argc, char** argv);
// The same once the Qt application took out its own options (which it takes out of argv).
std::vector<std::string> ApplicationArguments(int argc, char** argv);

// A folder's name as a Qt window gives it, in the system's own form.
std::string SystemFolderName(const QString& folder);

}  // namespace vardeno
