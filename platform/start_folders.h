#pragma once

#include <optional>
#include <string>

namespace vardeno {

// The file that remembers the emulator folder used last, in the user's configuration folder
// ($XDG_CONFIG_HOME/vardeno/ on POSIX, %APPDATA%\vardeno\ on Windows); empty when the system
// names none. The settings file keeps its own rows.
std::string LastFolderFile();

// Where today's MAME looks for a user's games unless told otherwise: ~/mame on POSIX (Debian's
// MAME reads ~/mame/roms); nothing on Windows.
std::optional<std::string> UsualEmulatorFolder();

}  // namespace vardeno
