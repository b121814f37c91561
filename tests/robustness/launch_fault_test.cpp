// START with an emulator program that is there but cannot run, or ends at once: the launcher
// neither crashes nor leaves a zombie behind, tells a program that could not run, and the next
// START with a working program works.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "child_processes.h"
#include "emulator_folder.h"
#include "launcher/launcher.h"
#include "polling.h"
#include "test_platform.h"

namespace vardeno::testing {
namespace {
namespace fs = std::filesystem;

constexpr auto kZombieWatch = std::chrono::milliseconds(500);

struct LaunchFault {
  std::string label;
  std::function<void(const EmulatorFolder&)> makeProgram;
  bool told = true;  // as a failure to run
};

void PrintTo(const LaunchFault& c, std::ostream* os) {
  *os << c.label;
}

const LaunchFault kFaults[] = {
    {"NotExecutable",
     [](const EmulatorFolder& folder) {
       folder.AddStandInEmulator("MAME.exe");
       fs::permissions(folder.Root() / "MAME.exe",
                       fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
     }},
    // Only a shell would run a text without "#!" as a script; the launcher never uses one.
    {"TextFile",
     [](const EmulatorFolder& folder) {
       folder.AddFile("MAME.exe", "touch pwned\n");
       fs::permissions(folder.Root() / "MAME.exe", fs::perms::owner_all);
     }},
    {"Folder", [](const EmulatorFolder& folder) { folder.AddFolder("MAME.exe"); }},
    {"DanglingLink",
     [](const EmulatorFolder& folder) {
       fs::create_symlink("nowhere.exe", folder.Root() / "MAME.exe");
     }},
    {"ExitsAtOnce", [](const EmulatorFolder& folder) { folder.AddStandInEmulator("MAME.exe"); },
     false},
};

class LaunchFaults : public ::testing::TestWithParam<LaunchFault> {
 protected:
  EmulatorFolder folder;
  TestPlatform platform;
  Launcher launcher{platform};
};

// Watches for a while, since a child that was not waited for turns zombie only when it ends.
bool ZombieAppearsWithin(std::chrono::milliseconds watch) {
  return PollUntil([] { return !ZombieChildren().empty(); }, watch);
}

TEST_P(LaunchFaults, LeaveNoZombieAndTheNextStartWorks) {
  folder.AddZipRoms({"pacman.zip"});
  GetParam().makeProgram(folder);
  platform.passStartsOn = true;
  launcher.StartLauncher();

  launcher.StartSelectedRom();
  ASSERT_EQ(platform.starts.size(), 1u);
  EXPECT_EQ(launcher.ErrorWindowShown(), GetParam().told);
  if (GetParam().told) {
    EXPECT_EQ(launcher.ErrorMessage(),
              "PACMAN did not run: MAME ended with status 127.\n"
              "vardeno: the program could not be started");
  }
  EXPECT_FALSE(ZombieAppearsWithin(kZombieWatch));
  EXPECT_FALSE(fs::exists(folder.Root() / "pwned"));

  std::error_code ignored;
  fs::remove(folder.Root() / "emulator-args.txt", ignored);
  fs::remove_all(folder.Root() / "MAME.exe");
  folder.AddStandInEmulator("MAME.exe");
  launcher.RefreshKeepingSelection();
  launcher.StartSelectedRom();
  ASSERT_FALSE(ReadWhenWritten(folder.Root() / "emulator-args.txt").empty());
  EXPECT_EQ(StandInArguments(folder.Root()), (std::vector<std::string>{"MAME", "PACMAN"}));
  EXPECT_FALSE(ZombieAppearsWithin(kZombieWatch));
}

// The watch ends at its time while the emulator runs on; neither it nor the watcher is left
// as a zombie, whether the emulator ends before the watch does or after.
TEST(EmulatorWatch, EndsAtItsTimeAndLeavesNoZombie) {
  EmulatorFolder folder;
  folder.AddStandInEmulator("MAME.exe");
  const auto platform = CreateSystemPlatform();
  ProgramStart start;
  start.program = "MAME.exe";
  start.command = std::string("MAME PACMAN");
  start.watchFor = std::chrono::milliseconds(300);
  setenv("VARDENO_STAND_IN_SECONDS", "1", 1);
  setenv("VARDENO_STAND_IN_STATUS", "3", 1);
  const std::unique_ptr<StartedProgram> started = platform->StartProgram(start).program;
  unsetenv("VARDENO_STAND_IN_SECONDS");
  unsetenv("VARDENO_STAND_IN_STATUS");
  ASSERT_NE(started, nullptr);
  const auto before = std::chrono::steady_clock::now();
  EXPECT_FALSE(started->WaitForEnd().has_value());
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(900));
  EXPECT_FALSE(ZombieAppearsWithin(std::chrono::milliseconds(1500)));

  start.watchFor = std::chrono::seconds(30);
  setenv("VARDENO_STAND_IN_STATUS", "3", 1);
  const std::unique_ptr<StartedProgram> quick = platform->StartProgram(start).program;
  unsetenv("VARDENO_STAND_IN_STATUS");
  const std::optional<ProgramEnd> end = quick->WaitForEnd();
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->status, 3);
  EXPECT_FALSE(ZombieAppearsWithin(kZombieWatch));
}

// An end during play is told from a failure to run by how long the emulator ran.
TEST(EmulatorWatch, TellsHowLongTheEmulatorRan) {
  EmulatorFolder folder;
  folder.AddStandInEmulator("MAME.exe");
  const auto platform = CreateSystemPlatform();
  ProgramStart start;
  start.program = "MAME.exe";
  start.command = std::string("MAME PACMAN");
  start.watchFor = std::chrono::seconds(30);
  setenv("VARDENO_STAND_IN_SECONDS", "1", 1);
  const std::unique_ptr<StartedProgram> started = platform->StartProgram(start).program;
  unsetenv("VARDENO_STAND_IN_SECONDS");
  ASSERT_NE(started, nullptr);
  const std::optional<ProgramEnd> end = started->WaitForEnd();
  ASSERT_TRUE(end.has_value());
  EXPECT_GE(end->ranFor, std::chrono::seconds(1));
  EXPECT_LT(end->ranFor, std::chrono::seconds(30));
}

// The watch ends with the launcher, not only at its time, while the game runs on.
TEST(EmulatorWatch, EndsWithTheLauncherWhileTheGameRunsOn) {
  EmulatorFolder folder;
  folder.AddStandInEmulator("MAME.exe");
  setenv("VARDENO_STAND_IN_SECONDS", "10", 1);
  const pid_t launcher = fork();
  if (launcher == 0) {
    ProgramStart start;
    start.program = "MAME.exe";
    start.command = std::string("MAME PACMAN");
    start.watchFor = std::chrono::seconds(30);
    _exit(CreateSystemPlatform()->StartProgram(start).program ? 0 : 1);
  }
  int status = 0;
  waitpid(launcher, &status, 0);
  unsetenv("VARDENO_STAND_IN_SECONDS");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string pidText = ReadWhenWritten(folder.Root() / "emulator-pid.txt");
  ASSERT_FALSE(pidText.empty());
  const pid_t emulator = std::stoi(pidText);
  const fs::path thisProgram = fs::read_symlink("/proc/self/exe");

  EXPECT_TRUE(
      PollUntil([&] { return ParentsProgram(emulator) != thisProgram; }, std::chrono::seconds(2)))
      << "the watch outlives the launcher";
  EXPECT_EQ(kill(emulator, 0), 0) << "the game did not run on";
  kill(emulator, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Robustness, LaunchFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace vardeno::testing
