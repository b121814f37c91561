// The one table of the emulators' program names and the one rule for the entry that is a program.

#include "platform/emulator_programs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "emulator_folder.h"
#include "platform/program_file.h"

namespace vardeno {
namespace {

namespace fs = std::filesystem;
using testing::EmulatorFolder;

struct ProgramFileCase {
  const char* name;
  std::function<void(const EmulatorFolder&)> make;
  bool program;
};

void PrintTo(const ProgramFileCase& entry, std::ostream* out) {
  *out << entry.name;
}

const ProgramFileCase kProgramFileCases[] = {
    {"TheStandInProgram", [](const EmulatorFolder& f) { f.AddStandInEmulator("mame"); }, true},
    {"AFolderNamedLikeTheProgram", [](const EmulatorFolder& f) { f.AddFolder("mame"); }, false},
    {"NothingThere", [](const EmulatorFolder&) {}, false},
#ifndef _WIN32
    {"AFileThatMayNotBeRun", [](const EmulatorFolder& f) { f.AddFile("mame", "text"); }, false},
    {"ALinkToTheProgram",
     [](const EmulatorFolder& f) {
       f.AddStandInEmulator("real");
       fs::create_symlink("real", f.Root() / "mame");
     },
     true},
    {"ALinkToAFolder",
     [](const EmulatorFolder& f) {
       f.AddFolder("real");
       fs::create_directory_symlink("real", f.Root() / "mame");
     },
     false},
#endif
};

class ProgramFileRule : public ::testing::TestWithParam<ProgramFileCase> {};

TEST_P(ProgramFileRule, OnlyARegularFileThatMayBeRunIsTheProgram) {
  const EmulatorFolder folder;
  GetParam().make(folder);
  EXPECT_EQ(IsProgramFile("mame"), GetParam().program);
}

INSTANTIATE_TEST_SUITE_P(Entries, ProgramFileRule, ::testing::ValuesIn(kProgramFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EmulatorProgramNames, EveryProgramInAnyCaseAndNothingElse) {
  for (const char* name : {"MAME.exe", "mame.EXE", "Mame32.Exe", "MAME", "mame", "MAME64.EXE"}) {
    EXPECT_TRUE(IsEmulatorProgramName(name)) << name;
  }
  for (const char* name : {"", "mame.zip", "mame32", "MAME.exe.bak", "xmame", "mame64"}) {
    EXPECT_FALSE(IsEmulatorProgramName(name)) << name;
  }
}

TEST(EmulatorProgramNames, UsualSpellingsAreEachProgramsCommonFormsOnce) {
  const std::vector<std::string> spellings = UsualProgramSpellings();
  const std::set<std::string> expected = {"MAME.exe",   "MAME.EXE",   "mame.exe",   "mame",
                                          "MAME",       "MAME32.exe", "MAME32.EXE", "mame32.exe",
                                          "mame64.exe", "MAME64.EXE", "MAME64.exe"};
  EXPECT_EQ(std::set<std::string>(spellings.begin(), spellings.end()), expected);
  EXPECT_EQ(spellings.size(), expected.size());
  EXPECT_TRUE(std::all_of(spellings.begin(), spellings.end(), IsEmulatorProgramName));
}

}  // namespace
}  // namespace vardeno
