#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "launcher/settings_file.h"
#include "launcher_fixture.h"

namespace vardeno {
namespace {

using testing::CrLfText;
using testing::kDefaultSettingsLines;
using testing::LauncherTest;

// The program reads the games ahead, on a thread of their own, while its windows are made; the
// start in one go, which the other tests take, must come to the same.
enum class StartWay { InOneGo, GamesReadAhead };

class StartTest : public LauncherTest, public ::testing::WithParamInterface<StartWay> {
 protected:
  void Start() {
    if (GetParam() == StartWay::GamesReadAhead) {
      launcher.ReadGamesAhead();
    }
    launcher.StartLauncher();
  }
};

const char* NameOf(StartWay way) {
  return way == StartWay::InOneGo ? "InOneGo" : "GamesReadAhead";
}

void PrintTo(StartWay way, std::ostream* out) {
  *out << NameOf(way);
}

INSTANTIATE_TEST_SUITE_P(BothWays, StartTest,
                         ::testing::Values(StartWay::InOneGo, StartWay::GamesReadAhead),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

TEST_P(StartTest, FirstRunWritesDefaultsAndListsTheZipArchives) {
  folder.AddZipRoms({"pacman.zip", "galaga.zip"});
  folder.AddFolder("dkong");
  Start();

  EXPECT_EQ(folder.ReadFile(folder.SettingsFile()), CrLfText(kDefaultSettingsLines));
  EXPECT_EQ(launcher.SelectedOptionButton(), Emulator::Mame);
  EXPECT_TRUE(launcher.RomSourceBoxTicked(RomSourceBox::RomZip));
  EXPECT_FALSE(launcher.RomSourceBoxTicked(RomSourceBox::RomDir));
  EXPECT_EQ(launcher.FrameCaption(), " 2 Mame Roms-zip");
  EXPECT_EQ(launcher.SelectedRomName(), "GALAGA");
}

TEST_P(StartTest, SettingsChooseMame32AndTheFolders) {
  std::vector<std::string> lines = kDefaultSettingsLines;
  lines[13] = " tmame     0        1       ";
  lines[14] = " tdir      0        1       ";
  folder.WriteSettings(lines);
  folder.AddFolder("dkong");
  folder.AddZipRoms({"pacman.zip"});
  Start();

  EXPECT_EQ(launcher.EmulatorChoice(), Emulator::Mame32);
  EXPECT_EQ(launcher.SelectedOptionButton(), Emulator::Mame32);
  EXPECT_EQ(launcher.RomSource(), Roms::Folders);
  EXPECT_EQ(launcher.FrameCaption(), " 1 Mame Roms-dir");
  EXPECT_EQ(launcher.SelectedRomName(), "dkong");
}

// The settings path is a folder: it can be neither created nor read.
TEST_P(StartTest, UnusableSettingsFileLeavesTheInitialValues) {
  folder.PutFolderInPlaceOfSettingsFile();
  folder.AddZipRoms({"pacman.zip"});
  folder.AddFolder("dkong");
  Start();

  EXPECT_EQ(launcher.SelectedOptionButton(), std::nullopt);
  EXPECT_EQ(launcher.EmulatorChoice(), Emulator::Mame);
  EXPECT_FALSE(launcher.RomSourceBoxTicked(RomSourceBox::RomZip));
  EXPECT_FALSE(launcher.RomSourceBoxTicked(RomSourceBox::RomDir));
  EXPECT_EQ(launcher.RomSource(), Roms::Folders);
  EXPECT_EQ(launcher.FrameCaption(), " 1 Mame Roms-dir");

  const WriteResult saved = launcher.ExitLauncher(ExitWay::QuitButton);
  EXPECT_FALSE(saved.ok);
  EXPECT_NE(saved.path.find("vardeno.ini"), std::string::npos);
  EXPECT_FALSE(saved.reason.empty());
  EXPECT_EQ(platform.endCount, 1);
}

TEST_F(LauncherTest, ChangesMadeBeforeExitAreThereAtTheNextStart) {
  launcher.StartLauncher();
  launcher.SetOptionText(Emulator::Mame, ChoiceField::Resolution, "640x480");
  launcher.SetOptionCheck(Emulator::Mame32, CheckField::Ntsc, 1);
  launcher.SelectEmulator(Emulator::Mame32);

  struct Recorder : LauncherObserver {
    std::optional<WriteResult> failure;
    void LauncherChanged(const LauncherChanges&) override {}
    void SettingsNotSaved(const WriteResult& result) override { failure = result; }
  } recorder;
  launcher.SetObserver(&recorder);
  EXPECT_TRUE(launcher.ExitLauncher(ExitWay::QuitButton).ok);
  EXPECT_FALSE(recorder.failure);
  EXPECT_EQ(platform.endCount, 1);
  EXPECT_NE(folder.ReadFile(folder.SettingsFile()).find(" video     640x480  Best    \r\n"),
            std::string::npos);

  testing::TestPlatform nextPlatform;
  Launcher next(nextPlatform);
  next.StartLauncher();
  EXPECT_EQ(next.Options(Emulator::Mame).Text(ChoiceField::Resolution), "640x480");
  EXPECT_EQ(next.Options(Emulator::Mame32).Check(CheckField::Ntsc), 1);
  EXPECT_EQ(next.EmulatorChoice(), Emulator::Mame32);
}

// A message box that waits for the user runs its own event loop, in which the windows' timers
// and the preview's answers call the launcher again: it must wait outside a notification.
TEST_F(LauncherTest, AFailedSaveIsReportedAfterTheLastNotificationAndBeforeTheEnd) {
  launcher.StartLauncher();
  launcher.ShowAuthorWindow();
  folder.PutFolderInPlaceOfSettingsFile();
  struct EndWatcher : LauncherObserver {
    Launcher* launcher = nullptr;
    const testing::TestPlatform* platform = nullptr;
    std::vector<std::string> heard;
    void LauncherChanged(const LauncherChanges& changes) override {
      heard.emplace_back(changes.windows ? "windows" : "other");
    }
    void SettingsNotSaved(const WriteResult&) override {
      heard.push_back("not saved, ends " + std::to_string(platform->endCount));
      // As an event in the message box's loop does.
      launcher->HelpWindowClosed();
    }
  } watcher;
  watcher.launcher = &launcher;
  watcher.platform = &platform;
  launcher.SetObserver(&watcher);
  launcher.ExitLauncher(ExitWay::QuitButton);
  EXPECT_EQ(watcher.heard, (std::vector<std::string>{"windows", "not saved, ends 0", "windows"}));
  EXPECT_EQ(platform.endCount, 1);
}

// The ROM-source boxes that the file ticks and the pair rule's own changes are one event.
TEST_F(LauncherTest, EachCallTellsTheObserverOnce) {
  std::vector<std::string> lines = kDefaultSettingsLines;
  lines[14] = " tdir      0        1       ";
  folder.WriteSettings(lines);
  folder.AddFolder("dkong");
  struct Counter : LauncherObserver {
    int told = 0;
    void LauncherChanged(const LauncherChanges&) override { ++told; }
  } counter;
  launcher.SetObserver(&counter);
  launcher.StartLauncher();
  EXPECT_EQ(counter.told, 1);
  launcher.SetRomSourceBox(RomSourceBox::RomDir, false);
  EXPECT_EQ(counter.told, 2);
  EXPECT_TRUE(launcher.RomSourceBoxTicked(RomSourceBox::RomDir));
  launcher.SetRomSourceBox(RomSourceBox::RomZip, true);
  EXPECT_EQ(counter.told, 3);
  EXPECT_FALSE(launcher.RomSourceBoxTicked(RomSourceBox::RomDir));
}

// The observer rule: a notification reads the launcher and never calls back into it.
TEST_F(LauncherTest, ANotificationThatCallsBackIsCaught) {
  struct CallingBack : LauncherObserver {
    explicit CallingBack(Launcher& launcher) : launcher(launcher) {}
    Launcher& launcher;
    int depth = 0;
    int deepest = 0;
    std::vector<LauncherChanges> told;
    void LauncherChanged(const LauncherChanges& changes) override {
      deepest = std::max(deepest, ++depth);
      told.push_back(changes);
      if (told.size() == 1) {
        launcher.ShowHelpWindow();
      }
      --depth;
    }
  } observer(launcher);
  folder.AddZipRoms({"pacman.zip"});
  launcher.SetObserver(&observer);
  EXPECT_DEBUG_DEATH(launcher.StartLauncher(), "called back into the launcher");
#ifdef NDEBUG
  // Without the assertion the call back's changes come after, in a notification of their own.
  EXPECT_EQ(observer.deepest, 1);
  ASSERT_EQ(observer.told.size(), 2U);
  EXPECT_TRUE(observer.told[1].windows);
  EXPECT_TRUE(launcher.HelpWindowShown());
#endif
  launcher.SetObserver(nullptr);
}

// An observer's exception once left a destructor, which ended the program at once.
TEST_F(LauncherTest, AnObserversExceptionReachesTheCallerNotADestructor) {
  struct Throwing : LauncherObserver {
    void LauncherChanged(const LauncherChanges&) override { throw std::runtime_error("observer"); }
  } throwing;
  folder.AddZipRoms({"pacman.zip"});
  launcher.SetObserver(&throwing);
  EXPECT_THROW(launcher.StartLauncher(), std::runtime_error);
  launcher.SetObserver(nullptr);
  launcher.RefreshKeepingSelection();
  EXPECT_EQ(launcher.SelectedRomName(), "PACMAN");
}

struct EndingWay {
  const char* name;
  ExitWay way;
  bool reportedToTheObserver;  // else written to standard error
};

void PrintTo(const EndingWay& c, std::ostream* os) {
  *os << c.name;
}

class Ending : public LauncherTest, public ::testing::WithParamInterface<EndingWay> {
 protected:
  struct Recorder : LauncherObserver {
    std::optional<WriteResult> failure;
    void LauncherChanged(const LauncherChanges&) override {}
    void SettingsNotSaved(const WriteResult& result) override {
      EXPECT_FALSE(failure) << "told twice";
      failure = result;
    }
  } recorder;
};

TEST_P(Ending, ASavedEndSucceedsAndSaysNothing) {
  launcher.StartLauncher();
  launcher.SelectEmulator(Emulator::Mame32);
  launcher.SetObserver(&recorder);
  ::testing::internal::CaptureStderr();

  EXPECT_TRUE(launcher.ExitLauncher(GetParam().way).ok);

  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(recorder.failure);
  EXPECT_EQ(platform.endCount, 1);
  EXPECT_EQ(platform.endStatus, EXIT_SUCCESS);
  EXPECT_NE(folder.ReadFile(folder.SettingsFile()).find(" tmame     0        1       \r\n"),
            std::string::npos);
}

// A failed save used to end with success, and the system's end showed a box that held the
// program open until someone answered it.
TEST_P(Ending, AFailedSaveEndsWithFailureNotSuccessAndIsToldWithoutABoxOnTheSystemsEnd) {
  launcher.StartLauncher();
  folder.PutFolderInPlaceOfSettingsFile();
  launcher.SetObserver(&recorder);
  ::testing::internal::CaptureStderr();

  EXPECT_FALSE(launcher.ExitLauncher(GetParam().way).ok);

  const std::string standardError = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(platform.endCount, 1);
  EXPECT_EQ(platform.endStatus, EXIT_FAILURE);
  if (GetParam().reportedToTheObserver) {
    ASSERT_TRUE(recorder.failure);
    EXPECT_EQ(recorder.failure->path, folder.SettingsFile().string());
    EXPECT_EQ(standardError, "");
  } else {
    EXPECT_FALSE(recorder.failure);
    EXPECT_NE(standardError.find(folder.SettingsFile().string()), std::string::npos)
        << standardError;
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, Ending,
                         ::testing::Values(EndingWay{"Quit", ExitWay::QuitButton, true},
                                           EndingWay{"WindowClosed", ExitWay::WindowClosed, true},
                                           EndingWay{"WindowDestroyed", ExitWay::WindowDestroyed,
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsNotSavedText, NamesTheFileAndTheReason) {
  EXPECT_EQ(SettingsNotSavedText({false, "/etc/vardeno.ini", "Permission denied"}),
            "The settings could not be saved to /etc/vardeno.ini:\nPermission denied");
}

TEST_F(LauncherTest, OptionPanelFollowsTheEmulatorChoice) {
  launcher.SelectEmulator(Emulator::Mame32);
  launcher.OpenOptionPanel();
  EXPECT_EQ(launcher.VisibleChild(), ChildWindow::Mame32Panel);
  launcher.CloseOptionPanel();
  launcher.SelectEmulator(Emulator::Mame);
  launcher.OpenOptionPanel();
  EXPECT_EQ(launcher.VisibleChild(), ChildWindow::MamePanel);
}

// What the system says of the settings file's folder, and the settings file that follows from it.
struct FixedSettingsFileFolder : testing::TestPlatform {
  SettingsFileFolderAnswer answer;
  SettingsFileFolderAnswer SettingsFileFolder() const override { return answer; }
};

TEST(SettingsFilePath, FollowsTheSystemsAnswer) {
  using Kind = SettingsFileFolderAnswer::Kind;
  const struct {
    SettingsFileFolderAnswer answer;
    std::string path;
  } cases[] = {
      {{Kind::Named, "C:\\WINDOWS"}, "C:\\WINDOWS\\vardeno.ini"},
      {{Kind::Named, "C:\\"}, "C:\\vardeno.ini"},
      {{Kind::Unknown, ""}, "vardeno.ini"},
      // Too long for the system's buffer, which it leaves as it was, all spaces.
      {{Kind::TooLong, ""}, "\\vardeno.ini"},
      // Only the system's own call binds the name's length.
      {{Kind::Named, std::string(300, 'x')}, std::string(300, 'x') + "\\vardeno.ini"},
      // A POSIX folder, exactly as the system names it.
      {{Kind::Exact, "/home/u/my config \\ 2/"}, "/home/u/my config \\ 2/vardeno.ini"},
  };
  for (const auto& c : cases) {
    FixedSettingsFileFolder system;
    system.answer = c.answer;
    Launcher launcher(system);
    EXPECT_EQ(launcher.SettingsFilePath(), c.path) << c.answer.folder;
  }
}

}  // namespace
}  // namespace vardeno
