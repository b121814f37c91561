// The facts kept per game: found in any case, and told in the tooltip.

#include "launcher/machine_facts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vardeno {
namespace {

TEST(MachineFactsTable, FindsAGameInAnyCaseOfItsLetters) {
  MachineFactsTable table;
  table.Set("pacman", {.known = true, .title = "Pac-Man (Midway)"});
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
  table.Set("DKONG", {.known = false});
  table.Set("dkong", {.known = true, .year = "1981"});
  EXPECT_EQ(table.Size(), 1u);
  EXPECT_EQ(table.Find("Dkong")->year, "1981");
}

TEST(MachineFactsTable, NamesBeyondAsciiLettersAreKeptAsTheyAre) {
  MachineFactsTable table;
  table.Set("\xC9T\xC9", {.known = true, .title = "upper"});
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
                    {.known = true,
                     .title = "Pac-Man (Midway)",
                     .year = "1980",
                     .maker = "Namco (Midway license)",
                     .cloneOf = "puckman",
                     .romOf = "puckman",
                     .status = DriverStatus::Good},
                    "Pac-Man (Midway)\n1980, Namco (Midway license)\nClone of puckman\n"
                    "Status: good"},
        TooltipCase{"ParentWithoutYear",
                    {.known = true,
                     .title = "Some Game",
                     .maker = "Maker",
                     .status = DriverStatus::Preliminary},
                    "Some Game\nMaker\nStatus: preliminary"},
        TooltipCase{"GameOfABios",
                    {.known = true,
                     .title = "Neo Game",
                     .year = "1994",
                     .romOf = "neogeo",
                     .status = DriverStatus::Imperfect,
                     .isMechanical = true},
                    "Neo Game\n1994\nROMs of neogeo\nStatus: imperfect, mechanical"},
        TooltipCase{"Bios", {.known = true, .title = "Neo-Geo", .isBios = true}, "Neo-Geo\nBIOS"},
        TooltipCase{"Device",
                    {.known = true, .title = "Z80", .isDevice = true, .runnable = false},
                    "Z80\nDevice"},
        TooltipCase{"NotRunnable",
                    {.known = true, .title = "Board", .runnable = false},
                    "Board\nNot runnable"},
        TooltipCase{"UnknownToMame", {.known = false}, "Not a machine of this MAME"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FactsTooltip, NoFactsGiveNoText) {
  EXPECT_EQ(FactsTooltipText(nullptr), "");
}

}  // namespace
}  // namespace vardeno
