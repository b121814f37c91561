#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "background_work.h"
#include "choices.h"
#include "emulator_identity.h"
#include "launch_command.h"
#include "option_set.h"
#include "platform/platform.h"

namespace vardeno {

// The folders that today's MAME is given: where it finds the games of `romSource`, and where it
// keeps its snapshots.
TodaysMameFolders FoldersForTodaysMame(Platform& platform, Roms romSource);

// What one START starts: the emulator's program, the game, and the options as they were at the
// press.
struct Launch {
  FoundProgram program;
  std::string game;
  std::string programName;
  std::string launchOptions;
  OptionSet options;
};

// Starts the emulator on a game with the command line that its kind takes, and watches for the
// early end that tells that the game did not run. A start that fails, or that is refused, is told
// too: never a START that says nothing.
class GameStart {
 public:
  // Told on the windows' thread.
  class Listener {
   public:
    virtual ~Listener() = default;
    // An emulator failed to run its game.
    virtual void EmulatorFailed(std::string message) = 0;
    // An emulator was started on a game; its end may come too late to be seen.
    virtual void EmulatorStarted() = 0;
    // An emulator ended while its end was watched for, after its failure if it failed.
    virtual void EmulatorEnded() = 0;
  };

  GameStart(Platform& platform, BackgroundRunner& background, Listener& listener)
      : platform_(platform), background_(background), listener_(listener) {}
  GameStart(const GameStart&) = delete;
  GameStart& operator=(const GameStart&) = delete;

  // `romSource` tells today's MAME where the games are.
  void Start(const Launch& launch, bool todaysMame, Roms romSource);
  // Whether the program of that name started the game less than kRunningMoment ago and has not
  // ended since.
  bool UnderWay(const std::string& game, const std::string& programName);

 private:
  struct UnderWayStart {
    std::uint64_t ticket = 0;
    std::string game;
    std::string programName;
    std::chrono::steady_clock::time_point started;
  };

  void WatchForFailure(std::unique_ptr<StartedProgram> started, std::uint64_t ticket,
                       std::string game, std::string programName);
  void EmulatorEnded(std::uint64_t ticket, const std::string& game, const std::string& programName,
                     const std::optional<ProgramEnd>& end);
  void ForgetStart(std::uint64_t ticket);

  Platform& platform_;
  BackgroundRunner& background_;
  Listener& listener_;
  std::vector<UnderWayStart> underWay_;
  std::uint64_t lastTicket_ = 0;
};

}  // namespace vardeno
