// The facts kept per game: found in any case, and told in the tooltip.

#include "launcher/machine_facts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

namespace vardeno {
namespace {

struct Parentage {
  std::string cloneOf;
  std::string romOf;
};

MachineFacts Machine(std::string title, std::string year = {}, std::string maker = {},
                     Parentage parentage = {}, DriverStatus status = DriverStatus::Unknown) {
  MachineFacts facts;
  facts.known = true;
  facts.title = std::move(title);
  facts.year = std::move(year);
  facts.maker = std::move(maker);
  facts.cloneOf = std::move(parentage.cloneOf);
  facts.romOf = std::move(parentage.romOf);
  facts.status = status;
  return facts;
}

template <typename Change>
MachineFacts With(MachineFacts facts, Change change) {
  change(facts);
  return facts;
}

TEST(MachineFactsTable, FindsAGameInAnyCaseOfItsLetters) {
  MachineFactsTable table;
  table.Set("pacman", Machine("Pac-Man (Midway)"));
  for (const char* name : {"pacman", "PACMAN", "PacMan"}) {
    const MachineFacts* facts = table.Find(name);
    ASSERT_NE(facts, nullptr) << name;
    EXPECT_EQ(facts->title, "Pac-Man (Midway)");
  }
  EXPECT_EQ(table.Find("pacma"), nullptr);
  EXPECT_EQ(table.Find("pacman.zip"), nullptr);
}

TEST(MachineFactsTable, ASecondSetUnderAnotherCaseReplacesTheFirst) {
  MachineFactsTable table;
  table.Set("DKONG", MachineFacts{});
  table.Set("dkong", Machine("Donkey Kong (US set 1)", "1981"));
  EXPECT_EQ(table.Size(), 1u);
  EXPECT_EQ(table.Find("Dkong")->year, "1981");
}

TEST(MachineFactsTable, NamesBeyondAsciiLettersAreKeptAsTheyAre) {
  MachineFactsTable table;
  table.Set("\xC9T\xC9", Machine("upper"));
  EXPECT_NE(table.Find("\xC9t\xC9"), nullptr);
  EXPECT_EQ(table.Find("\xE9t\xE9"), nullptr);  // only ASCII letters fold
}

struct TooltipCase {
  const char* name;
  MachineFacts facts;
  std::string text;
};

void PrintTo(const TooltipCase& c, std::ostream* os) {
  *os << c.name;
}

class FactsTooltip : public ::testing::TestWithParam<TooltipCase> {};

TEST_P(FactsTooltip, TellsTitleYearMakerParentAndStatus) {
  EXPECT_EQ(FactsTooltipText(&GetParam().facts), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, FactsTooltip,
    ::testing::Values(
        TooltipCase{"Clone",
                    Machine("Pac-Man (Midway)", "1980", "Namco (Midway license)",
                            {"puckman", "puckman"}, DriverStatus::Good),
                    "Pac-Man (Midway)\n1980, Namco (Midway license)\nClone of puckman\n"
                    "Status: good"},
        TooltipCase{"ParentWithoutYear",
                    Machine("Some Game", "", "Maker", {}, DriverStatus::Preliminary),
                    "Some Game\nMaker\nStatus: preliminary"},
        TooltipCase{"GameOfABios",
                    With(Machine("Neo Game", "1994", "", {"", "neogeo"}, DriverStatus::Imperfect),
                         [](MachineFacts& f) { f.isMechanical = true; }),
                    "Neo Game\n1994\nROMs of neogeo\nStatus: imperfect, mechanical"},
        TooltipCase{"Bios", With(Machine("Neo-Geo"), [](MachineFacts& f) { f.isBios = true; }),
                    "Neo-Geo\nBIOS"},
        TooltipCase{"Device",
                    With(Machine("Z80"),
                         [](MachineFacts& f) {
                           f.isDevice = true;
                           f.runnable = false;
                         }),
                    "Z80\nDevice"},
        TooltipCase{"NotRunnable",
                    With(Machine("Board"), [](MachineFacts& f) { f.runnable = false; }),
                    "Board\nNot runnable"},
        TooltipCase{"UnknownToMame", MachineFacts{}, "Not a machine of this MAME"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FactsTooltip, NoFactsGiveNoText) {
  EXPECT_EQ(FactsTooltipText(nullptr), "");
}

}  // namespace
}  // namespace vardeno
