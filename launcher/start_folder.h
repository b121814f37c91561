#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace vardeno {

// Folder names are the system's own (platform/start_folders.h).

// What the start without a folder argument knows of the folders it may run in.
struct StartFolderFacts {
  // Whether the folder ("." for the current one) is an emulator folder: false for anything else,
  // a file or nothing at all among them.
  std::function<bool(const std::string& folder)> isEmulatorFolder;
  // What the file of the folder used last holds; nothing when it cannot be read.
  std::optional<std::string> lastFolderFile;
  // ~/mame, where the system has such a folder.
  std::optional<std::string> usualFolder;
};

struct StartFolder {
  // The folder to go to; nothing: the current one.
  std::optional<std::string> folder;
  // No emulator folder was found: the user is to choose one.
  bool toBeChosen = false;

  bool operator==(const StartFolder&) const = default;
};

// The first emulator folder of: the current folder (a launcher put beside the emulator is started
// there), the folder used last, the usual one; else the user chooses.
StartFolder ChooseStartFolder(const StartFolderFacts& facts);

// The folder named by the file of the folder used last, which holds the name whole (newlines and
// all) as the one line of the platform's save, ended by CR LF (LF from older launchers).
std::optional<std::string> RememberedFolder(std::string_view lastFolderFile);

// A start without a folder argument goes to ChooseStartFolder's folder. Returns whether the user
// is still to choose one.
bool EnterStartFolder(const FileReader& files);

// Remembers the current folder as the one used last when it is an emulator folder, through the
// platform's save. A failed save is told on standard error; the start goes on.
void RememberEmulatorFolder(Platform& platform);

}  // namespace vardeno
