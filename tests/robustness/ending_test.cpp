// The real program ended from outside its windows: by a signal (a logout through the session, a
// closing terminal, Ctrl+C) or by the loss of its display. Each saves the settings as the
// launcher window's destruction does; a failed save is told on standard error, never in a box
// that would hold the program open, and ends the program with a failure status.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "emulator_folder.h"
#include "launcher/todays_mame.h"
#include "launcher_fixture.h"
#include "program_process.h"

namespace vardeno::testing {
namespace {
namespace fs = std::filesystem;

struct OutsideEnd {
  const char* name;
  int signal;  // sent to the program; 0 for the loss of its X server
};

void PrintTo(const OutsideEnd& c, std::ostream* os) {
  *os << c.name;
}

// Only the emulator choice: the program starts with MAME32 chosen, and its save writes every row.
const std::vector<std::string> kChoiceOnly = {" tmame     0        1       "};

std::vector<std::string> SavedChoiceOnly() {
  std::vector<std::string> lines = kDefaultSettingsLines;
  lines[13] = " tmame     0        1       ";
  // Neither ROM-source box was ticked by the settings, so the game folders are listed.
  lines[14] = " tdir      0        1       ";
  return lines;
}

class OutsideEnds : public ::testing::TestWithParam<OutsideEnd> {
 protected:
  void SetUp() override {
    if (GetParam().signal == 0) {
      display_.emplace();
      if (display_->Unavailable()) {
        GTEST_SKIP() << *display_->Unavailable();
      }
    }
    folder.WriteSettings(kChoiceOnly);
  }

  std::vector<std::string> Environment() const {
    if (display_) {
      std::vector<std::string> environment = {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display_->Name()};
      // libxkbcommon-x11 hands strndup names without a NUL, as strndup allows; ASan's strict
      // string checks take that for an overflow.
      if (const char* sanitizer = std::getenv("ASAN_OPTIONS")) {
        environment.push_back(std::string("ASAN_OPTIONS=") + sanitizer + ":strict_string_checks=0");
      }
      return environment;
    }
    return {"QT_QPA_PLATFORM=offscreen"};
  }

  // Once the program is up (or the bound has passed, which the test then reports), ends it.
  void EndFromOutside(ProgramProcess& program) {
    EXPECT_TRUE(program.WaitUntilCatching(kEndingSignals))
        << "the program does not catch the ending signals\n"
        << program.StandardError();
    if (display_) {
      display_->Stop();
    } else {
      program.Send(GetParam().signal);
    }
  }

  EmulatorFolder folder;

 private:
  std::optional<VirtualDisplay> display_;
};

TEST_P(OutsideEnds, SaveTheSettingsAndEndWithSuccess) {
  folder.AddFolder("roms");
  ProgramProcess program(folder.Root(), {}, Environment());
  ASSERT_TRUE(program.Started());

  EndFromOutside(program);

  const std::optional<int> status = program.WaitForEnd();
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << DescribeWaitStatus(*status) << "\n"
      << program.StandardError();
  EXPECT_EQ(folder.ReadFile(folder.SettingsFile()), CrLfText(SavedChoiceOnly()));
}

TEST_P(OutsideEnds, TellAFailedSaveOnStandardErrorAndEndWithFailure) {
  folder.AddFolder("roms");
  ProgramProcess program(folder.Root(), {}, Environment());
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.WaitUntilCatching(kEndingSignals))
      << "the program does not catch the ending signals\n"
      << program.StandardError();
  fs::remove(folder.SettingsFile());
  fs::create_directory(folder.SettingsFile());

  EndFromOutside(program);

  const std::optional<int> status = program.WaitForEnd();
  ASSERT_TRUE(status) << "the program did not end: a message box holds it open?";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) != 0) << DescribeWaitStatus(*status);
  const std::string standardError = program.StandardError();
  EXPECT_NE(
      standardError.find("The settings could not be saved to " + folder.SettingsFile().string()),
      std::string::npos)
      << standardError;
}

INSTANTIATE_TEST_SUITE_P(Robustness, OutsideEnds,
                         ::testing::Values(OutsideEnd{"Terminated", SIGTERM},
                                           OutsideEnd{"HungUp", SIGHUP},
                                           OutsideEnd{"Interrupted", SIGINT},
                                           OutsideEnd{"DisplayLost", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the launcher starts for itself, here a question of its version to a program that hangs,
// ends with the launcher however the launcher ends, well before the question's own limit.
class ProbesAtTheEnd : public ::testing::TestWithParam<OutsideEnd> {
 protected:
  void SetUp() override {
    folder.AddStandInEmulator("mame");
    probe_ = fs::canonical(folder.Root() / "mame");
  }
  void TearDown() override {
    for (const pid_t left : ProcessesRunning(probe_)) {
      ::kill(left, SIGKILL);
    }
  }

  EmulatorFolder folder;
  fs::path probe_;
};

TEST_P(ProbesAtTheEnd, EndWithTheLauncher) {
  folder.AddFolder("roms");
  ProgramProcess program(folder.Root(), {},
                         {"QT_QPA_PLATFORM=offscreen", "VARDENO_STAND_IN_VERSION=hang"});
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.WaitUntilCatching(kEndingSignals)) << program.StandardError();
  ASSERT_TRUE(PollUntil([this] { return !ProcessesRunning(probe_).empty(); }))
      << "the program was not asked its version";

  program.Send(GetParam().signal);

  ASSERT_TRUE(program.WaitForEnd()) << "the program did not end";
  EXPECT_TRUE(PollUntil([this] { return ProcessesRunning(probe_).empty(); }, kVersionLimit / 2))
      << "the question outlives the launcher";
}

INSTANTIATE_TEST_SUITE_P(Robustness, ProbesAtTheEnd,
                         ::testing::Values(OutsideEnd{"Terminated", SIGTERM},
                                           OutsideEnd{"Killed", SIGKILL}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vardeno::testing
