#include "game_start.h"

#include <algorithm>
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

TodaysMameFolders FoldersForTodaysMame(Platform& platform, Roms romSource) {
  return {.romPath = UnsplitFolder(platform, romSource == Roms::ZipArchives ? "roms" : "."),
          .snapshotFolder = UnsplitFolder(platform, "snap")};
}

void GameStart::Start(const Launch& launch, bool todaysMame, Roms romSource) {
  ProgramStart start;
  start.program = launch.program.path;
  std::string toldName = launch.programName;
  if (todaysMame) {
    const auto separator = launch.program.path.find_last_of("\\/");
    toldName = launch.program.path.substr(separator == std::string::npos ? 0 : separator + 1);
    if (TakenForAnOption(launch.game)) {
      listener_.EmulatorFailed(TakenForAnOptionText(launch.game, toldName));
      return;
    }
    start.command = TodaysMameCommand(toldName, launch.game, launch.options,
                                      FoldersForTodaysMame(platform_, romSource));
    start.consoleProgram = true;
  } else {
    start.command = CommandLine(launch.programName, launch.game, launch.launchOptions);
  }
  const std::string cacheFolder = platform_.UserCacheFolder();
  if (!cacheFolder.empty()) {
    start.outputFile = cacheFolder + std::string(kLastOutputFileName);
  }
  start.watchFor = kFailureWatch;
  StartResult started = platform_.StartProgram(start);
  if (!started.program) {
    listener_.EmulatorFailed(StartFailureText(launch.game, toldName, started.failure));
    return;
  }
  const std::uint64_t ticket = ++lastTicket_;
  underWay_.push_back({.ticket = ticket,
                       .game = launch.game,
                       .programName = launch.programName,
                       .started = platform_.Now()});
  listener_.EmulatorStarted();
  WatchForFailure(std::move(started.program), ticket, launch.game, std::move(toldName));
}

bool GameStart::UnderWay(const std::string& game, const std::string& programName) {
  const auto now = platform_.Now();
  std::erase_if(underWay_, [now](const UnderWayStart& start) {
    return now - start.started >= kRunningMoment;
  });
  return std::any_of(underWay_.begin(), underWay_.end(), [&](const UnderWayStart& start) {
    return start.game == game && start.programName == programName;
  });
}

void GameStart::ForgetStart(std::uint64_t ticket) {
  std::erase_if(underWay_, [ticket](const UnderWayStart& start) { return start.ticket == ticket; });
}

void GameStart::WatchForFailure(std::unique_ptr<StartedProgram> started, std::uint64_t ticket,
                                std::string game, std::string programName) {
  std::shared_ptr<StartedProgram> program = std::move(started);
  background_.Run(
      [this, program, ticket, game = std::move(game), programName = std::move(programName)] {
        std::optional<ProgramEnd> end = program->WaitForEnd();
        return [this, ticket, game, programName, end = std::move(end)] {
          EmulatorEnded(ticket, game, programName, end);
        };
      });
}

void GameStart::EmulatorEnded(std::uint64_t ticket, const std::string& game,
                              const std::string& programName,
                              const std::optional<ProgramEnd>& end) {
  ForgetStart(ticket);
  if (!end) {
    return;
  }
  if (FailedToRun(*end)) {
    listener_.EmulatorFailed(EmulatorFailureText(game, programName, *end));
  }
  listener_.EmulatorEnded();
}

}  // namespace vardeno
