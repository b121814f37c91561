#pragma once

#include <optional>
#include <string>

namespace vardeno {

// The names of folders here are the system's own: bytes as they are on POSIX, UTF-8 on Windows
// (whose wide names hold more than its code page).

// The file that remembers the emulator folder used last, in the user's configuration folder
// ($XDG_CONFIG_HOME/vardeno/ on POSIX, %APPDATA%\vardeno\ on Windows), in the launcher's form;
// empty when the system names none. Its folder exists once this returns, as the save makes none
// on Windows. The settings file keeps its own rows.
std::string LastFolderFile();

// Where today's MAME looks for a user's games unless told otherwise: ~/mame on POSIX (Debian's
// MAME reads ~/mame/roms); nothing on Windows.
std::optional<std::string> UsualEmulatorFolder();

// Whether the folder holds an emulator: a "roms" folder, or an emulator's program in any case.
// False for what is not a folder, or cannot be read.
bool IsEmulatorFolder(const std::string& folder);

// Makes the folder the current one; the system's reason when it cannot.
std::optional<std::string> EnterFolder(const std::string& folder);

// The current folder's absolute name; nothing when the system cannot tell it.
std::optional<std::string> CurrentFolder();

}  // namespace vardeno
