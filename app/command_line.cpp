#include "command_line.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "launcher/start_folder.h"
#include "platform/graphical_session.h"
#include "platform/start_folders.h"

namespace vardeno {
namespace {

constexpr char kUsage[] = "usage: vardeno [FOLDER]\n";

constexpr char kHelp[] =
    "Starts the launcher for the MAME emulator in the emulator folder FOLDER, the folder that\n"
    "holds the emulator and its roms folder, or in the current folder when none is given.\n"
    "\n"
    "  --help     print this text and end\n"
    "  --version  print the version and end\n";

bool IsOption(std::string_view argument) {
  return argument.size() > 1 && argument.starts_with('-');
}

}  // namespace

std::optional<int> AnswerHelpOrVersion(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      ConnectStandardOutputToConsole();
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (argument == "--version") {
      ConnectStandardOutputToConsole();
      std::fputs("vardeno " VARDENO_VERSION "\n", stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
  }
  return std::nullopt;
}

std::optional<int> RefuseWithoutGraphicalSession(int argc, const char* const* argv) {
  // Qt's own choice of its platform (offscreen, vnc, ...) needs no session of the system's.
  bool platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
  for (int i = 1; i < argc; ++i) {
    platformChosen = platformChosen || std::string_view(argv[i]) == "-platform";
  }
  if (platformChosen) {
    return std::nullopt;
  }
  const std::optional<std::string> missing = MissingGraphicalSession();
  if (!missing) {
    return std::nullopt;
  }
  std::fprintf(stderr, "vardeno: needs a graphical session to show its window: %s\n",
               missing->c_str());
  return 1;
}

bool HoldsOptions(const std::vector<std::string>& arguments) {
  // The program's name comes first.
  return arguments.size() > 1 &&
         std::any_of(arguments.begin() + 1, arguments.end(),
                     [](const std::string& word) { return IsOption(word); });
}

FolderArgumentFollowed EnterEmulatorFolderArgument(const std::vector<std::string>& arguments,
                                                   const FileReader& files) {
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (IsOption(arguments[i])) {
      std::fprintf(stderr, "vardeno: unknown option %s\n%s", arguments[i].c_str(), kUsage);
      return {.failure = 2};
    }
  }
  if (arguments.size() > 2) {
    std::fputs(kUsage, stderr);
    return {.failure = 2};
  }
  if (arguments.size() < 2) {
    return {.failure = std::nullopt, .folderToBeChosen = EnterStartFolder(files)};
  }
  const std::string& folder = arguments[1];
  if (const std::optional<std::string> reason = EnterFolder(folder)) {
    std::fprintf(stderr, "vardeno: \"%s\" cannot be the emulator folder: %s\n", folder.c_str(),
                 reason->c_str());
    return {.failure = 1};
  }
  return {};
}

}  // namespace vardeno
