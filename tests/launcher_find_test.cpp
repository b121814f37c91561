#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "held_work.h"
#include "launcher_fixture.h"

namespace vardeno::testing {
namespace {

using Names = std::vector<std::string>;

// Longer than MAME's own lists: the find's index is made in the background.
constexpr int kLongList = 100000;

class LauncherFindTest : public LauncherTest {
 protected:
  std::filesystem::path FavouritesFile() const {
    return folder.SettingsFolder() / "vardeno" / "favourites.txt";
  }
  std::filesystem::path ViewSettingsFile() const {
    return folder.SettingsFolder() / "vardeno" / "view-settings";
  }
  void WriteFavourites(const std::string& bytes) const {
    std::filesystem::create_directories(FavouritesFile().parent_path());
    folder.AddFile(FavouritesFile(), bytes);
  }
  static Names Rows(const Launcher& shown) {
    Names rows;
    for (std::size_t row = 0; row < shown.ShownCount(); ++row) {
      rows.push_back(shown.Games().At(shown.Order().EntryAt(row)));
    }
    return rows;
  }
  void StartWith(const Names& zips) {
    folder.AddZipRoms(zips);
    launcher.StartLauncher();
  }
  void SelectGame(const std::string& name) { launcher.SelectGame(launcher.Games().FindLast(name)); }
};

TEST_F(LauncherFindTest, FavouritesAreReadAtTheStartInAnyCaseAndLinesThatAreNoGameStay) {
  WriteFavourites("galaga\r\nnot a game\r\n\xff\xfe\r\nPacMan");
  StartWith({"dkong.zip", "galaga.zip", "pacman.zip"});
  EXPECT_TRUE(launcher.IsFavourite("GALAGA"));
  EXPECT_TRUE(launcher.IsFavourite("PACMAN"));
  EXPECT_FALSE(launcher.IsFavourite("DKONG"));
  SelectGame("DKONG");
  launcher.ToggleFavourite();
  EXPECT_EQ(folder.ReadFile(FavouritesFile()),
            CrLfText({"galaga", "not a game", "\xff\xfe", "PacMan", "DKONG"}));
  SelectGame("PACMAN");
  launcher.ToggleFavourite();
  EXPECT_EQ(folder.ReadFile(FavouritesFile()),
            CrLfText({"galaga", "not a game", "\xff\xfe", "DKONG"}));
  EXPECT_FALSE(launcher.IsFavourite("PACMAN"));
}

TEST_F(LauncherFindTest, AFavouriteShowsItsStarInTheTooltip) {
  StartWith({"dkong.zip"});
  launcher.ToggleFavourite();
  EXPECT_EQ(launcher.GameTooltip("DKONG"), std::string(kFavouriteStar) + "DKONG");
}

TEST_F(LauncherFindTest, AFavouriteWhoseZipIsGoneStaysInTheFile) {
  WriteFavourites("galaga\n");
  StartWith({"dkong.zip"});
  launcher.ToggleFavourite();
  EXPECT_EQ(folder.ReadFile(FavouritesFile()), CrLfText({"galaga", "DKONG"}));
}

// The system's platform, but the favourites file cannot be read, as a file that the user may not
// read or that another program holds.
class FavouritesUnreadable final : public TestPlatform {
 public:
  std::optional<std::string> ReadRegularFile(const std::string& path,
                                             std::size_t limit) const override {
    if (path.ends_with(kFavouritesFileName)) {
      return std::nullopt;
    }
    return TestPlatform::ReadRegularFile(path, limit);
  }
};

TEST_F(LauncherFindTest, RegressionAFavouritesFileThatCannotBeReadIsNeverReplaced) {
  WriteFavourites("galaga\n");
  folder.AddZipRoms({"dkong.zip"});
  FavouritesUnreadable unreadable;
  Launcher started(unreadable);
  started.StartLauncher();
  started.ToggleFavourite();
  EXPECT_TRUE(started.IsFavourite("DKONG"));
  started.ExitLauncher(ExitWay::QuitButton);
  EXPECT_EQ(folder.ReadFile(FavouritesFile()), "galaga\n");
}

TEST_F(LauncherFindTest, RegressionAHugeFavouritesFileIsUsedButNeverRewritten) {
  std::string text = "dkong\r\n";
  text.resize(kFavouritesByteLimit + 100, 'x');
  WriteFavourites(text);
  StartWith({"dkong.zip", "galaga.zip"});
  EXPECT_TRUE(launcher.IsFavourite("DKONG"));
  SelectGame("GALAGA");
  launcher.ToggleFavourite();
  launcher.ExitLauncher(ExitWay::QuitButton);
  EXPECT_EQ(folder.ReadFile(FavouritesFile()), text);
}

TEST_F(LauncherFindTest, TheFindNarrowsTheRowsAndEmptiedBringsAllBackWithTheSelectionKept) {
  StartWith({"dkong.zip", "galaga.zip", "mspacman.zip", "pacman.zip"});
  SelectGame("DKONG");
  launcher.FindGames("pac");
  EXPECT_EQ(Rows(launcher), (Names{"MSPACMAN", "PACMAN"}));
  EXPECT_EQ(launcher.SelectedRomName(), "MSPACMAN") << "the first row shown, for Enter";
  launcher.SelectRow(1);
  launcher.FindGames("");
  EXPECT_EQ(Rows(launcher), (Names{"DKONG", "GALAGA", "MSPACMAN", "PACMAN"}));
  EXPECT_EQ(launcher.SelectedRomName(), "PACMAN");
  EXPECT_EQ(launcher.SelectedRow(), 3U);
}

TEST_F(LauncherFindTest, AFindThatLeavesNothingSelectsNothingAndGivesTheGameBackAfter) {
  StartWith({"dkong.zip", "galaga.zip"});
  SelectGame("GALAGA");
  launcher.FindGames("zaxxon");
  EXPECT_EQ(launcher.ShownCount(), 0U);
  EXPECT_EQ(launcher.SelectedRow(), std::nullopt);
  EXPECT_EQ(launcher.SelectedRomName(), "");
  launcher.StartSelectedRom();
  EXPECT_TRUE(platform.starts.empty());
  launcher.FindGames("");
  EXPECT_EQ(launcher.SelectedRomName(), "GALAGA");
}

TEST_F(LauncherFindTest, RefreshKeepsTheFindAndTheSelection) {
  StartWith({"dkong.zip", "mspacman.zip", "pacman.zip"});
  launcher.FindGames("pac");
  launcher.SelectRow(1);
  folder.AddZipRoms({"pacland.zip"});
  launcher.RefreshKeepingSelection();
  EXPECT_EQ(Rows(launcher), (Names{"MSPACMAN", "PACLAND", "PACMAN"}));
  EXPECT_EQ(launcher.SelectedRomName(), "PACMAN");
}

// A long list's find index, and the rows that each find leaves, are made in the background: the
// rows stay as they are until they come, and what was made for a list or a find that has been
// replaced meanwhile is dropped.
TEST_F(LauncherFindTest, ALongListsFindWaitsForItsIndexAndAStaleIndexIsDropped) {
  platform.moreRoms.reserve(kLongList);
  for (int game = 0; game < kLongList; ++game) {
    platform.moreRoms.push_back("game" + std::to_string(game) + ".zip");
  }
  StartWith({"mspacman.zip", "pacman.zip"});
  HeldWork work;
  launcher.SetBackgroundWork(&work);

  launcher.FindGames("pac");
  EXPECT_EQ(launcher.ShownCount(), kLongList + 2U);
  folder.AddZipRoms({"pacland.zip"});
  launcher.RefreshRomList();
  ASSERT_EQ(work.jobs.size(), 2U);
  // The new list is read before the old one's index is made.
  std::swap(work.jobs[0], work.jobs[1]);
  work.RunNext();
  work.RunNext();
  EXPECT_EQ(launcher.ShownCount(), kLongList + 3U) << "the old list's index is dropped";
  work.RunAll();
  EXPECT_EQ(Rows(launcher), (Names{"MSPACMAN", "PACLAND", "PACMAN"}));
  EXPECT_EQ(launcher.SelectedRomName(), "MSPACMAN");

  // The rows that a key leaves come from the background too; a later key's replace them.
  launcher.FindGames("pacl");
  EXPECT_EQ(Rows(launcher), (Names{"MSPACMAN", "PACLAND", "PACMAN"}));
  work.RunAll();
  EXPECT_EQ(Rows(launcher), (Names{"PACLAND"}));
  EXPECT_EQ(launcher.SelectedRomName(), "PACLAND");
  launcher.FindGames("pac");
  launcher.FindGames("");
  work.RunAll();
  EXPECT_EQ(launcher.ShownCount(), kLongList + 3U)
      << "a narrowing asked before the last is dropped";
  launcher.SetBackgroundWork(nullptr);
}

TEST_F(LauncherFindTest, BadFindTextsFindNothingAndNeverStop) {
  StartWith({"dkong.zip", "pacman.zip"});
  for (const std::string& typed : {std::string(10'000, '*'), std::string("\xc3\x28\xa0\xa1\xff", 5),
                                   std::string("[(.*"), std::string("pac\0man", 7)}) {
    launcher.FindGames(typed);
    EXPECT_EQ(launcher.ShownCount(), 0U) << typed.substr(0, 20);
  }
}

TEST_F(LauncherFindTest, FiltersAreRememberedInTheViewSettingsAndTheIniStaysAsItWas) {
  WriteFavourites("pacman\n");
  StartWith({"dkong.zip", "pacman.zip"});
  const std::string settingsAtStart = folder.ReadFile(folder.SettingsFile());
  launcher.SetFilters({.onlyFavourites = true});
  EXPECT_EQ(Rows(launcher), (Names{"PACMAN"}));
  EXPECT_EQ(launcher.SelectedRomName(), "PACMAN");
  launcher.ExitLauncher(ExitWay::QuitButton);
  EXPECT_EQ(folder.ReadFile(folder.SettingsFile()), settingsAtStart);
  EXPECT_NE(folder.ReadFile(ViewSettingsFile()).find("list.only-favourites=1"), std::string::npos);

  Launcher next(platform);
  next.StartLauncher();
  EXPECT_EQ(next.Filters(), (GameFilters{.onlyFavourites = true}));
  EXPECT_EQ(Rows(next), (Names{"PACMAN"}));
  EXPECT_EQ(next.Games().Size(), 2U);
  EXPECT_NE(next.FrameCaption().find('2'), std::string::npos) << "the caption counts all games";
}

TEST_F(LauncherFindTest, UnmarkingTheSelectedGameUnderOnlyFavouritesMovesToTheNextShown) {
  WriteFavourites("dkong\npacman\n");
  StartWith({"dkong.zip", "galaga.zip", "pacman.zip"});
  launcher.SetFilters({.onlyFavourites = true});
  SelectGame("DKONG");
  launcher.ToggleFavourite();
  EXPECT_EQ(Rows(launcher), (Names{"PACMAN"}));
  EXPECT_EQ(launcher.SelectedRomName(), "PACMAN");
}

TEST_F(LauncherFindTest, OnlyWorkingGamesHidesWhatTheRomCheckFoundBad) {
  StartWith({"dkong.zip", "galaga.zip", "pacman.zip"});
  launcher.SetFilters({.onlyWorking = true});
  EXPECT_EQ(launcher.ShownCount(), 3U) << "games without facts stay";
  launcher.SetCheckedBad([](const std::string& game) { return game == "GALAGA"; });
  EXPECT_EQ(Rows(launcher), (Names{"DKONG", "PACMAN"}));
  launcher.SetFilters({});
  EXPECT_EQ(launcher.ShownCount(), 3U);
}

}  // namespace
}  // namespace vardeno::testing
