#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "held_work.h"
#include "launcher_fixture.h"

namespace vardeno::testing {
namespace {

class LauncherViewTest : public LauncherTest {
 protected:
  std::filesystem::path ViewSettingsFile() const {
    return folder.SettingsFolder() / "vardeno" / "view-settings";
  }
  std::vector<std::string> Rows(const Launcher& shown) const {
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < shown.Games().Size(); ++row) {
      rows.push_back(shown.Games().At(shown.Order().EntryAt(row)));
    }
    return rows;
  }
};

TEST_F(LauncherViewTest, ASortIsRememberedInItsOwnFileAndTheNextStartSelectsItsFirstRow) {
  folder.AddZipRoms({"dkong.zip", "galaga.zip", "pacman.zip"});
  launcher.StartLauncher();
  const std::string settingsAtStart = folder.ReadFile(folder.SettingsFile());
  launcher.SortGames(GameColumn::Name);
  EXPECT_EQ(Rows(launcher), (std::vector<std::string>{"PACMAN", "GALAGA", "DKONG"}));
  EXPECT_EQ(launcher.SelectedRow(), 2U);
  launcher.ExitLauncher(ExitWay::QuitButton);

  EXPECT_EQ(folder.ReadFile(ViewSettingsFile()), CrLfText({"list.sort=0,1"}));
  EXPECT_EQ(folder.ReadFile(folder.SettingsFile()), settingsAtStart);
  Launcher next(platform);
  next.StartLauncher();
  EXPECT_EQ(Rows(next), (std::vector<std::string>{"PACMAN", "GALAGA", "DKONG"}));
  EXPECT_EQ(next.SelectedRomName(), "PACMAN");
  EXPECT_EQ(next.SelectedRow(), 0U);
}

TEST_F(LauncherViewTest, ARowSelectsTheGameShownThere) {
  folder.AddZipRoms({"dkong.zip", "galaga.zip", "pacman.zip"});
  launcher.StartLauncher();
  launcher.SortGames(GameColumn::Name);
  launcher.SelectRow(1);
  EXPECT_EQ(launcher.SelectedRomName(), "GALAGA");
  launcher.SelectRow(0);
  EXPECT_EQ(launcher.SelectedRomName(), "PACMAN");
  launcher.RefreshKeepingSelection();
  EXPECT_EQ(launcher.SelectedRomName(), "PACMAN");
}

TEST_F(LauncherViewTest, AnEndWithNothingChangedWritesNoFile) {
  launcher.StartLauncher();
  launcher.ExitLauncher(ExitWay::QuitButton);
  EXPECT_FALSE(std::filesystem::exists(ViewSettingsFile()));
}

TEST_F(LauncherViewTest, ASortOfADamagedFileIsNotTaken) {
  folder.AddZipRoms({"dkong.zip", "galaga.zip"});
  std::filesystem::create_directories(ViewSettingsFile().parent_path());
  folder.AddFile(ViewSettingsFile(), "list.sort=9,1\r\n");
  launcher.StartLauncher();
  EXPECT_EQ(launcher.Sorting(), GameSort{});
  EXPECT_EQ(Rows(launcher), (std::vector<std::string>{"DKONG", "GALAGA"}));
}

// The stand-in as today's MAME gives titles to GALAGA, PACMAN and SF2CE; STARFORC has none.
class LauncherTitlesTest : public LauncherViewTest {
 protected:
  void SetUp() override {
    folder.AddStandInEmulator("MAME.exe");
    folder.AddZipRoms({"galaga.zip", "pacman.zip", "sf2ce.zip", "starforc.zip"});
    SetEnvironment("VARDENO_STAND_IN_VERSION", "0.251 (unknown)");
  }
  void TearDown() override { SetEnvironment("VARDENO_STAND_IN_VERSION", ""); }
};

TEST_F(LauncherTitlesTest,
       TitlesAreOrderedByTitleAGameWithoutOneByItsNameAndRememberedForTheNextStart) {
  launcher.StartLauncher();
  ASSERT_EQ(launcher.GameText("PACMAN", GameColumn::Title), "Pac-Man (Midway)");
  EXPECT_EQ(launcher.GameText("STARFORC", GameColumn::Title), "STARFORC");

  launcher.SwitchNamesAndTitles();
  EXPECT_TRUE(launcher.TitlesShown());
  EXPECT_EQ(Rows(launcher), (std::vector<std::string>{"GALAGA", "PACMAN", "STARFORC", "SF2CE"}));
  launcher.ExitLauncher(ExitWay::QuitButton);

  Launcher next(platform);
  next.StartLauncher();
  EXPECT_TRUE(next.TitlesShown());
  EXPECT_EQ(Rows(next), (std::vector<std::string>{"GALAGA", "PACMAN", "STARFORC", "SF2CE"}));
  next.SwitchNamesAndTitles();
  EXPECT_FALSE(next.TitlesShown());
  EXPECT_EQ(Rows(next), (std::vector<std::string>{"GALAGA", "PACMAN", "SF2CE", "STARFORC"}));
  next.ExitLauncher(ExitWay::QuitButton);
  EXPECT_EQ(folder.ReadFile(ViewSettingsFile()), CrLfText({"list.sort=0,0", "list.titles=0"}));
}

// A list longer than MAME's own is ordered by a column in the background: the rows stay as they are
// until the new order comes, and the order of a sort that was left meanwhile is dropped.
TEST_F(LauncherTitlesTest, ALongListsOrderComesFromTheBackgroundAndALeftSortsIsDropped) {
  constexpr int kLongList = 100000;
  platform.moreRoms.reserve(kLongList);
  for (int game = 0; game < kLongList; ++game) {
    platform.moreRoms.push_back("zz" + std::to_string(game) + ".zip");
  }
  launcher.StartLauncher();
  const std::vector<std::string> byName{"GALAGA", "PACMAN", "SF2CE", "STARFORC"};
  const auto firstRows = [this] {
    std::vector<std::string> rows = Rows(launcher);
    rows.resize(4);
    return rows;
  };
  HeldWork work;
  launcher.SetBackgroundWork(&work);

  launcher.SwitchNamesAndTitles();
  EXPECT_EQ(firstRows(), byName);
  EXPECT_TRUE(launcher.GamesBeingSorted());
  work.RunAll();
  EXPECT_EQ(firstRows(), (std::vector<std::string>{"GALAGA", "PACMAN", "STARFORC", "SF2CE"}));
  EXPECT_FALSE(launcher.GamesBeingSorted());

  launcher.SortGames(GameColumn::Title);
  launcher.SortGames(GameColumn::Name);
  work.RunAll();
  EXPECT_EQ(launcher.Sorting(), GameSort{});
  EXPECT_EQ(firstRows(), byName);
  launcher.SetBackgroundWork(nullptr);
}

}  // namespace
}  // namespace vardeno::testing
