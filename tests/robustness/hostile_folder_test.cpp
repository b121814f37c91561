// Emulator folders with names that a shell, a text codec or a careless listing would trip over.
// Each game is listed as the folder gives it, and a started game reaches the emulator as exactly
// those bytes, split at spaces as the command line is and never through a shell.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "child_processes.h"
#include "emulator_folder.h"
#include "launcher/launcher.h"
#include "ordinary_user.h"
#include "polling.h"
#include "test_platform.h"

namespace vardeno::testing {
namespace {
namespace fs = std::filesystem;

// ManyName pads to five digits, so this must not exceed 100'000: a six-digit number would make its
// 5 - digits.size() wrap around.
constexpr std::size_t kManyEntries = 50'000;
// The limit for one name on common Linux file systems, in bytes. A zip name spends four of them on
// ".zip", which leaves 251 for the game.
constexpr std::size_t kLongestName = 255;

// `label` becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct FolderCase {
  std::string label;
  RomSourceBox source;
  // Fills the emulator folder.
  std::function<void(const EmulatorFolder&)> make;
  // A function, so that the fifty thousand names are built only when their case runs. Their order
  // does not matter, since the test sorts both lists.
  std::function<std::vector<std::string>()> games;
  // The game to start, when the list has one.
  std::optional<std::string> start;
  // A file that a shell running the command line would have made.
  std::optional<std::string> mustNotAppear;
  // Permissions are what the case is about, and root passes them by.
  bool asOrdinaryUser = false;
};

void PrintTo(const FolderCase& c, std::ostream* os) {
  *os << c.label;
}

auto ZipFiles(const std::vector<std::string>& names) {
  // The names are captured by value, because the function returned here outlives the argument,
  // which is a temporary in kCases.
  return [names](const EmulatorFolder& folder) { folder.AddZipRoms(names); };
}

auto Folders(const std::vector<std::string>& names) {
  return [names](const EmulatorFolder& folder) {
    for (const std::string& name : names) {
      folder.AddFolder(name);
    }
  };
}

auto Games(const std::vector<std::string>& games) {
  return [games] { return games; };
}

// Splits at spaces and drops empty words. "two  spaces " gives "two" from 0 to 3, nothing at 4,
// "spaces" from 5 to 11, and nothing at 12, the end.
std::vector<std::string> WordsOf(const std::string& commandLine) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start <= commandLine.size()) {
    // Without a further space find gives npos, the largest value, and min turns it into the end of
    // the line. The last word is then taken whole, and `start` moves past the size, which ends the
    // loop.
    const std::size_t space = std::min(commandLine.find(' ', start), commandLine.size());
    if (space > start) {
      words.push_back(commandLine.substr(start, space - start));
    }
    start = space + 1;
  }
  return words;
}

// 42 gives "G00042". The G is a capital because zip games are listed in upper case, so the name on
// disk and the name in the list agree.
std::string ManyName(std::size_t i) {
  std::string digits = std::to_string(i);
  return "G" + std::string(5 - digits.size(), '0') + digits;
}

void ManyZipFiles(const EmulatorFolder& folder) {
  fs::create_directory(folder.Root() / "roms");
  for (std::size_t i = 0; i < kManyEntries; ++i) {
    folder.AddFile(fs::path("roms") / (ManyName(i) + ".zip"));
  }
}

std::vector<std::string> ManyGames() {
  std::vector<std::string> games;
  for (std::size_t i = 0; i < kManyEntries; ++i) {
    games.push_back(ManyName(i));
  }
  return games;
}

void UnreadableRoms(const EmulatorFolder& folder) {
  // The archive is there, so an empty list comes from the permissions and not from an empty
  // folder.
  folder.AddZipRoms({"pacman.zip"});
  fs::permissions(folder.Root() / "roms", fs::perms::none);
}

void ZipLinkLoops(const EmulatorFolder& folder) {
  fs::create_directory(folder.Root() / "roms");
  fs::create_symlink("loop.zip", folder.Root() / "roms" / "loop.zip");
  // The target "." counts from the folder that holds the link, so up.zip is "roms" itself. As a
  // folder it is missing from the expected games, although its name ends in ".zip".
  fs::create_directory_symlink(".", folder.Root() / "roms" / "up.zip");
}

void FolderLinkLoops(const EmulatorFolder& folder) {
  // The counterpart of ZipLinkLoops: where folders are listed, the link to itself is left out and
  // the link to the folder is the game.
  fs::create_symlink("loop", folder.Root() / "loop");
  fs::create_directory_symlink(".", folder.Root() / "self");
}

// 251 letters and ".zip" make 255 bytes. Both names must stay above kCases, which copies them:
// within a file such objects are initialised in the order of their definitions.
const std::string kLongZip = std::string(kLongestName - 4, 'a') + ".zip";
const std::string kLongFolder(kLongestName, 'd');

// Zip games are expected in upper case and without ".zip", folder games exactly as they are named
// on disk.
const FolderCase kCases[] = {
    {"Spaces", RomSourceBox::RomZip, ZipFiles({"Game With Spaces.zip"}),
     Games({"GAME WITH SPACES"}), "GAME WITH SPACES", std::nullopt},
    {"RunsOfSpaces", RomSourceBox::RomDir, Folders({"two  spaces "}), Games({"two  spaces "}),
     "two  spaces ", std::nullopt},
    {"Quotes", RomSourceBox::RomZip, ZipFiles({"\"quoted\" 'single'.zip"}),
     Games({"\"QUOTED\" 'SINGLE'"}), "\"QUOTED\" 'SINGLE'", std::nullopt},
    {"Semicolon", RomSourceBox::RomDir, Folders({"game;touch pwned"}), Games({"game;touch pwned"}),
     "game;touch pwned", "pwned"},
    {"CommandSubstitution", RomSourceBox::RomDir, Folders({"$(touch pwned)"}),
     Games({"$(touch pwned)"}), "$(touch pwned)", "pwned"},
    {"Backticks", RomSourceBox::RomDir, Folders({"`touch pwned`"}), Games({"`touch pwned`"}),
     "`touch pwned`", "pwned"},
    {"LeadingDash", RomSourceBox::RomZip, ZipFiles({"-listxml.zip"}), Games({"-LISTXML"}),
     "-LISTXML", std::nullopt},
    {"PercentVariable", RomSourceBox::RomZip, ZipFiles({"%PATH%.zip"}), Games({"%PATH%"}), "%PATH%",
     std::nullopt},
    {"TrailingDot", RomSourceBox::RomDir, Folders({"game."}), Games({"game."}), "game.",
     std::nullopt},
    {"TrailingSpace", RomSourceBox::RomZip, ZipFiles({"GAME .zip"}), Games({"GAME "}), "GAME ",
     std::nullopt},
    {"LongestZipName", RomSourceBox::RomZip, ZipFiles({kLongZip}),
     Games({std::string(kLongestName - 4, 'A')}), std::string(kLongestName - 4, 'A'), std::nullopt},
    {"LongestFolderName", RomSourceBox::RomDir, Folders({kLongFolder}), Games({kLongFolder}),
     kLongFolder, std::nullopt},
    // Only ASCII letters change case; other bytes are passed as the listing gave them.
    {"Latin1Zip", RomSourceBox::RomZip, ZipFiles({"caf\xe9.zip"}), Games({"CAF\xe9"}), "CAF\xe9",
     std::nullopt},
    {"Latin1Folder", RomSourceBox::RomDir, Folders({"caf\xe9"}), Games({"caf\xe9"}), "caf\xe9",
     std::nullopt},
    {"RomsIsAFile", RomSourceBox::RomZip,
     [](const EmulatorFolder& folder) { folder.AddFile("roms", "not a folder"); }, Games({}),
     std::nullopt, std::nullopt},
    {"RomsUnreadable", RomSourceBox::RomZip, UnreadableRoms, Games({}), std::nullopt, std::nullopt,
     true},
    // A link to itself is no folder and so an archive; a link to the folder is a folder.
    {"ZipLinkLoops", RomSourceBox::RomZip, ZipLinkLoops, Games({"LOOP"}), "LOOP", std::nullopt},
    {"FolderLinkLoops", RomSourceBox::RomDir, FolderLinkLoops, Games({"self"}), "self",
     std::nullopt},
    {"HiddenZip", RomSourceBox::RomZip, ZipFiles({".hidden.zip", "shown.zip"}), Games({"SHOWN"}),
     "SHOWN", std::nullopt},
    {"HiddenFolders", RomSourceBox::RomDir, Folders({".git", ".cache", "game"}), Games({"game"}),
     "game", std::nullopt},
    {"FiftyThousandZips", RomSourceBox::RomZip, ManyZipFiles, ManyGames, ManyName(kManyEntries - 1),
     std::nullopt},
};

class HostileFolder : public ::testing::TestWithParam<FolderCase> {
 protected:
  // Gives back the access that UnreadableRoms took, before the fixture's members are destroyed.
  // Many cases have no "roms", so the error is dropped; the overload without an error code would
  // throw.
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(folder.Root() / "roms", fs::perms::owner_all, fs::perm_options::add, ignored);
  }

  void ListAndStart();

  EmulatorFolder folder;
  TestPlatform platform;
  // Declared after `platform`, which it is built with: members are made in this order and
  // destroyed in reverse.
  Launcher launcher{platform};
};

// Takes a copy, so the caller's list keeps its order. Duplicates stay, so a game listed twice
// makes the comparison fail.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// As root, the unreadable folder's case once never ran.
TEST_P(HostileFolder, ListsTheGamesAndPassesTheirBytesUnchanged) {
  // The case's files are made here, outside AsOrdinaryUser; only listing and starting run inside
  // it.
  GetParam().make(folder);
  folder.AddStandInEmulator("MAME.exe");
  if (GetParam().asOrdinaryUser) {
    AsOrdinaryUser([this] { ListAndStart(); });
  } else {
    ListAndStart();
  }
}

void HostileFolder::ListAndStart() {
  const FolderCase& c = GetParam();
  // The steps below look both at the recorded starts and at what the emulator itself wrote, so a
  // start has to be passed on as well as recorded.
  platform.passStartsOn = true;
  launcher.StartLauncher();
  launcher.SetRomSourceBox(c.source, true);

  const std::vector<std::string> games = c.games();
  ASSERT_EQ(Sorted(launcher.Games().Names()), Sorted(games));
  const char* kind = c.source == RomSourceBox::RomZip ? " Mame Roms-zip" : " Mame Roms-dir";
  // The caption starts with a space and the number of games, such as " 1 Mame Roms-zip", or " 0
  // Mame Roms-zip" when "roms" cannot be listed.
  EXPECT_EQ(launcher.FrameCaption(), " " + std::to_string(games.size()) + kind);
  if (!c.start) {
    // With no game in the list, the command must do nothing rather than start the emulator without
    // one.
    launcher.StartSelectedRom();
    EXPECT_TRUE(platform.starts.empty());
    return;
  }

  const auto index = launcher.Games().FindLast(*c.start);
  ASSERT_TRUE(index);
  launcher.SelectGame(*index);
  launcher.StartSelectedRom();
  ASSERT_EQ(platform.starts.size(), 1u);
  // Another process writes this file, so the test waits for its content before it compares the
  // arguments.
  ASSERT_FALSE(ReadWhenWritten(folder.Root() / "emulator-args.txt").empty());
  // For "two  spaces " the emulator has to get "MAME", "two" and "spaces". Quotes, `$(` and `;`
  // stay ordinary bytes within the words.
  std::vector<std::string> expected = WordsOf(*c.start);
  expected.insert(expected.begin(), "MAME");
  EXPECT_EQ(StandInArguments(folder.Root()), expected);
  if (c.mustNotAppear) {
    // Checked last, when the emulator has already reported its arguments.
    EXPECT_FALSE(fs::exists(folder.Root() / *c.mustNotAppear));
  }
}

INSTANTIATE_TEST_SUITE_P(Robustness, HostileFolder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace vardeno::testing
