#include "launcher/game_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace vardeno {
namespace {

using Names = std::vector<std::string>;

MachineFacts Facts(std::string title, std::string cloneOf = {}) {
  MachineFacts facts;
  facts.known = true;
  facts.title = std::move(title);
  facts.cloneOf = std::move(cloneOf);
  facts.status = DriverStatus::Good;
  return facts;
}

// A few sets as a folder lists them (any case), with what today's MAME tells of each.
class Collection {
 public:
  Collection() {
    Add("dkong", Facts("Donkey Kong (US set 1)"));
    Add("GALAGA", Facts("Galaga (Namco rev. B)"));
    Add("mspacman", Facts("Ms. Pac-Man"));
    Add("pacman", Facts("Pac-Man (Midway)", "puckman"));
    Add("puckman", Facts("Puck Man (Japan set 1)"));
    Add("pokemon", Facts("Pokémon Stadium"));
    Add("nofacts", std::nullopt);
  }

  void Add(std::string name, std::optional<MachineFacts> facts) {
    names_.push_back(std::move(name));
    facts_.push_back(std::move(facts));
  }
  MachineFacts& FactsOf(const std::string& name) { return *facts_[Entry(name)]; }
  void Remove(const std::string& name) {
    const std::size_t entry = Entry(name);
    names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(entry));
    facts_.erase(facts_.begin() + static_cast<std::ptrdiff_t>(entry));
  }

  Names Shown(std::string_view typed, const GameFilters& filters = {},
              const std::set<std::string>& favourites = {},
              const std::set<std::string>& checkedBad = {}) const {
    GameFilterIndex index;
    index.Build(names_.size(), [this](std::size_t entry) {
      const std::optional<MachineFacts>& facts = facts_[entry];
      return GameFilterIndex::Game{.name = names_[entry],
                                   .title = facts ? facts->title : std::string(),
                                   .facts = facts ? &*facts : nullptr};
    });
    const auto inSet = [this](const std::set<std::string>& set) {
      return [this, &set](std::size_t entry) { return set.contains(names_[entry]); };
    };
    const std::vector<bool> shown =
        index.Shown(FindWords(typed), filters, inSet(favourites), inSet(checkedBad));
    Names names;
    for (std::size_t entry = 0; entry < names_.size(); ++entry) {
      if (shown[entry]) {
        names.push_back(names_[entry]);
      }
    }
    return names;
  }

 private:
  std::size_t Entry(const std::string& name) const {
    return static_cast<std::size_t>(std::find(names_.begin(), names_.end(), name) - names_.begin());
  }

  Names names_;
  std::vector<std::optional<MachineFacts>> facts_;
};

struct FindCase {
  const char* label;
  std::string typed;
  Names shown;
};

void PrintTo(const FindCase& c, std::ostream* os) {
  *os << c.label;
}

class FindTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindTest, ShowsTheGamesWhoseNameOrTitleHoldsEveryWord) {
  EXPECT_EQ(Collection().Shown(GetParam().typed), GetParam().shown);
}

const Names kAll = {"dkong", "GALAGA", "mspacman", "pacman", "puckman", "pokemon", "nofacts"};

INSTANTIATE_TEST_SUITE_P(
    Texts, FindTest,
    testing::Values(FindCase{"NothingTypedShowsAll", "", kAll},
                    FindCase{"OnlySpaces", "  \t ", kAll},
                    FindCase{"PartOfAName", "pac", {"mspacman", "pacman"}},
                    FindCase{"NameInAnyCase", "galaga", {"GALAGA"}},
                    FindCase{"TitleWithoutCase", "DONKEY kong", {"dkong"}},
                    FindCase{"EveryWordInAnyOrder", "man pac midway", {"pacman"}},
                    FindCase{"OneWordMissingShowsNone", "pac zaxxon", {}},
                    FindCase{"WordsSpanningNameAndTitleNever", "puckmanpuck", {}},
                    FindCase{"AccentTypedMatchesPlain", "pokémon", {"pokemon"}},
                    FindCase{"PlainTypedMatchesAccent", "POKEMON stadium", {"pokemon"}},
                    FindCase{"PunctuationAsTyped", "ms. pac-man", {"mspacman"}},
                    FindCase{"PatternCharactersAreLetters", ".*", {}},
                    FindCase{"BracketsAsTyped", "(midway)", {"pacman"}},
                    FindCase{"BytesThatAreNotUtf8", "\xff\xfe pac", {}},
                    FindCase{"CutUtf8", "pok\xc3", {}},
                    FindCase{"GameWithoutFactsByName", "nofa", {"nofacts"}},
                    FindCase{"TenThousandCharacters", std::string(10'000, 'a'), {}},
                    FindCase{"TenThousandCharactersOfOneWordRepeated",
                             [] {
                               std::string typed;
                               while (typed.size() < 10'000) {
                                 typed += "pac ";
                               }
                               return typed;
                             }(),
                             {"mspacman", "pacman"}}),
    [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.label); });

TEST(FindWordsTest, WordsHeldByLongerOnesAreLeftOutAndTheRestFolded) {
  EXPECT_EQ(FindWords("pac  Pac-Man é pacman"), (Names{"PAC-MAN", "PACMAN", "E"}));
}

TEST(FindWordsTest, ManyDifferentWordsAreAllKept) {
  std::string typed;
  for (int i = 0; i < 2'000; ++i) {
    typed += "w" + std::to_string(i) + "x ";
  }
  EXPECT_EQ(FindWords(typed).size(), 2'000u);
}

struct FilterCase {
  const char* label;
  GameFilters filters;
  std::function<void(Collection&)> change;
  Names shown;
};

void PrintTo(const FilterCase& c, std::ostream* os) {
  *os << c.label;
}

class FilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, LeavesOutWhatTheTickedFiltersSay) {
  Collection collection;
  if (GetParam().change) {
    GetParam().change(collection);
  }
  EXPECT_EQ(collection.Shown("", GetParam().filters, {"pacman", "dkong"}, {"galaga_bad_name"}),
            GetParam().shown);
}

const Names kAllButPacman = {"dkong", "GALAGA", "mspacman", "puckman", "pokemon", "nofacts"};

INSTANTIATE_TEST_SUITE_P(
    Filters, FilterTest,
    testing::Values(
        FilterCase{"NoneTicked", {}, {}, kAll},
        FilterCase{"OnlyFavourites", {.onlyFavourites = true}, {}, {"dkong", "pacman"}},
        FilterCase{"CloneGoesWhenItsParentIsListed", {.hideClones = true}, {}, kAllButPacman},
        FilterCase{"CloneStaysWhenAlone",
                   {.hideClones = true},
                   [](Collection& c) { c.Remove("puckman"); },
                   {"dkong", "GALAGA", "mspacman", "pacman", "pokemon", "nofacts"}},
        FilterCase{"ParentFoundInAnyCase",
                   {.hideClones = true},
                   [](Collection& c) { c.FactsOf("pacman").cloneOf = "PUCKMAN"; },
                   kAllButPacman},
        FilterCase{"CloneStaysWhenItsParentIsFilteredOut",
                   {.onlyFavourites = true, .hideClones = true},
                   {},
                   {"dkong", "pacman"}},
        FilterCase{"WorkingKeepsGoodImperfectAndGamesWithoutFacts",
                   {.onlyWorking = true},
                   [](Collection& c) { c.FactsOf("dkong").status = DriverStatus::Imperfect; },
                   kAll},
        FilterCase{"WorkingHidesPreliminary",
                   {.onlyWorking = true},
                   [](Collection& c) { c.FactsOf("pacman").status = DriverStatus::Preliminary; },
                   kAllButPacman},
        FilterCase{"WorkingHidesBios",
                   {.onlyWorking = true},
                   [](Collection& c) { c.FactsOf("pacman").isBios = true; },
                   kAllButPacman},
        FilterCase{"WorkingHidesDevices",
                   {.onlyWorking = true},
                   [](Collection& c) { c.FactsOf("pacman").isDevice = true; },
                   kAllButPacman},
        FilterCase{"WorkingHidesMechanical",
                   {.onlyWorking = true},
                   [](Collection& c) { c.FactsOf("pacman").isMechanical = true; },
                   kAllButPacman},
        FilterCase{"WorkingHidesNotRunnable",
                   {.onlyWorking = true},
                   [](Collection& c) { c.FactsOf("pacman").runnable = false; },
                   kAllButPacman},
        FilterCase{"WorkingHidesWhatMameDoesNotKnow",
                   {.onlyWorking = true},
                   [](Collection& c) { c.FactsOf("pacman") = MachineFacts{}; },
                   kAllButPacman},
        FilterCase{"WorkingHidesWhatTheRomCheckFoundBad",
                   {.onlyWorking = true},
                   [](Collection& c) { c.Add("galaga_bad_name", Facts("Galaga")); },
                   kAll},
        FilterCase{"CloneOfABrokenParentStaysWithWorking",
                   {.hideClones = true, .onlyWorking = true},
                   [](Collection& c) { c.FactsOf("puckman").status = DriverStatus::Preliminary; },
                   {"dkong", "GALAGA", "mspacman", "pacman", "pokemon", "nofacts"}}),
    [](const testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.label); });

TEST(FilterTest, FindAndFiltersTogether) {
  const Collection collection;
  EXPECT_EQ(collection.Shown("man", {.hideClones = true}), (Names{"mspacman", "puckman"}));
  EXPECT_EQ(collection.Shown("pac", {.hideClones = true}), (Names{"mspacman", "pacman"}))
      << "a clone whose parent the find leaves out stays";
  EXPECT_EQ(collection.Shown("man", {.onlyFavourites = true}, {"pacman", "dkong"}),
            (Names{"pacman"}));
}

TEST(ShownCountTextTest, GroupsThousands) {
  EXPECT_EQ(ShownCountText(12, 2'516), "12 of 2,516");
  EXPECT_EQ(ShownCountText(0, 0), "0 of 0");
  EXPECT_EQ(ShownCountText(999, 1'000), "999 of 1,000");
  EXPECT_EQ(ShownCountText(45'294, 1'234'567), "45,294 of 1,234,567");
}

}  // namespace
}  // namespace vardeno
