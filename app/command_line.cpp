#include "command_line.h"

#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/graphical_session.h"

namespace vardeno {
namespace {

constexpr char kUsage[] = "usage: vardeno [FOLDER]\n";

constexpr char kHelp[] =
    "Starts the launcher for the MAME emulator in the emulator folder FOLDER, the folder that\n"
    "holds the emulator and its roms folder, or in the current folder when none is given.\n"
    "\n"
    "  --help     print this text and end\n"
    "  --version  print the version and end\n";

bool IsOption(const QString& argument) {
  return argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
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

bool HoldsOptions(const QStringList& arguments) {
  const QStringList rest = arguments.mid(1);
  return std::any_of(rest.begin(), rest.end(), IsOption);
}

std::optional<int> EnterEmulatorFolderArgument(const QStringList& arguments) {
  for (const QString& argument : arguments.mid(1)) {
    if (IsOption(argument)) {
      std::fprintf(stderr, "vardeno: unknown option %s\n%s", argument.toLocal8Bit().constData(),
                   kUsage);
      return 2;
    }
  }
  if (arguments.size() > 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (arguments.size() < 2) {
    return std::nullopt;
  }
  const QString& folder = arguments[1];
  std::error_code error;
  std::filesystem::current_path(QFileInfo(folder).filesystemFilePath(), error);
  if (error) {
    std::fprintf(stderr, "vardeno: \"%s\" cannot be the emulator folder: %s\n",
                 folder.toLocal8Bit().constData(), error.message().c_str());
    return 1;
  }
  return std::nullopt;
}

}  // namespace vardeno
