#include "launcher/rom_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vardeno {
namespace {

// What Debian's MAME 0.251 printed for "-verifyroms pacman puckman dkong" with a pacman.zip that
// holds one wrong file, puckman absent and a dkong.zip that is no ZIP at all (exit status 2).
constexpr std::string_view kMixedOutput =
    "unzip: roms/dkong.zip couldn't find ECD\n"
    "unzip: roms/dkong.zip couldn't find ECD\n"
    "pacman      : pacman.6e (4096 bytes) - INCORRECT CHECKSUM:\n"
    "EXPECTED: CRC(c1e6ab10) SHA1(e87e059c5be45753f7e9f33dff851f16d6751181)\n"
    "   FOUND: CRC(855d7170)\n"
    "pacman      : pacman.6f (4096 bytes) - NOT FOUND\n"
    "romset pacman [puckman] is bad\n"
    "1 romsets found, 0 were OK.\n";

RomCheckResults Check(std::vector<std::string> asked, std::string_view output,
                      std::optional<int> status) {
  RomCheckReader reader(std::move(asked));
  reader.Feed(output);
  return reader.Finish(status);
}

TEST(RomCheckReaderTest, EachAskedSetGetsAVerdictAndMamesLines) {
  const RomCheckResults results = Check({"pacman", "puckman", "dkong"}, kMixedOutput, 2);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results.at("pacman").verdict, RomSetVerdict::Bad);
  EXPECT_EQ(results.at("pacman").lines,
            (std::vector<std::string>{
                "pacman      : pacman.6e (4096 bytes) - INCORRECT CHECKSUM:",
                "EXPECTED: CRC(c1e6ab10) SHA1(e87e059c5be45753f7e9f33dff851f16d6751181)",
                "   FOUND: CRC(855d7170)", "pacman      : pacman.6f (4096 bytes) - NOT FOUND"}));
  EXPECT_EQ(results.at("puckman").verdict, RomSetVerdict::NotFound);
  // MAME says nothing else of a ZIP it cannot open: it is bad, never good or merely absent.
  EXPECT_EQ(results.at("dkong").verdict, RomSetVerdict::Bad);
  EXPECT_EQ(results.at("dkong").lines,
            std::vector<std::string>{"unzip: roms/dkong.zip couldn't find ECD"});
}

TEST(RomCheckReaderTest, RegressionACorruptZipIsBadEvenWhenMameCallsTheSetGood) {
  const RomCheckResults results =
      Check({"pong"}, "unzip: roms/PONG.ZIP couldn't find ECD\nromset pong is good\n", 0);
  EXPECT_EQ(results.at("pong").verdict, RomSetVerdict::Bad);
}

TEST(RomCheckReaderTest, OutputInPiecesSplitAnywhereReadsTheSame) {
  const RomCheckResults whole = Check({"pacman", "puckman", "dkong"}, kMixedOutput, 2);
  for (std::size_t size = 1; size < 9; ++size) {
    RomCheckReader reader({"pacman", "puckman", "dkong"});
    for (std::size_t at = 0; at < kMixedOutput.size(); at += size) {
      reader.Feed(kMixedOutput.substr(at, size));
    }
    EXPECT_EQ(reader.Finish(2), whole) << "pieces of " << size;
  }
}

TEST(RomCheckReaderTest, GoodAndBestAvailableWithCrLfAndNoLastLineEnd) {
  const RomCheckResults results =
      Check({"galaga", "pong"}, "romset galaga is good\r\nromset pong is best available", 0);
  EXPECT_EQ(results.at("galaga").verdict, RomSetVerdict::Good);
  EXPECT_EQ(results.at("pong").verdict, RomSetVerdict::BestAvailable);
}

TEST(RomCheckReaderTest, RegressionNothingIsTrustedFromAMameThatDidNotEndAsVerifyingDoes) {
  // Ended by a signal; killed on Windows, with the killer's status; failed; a name not known.
  for (const std::optional<int> status : {std::optional<int>{}, std::optional<int>{9},
                                          std::optional<int>{1}, std::optional<int>{5}}) {
    EXPECT_TRUE(Check({"pacman"}, "romset pacman is good\n", status).empty())
        << status.value_or(-1);
  }
}

TEST(RomCheckReaderTest, AnUnknownNameIsToldSoThatTheBatchCanBeAskedWithoutIt) {
  RomCheckReader reader({"pacman", "nosuch"});
  reader.Feed("No matching systems found for 'nosuch'\n");
  EXPECT_TRUE(reader.Finish(5).empty());
  EXPECT_EQ(reader.UnknownMachines(), std::vector<std::string>{"nosuch"});
}

TEST(RomCheckReaderTest, LinesOfSetsNotAskedAndStrayLinesAreIgnored) {
  const RomCheckResults results =
      Check({"pacman"}, "EXPECTED: CRC(00000000)\nromset other is bad\nwhatever : \xff\xfe\n", 2);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results.at("pacman"), RomSetResult{});
}

struct NameCase {
  const char* label;
  const char* game;
  std::optional<std::string> asked;
};

void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.label;
}

class MachineNameToAskTest : public testing::TestWithParam<NameCase> {};

TEST_P(MachineNameToAskTest, OnlyNamesThatCanBeMachinesAreAsked) {
  EXPECT_EQ(MachineNameToAsk(GetParam().game), GetParam().asked);
}

INSTANTIATE_TEST_SUITE_P(Names, MachineNameToAskTest,
                         testing::Values(NameCase{"LowerCase", "pacman", "pacman"},
                                         NameCase{"UpperCaseOfWindows", "PACMAN", "pacman"},
                                         NameCase{"DigitsAndUnderscore", "1943_j", "1943_j"},
                                         NameCase{"AnOption", "-createconfig", std::nullopt},
                                         NameCase{"APatternOfAll", "*", std::nullopt},
                                         NameCase{"APatternOfSome", "pac?an", std::nullopt},
                                         NameCase{"ASpace", "pac man", std::nullopt},
                                         NameCase{"NotUtf8", "caf\xe9", std::nullopt},
                                         NameCase{"Empty", "", std::nullopt}),
                         [](const testing::TestParamInfo<NameCase>& info) {
                           return std::string(info.param.label);
                         });

TEST(RomCheckBatchesTest, BatchesFitTheRoomAndKeepEveryNameThatFits) {
  const std::vector<std::string> names = {"aaa", "bb", "cccc", "d", "eeeeeeeeeeee", "ff"};
  const auto batches = RomCheckBatches(names, 8);
  EXPECT_EQ(batches, (std::vector<std::vector<std::string>>{{"aaa", "bb"}, {"cccc", "d"}, {"ff"}}));
  EXPECT_TRUE(RomCheckBatches({}, 8).empty());
}

// A MAME that knows pacman, galaga and dkong: it says pacman is good and the others bad, and, as
// MAME does, checks nothing of a batch that names a machine it does not know.
class FakeVerifier {
 public:
  std::optional<int> operator()(const std::vector<std::string>& batch,
                                const std::function<bool(std::string_view)>& take) {
    batches.push_back(batch);
    for (const std::string& name : batch) {
      if (name != "pacman" && name != "galaga" && name != "dkong") {
        take("No matching systems found for '" + name + "'\n");
        return 5;
      }
    }
    for (const std::string& name : batch) {
      const std::string line = "romset " + name + (name == "pacman" ? " is good\n" : " is bad\n");
      if (!take(line))
        return std::nullopt;
    }
    return 2;
  }

  std::vector<std::vector<std::string>> batches;
};

TEST(CheckRomSetsTest, EveryBatchIsAskedAndAnUnknownNameIsLeftOutOfItsBatch) {
  FakeVerifier mame;
  std::vector<std::pair<std::size_t, std::size_t>> told;
  const RomCheckResults results = CheckRomSets(
      {"pacman", "nosuch", "galaga", "dkong"}, 16, std::ref(mame),
      [&](std::size_t checked, std::size_t total) { told.emplace_back(checked, total); },
      [] { return false; });
  EXPECT_EQ(results.at("pacman").verdict, RomSetVerdict::Good);
  EXPECT_EQ(results.at("galaga").verdict, RomSetVerdict::Bad);
  EXPECT_EQ(results.at("dkong").verdict, RomSetVerdict::Bad);
  EXPECT_EQ(results.at("nosuch").verdict, RomSetVerdict::NotFound);
  EXPECT_EQ(mame.batches, (std::vector<std::vector<std::string>>{
                              {"pacman", "nosuch"}, {"pacman"}, {"galaga", "dkong"}}));
  EXPECT_EQ(told, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 4}, {2, 4}, {4, 4}}));
}

TEST(CheckRomSetsTest, StoppedItKeepsWhatTheEarlierBatchesFoundAndAsksNoMore) {
  FakeVerifier mame;
  // Esc pressed while the second batch is being checked.
  const RomCheckResults results = CheckRomSets(
      {"pacman", "galaga", "dkong"}, 8, std::ref(mame), [](std::size_t, std::size_t) {},
      [&] { return mame.batches.size() > 1; });
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(results.at("pacman").verdict, RomSetVerdict::Good);
  EXPECT_EQ(mame.batches.size(), 2u);
}

TEST(CheckRomSetsTest, ABatchWhoseMameDidNotEndAddsNothing) {
  const RomCheckResults results = CheckRomSets(
      {"pacman"}, 64,
      [](const std::vector<std::string>&, const std::function<bool(std::string_view)>& take) {
        take("romset pacman is good\n");
        return std::optional<int>{};
      },
      [](std::size_t, std::size_t) {}, [] { return false; });
  EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace vardeno
