#include "command_line.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/emulator_programs.h"
#include "platform/graphical_session.h"
#include "platform/program_file.h"
#include "platform/start_folders.h"
#include "text/ascii_case.h"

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

namespace fs = std::filesystem;

// A "roms" folder, or an emulator's program in any case.
bool HoldsEmulator() {
  std::error_code error;
  if (fs::is_directory("roms", error)) {
    return true;
  }
  const std::vector<std::string> usual = UsualProgramSpellings();
  if (std::any_of(usual.begin(), usual.end(), IsProgramFile)) {
    return true;
  }
  for (fs::directory_iterator entry(".", error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (IsEmulatorProgramName(name) && IsProgramFile(name)) {
      return true;
    }
  }
  return false;
}

std::optional<fs::path> RememberedFolder() {
  const std::string file = LastFolderFile();
  if (file.empty()) {
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string folder;
  if (!std::getline(in, folder) || folder.empty()) {
    return std::nullopt;
  }
  return fs::path(folder);
}

bool EnterFolder(const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    return false;
  }
  fs::current_path(folder, error);
  return !error;
}

void EnterRememberedFolder() {
  if (HoldsEmulator()) {
    return;
  }
  if (const auto remembered = RememberedFolder(); remembered && EnterFolder(*remembered)) {
    return;
  }
  if (const auto usual = UsualEmulatorFolder()) {
    EnterFolder(*usual);
  }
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
    EnterRememberedFolder();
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

bool EmulatorFolderToBeChosen(const QStringList& arguments) {
  return arguments.size() < 2 && !HoldsEmulator();
}

void ChooseEmulatorFolder() {
  const QString folder =
      QFileDialog::getExistingDirectory(nullptr, QStringLiteral("Choose the emulator folder"));
  if (!folder.isEmpty()) {
    EnterFolder(QFileInfo(folder).filesystemFilePath());
  }
}

void RememberEmulatorFolder() {
  const std::string file = LastFolderFile();
  std::error_code error;
  const fs::path folder = fs::current_path(error);
  if (file.empty() || error || !HoldsEmulator()) {
    return;
  }
  fs::create_directories(fs::path(file).parent_path(), error);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << folder.string() << '\n';
}

}  // namespace vardeno
