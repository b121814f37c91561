// Asking today's MAME for its facts: which runs ask for which names, and what an answer that is
// whole, cut short, broken or missing leaves of them. The stand-in plays MAME.

#include "launcher/facts_gathering.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "emulator_folder.h"
#include "listxml_fixture.h"
#include "test_platform.h"
#include "text/windows_command_line.h"

namespace vardeno {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using Questions = std::vector<Names>;

struct QuestionCase {
  const char* name;
  Names games;
  Questions questions;
};

void PrintTo(const QuestionCase& c, std::ostream* os) {
  *os << c.name;
}

class FactsQuestionsTable : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(FactsQuestionsTable, AskForEachPossibleMachineOnceInLowerCase) {
  EXPECT_EQ(FactsQuestions("mame", GetParam().games), GetParam().questions);
}

Names Numbered(std::size_t count) {
  Names names;
  for (std::size_t i = 0; i < count; ++i) {
    names.push_back("game" + std::to_string(i));
  }
  return names;
}

INSTANTIATE_TEST_SUITE_P(
    Games, FactsQuestionsTable,
    ::testing::Values(
        QuestionCase{"FewNamesInOneRun",
                     {"PACMAN", "dkong", "PacMan", "sf2_ce"},
                     {{"-listxml", "pacman", "dkong", "sf2_ce"}}},
        QuestionCase{"NamesThatCouldBeNoMachine",
                     {"my game", "-help", "pac*", "pac?an", "[a-z]", "pac.man", "", "\xC9T\xC9"},
                     {}},
        QuestionCase{"NoGames", {}, {}},
        QuestionCase{"ManyGamesAskForTheWholeList", Numbered(kWholeListFrom), {{"-listxml"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FactsQuestions, BatchesFitWindowsCommandLineBesideALongProgramPathAndAskEachNameOnce) {
  const std::string program = "C:\\" + std::string(240, 'p') + "\\mame.exe";
  const Names games = Numbered(kWholeListFrom - 1);
  const Questions questions = FactsQuestions(program, games);
  ASSERT_GT(questions.size(), 1u);
  std::multiset<std::string> asked;
  for (const Names& arguments : questions) {
    ASSERT_EQ(arguments.front(), "-listxml");
    Names line = arguments;
    line.insert(line.begin(), program);
    EXPECT_LE(WindowsCommandLine(line).size() + 1, kCommandLineRoom);
    asked.insert(arguments.begin() + 1, arguments.end());
  }
  EXPECT_EQ(asked, std::multiset<std::string>(games.begin(), games.end()));
}

// What a game has after the gathering.
enum class Has { Facts, Unknown, Nothing };

std::ostream& operator<<(std::ostream& os, Has has) {
  return os << (has == Has::Facts ? "facts" : has == Has::Unknown ? "unknown" : "nothing");
}

Has WhatIsKnown(const MachineFactsTable& table, const std::string& game) {
  const MachineFacts* facts = table.Find(game);
  return facts == nullptr ? Has::Nothing : facts->known ? Has::Facts : Has::Unknown;
}

std::string CutBefore(std::string_view text, std::string_view before) {
  return std::string(text.substr(0, text.find(before)));
}

struct AnswerCase {
  const char* name;
  std::string answer;
  std::string status;  // the stand-in's end: a status or "killed"
  std::map<std::string, Has> games;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.name;
}

class MameAnswers : public ::testing::TestWithParam<AnswerCase> {
 protected:
  ~MameAnswers() override {
    for (const char* name : {"VARDENO_STAND_IN_LISTXML", "VARDENO_STAND_IN_STATUS"}) {
      testing::SetEnvironment(name, "");
    }
  }
  MachineFactsTable Gather(const std::string& answer, const std::string& status,
                           const Names& games) {
    folder.AddStandInEmulator("mame.exe");
    folder.AddFile("answer.xml", answer);
    testing::SetEnvironment("VARDENO_STAND_IN_LISTXML", (folder.Root() / "answer.xml").string());
    testing::SetEnvironment("VARDENO_STAND_IN_STATUS", status);
    return GatherFacts(platform, "mame.exe", games);
  }

  testing::EmulatorFolder folder;
  testing::TestPlatform platform;
};

TEST_P(MameAnswers, LeaveFactsOnlyWhereTheyWereToldAndUnknownOnlyWhereTheAnswerWasWhole) {
  Names games;
  for (const auto& [game, has] : GetParam().games) {
    games.push_back(game);
  }
  const MachineFactsTable facts = Gather(GetParam().answer, GetParam().status, games);
  for (const auto& [game, has] : GetParam().games) {
    EXPECT_EQ(WhatIsKnown(facts, game), has) << game;
  }
}

const std::string kWhole(testing::kMachinesXml);

INSTANTIATE_TEST_SUITE_P(
    Answers, MameAnswers,
    ::testing::Values(
        AnswerCase{"AllFound",
                   kWhole,
                   "0",
                   {{"PACMAN", Has::Facts}, {"puckman", Has::Facts}, {"Z80", Has::Facts}}},
        AnswerCase{"SomeAreNoMachineOfItsOwn",
                   kWhole,
                   "5",
                   {{"pacman", Has::Facts}, {"notagame", Has::Unknown}, {"my game", Has::Unknown}}},
        AnswerCase{
            "NoneAreMachinesOfItsOwn", "", "5", {{"foo", Has::Unknown}, {"bar", Has::Unknown}}},
        AnswerCase{"OlderForm",
                   std::string(testing::kGamesXml),
                   "0",
                   {{"pacman", Has::Facts}, {"neogeo", Has::Facts}, {"mslug", Has::Unknown}}},
        AnswerCase{"KilledHalfWay",
                   CutBefore(kWhole, "<year>1996"),
                   "killed",
                   {{"neogeo", Has::Facts}, {"mslug", Has::Nothing}, {"z80", Has::Nothing}}},
        AnswerCase{"EndedWithAnotherFailure",
                   kWhole,
                   "3",
                   {{"pacman", Has::Facts}, {"notagame", Has::Nothing}}},
        AnswerCase{"EndedWellButCutShort",
                   CutBefore(kWhole, "<year>1996"),
                   "0",
                   {{"neogeo", Has::Facts}, {"mslug", Has::Nothing}, {"notagame", Has::Nothing}}},
        AnswerCase{"NotMame",
                   "Usage: mame [machine] [media] [software] [options]\n",
                   "0",
                   {{"pacman", Has::Nothing}}},
        AnswerCase{"NothingAndWell", "", "0", {{"pacman", Has::Nothing}}},
        AnswerCase{"NotUtf8",
                   CutBefore(kWhole, "Nazca") + "Naz\xE7\xE1</manufacturer></machine></mame>",
                   "0",
                   {{"neogeo", Has::Facts}, {"mslug", Has::Nothing}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MameAnswers, AskOnlyThePossibleMachinesInOneRun) {
  Gather(kWhole, "0", {"PACMAN", "puckman", "my game", "Z80"});
  EXPECT_EQ(folder.ReadFile("listxml-runs.txt"), "-listxml pacman puckman z80\n");
}

TEST_F(MameAnswers, AMissingProgramLeavesNothingButTheImpossibleNames) {
  const MachineFactsTable facts = GatherFacts(platform, "missing.exe", {"pacman", "my game"});
  EXPECT_EQ(WhatIsKnown(facts, "pacman"), Has::Nothing);
  EXPECT_EQ(WhatIsKnown(facts, "my game"), Has::Unknown);
}

}  // namespace
}  // namespace vardeno
