#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <span>
#include <string_view>

#include "held_work.h"
#include "launcher_fixture.h"
#include "text/ascii_case.h"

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

// With background work, REFRESH and the ROM-source pair read the folder away from the windows:
// the list that is shown stays, and can be used, until the new one replaces it.
class GamesReadInTheBackgroundTest : public RomCatalogueTest {
 protected:
  void SetUp() override {
    folder.AddZipRoms({"dkong.zip", "galaga.zip"});
    folder.AddFolder("frogger");
    launcher.StartLauncher();
    launcher.SetBackgroundWork(&work);
  }
  void TearDown() override { launcher.SetBackgroundWork(nullptr); }

  testing::HeldWork work;
};

TEST_F(GamesReadInTheBackgroundTest, RefreshShowsTheOldListUntilTheNewOneKeepingTheSelection) {
  folder.AddZipRoms({"1942.zip"});
  launcher.RefreshKeepingSelection();
  EXPECT_TRUE(launcher.GamesBeingRead());
  EXPECT_EQ(GameNames(), (Names{"DKONG", "GALAGA"}));
  EXPECT_EQ(launcher.FrameCaption(), " 2 Mame Roms-zip");
  // The old list is still the user's to choose from, and what is chosen there is kept.
  launcher.SelectGame(1);

  work.RunNext();
  EXPECT_FALSE(launcher.GamesBeingRead());
  EXPECT_EQ(GameNames(), (Names{"1942", "DKONG", "GALAGA"}));
  EXPECT_EQ(launcher.SelectedRomName(), "GALAGA");
  EXPECT_EQ(launcher.FrameCaption(), " 3 Mame Roms-zip");
}

TEST_F(GamesReadInTheBackgroundTest, TheOtherBoxSwitchesAtOnceAndTheListWhenRead) {
  launcher.SetRomSourceBox(RomSourceBox::RomDir, true);
  EXPECT_TRUE(launcher.RomSourceBoxTicked(RomSourceBox::RomDir));
  EXPECT_FALSE(launcher.RomSourceBoxTicked(RomSourceBox::RomZip));
  EXPECT_EQ(GameNames(), (Names{"DKONG", "GALAGA"}));

  work.RunNext();
  EXPECT_EQ(GameNames(), (Names{"frogger"}));
  EXPECT_EQ(launcher.SelectedRomName(), "frogger");
  EXPECT_EQ(launcher.FrameCaption(), " 1 Mame Roms-dir");
}

// A second reading asked for while one runs starts over: the first one's list is never shown.
struct SecondAsk {
  const char* description;
  void (*ask)(Launcher& launcher);
  Names shownAtTheEnd;
};

void PrintTo(const SecondAsk& ask, std::ostream* out) {
  *out << ask.description;
}

const SecondAsk kSecondAsks[] = {
    {"REFRESH again", [](Launcher& launcher) { launcher.RefreshKeepingSelection(); },
     Names{"1942", "DKONG", "GALAGA"}},
    {"the other box ticked",
     [](Launcher& launcher) { launcher.SetRomSourceBox(RomSourceBox::RomDir, true); },
     Names{"frogger"}},
};

class SecondAskTest : public GamesReadInTheBackgroundTest,
                      public ::testing::WithParamInterface<SecondAsk> {};

TEST_P(SecondAskTest, StartsTheReadingOver) {
  launcher.RefreshKeepingSelection();
  folder.AddZipRoms({"1942.zip"});
  GetParam().ask(launcher);
  ASSERT_EQ(work.jobs.size(), 2u);

  work.RunNext();
  EXPECT_TRUE(launcher.GamesBeingRead());
  EXPECT_EQ(GameNames(), (Names{"DKONG", "GALAGA"}));

  work.RunNext();
  EXPECT_FALSE(launcher.GamesBeingRead());
  EXPECT_EQ(GameNames(), GetParam().shownAtTheEnd);
}

INSTANTIATE_TEST_SUITE_P(Asks, SecondAskTest, ::testing::ValuesIn(kSecondAsks),
                         [](const ::testing::TestParamInfo<SecondAsk>& info) {
                           std::string name = info.param.description;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
                           return name;
                         });

TEST(GameList, SortsWithoutRegardToCaseThenByBytes) {
  GameList list;
  list.Fill({"b", "B", "_x", "a", "A1", "\xE9t\xE9"});
  EXPECT_EQ(list.Names(), (Names{"a", "A1", "B", "b", "_x", "\xE9t\xE9"}));
  EXPECT_EQ(list.FindLast("B"), 2u);
  EXPECT_EQ(list.FindLast("c"), std::nullopt);
}

// Sets whose plain byte order differs from the list's, or agrees with it.
TEST(GameList, EverySetOfNamesGetsTheSameOrder) {
  const Names sets[] = {
      {"pacman", "1942", "galaga2", "dkong", "~x", "\xE9t\xE9"},
      {"pac_man", "pacman", "pac`"},
      {"PAC_MAN", "PACMAN", "PAC[", "PAC1"},
      {"a_b", "aab", "a[b", "A_B"},
  };
  for (const Names& names : sets) {
    Names expected = names;
    std::sort(expected.begin(), expected.end(), NameOrderLess);
    GameList list;
    list.Fill(names);
    EXPECT_EQ(list.Names(), expected);
  }
}

// The sort goes a byte at a time: names that share their first bytes (or a part of them), end
// there or differ only in case still come in the order of the whole names.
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
      std::sort(expected.begin(), expected.end(), NameOrderLess);
      GameList list;
      list.Fill(names);
      EXPECT_EQ(list.Names(), expected) << alphabet << " after " << prefix;
    }
  }
}

// Long lists are sorted by buckets, a byte at a time, in two parts on two threads; whatever the
// input's order, however the names share their beginnings or differ only in case, the order is
// the same as for short lists.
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
    {"one name in every case",
     [] {
       Names names;
       for (int i = 0; i < kLongListSize; ++i) {
         std::string name = "pacman";
         for (std::size_t bit = 0; bit < name.size(); ++bit) {
           if ((i >> bit & 1) != 0) {
             name[bit] = UpperCaseAscii(name[bit]);
           }
         }
         names.push_back(std::move(name));
       }
       return Shuffled(std::move(names));
     }},
    {"a long shared beginning",
     [] { return Shuffled(NumberedNames(std::string(300, 'A').c_str(), kLongListSize)); }},
    {"names within names, deeper than the buckets go",
     [] {
       Names names;
       for (int i = 0; i < kLongListSize; ++i) {
         names.push_back(std::string(static_cast<std::size_t>(i % 300), i % 7 == 0 ? 'a' : 'A') +
                         (i % 3 == 0 ? "_" : ""));
       }
       return Shuffled(std::move(names));
     }},
    {"bytes of every value",
     [] {
       Names names;
       std::mt19937 random(3);
       for (int i = 0; i < kLongListSize; ++i) {
         std::string name(std::uniform_int_distribution<std::size_t>(0, 4)(random), '\0');
         for (char& c : name) {
           c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
         }
         names.push_back(std::move(name));
       }
       return names;
     }},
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
  std::sort(expected.begin(), expected.end(), NameOrderLess);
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

// First letters. Each key is typed a number of milliseconds after the one before (none for the
// first), and the list goes to the entry that it names, which the next key starts from.
struct KeyTyped {
  const char* text;
  std::optional<int> sinceLastKey;
  const char* reached;  // the entry that the list is at afterwards; nullptr for none
};

struct TypeAheadCase {
  const char* description;
  const char* startsAt;  // nullptr: no entry is selected
  std::vector<KeyTyped> keys;
};

void PrintTo(const TypeAheadCase& typed, std::ostream* out) {
  *out << typed.description;
}

constexpr int kInterval = 400;
const Names kTypeAheadGames = {"DKONG",   "GALAGA", "galaxian", "GALAXY",
                               "PACLAND", "PACMAN", "PENGO",    "_x"};

const TypeAheadCase kTypeAheadCases[] = {
    {"a first letter goes to the first game with it", nullptr, {{"g", std::nullopt, "GALAGA"}}},
    {"a new letter starts after the entry that the list is at",
     "GALAGA",
     {{"g", std::nullopt, "galaxian"}}},
    {"letters typed within the interval spell the beginning",
     "DKONG",
     {{"g", std::nullopt, "GALAGA"},
      {"a", 50, "GALAGA"},
      {"l", 50, "GALAGA"},
      {"a", kInterval, "GALAGA"},
      {"x", 50, "galaxian"},
      {"y", 50, "GALAXY"}}},
    {"a key after the interval starts over",
     "DKONG",
     {{"p", std::nullopt, "PACLAND"}, {"d", kInterval + 1, "DKONG"}}},
    {"a second letter within the interval goes on from the first",
     "DKONG",
     {{"p", std::nullopt, "PACLAND"}, {"e", kInterval, "PENGO"}}},
    {"one letter again and again goes through its games and round",
     "DKONG",
     {{"p", std::nullopt, "PACLAND"},
      {"p", 50, "PACMAN"},
      {"p", 50, "PENGO"},
      {"p", 50, "PACLAND"}}},
    {"the search goes round to the top", "PENGO", {{"d", std::nullopt, "DKONG"}}},
    {"the only game with a letter stays", "DKONG", {{"d", std::nullopt, "DKONG"}}},
    {"a letter without games leaves the list where it is",
     "GALAGA",
     {{"z", std::nullopt, nullptr}, {"g", kInterval + 1, "galaxian"}}},
    {"a beginning that no game has finds nothing",
     "DKONG",
     {{"p", std::nullopt, "PACLAND"}, {"x", 50, nullptr}}},
    {"case does not count", "DKONG", {{"G", std::nullopt, "GALAGA"}, {"ALAX", 50, "galaxian"}}},
    {"other bytes count as they are", "DKONG", {{"_", std::nullopt, "_x"}}},
};

class TypeAheadTest : public ::testing::TestWithParam<TypeAheadCase> {};

TEST_P(TypeAheadTest, GoesWhereTheKeysSay) {
  GameList games;
  games.Fill(kTypeAheadGames);
  std::optional<std::size_t> current;
  if (GetParam().startsAt != nullptr) {
    current = games.FindLast(GetParam().startsAt);
  }
  TypeAhead typeAhead;
  for (const KeyTyped& key : GetParam().keys) {
    std::optional<std::chrono::milliseconds> sinceLastKey;
    if (key.sinceLastKey) {
      sinceLastKey = std::chrono::milliseconds(*key.sinceLastKey);
    }
    const std::optional<std::size_t> reached = typeAhead.Type(
        games.Names(), current, key.text, sinceLastKey, std::chrono::milliseconds(kInterval));
    if (key.reached == nullptr) {
      EXPECT_EQ(reached, std::nullopt) << "after " << key.text;
      continue;
    }
    ASSERT_TRUE(reached.has_value()) << "after " << key.text;
    EXPECT_EQ(games.At(*reached), key.reached) << "after " << key.text;
    current = reached;
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, TypeAheadTest, ::testing::ValuesIn(kTypeAheadCases),
                         [](const ::testing::TestParamInfo<TypeAheadCase>& info) {
                           std::string name = info.param.description;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
                           return name;
                         });

// Every beginning of every name, and beginnings that no name has, are found as a search through
// the names one by one finds them, from every entry on.
TEST(GameList, FindsABeginningAsASearchRowByRowDoes) {
  GameList games;
  games.Fill({"a", "A1", "ab", "AB", "b", "B", "ba", "b_", "_x", "\xE9t\xE9", "", "aa", "Ab"});
  std::vector<std::string> prefixes = {"c", "a2", "\xC9", "zz"};
  for (const std::string& name : games.Names()) {
    for (std::size_t length = 0; length <= name.size(); ++length) {
      prefixes.push_back(name.substr(0, length));
      prefixes.push_back(UpperCaseAscii(name.substr(0, length)));
    }
  }
  const Names& names = games.Names();
  for (const std::string& prefix : prefixes) {
    for (std::size_t from = 0; from < names.size(); ++from) {
      std::optional<std::size_t> expected;
      for (std::size_t step = 0; step < names.size() && !expected; ++step) {
        const std::size_t at = (from + step) % names.size();
        if (names[at].size() >= prefix.size() &&
            CompareUpperCaseForms(std::string_view(names[at]).substr(0, prefix.size()), prefix) ==
                0) {
          expected = at;
        }
      }
      EXPECT_EQ(FindStartingWith(names, prefix, from), expected)
          << "'" << prefix << "' from " << from;
    }
  }
}

}  // namespace
}  // namespace vardeno
