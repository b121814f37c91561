// MAME's -listxml read as it streams in: the facts of each machine, in either form, from pieces
// of any size; and what is left of an answer that is broken.

#include "launcher/listxml_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "listxml_fixture.h"

namespace vardeno {
namespace {

using testing::kGamesXml;
using testing::kMachinesXml;
using Told = std::map<std::string, MachineFacts>;

struct Reading {
  Told told;
  bool taken = true;  // every piece was taken
  bool ended = false;
};

Reading Read(std::string_view text, std::size_t pieceSize) {
  Reading reading;
  ListXmlReader reader([&reading](std::string_view name, MachineFacts facts) {
    EXPECT_FALSE(reading.told.contains(std::string(name))) << name << " told twice";
    reading.told[std::string(name)] = std::move(facts);
  });
  for (std::size_t at = 0; at < text.size() && reading.taken; at += pieceSize) {
    reading.taken = reader.Take(text.substr(at, pieceSize));
  }
  reading.ended = reading.taken && reader.End();
  return reading;
}

MachineFacts Machine(std::string title, std::string year, std::string maker, DriverStatus status) {
  MachineFacts facts;
  facts.known = true;
  facts.title = std::move(title);
  facts.year = std::move(year);
  facts.maker = std::move(maker);
  facts.status = status;
  return facts;
}

template <typename Change>
MachineFacts With(MachineFacts facts, Change change) {
  change(facts);
  return facts;
}

const Told kMachines = {
    {"puckman", Machine("Puck Man (Japan set 1)", "1980", "Namco", DriverStatus::Good)},
    {"pacman",
     With(Machine("Pac-Man (Midway)", "1980", "Namco (Midway license)", DriverStatus::Imperfect),
          [](MachineFacts& f) { f.cloneOf = f.romOf = "puckman"; })},
    {"neogeo", With(Machine("Neo-Geo MV-6F", "1990", "SNK", DriverStatus::Good),
                    [](MachineFacts& f) { f.isBios = true; })},
    {"mslug", With(Machine("Metal Slug - Super Vehicle-001", "1996", "Nazca", DriverStatus::Good),
                   [](MachineFacts& f) { f.romOf = "neogeo"; })},
    {"z80", With(Machine("Zilog Z80", "", "", DriverStatus::Unknown),
                 [](MachineFacts& f) {
                   f.isDevice = true;
                   f.runnable = false;
                 })},
    {"ballyfrt",
     With(Machine("Fireball & \u201CFriends\u201D", "197?", "Bally", DriverStatus::Preliminary),
          [](MachineFacts& f) { f.isMechanical = true; })},
};

const Told kGames = {
    {"puckman",
     Machine("PuckMan (Japan set 1, Probably Bootleg)", "1980", "Namco", DriverStatus::Good)},
    {"pacman",
     With(Machine("Pac-Man (Midway)", "1980", "Namco (Midway license)", DriverStatus::Good),
          [](MachineFacts& f) { f.cloneOf = f.romOf = "puckman"; })},
    {"neogeo", With(Machine("Neo-Geo", "1990", "SNK", DriverStatus::Preliminary),
                    [](MachineFacts& f) { f.isBios = true; })},
};

struct FormCase {
  const char* name;
  std::string_view text;
  const Told* told;
  std::size_t pieceSize;
};

void PrintTo(const FormCase& c, std::ostream* os) {
  *os << c.name;
}

class ListXmlForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(ListXmlForms, GiveEveryMachinesFactsWhateverThePieces) {
  const Reading reading = Read(GetParam().text, GetParam().pieceSize);
  EXPECT_TRUE(reading.ended);
  EXPECT_EQ(reading.told, *GetParam().told);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ListXmlForms,
    ::testing::Values(FormCase{"MachinesWhole", kMachinesXml, &kMachines, kMachinesXml.size()},
                      FormCase{"MachinesByteByByte", kMachinesXml, &kMachines, 1},
                      FormCase{"MachinesInOddPieces", kMachinesXml, &kMachines, 7},
                      FormCase{"OlderGamesWhole", kGamesXml, &kGames, kGamesXml.size()},
                      FormCase{"OlderGamesByteByByte", kGamesXml, &kGames, 1}),
    [](const auto& info) { return std::string(info.param.name); });

std::string Cut(std::string_view text, std::string_view before) {
  return std::string(text.substr(0, text.find(before)));
}

std::string Replaced(std::string_view text, std::string_view from, std::string_view to) {
  std::string replaced(text);
  replaced.replace(replaced.find(from), from.size(), to);
  return replaced;
}

struct BrokenCase {
  const char* name;
  std::string text;
  std::vector<std::string> told;  // the machines whose facts still come
  bool wellFormed;
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.name;
}

class BrokenListXml : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenListXml, TellsOnlyTheMachinesReadWholeBeforeTheFault) {
  const Reading reading = Read(GetParam().text, 4096);
  std::vector<std::string> told;
  for (const auto& [name, facts] : reading.told) {
    told.push_back(name);
    if (kMachines.contains(name)) {
      EXPECT_EQ(facts, kMachines.at(name)) << name;
    }
  }
  std::vector<std::string> expected = GetParam().told;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(told, expected);
  EXPECT_EQ(reading.ended, GetParam().wellFormed);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, BrokenListXml,
    ::testing::Values(
        BrokenCase{"CutInsideAMachine",
                   Cut(kMachinesXml, "<year>1996"),
                   {"puckman", "pacman", "neogeo"},
                   false},
        BrokenCase{"CutBeforeTheRootEnds",
                   Cut(kMachinesXml, "</mame>"),
                   {"puckman", "pacman", "neogeo", "mslug", "z80", "ballyfrt"},
                   false},
        BrokenCase{"Empty", "", {}, false},
        BrokenCase{"NotXmlAtAll",
                   "0.251 (unknown)\nUsage: mame [machine] [media] [software]\n",
                   {},
                   false},
        BrokenCase{"MismatchedEndTag",
                   Replaced(kMachinesXml,
                            "</manufacturer>\n\t\t<driver status=\"good\" "
                            "emulation=\"good\" "
                            "savestate=\"supported\"/>\n\t</machine>\n\t<machine name=\"mslug\"",
                            "</maker>"),
                   {"puckman", "pacman"},
                   false},
        BrokenCase{"NotUtf8",
                   Replaced(kMachinesXml, "Nazca", "Naz\xE7\xE1"),
                   {"puckman", "pacman", "neogeo"},
                   false},
        BrokenCase{
            "NoMachines", "<?xml version=\"1.0\"?>\n<mame build=\"0.251\"></mame>\n", {}, true},
        BrokenCase{"UnknownElementsOnly",
                   "<mame><software name=\"x\"><description>Not a machine</description>"
                   "</software></mame>",
                   {},
                   true},
        BrokenCase{"MachineWithoutName",
                   "<mame><machine><description>Nameless</description></machine></mame>",
                   {},
                   true},
        BrokenCase{"MachinesDeeperThanTheirPlace",
                   "<mame><list><machine name=\"deep\"><description>No</description></machine>"
                   "</list></mame>",
                   {},
                   true},
        BrokenCase{"TextAfterTheRoot",
                   std::string(kMachinesXml) + "<mame>",
                   {"puckman", "pacman", "neogeo", "mslug", "z80", "ballyfrt"},
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListXmlReader, ReadsNothingMoreOnceTheTextIsBroken) {
  int told = 0;
  ListXmlReader reader([&told](std::string_view, const MachineFacts&) { ++told; });
  EXPECT_FALSE(reader.Take("<mame><machine name=\"a\"></mame>"));
  EXPECT_FALSE(reader.Take("<machine name=\"b\"></machine>"));
  EXPECT_FALSE(reader.End());
  EXPECT_EQ(told, 0);
}

TEST(ListXmlReader, CutsTextsLongerThanAnyTitle) {
  const std::string title(100000, 'x');
  const Reading reading =
      Read("<mame><machine name=\"long\"><description>" + title + "</description></machine></mame>",
           333);
  ASSERT_TRUE(reading.told.contains("long"));
  EXPECT_EQ(reading.told.at("long").title, title.substr(0, 1024));
}

TEST(ListXmlReader, EntitiesThatGrowWithoutEndAreRefused) {
  std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE mame [\n<!ENTITY a0 \"laugh\">\n";
  for (int i = 1; i < 20; ++i) {
    const std::string previous = "&a" + std::to_string(i - 1) + ";";
    std::string value;
    for (int j = 0; j < 10; ++j) {
      value += previous;
    }
    text += "<!ENTITY a" + std::to_string(i) + " \"" + value + "\">\n";
  }
  text += "]>\n<mame><machine name=\"x\"><description>&a19;</description></machine></mame>";
  const Reading reading = Read(text, 4096);
  EXPECT_FALSE(reading.ended);
  EXPECT_TRUE(reading.told.empty());
}

}  // namespace
}  // namespace vardeno
