#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vardeno {

// `vardeno --help` and `vardeno --version`: answered on standard output before anything else
// starts, so that they need no display and touch no settings. Returns the status to end with
// when the command line asked for one of them.
std::optional<int> AnswerHelpOrVersion(int argc, const char* const* argv);

// Without a display to show the window on, the program says so rather than failing inside Qt.
// Returns the status to end with then.
std::optional<int> RefuseWithoutGraphicalSession(int argc, const char* const* argv);

// Whether the command line (the program's name first, names in the system's form: see
// platform/program_arguments.h) holds options, Qt's own among them, which only the Qt
// application takes out.
bool HoldsOptions(const std::vector<std::string>& arguments);

struct FolderArgumentFollowed {
  // The status to end with, after a message on standard error, when the command line cannot be
  // followed.
  std::optional<int> failure;
  // No emulator folder was found: the user is to choose one.
  bool folderToBeChosen = false;
};

// `vardeno [FOLDER]`: with FOLDER, the program runs as if started there, FOLDER's bytes kept as
// they are. Without it, in a folder that is no emulator folder (the home folder, where the menu
// starts the program), it goes to the folder used last, else to the usual one (~/mame).
FolderArgumentFollowed EnterEmulatorFolderArgument(const std::vector<std::string>& arguments,
                                                   const FileReader& files);

}  // namespace vardeno
