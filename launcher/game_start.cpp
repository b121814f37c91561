#include "game_start.h"

#include <utility>

#include "todays_mame.h"

namespace vardeno {

namespace {

// Today's MAME reads ';' in its search paths as a separator. It is started in the emulator's
// folder, so the relative name, which holds none, names the same folder.
std::string UnsplitFolder(Platform& platform, const std::string& relative) {
  std::string absolute = platform.AbsolutePath(relative);
  return absolute.find(';') == std::string::npos ? absolute : relative;
}

}  // namespace

TodaysMameFolders GameStart::FoldersForTodaysMame(Roms romSource) {
  return {.romPath = UnsplitFolder(platform_, romSource == Roms::ZipArchives ? "roms" : "."),
          .snapshotFolder = UnsplitFolder(platform_, "snap")};
}

void GameStart::Start(const Launch& launch, bool todaysMame, Roms romSource) {
  ProgramStart start;
  start.program = launch.program.path;
  std::string toldName = launch.programName;
  if (todaysMame) {
    const auto separator = launch.program.path.find_last_of("\\/");
    toldName = launch.program.path.substr(separator == std::string::npos ? 0 : separator + 1);
    start.command =
        TodaysMameCommand(toldName, launch.game, launch.options, FoldersForTodaysMame(romSource));
    start.consoleProgram = true;
  } else {
    start.command = CommandLine(launch.programName, launch.game, launch.launchOptions);
  }
  const std::string cacheFolder = platform_.UserCacheFolder();
  if (!cacheFolder.empty()) {
    start.outputFile = cacheFolder + std::string(kLastOutputFileName);
  }
  start.watchFor = kFailureWatch;
  std::unique_ptr<StartedProgram> started = platform_.StartProgram(start);
  // A failure to start is not told: the system said nothing of why.
  if (started) {
    WatchForFailure(std::move(started), launch.game, std::move(toldName));
  }
}

void GameStart::WatchForFailure(std::unique_ptr<StartedProgram> started, std::string game,
                                std::string programName) {
  std::shared_ptr<StartedProgram> program = std::move(started);
  background_.Run([this, program, game = std::move(game), programName = std::move(programName)] {
    std::optional<ProgramEnd> end = program->WaitForEnd();
    return
        [this, game, programName, end = std::move(end)] { EmulatorEnded(game, programName, end); };
  });
}

void GameStart::EmulatorEnded(const std::string& game, const std::string& programName,
                              const std::optional<ProgramEnd>& end) {
  if (end && (end->signalled || end->status != 0)) {
    listener_.EmulatorFailed(EmulatorFailureText(game, programName, *end));
  }
}

}  // namespace vardeno
