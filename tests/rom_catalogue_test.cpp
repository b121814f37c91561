#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <random>
#include <span>
#include <string_view>

#include "launcher_fixture.h"

namespace vardeno {
namespace {

using testing::LauncherTest;
using Names = std::vector<std::string>;

class RomCatalogueTest : public LauncherTest {
 protected:
  void ChooseFolders() {
    launcher.SetRomSourceBox(RomSourceBox::RomDir, true);
    ASSERT_EQ(launcher.RomSource(), Roms::Folders);
  }
};

TEST_F(RomCatalogueTest, ZipArchivesBecomeUpperCaseGamesWithTheirCount) {
  folder.AddZipRoms({"pacman.zip", "Galaga.Zip", "DKONG.ZIP", "readme.txt", "zip", "1942.zip.bak",
                     "mspacman.zip", "x.zip.zip"});
  folder.AddFolder("roms/x.zip");
  folder.AddFile("roms/.hidden.zip");
  launcher.SetRomSourceBox(RomSourceBox::RomZip, true);

  EXPECT_EQ(GameNames(), (Names{"DKONG", "GALAGA", "MSPACMAN", "PACMAN", "X.ZIP"}));
  EXPECT_EQ(launcher.FrameCaption(), " 5 Mame Roms-zip");
  EXPECT_EQ(launcher.Games().Selected(), 0u);
}

// Names that differ only in case need a file system that tells case apart; links on Windows need
// a privilege that tests do not have.
#ifndef _WIN32
TEST_F(RomCatalogueTest, DuplicateNamesAreBothListed) {
  folder.AddZipRoms({"pacman.zip", "PACMAN.ZIP"});
  launcher.SetRomSourceBox(RomSourceBox::RomZip, true);
  EXPECT_EQ(GameNames(), (Names{"PACMAN", "PACMAN"}));
}

TEST_F(RomCatalogueTest, FoldersButTheEmulatorsOwnAreGames) {
  for (const char* name : {"bmp", "pcx", "roms", "hi", "cfg", "inp", "samples", "ROMS", "Bmp",
                           "galaga", "Zaxxon", "a b; rm -rf ~", ".hidden"}) {
    folder.AddFolder(name);
  }
  folder.AddFile("notagame.txt");
  ChooseFolders();

  EXPECT_EQ(GameNames(), (Names{"a b; rm -rf ~", "Bmp", "galaga", "ROMS", "Zaxxon"}));
  EXPECT_EQ(launcher.FrameCaption(), " 5 Mame Roms-dir");
}

TEST_F(RomCatalogueTest, LinkedFolderCountsAsAFolder) {
  folder.AddFolder("real");
  std::filesystem::create_directory_symlink("real", folder.Root() / "linked");
  std::filesystem::create_symlink("nowhere", folder.Root() / "dangling");
  ChooseFolders();
  EXPECT_EQ(GameNames(), (Names{"linked", "real"}));
}

#endif

// A folder of today's MAME, as its release and its first run leave it.
TEST_F(RomCatalogueTest, TodaysMameOwnFoldersAreNoGames) {
  for (const char* name :
       {"artwork",  "bgfx",  "cheat",   "comments", "crosshair", "ctrlr",    "diff",
        "docs",     "fonts", "hash",    "hiscore",  "hlsl",      "ini",      "keymaps",
        "language", "nvram", "plugins", "share",    "snap",      "software", "sta",
        "roms",     "cfg",   "inp",     "samples",  "pacman",    "sf2ce"}) {
    folder.AddFolder(name);
  }
  ChooseFolders();
  EXPECT_EQ(GameNames(), (Names{"pacman", "sf2ce"}));
}

TEST_F(RomCatalogueTest, MissingRomsFolderGivesAnEmptyListAndThePlaceholder) {
  launcher.SetRomSourceBox(RomSourceBox::RomZip, true);
  EXPECT_TRUE(launcher.Games().Empty());
  EXPECT_EQ(launcher.FrameCaption(), " 0 Mame Roms-zip");
  EXPECT_TRUE(launcher.PlaceholderShown());
  EXPECT_EQ(launcher.SelectedRomName(), "");
}

TEST_F(RomCatalogueTest, ThePairKeepsExactlyOneBoxTicked) {
  folder.AddZipRoms({"pacman.zip"});
  folder.AddFolder("galaga");
  const auto ticked = [this] {
    return std::pair{launcher.RomSourceBoxTicked(RomSourceBox::RomZip),
                     launcher.RomSourceBoxTicked(RomSourceBox::RomDir)};
  };

  launcher.SetRomSourceBox(RomSourceBox::RomZip, true);
  EXPECT_EQ(ticked(), std::pair(true, false));
  EXPECT_EQ(GameNames(), Names{"PACMAN"});

  launcher.SetRomSourceBox(RomSourceBox::RomDir, true);
  EXPECT_EQ(ticked(), std::pair(false, true));
  EXPECT_EQ(GameNames(), Names{"galaga"});

  // Unticking the ticked box ticks it again and rebuilds the same list.
  launcher.SetRomSourceBox(RomSourceBox::RomDir, false);
  EXPECT_EQ(ticked(), std::pair(false, true));
  EXPECT_EQ(GameNames(), Names{"galaga"});

  launcher.SetRomSourceBox(RomSourceBox::RomZip, true);
  launcher.SetRomSourceBox(RomSourceBox::RomZip, false);
  EXPECT_EQ(ticked(), std::pair(true, false));
  EXPECT_EQ(launcher.FrameCaption(), " 1 Mame Roms-zip");
}

TEST_F(RomCatalogueTest, RefreshKeepsTheSelectionOrFallsBackToTheFirst) {
  folder.AddZipRoms({"dkong.zip", "galaga.zip", "pacman.zip"});
  launcher.SetRomSourceBox(RomSourceBox::RomZip, true);
  launcher.SelectGame(1);
  ASSERT_EQ(launcher.SelectedRomName(), "GALAGA");

  folder.AddZipRoms({"1942.zip"});
  launcher.RefreshKeepingSelection();
  EXPECT_EQ(launcher.SelectedRomName(), "GALAGA");
  EXPECT_EQ(GameNames().size(), 4u);

  std::filesystem::remove(folder.Root() / "roms/galaga.zip");
  launcher.RefreshKeepingSelection();
  EXPECT_EQ(launcher.SelectedRomName(), "1942");

  std::filesystem::remove_all(folder.Root() / "roms");
  launcher.RefreshKeepingSelection();
  EXPECT_TRUE(launcher.Games().Empty());
  EXPECT_TRUE(launcher.PlaceholderShown());
}

TEST(GameList, SortsWithoutRegardToCaseThenByBytes) {
  GameList list;
  list.Fill({"b", "B", "_x", "a", "A1", "\xE9t\xE9"});
  EXPECT_EQ(list.Names(), (Names{"a", "A1", "B", "b", "_x", "\xE9t\xE9"}));
  EXPECT_EQ(list.FindLast("B"), 2u);
  EXPECT_EQ(list.FindLast("c"), std::nullopt);
}

// The list sorts some sets by plain bytes, which must give the same order.
TEST(GameList, EverySetOfNamesGetsTheSameOrder) {
  const Names sets[] = {
      {"pacman", "1942", "galaga2", "dkong", "~x", "\xE9t\xE9"},
      {"pac_man", "pacman", "pac`"},
      {"PAC_MAN", "PACMAN", "PAC[", "PAC1"},
      {"a_b", "aab", "a[b", "A_B"},
  };
  for (const Names& names : sets) {
    Names expected = names;
    std::sort(expected.begin(), expected.end(), GameNameLess);
    GameList list;
    list.Fill(names);
    EXPECT_EQ(list.Names(), expected);
  }
}

// The sort looks at the first eight bytes first, a byte at a time: names that share them (or a
// prefix of them), end within them or differ only in case there still come in the order of the
// whole names.
TEST(GameList, NamesAlikeInTheirFirstBytesGetTheSameOrder) {
  for (const std::string_view alphabet : {std::string_view("AB_1"), std::string_view("aB_[\xE9")}) {
    for (const std::string_view prefix : {std::string_view(), std::string_view("GAME")}) {
      std::mt19937 random(7);
      Names names;
      for (int i = 0; i < 3000; ++i) {
        std::string name(prefix);
        name.resize(prefix.size() + std::uniform_int_distribution<std::size_t>(0, 12)(random));
        for (char& c : std::span(name).subspan(prefix.size())) {
          c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
        }
        names.push_back(std::move(name));
      }
      Names expected = names;
      std::sort(expected.begin(), expected.end(), GameNameLess);
      GameList list;
      list.Fill(names);
      EXPECT_EQ(list.Names(), expected) << alphabet << " after " << prefix;
    }
  }
}

// Long lists are sorted in two parts, split around a name drawn from a sample; whatever the
// input's order and however many names equal that one, the order is the same as for short lists.
struct LongList {
  const char* description;
  Names (*make)();
};

void PrintTo(const LongList& list, std::ostream* out) {
  *out << list.description;
}

Names NumberedNames(const char* prefix, int count) {
  Names names;
  for (int i = 0; i < count; ++i) {
    names.push_back(prefix + std::to_string(i));
  }
  return names;
}

Names Shuffled(Names names) {
  std::shuffle(names.begin(), names.end(), std::mt19937(11));
  return names;
}

constexpr int kLongListSize = 30000;

const LongList kLongLists[] = {
    {"shuffled upper case", [] { return Shuffled(NumberedNames("GAME", kLongListSize)); }},
    {"shuffled mixed case",
     [] {
       Names names = NumberedNames("game_", kLongListSize);
       for (std::size_t i = 0; i < names.size(); i += 3) {
         names[i][0] = 'G';
       }
       return Shuffled(std::move(names));
     }},
    {"sorted already",
     [] {
       Names names = NumberedNames("GAME", kLongListSize);
       std::sort(names.begin(), names.end());
       return names;
     }},
    {"sorted backwards",
     [] {
       Names names = NumberedNames("GAME", kLongListSize);
       std::sort(names.rbegin(), names.rend());
       return names;
     }},
    {"one name throughout", [] { return Names(kLongListSize, "PACMAN"); }},
    {"half of them one name",
     [] {
       Names names = NumberedNames("GAME", kLongListSize);
       std::fill(names.begin(), names.begin() + kLongListSize / 2, "GAME5");
       return Shuffled(std::move(names));
     }},
};

class LongGameListTest : public ::testing::TestWithParam<LongList> {};

TEST_P(LongGameListTest, GetsTheSameOrderAsAShortList) {
  const Names names = GetParam().make();
  Names expected = names;
  std::sort(expected.begin(), expected.end(), GameNameLess);
  GameList list;
  list.Fill(names);
  EXPECT_TRUE(list.Names() == expected);
}

INSTANTIATE_TEST_SUITE_P(Inputs, LongGameListTest, ::testing::ValuesIn(kLongLists),
                         [](const ::testing::TestParamInfo<LongList>& info) {
                           std::string name = info.param.description;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
                           return name;
                         });

}  // namespace
}  // namespace vardeno
