// Where a start without a folder argument runs, and the file that remembers the folder used last.

#include "launcher/start_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "emulator_folder.h"
#include "platform/start_folders.h"

namespace vardeno {
namespace {

struct StartFolderCase {
  const char* name;
  std::set<std::string> emulatorFolders;  // "." for the current folder
  std::optional<std::string> lastFolderFile;
  std::optional<std::string> usualFolder;
  StartFolder expected;
};

void PrintTo(const StartFolderCase& c, std::ostream* os) {
  *os << c.name;
}

class StartFolderChoice : public ::testing::TestWithParam<StartFolderCase> {};

TEST_P(StartFolderChoice, GoesToTheFirstEmulatorFolderElseAsksForOne) {
  const StartFolderCase& c = GetParam();
  const StartFolder chosen = ChooseStartFolder({
      .isEmulatorFolder =
          [&c](const std::string& folder) { return c.emulatorFolders.contains(folder); },
      .lastFolderFile = c.lastFolderFile,
      .usualFolder = c.usualFolder,
  });
  EXPECT_EQ(chosen.folder, c.expected.folder);
  EXPECT_EQ(chosen.toBeChosen, c.expected.toBeChosen);
}

const StartFolder kStay{.folder = std::nullopt, .toBeChosen = false};
const StartFolder kAsk{.folder = std::nullopt, .toBeChosen = true};
StartFolder GoTo(const std::string& folder) {
  return {.folder = folder, .toBeChosen = false};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartFolderChoice,
    ::testing::Values(
        // A launcher beside the emulator is started in the emulator's folder, which wins.
        StartFolderCase{"CurrentEmulatorFolderBeforeTheRememberedOne",
                        {".", "/games/other", "/home/u/mame"},
                        "/games/other\r\n",
                        "/home/u/mame",
                        kStay},
        StartFolderCase{"RememberedFolderBeforeTheUsualOne",
                        {"/games/mame", "/home/u/mame"},
                        "/games/mame\r\n",
                        "/home/u/mame",
                        GoTo("/games/mame")},
        StartFolderCase{"RememberedByAnOlderLauncherWithALineFeed",
                        {"/games/mame"},
                        "/games/mame\n",
                        std::nullopt,
                        GoTo("/games/mame")},
        StartFolderCase{"RememberedWithoutALineEnd",
                        {"/games/mame"},
                        "/games/mame",
                        std::nullopt,
                        GoTo("/games/mame")},
        StartFolderCase{"RememberedWithNewlinesInItsName",
                        {"/games/two\nlines\r\n"},
                        "/games/two\nlines\r\n\r\n",
                        "/home/u/mame",
                        GoTo("/games/two\nlines\r\n")},
        // The menu starts the program in the home folder, where ~/mame holds the games.
        StartFolderCase{"NothingRememberedThenTheUsualFolder",
                        {"/home/u/mame"},
                        std::nullopt,
                        "/home/u/mame",
                        GoTo("/home/u/mame")},
        StartFolderCase{"RememberedFolderGoneThenTheUsualFolder",
                        {"/home/u/mame"},
                        "/games/gone\r\n",
                        "/home/u/mame",
                        GoTo("/home/u/mame")},
        StartFolderCase{"EmptyFileThenTheUsualFolder",
                        {"/home/u/mame"},
                        "",
                        "/home/u/mame",
                        GoTo("/home/u/mame")},
        StartFolderCase{"OnlyALineEndThenTheUsualFolder",
                        {"/home/u/mame"},
                        "\r\n",
                        "/home/u/mame",
                        GoTo("/home/u/mame")},
        // A file, a folder without a roms folder or a program: nothing that the launcher runs in.
        StartFolderCase{"RememberedNoEmulatorFolderAndNoUsualFolder",
                        {},
                        "/games/no emulator\r\n",
                        std::nullopt,
                        kAsk},
        StartFolderCase{"UsualFolderWithoutTheEmulator", {}, std::nullopt, "/home/u/mame", kAsk},
        StartFolderCase{"NoUsualFolderOnTheSystem", {}, std::nullopt, std::nullopt, kAsk},
        StartFolderCase{"CurrentEmulatorFolderAlone", {"."}, std::nullopt, std::nullopt, kStay}),
    [](const auto& info) { return std::string(info.param.name); });

struct FolderName {
  const char* name;
  std::string folder;
};

void PrintTo(const FolderName& c, std::ostream* os) {
  *os << c.name;
}

// The file as the platform's save writes it gives the name back whole.
class LastFolderFile : public ::testing::TestWithParam<FolderName> {
 protected:
  testing::EmulatorFolder folder;
};

TEST_P(LastFolderFile, SavedNameComesBackWhole) {
  const std::unique_ptr<Platform> platform = CreateSystemPlatform();
  const std::string file = (folder.Root() / "last-folder").string();
  ASSERT_TRUE(platform->WriteLines(file, {GetParam().folder}).ok);
  const std::optional<std::string> bytes = platform->ReadRegularFile(file, 1 << 16);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(RememberedFolder(*bytes), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Names, LastFolderFile,
                         ::testing::Values(FolderName{"Plain", "/games/mame"},
                                           FolderName{"NewlineInside", "/games/two\nlines"},
                                           FolderName{"NewlineAtTheEnd", "/games/ends\n"},
                                           FolderName{"CarriageReturnAtTheEnd", "/games/ends\r"},
                                           FolderName{"LineEndAtTheEnd", "/games/ends\r\n"},
                                           FolderName{"Latin1", "/games/caf\xe9"},
                                           FolderName{"NoTextAtAll", "/games/\xff\xfe"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RememberedFileCase {
  const char* name;
  // What the file held before the start; "." stands for the start's own folder.
  std::string before;
  bool rewritten;
};

void PrintTo(const RememberedFileCase& c, std::ostream* os) {
  *os << c.name;
}

// A start remembers its folder; one in the folder remembered already leaves the file as it is.
class RememberingTheFolder : public ::testing::TestWithParam<RememberedFileCase> {
 protected:
  testing::EmulatorFolder folder;
};

TEST_P(RememberingTheFolder, RewritesTheFileOnlyWhenItNamesAnotherFolder) {
  const RememberedFileCase& c = GetParam();
  folder.AddFolder("roms");
  const std::optional<std::string> current = CurrentFolder();
  ASSERT_TRUE(current);
  const std::filesystem::path file = folder.LastFolderFile();
  folder.AddFile(file, c.before.starts_with('.') ? *current + c.before.substr(1) : c.before);
  const auto written = std::filesystem::last_write_time(file);
  testing::WaitForTheFileClockToPass(file);

  RememberEmulatorFolder(*CreateSystemPlatform());

  EXPECT_EQ(folder.ReadFile(file), *current + "\r\n");
  EXPECT_EQ(std::filesystem::last_write_time(file) != written, c.rewritten);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RememberingTheFolder,
    ::testing::Values(RememberedFileCase{"ThisFolder", ".\r\n", false},
                      RememberedFileCase{"AnotherFolder", "/games/other\r\n", true},
                      // As older launchers wrote it.
                      RememberedFileCase{"ThisFolderEndedByLineFeedAlone", ".\n", true},
                      RememberedFileCase{"ThisFolderWithoutLineEnd", ".", true},
                      RememberedFileCase{"Empty", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vardeno
