#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "launcher/game_order.h"

namespace vardeno::testing {
namespace {

struct YearCase {
  const char* name;
  const char* earlier;
  const char* later;
};

void PrintTo(const YearCase& c, std::ostream* os) {
  *os << c.name;
}

class YearOrder : public ::testing::TestWithParam<YearCase> {};

TEST_P(YearOrder, PutsTheEarlierFirst) {
  EXPECT_TRUE(YearLess(GetParam().earlier, GetParam().later));
  EXPECT_FALSE(YearLess(GetParam().later, GetParam().earlier));
}

INSTANTIATE_TEST_SUITE_P(
    Years, YearOrder,
    ::testing::Values(YearCase{"TwoYears", "1981", "1982"},
                      YearCase{"AYearOfTheDecadeBeforeTheUnknownYearOfIt", "1989", "198?"},
                      YearCase{"TheUnknownYearOfADecadeBeforeTheNext", "198?", "1990"},
                      YearCase{"AnUnknownDecadeAfterItsCentury", "1999", "19??"},
                      YearCase{"AnUnknownCenturyAfterItsMillennium", "19??", "2000"},
                      YearCase{"EveryYearBeforeTheUnknownOne", "2023", "????"},
                      YearCase{"TheUnknownOneBeforeNone", "????", ""},
                      YearCase{"AnyYearBeforeNone", "1971", ""}),
    [](const auto& info) { return info.param.name; });

TEST(YearOrder, EqualYearsAreNeitherLess) {
  EXPECT_FALSE(YearLess("198?", "198?"));
  EXPECT_FALSE(YearLess("", ""));
}

struct FormCase {
  const char* name;
  const char* text;
  const char* form;
};

void PrintTo(const FormCase& c, std::ostream* os) {
  *os << c.name;
}

class OrderFormOf : public ::testing::TestWithParam<FormCase> {};

TEST_P(OrderFormOf, IsWithoutCaseAndAccents) {
  EXPECT_EQ(OrderForm(GetParam().text), GetParam().form);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OrderFormOf,
    ::testing::Values(FormCase{"AsciiInUpperCase", "Pac-Man (Midway)", "PAC-MAN (MIDWAY)"},
                      FormCase{"AccentedLatin1", "Pok\xC3\xA9mon \xC3\x80 \xC3\xB1", "POKEMON A N"},
                      FormCase{"LatinExtendedA",
                               "\xC5\x81\xC3\xB3"
                               "d\xC5\xBA",
                               "LODZ"},
                      FormCase{"TwoLetters",
                               "Stra\xC3\x9F"
                               "e \xC3\x86on \xC5\x93uvre",
                               "STRASSE AEON OEUVRE"},
                      FormCase{"SignsStayAsTheyAre",
                               "2\xC3\x97"
                               "3",
                               "2\xC3\x97"
                               "3"},
                      FormCase{"OtherScriptsStayAsTheyAre", "\xE3\x83\x91\xE3\x83\x83",
                               "\xE3\x83\x91\xE3\x83\x83"},
                      FormCase{"ACutSequenceStaysAsItIs", "x\xC3", "X\xC3"}),
    [](const auto& info) { return info.param.name; });

std::vector<std::size_t> Rows(const GameOrder& order, std::size_t entries) {
  std::vector<std::size_t> rows;
  for (std::size_t row = 0; row < entries; ++row) {
    rows.push_back(order.EntryAt(row));
    EXPECT_EQ(order.RowOf(order.EntryAt(row)), row);
  }
  return rows;
}

// Entries in the names' order, with the texts of one column.
const std::vector<std::string> kTitles = {"galaxian",    "Donkey Kong", "",
                                          "\xC3\x89lan", "Galaga",      "donkey kong"};

GameOrder Arranged(GameColumn column, bool descending, const std::vector<std::string>& texts) {
  GameOrder order;
  order.Arrange(texts.size(), {.column = column, .descending = descending}, 1,
                [&texts](std::size_t entry) { return texts[entry]; });
  return order;
}

TEST(GameOrder, ByTitleIgnoresCaseAndAccentsPutsNoneLastAndKeepsTheNamesOrderInTies) {
  EXPECT_EQ(Rows(Arranged(GameColumn::Title, false, kTitles), kTitles.size()),
            (std::vector<std::size_t>{1, 5, 3, 4, 0, 2}));
}

TEST(GameOrder, DescendingKeepsTheNamesOrderInTies) {
  EXPECT_EQ(Rows(Arranged(GameColumn::Title, true, kTitles), kTitles.size()),
            (std::vector<std::size_t>{2, 0, 4, 3, 1, 5}));
}

TEST(GameOrder, ByNameIsTheListsOwnOrderOrItsReverse) {
  const std::vector<std::string> unused(4);
  EXPECT_EQ(Rows(Arranged(GameColumn::Name, false, unused), 4),
            (std::vector<std::size_t>{0, 1, 2, 3}));
  EXPECT_TRUE(Arranged(GameColumn::Name, false, unused).Shared()->entries.empty());
  EXPECT_EQ(Rows(Arranged(GameColumn::Name, true, unused), 4),
            (std::vector<std::size_t>{3, 2, 1, 0}));
}

TEST(GameOrder, ByYearPutsUnknownDigitsAfterKnownOnes) {
  const std::vector<std::string> years = {"198?", "1990", "", "????", "1989", "1981"};
  EXPECT_EQ(Rows(Arranged(GameColumn::Year, false, years), years.size()),
            (std::vector<std::size_t>{5, 4, 0, 1, 3, 2}));
}

// A view that still shows the rows of the old order keeps them while the order is arranged anew.
TEST(GameOrder, ANewArrangementLeavesTheSharedOneAsItWas) {
  GameOrder order = Arranged(GameColumn::Title, false, kTitles);
  const auto shown = order.Shared();
  order.Arrange(2, {.column = GameColumn::Name, .descending = true}, 1, {});
  EXPECT_EQ(shown->entries, (std::vector<std::uint32_t>{1, 5, 3, 4, 0, 2}));
  EXPECT_EQ(shown->RowOf(1), 0U);
  EXPECT_EQ(Rows(order, 2), (std::vector<std::size_t>{1, 0}));
}

// Switching back to the titles costs nothing while the texts are the same; new ones are read.
TEST(GameOrder, TheLastSortOfTheSameTextsIsTakenAgainWithoutReadingThem) {
  GameOrder order;
  int read = 0;
  const auto textOf = [&read](std::size_t entry) {
    ++read;
    return kTitles[entry];
  };
  const GameSort byTitle{.column = GameColumn::Title};
  order.Arrange(kTitles.size(), byTitle, 1, textOf);
  order.Arrange(kTitles.size(), {}, 1, textOf);
  ASSERT_EQ(read, static_cast<int>(kTitles.size()));
  order.Arrange(kTitles.size(), byTitle, 1, textOf);
  EXPECT_EQ(read, static_cast<int>(kTitles.size()));
  EXPECT_EQ(Rows(order, kTitles.size()), (std::vector<std::size_t>{1, 5, 3, 4, 0, 2}));

  order.Arrange(kTitles.size(), byTitle, 2, textOf);
  EXPECT_EQ(read, 2 * static_cast<int>(kTitles.size()));
  order.Arrange(kTitles.size(), {.column = GameColumn::Title, .descending = true}, 2, textOf);
  EXPECT_EQ(read, 3 * static_cast<int>(kTitles.size()));
}

}  // namespace
}  // namespace vardeno::testing
