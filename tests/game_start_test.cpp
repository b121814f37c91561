// A game's start: one START per press, the ends that tell that a game did not run, and a start
// that the system refuses, told in the error window.

#include "launcher/game_start.h"

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "held_work.h"
#include "launcher/todays_mame.h"
#include "launcher_fixture.h"

namespace vardeno {
namespace {

using std::chrono::milliseconds;
using testing::HeldWork;
using testing::LauncherTest;

// The emulator's end is waited for in the background, as the windows do, and held there until
// the test lets it come.
class OneStartPerPress : public LauncherTest {
 protected:
  void SetUp() override {
    folder.AddZipRoms({"galaga.zip", "pacman.zip"});
    launcher.SetBackgroundWork(&work);
    launcher.StartLauncher();
    work.RunAll();
  }
  void TearDown() override { launcher.SetBackgroundWork(nullptr); }

  void ChooseMame32() {
    folder.AddFile("MAME32.exe");
    launcher.SelectEmulator(Emulator::Mame32);
    work.RunAll();
  }
  // START, and the look for the program that it runs in the background; what the start then
  // leaves to the background (the watch for the emulator's end) stays held.
  void PressStart() {
    const std::size_t held = work.jobs.size();
    launcher.StartSelectedRom();
    if (work.jobs.size() > held) {
      const BackgroundWork::Job look = std::move(work.jobs.back());
      work.jobs.pop_back();
      look()();
    }
  }
  std::vector<std::string> StartedLines() const {
    std::vector<std::string> lines;
    for (const testing::TestPlatform::Start& start : platform.starts) {
      lines.push_back(start.commandLine);
    }
    return lines;
  }

  HeldWork work;
};

TEST_F(OneStartPerPress, ASecondPressWithinAMomentStartsNothing) {
  ChooseMame32();
  PressStart();
  PressStart();
  EXPECT_EQ(StartedLines(), (std::vector<std::string>{"MAME32 GALAGA"}));

  platform.later = kRunningMoment;
  PressStart();
  EXPECT_EQ(StartedLines(), (std::vector<std::string>{"MAME32 GALAGA", "MAME32 GALAGA"}))
      << "once the emulator has run for a moment, a press starts the game again";
}

TEST_F(OneStartPerPress, AnotherGameStartsAtOnce) {
  ChooseMame32();
  PressStart();
  launcher.SelectGame(1);
  PressStart();
  EXPECT_EQ(StartedLines(), (std::vector<std::string>{"MAME32 GALAGA", "MAME32 PACMAN"}));
}

TEST_F(OneStartPerPress, APressAfterTheEmulatorEndedStartsAgain) {
  ChooseMame32();
  platform.endOfStarts = ProgramEnd{.status = 2, .signalled = false, .outputTail = {}};
  PressStart();
  work.RunAll();
  EXPECT_TRUE(launcher.ErrorWindowShown());
  PressStart();
  EXPECT_EQ(platform.starts.size(), 2u);
}

// The START that waits for the program to tell what it is counts as under way too.
TEST_F(OneStartPerPress, APressWhileTheProgramIsAskedStartsOnce) {
  folder.AddStandInEmulator("MAME.exe");
  launcher.StartSelectedRom();
  launcher.StartSelectedRom();
  work.RunAll();
  EXPECT_EQ(StartedLines(), (std::vector<std::string>{"MAME GALAGA"}));
}

struct GameEnd {
  const char* name;
  ProgramEnd end;
  bool toldAsAFailure;
};

void PrintTo(const GameEnd& c, std::ostream* os) {
  *os << c.name;
}

class GameEnds : public LauncherTest, public ::testing::WithParamInterface<GameEnd> {};

TEST_P(GameEnds, OnlyAnEndBeforeTheGameRanIsToldAsAFailureToRun) {
  folder.AddFile("MAME32.exe");
  folder.AddZipRoms({"pacman.zip"});
  launcher.StartLauncher();
  launcher.SelectEmulator(Emulator::Mame32);
  platform.endOfStarts = GetParam().end;
  launcher.StartSelectedRom();
  EXPECT_EQ(launcher.ErrorWindowShown(), GetParam().toldAsAFailure);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, GameEnds,
    ::testing::Values(
        GameEnd{"SuccessAtOnce",
                {.status = 0, .signalled = false, .outputTail = {}, .ranFor = milliseconds(100)},
                false},
        GameEnd{"FailingStatusAtOnce",
                {.status = 2, .signalled = false, .outputTail = {}, .ranFor = milliseconds(300)},
                true},
        GameEnd{"SignalAtTheStart",
                {.status = 11, .signalled = true, .outputTail = {}, .ranFor = milliseconds(500)},
                true},
        GameEnd{"SignalAfterTenSecondsOfPlay",
                {.status = 15, .signalled = true, .outputTail = {}, .ranFor = milliseconds(10000)},
                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LauncherTest, AStartThatTheSystemRefusesIsToldWithItsReason) {
  folder.AddFile("MAME32.exe");
  folder.AddZipRoms({"pacman.zip"});
  launcher.StartLauncher();
  launcher.SelectEmulator(Emulator::Mame32);
  platform.startFailure = "Resource temporarily unavailable";
  launcher.StartSelectedRom();
  EXPECT_TRUE(launcher.ErrorWindowShown());
  EXPECT_EQ(launcher.ErrorMessage(),
            "PACMAN did not run: MAME32 could not be started.\nResource temporarily unavailable");
}

}  // namespace
}  // namespace vardeno
