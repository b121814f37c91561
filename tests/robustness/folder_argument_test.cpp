// `vardeno [FOLDER]` runs the real program as if started in FOLDER; what is not a folder ends it
// at once with a message that names it, before any window or settings file.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "emulator_folder.h"
#include "ordinary_user.h"
#include "program_process.h"

namespace vardeno::testing {
namespace {
namespace fs = std::filesystem;

const std::vector<std::string> kOffscreen = {"QT_QPA_PLATFORM=offscreen"};

struct Start {
  fs::path from;                   // the folder the program is started in
  std::vector<std::string> words;  // its arguments
};

struct AcceptedFolder {
  const char* name;
  // Makes the folder the program is to run in, and says how it is started.
  std::function<Start(const EmulatorFolder&)> start;
};

void PrintTo(const AcceptedFolder& c, std::ostream* os) {
  *os << c.name;
}

class AcceptedFolders : public ::testing::TestWithParam<AcceptedFolder> {
 protected:
  EmulatorFolder folder;
};

TEST_P(AcceptedFolders, RunInTheFolderAndEndAsUsual) {
  const Start start = GetParam().start(folder);
  ProgramProcess program(start.from, start.words, kOffscreen);
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.WaitUntilCatching(kEndingSignals)) << program.StandardError();

  EXPECT_EQ(program.CurrentFolder(), folder.Root());

  program.Send(SIGTERM);
  const std::optional<int> status = program.WaitForEnd();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << DescribeWaitStatus(*status);
}

INSTANTIATE_TEST_SUITE_P(
    Robustness, AcceptedFolders,
    ::testing::Values(AcceptedFolder{"NoArgument",
                                     [](const EmulatorFolder& f) {
                                       f.AddFolder("roms");
                                       return Start{f.Root(), {}};
                                     }},
                      // Started from the menu, in the home folder: the folder used last.
                      AcceptedFolder{"NoArgumentOutsideAnEmulatorFolder",
                                     [](const EmulatorFolder& f) {
                                       f.AddFolder("roms");
                                       f.AddFile(f.SettingsFolder() / "vardeno" / "last-folder",
                                                 f.Root().string() + "\n");
                                       return Start{f.SettingsFolder(), {}};
                                     }},
                      AcceptedFolder{"AbsoluteFolder",
                                     [](const EmulatorFolder& f) {
                                       return Start{f.SettingsFolder(), {f.Root().string()}};
                                     }},
                      AcceptedFolder{
                          "RelativeFolder",
                          [](const EmulatorFolder& f) {
                            return Start{f.Root().parent_path(), {f.Root().filename().string()}};
                          }},
                      AcceptedFolder{"LinkToTheFolder",
                                     [](const EmulatorFolder& f) {
                                       const fs::path link = f.Root().parent_path() / "my mame";
                                       fs::create_directory_symlink(f.Root(), link);
                                       return Start{f.SettingsFolder(), {link.string()}};
                                     }},
                      // A name is bytes, which need not be text in any encoding.
                      AcceptedFolder{"NameInLatin1",
                                     [](const EmulatorFolder& f) {
                                       const fs::path link = f.Root().parent_path() / "caf\xe9";
                                       fs::create_directory_symlink(f.Root(), link);
                                       return Start{f.SettingsFolder(), {link.string()}};
                                     }},
                      AcceptedFolder{"NameInNoEncoding",
                                     [](const EmulatorFolder& f) {
                                       fs::create_directory_symlink(
                                           f.Root(), f.Root().parent_path() / "\xff\xfe");
                                       return Start{f.Root().parent_path(), {"\xff\xfe"}};
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

class StartFolders : public ::testing::Test {
 protected:
  // Runs the program until it is up, and gives the folder it runs in.
  fs::path FolderOfAStart(const Start& start, const std::vector<std::string>& environment) {
    ProgramProcess program(start.from, start.words, environment);
    EXPECT_TRUE(program.Started());
    EXPECT_TRUE(program.WaitUntilCatching(kEndingSignals)) << program.StandardError();
    fs::path current = program.CurrentFolder();
    program.Send(SIGTERM);
    EXPECT_TRUE(program.WaitForEnd());
    return current;
  }

  EmulatorFolder folder;
};

TEST_F(StartFolders, AFolderGivenIsRememberedForAStartWithoutOne) {
  folder.AddFolder("roms");
  FolderOfAStart({folder.SettingsFolder(), {folder.Root().string()}}, kOffscreen);
  EXPECT_EQ(folder.ReadFile(folder.SettingsFolder() / "vardeno" / "last-folder"),
            folder.Root().string() + "\r\n");
  EXPECT_EQ(FolderOfAStart({folder.SettingsFolder(), {}}, kOffscreen), folder.Root());
}

TEST_F(StartFolders, AFolderWithNewlinesInItsNameIsRememberedWhole) {
  const fs::path games = folder.Root() / "two\nlines\r\n";
  fs::create_directories(games / "roms");
  EXPECT_EQ(FolderOfAStart({folder.SettingsFolder(), {games.string()}}, kOffscreen), games);
  EXPECT_EQ(FolderOfAStart({folder.SettingsFolder(), {}}, kOffscreen), games);
}

// A file that cannot be read is as if nothing were remembered; that it cannot be written is told.
TEST_F(StartFolders, ALastFolderFileThatIsAFolderLeavesTheHomeFoldersMame) {
  const fs::path home = folder.Root().parent_path() / "home";
  fs::create_directories(home / "mame" / "roms");
  fs::create_directories(folder.SettingsFolder() / "vardeno" / "last-folder");
  ProgramProcess program(folder.SettingsFolder(), {},
                         {"QT_QPA_PLATFORM=offscreen", "HOME=" + home.string()});
  ASSERT_TRUE(program.WaitUntilCatching(kEndingSignals)) << program.StandardError();

  EXPECT_EQ(program.CurrentFolder(), home / "mame");
  program.Send(SIGTERM);
  EXPECT_TRUE(program.WaitForEnd());
  EXPECT_NE(
      program.StandardError().find("the emulator folder is not remembered for the next start"),
      std::string::npos)
      << program.StandardError();
}

// The menu starts the program in the home folder, whose "mame" folder is no program.
TEST_F(StartFolders, InTheHomeFolderTheHomeFoldersMameIsTakenAndRemembered) {
  const fs::path home = folder.Root().parent_path() / "home";
  fs::create_directories(home / "mame" / "roms");
  const std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen",
                                                "HOME=" + home.string()};
  EXPECT_EQ(FolderOfAStart({home, {}}, environment), home / "mame");
  EXPECT_EQ(folder.ReadFile(folder.SettingsFolder() / "vardeno" / "last-folder"),
            (home / "mame").string() + "\r\n");
}

// Debian's MAME looks for the games in ~/mame/roms.
TEST_F(StartFolders, WithoutAFolderUsedBeforeTheHomeFoldersMame) {
  const fs::path home = folder.Root().parent_path() / "home";
  fs::create_directories(home / "mame" / "roms");
  EXPECT_EQ(FolderOfAStart({folder.SettingsFolder(), {}},
                           {"QT_QPA_PLATFORM=offscreen", "HOME=" + home.string()}),
            home / "mame");
}

struct RefusedFolder {
  const char* name;
  // Makes what the program is given, and says how it is started.
  std::function<Start(const EmulatorFolder&)> start;
  int exitStatus;
  const char* said;  // a part of the message
  // Permissions are what the case is about, and root passes them by.
  bool asOrdinaryUser = false;
};

void PrintTo(const RefusedFolder& c, std::ostream* os) {
  *os << c.name;
}

class RefusedFolders : public ::testing::TestWithParam<RefusedFolder> {
 protected:
  void Refused(const Start& start);

  EmulatorFolder folder;
};

TEST_P(RefusedFolders, EndAtOnceWithAMessageAndAFailureStatus) {
  fs::remove(folder.SettingsFile());
  const Start start = GetParam().start(folder);
  // As root, the locked folder's case once never ran.
  if (GetParam().asOrdinaryUser) {
    AsOrdinaryUser([this, &start] { Refused(start); });
  } else {
    Refused(start);
  }
}

void RefusedFolders::Refused(const Start& start) {
  ProgramProcess program(start.from, start.words, kOffscreen);
  ASSERT_TRUE(program.Started());

  const std::optional<int> status = program.WaitForEnd();
  ASSERT_TRUE(status) << "the program runs on";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == GetParam().exitStatus)
      << DescribeWaitStatus(*status);
  const std::string standardError = program.StandardError();
  EXPECT_NE(standardError.find(GetParam().said), std::string::npos) << standardError;
  EXPECT_FALSE(fs::exists(folder.SettingsFile())) << "the launcher started";
}

INSTANTIATE_TEST_SUITE_P(
    Robustness, RefusedFolders,
    ::testing::Values(
        RefusedFolder{"AFile",
                      [](const EmulatorFolder& f) {
                        f.AddFile("MAME.exe");
                        return Start{f.Root(), {"MAME.exe"}};
                      },
                      1, "\"MAME.exe\" cannot be the emulator folder: Not a directory"},
        RefusedFolder{"NothingThere",
                      [](const EmulatorFolder& f) {
                        return Start{f.Root(), {"no such folder"}};
                      },
                      1, "\"no such folder\" cannot be the emulator folder: No such file"},
        RefusedFolder{"AnEmptyName",
                      [](const EmulatorFolder& f) {
                        return Start{f.Root(), {""}};
                      },
                      1, "\"\" cannot be the emulator folder"},
        RefusedFolder{"AFolderThatCannotBeEntered",
                      [](const EmulatorFolder& f) {
                        f.AddFolder("locked");
                        fs::permissions(f.Root() / "locked", fs::perms::owner_read);
                        return Start{f.Root(), {"locked"}};
                      },
                      1, "\"locked\" cannot be the emulator folder: Permission denied", true},
        RefusedFolder{"TwoFolders",
                      [](const EmulatorFolder& f) {
                        f.AddFolder("a");
                        f.AddFolder("b");
                        return Start{f.Root(), {"a", "b"}};
                      },
                      2, "usage: vardeno [FOLDER]"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vardeno::testing
