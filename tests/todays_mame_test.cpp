// Today's MAME beside the old emulators: how it is recognised, what it is given, what it says.

#include "launcher/todays_mame.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "held_work.h"
#include "launcher/launch_command.h"
#include "launcher_fixture.h"
#include "platform/forwarding_platform.h"
#ifndef _WIN32
#include "platform/posix_platform.h"
#endif
#include "polling.h"

namespace vardeno {
namespace {

namespace fs = std::filesystem;
using testing::HeldWork;
using testing::LauncherTest;
using Arguments = std::vector<std::string>;

struct TodaysOptionCase {
  const char* name;
  void (*change)(OptionSet&);
  Arguments arguments;
};

void PrintTo(const TodaysOptionCase& c, std::ostream* os) {
  *os << c.name;
}

class TodaysMameOptionTable : public ::testing::TestWithParam<TodaysOptionCase> {};

TEST_P(TodaysMameOptionTable, EachFieldGivesWhatTodaysMameAccepts) {
  OptionSet set;
  GetParam().change(set);
  EXPECT_EQ(TodaysMameOptions(set), GetParam().arguments);
}

// The default set has Scanlines ticked, and so the scan lines of today's MAME.
const Arguments kScanlines = {"-effect", "scanlines"};

Arguments WithScanlines(Arguments arguments) {
  arguments.insert(arguments.end(), kScanlines.begin(), kScanlines.end());
  return arguments;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TodaysMameOptionTable,
    ::testing::Values(
        TodaysOptionCase{"Defaults", [](OptionSet&) {}, kScanlines},
        TodaysOptionCase{"Resolution",
                         [](OptionSet& s) { s.SetText(ChoiceField::Resolution, "640x480"); },
                         WithScanlines({"-resolution", "640x480"})},
        TodaysOptionCase{"ResolutionWithRate",
                         [](OptionSet& s) { s.SetText(ChoiceField::Resolution, "1920x1080@60"); },
                         WithScanlines({"-resolution", "1920x1080@60"})},
        TodaysOptionCase{"TypedResolutionOfAnotherForm",
                         [](OptionSet& s) { s.SetText(ChoiceField::Resolution, "640 x 480"); },
                         kScanlines},
        TodaysOptionCase{"ResolutionWithoutHeight",
                         [](OptionSet& s) { s.SetText(ChoiceField::Resolution, "640x"); },
                         kScanlines},
        TodaysOptionCase{"ResolutionWithEmptyRate",
                         [](OptionSet& s) { s.SetText(ChoiceField::Resolution, "640x480@"); },
                         kScanlines},
        TodaysOptionCase{"VgaFreqIsDos", [](OptionSet& s) { s.SetText(ChoiceField::VgaFreq, "2"); },
                         kScanlines},
        TodaysOptionCase{"Double",
                         [](OptionSet& s) { s.SetText(ChoiceField::PixelDoubling, "double "); },
                         WithScanlines({"-prescale", "2"})},
        TodaysOptionCase{"NoDouble",
                         [](OptionSet& s) { s.SetText(ChoiceField::PixelDoubling, "No double "); },
                         kScanlines},
        TodaysOptionCase{"Nosound", [](OptionSet& s) { s.SetText(ChoiceField::Sound, "Nosound "); },
                         WithScanlines({"-sound", "none"})},
        TodaysOptionCase{"ASoundCard",
                         [](OptionSet& s) { s.SetText(ChoiceField::Sound, "Sound blaster "); },
                         kScanlines},
        TodaysOptionCase{"Cheat", [](OptionSet& s) { s.SetCheck(CheckField::Cheat, 1); },
                         Arguments{"-cheat", "-effect", "scanlines"}},
        TodaysOptionCase{"CheatGreyed", [](OptionSet& s) { s.SetCheck(CheckField::Cheat, 2); },
                         kScanlines},
        TodaysOptionCase{"ScanlinesUnticked",
                         [](OptionSet& s) { s.SetCheck(CheckField::Scanlines, 0); }, Arguments{}},
        TodaysOptionCase{"ScanlinesGreyed",
                         [](OptionSet& s) { s.SetCheck(CheckField::Scanlines, 2); }, Arguments{}},
        TodaysOptionCase{"VesaAndNtscAreDos",
                         [](OptionSet& s) {
                           s.SetCheck(CheckField::Vesa, 1);
                           s.SetCheck(CheckField::Ntsc, 1);
                         },
                         kScanlines},
        TodaysOptionCase{"AllInTheTablesOrder",
                         [](OptionSet& s) {
                           s.SetCheck(CheckField::Cheat, 1);
                           s.SetText(ChoiceField::Sound, "Nosound ");
                           s.SetText(ChoiceField::PixelDoubling, "double ");
                           s.SetText(ChoiceField::Resolution, "800x600");
                         },
                         Arguments{"-resolution", "800x600", "-prescale", "2", "-sound", "none",
                                   "-cheat", "-effect", "scanlines"}}),
    [](const auto& info) { return info.param.name; });

TEST(TodaysMameVersion, OnlyTodaysAnswerCounts) {
  EXPECT_TRUE(IsTodaysMameVersion("0.251 (unknown)\n"));
  EXPECT_TRUE(IsTodaysMameVersion("0.264 (mame0264)\r\n"));
  // An answer cut short of its closing parenthesis is not today's MAME's whole answer: like any
  // other, it is an old emulator's, since only a program that answered as today's MAME does is
  // given arguments that an old emulator would take for games.
  for (const char* other :
       {"", "\n", "0.251", "0.251 unknown", "0.251 (unknown", "v0.37 (beta)", "MAME 0.251 (x)",
        ".251 (unknown)", "0. (x)", "usage: mame [options]"}) {
    EXPECT_FALSE(IsTodaysMameVersion(other)) << other;
  }
}

TEST(TodaysMameTitles, ListfullGivesTheTitleOfEachMachine) {
  const GameTitles titles = ParseTitles(
      "Name:             Description:\r\n"
      "pacman            \"Pac-Man (Midway)\"\r\n"
      "sf2ce             \"Street Fighter II': Champion Edition (street fighter 2' 920513 etc)\"\n"
      "broken            no quotes\n"
      "quoted            \"He said \"hi\"\"");
  EXPECT_EQ(titles.size(), 3u);
  EXPECT_EQ(titles.at(TitleKey("PACMAN")), "Pac-Man (Midway)");
  EXPECT_EQ(titles.at("sf2ce"),
            "Street Fighter II': Champion Edition (street fighter 2' 920513 etc)");
  EXPECT_EQ(titles.at("quoted"), "He said \"hi\"");
}

TEST(TodaysMameFailure, TellsTheGameTheStatusAndTheLastTwelveLines) {
  std::string output;
  for (int i = 1; i <= 20; ++i) {
    output += "line " + std::to_string(i) + "\r\n\n";
  }
  const std::string text = EmulatorFailureText(
      "PACMAN", "mame", ProgramEnd{.status = 2, .signalled = false, .outputTail = output});
  std::string expected = "PACMAN did not run: mame ended with status 2.";
  for (int i = 9; i <= 20; ++i) {
    expected += "\nline " + std::to_string(i);
  }
  EXPECT_EQ(text, expected);
  EXPECT_EQ(EmulatorFailureText("GALAGA", "MAME",
                                ProgramEnd{.status = 11, .signalled = true, .outputTail = {}}),
            "GALAGA did not run: MAME was ended by signal 11.");
}

// The stand-in's settings, cleared again at the end of each test.
class StandInSettings {
 public:
  ~StandInSettings() {
    for (const char* name : {"VARDENO_STAND_IN_VERSION", "VARDENO_STAND_IN_STATUS",
                             "VARDENO_STAND_IN_PRINT", "VARDENO_STAND_IN_SECONDS"}) {
      testing::SetEnvironment(name, "");
    }
  }
  void Set(const char* name, const std::string& value) const {
    testing::SetEnvironment(name, value);
  }
};

constexpr const char* kVersion = "0.251 (unknown)";

// A real start of the stand-in, waited for on the test's thread.
class TodaysMameLaunch : public LauncherTest {
 protected:
  void SetUp() override { platform.passStartsOn = true; }

  // The stand-in as the folder's MAME.exe, playing today's MAME, with pacman.zip beside it.
  void AddTodaysMame() {
    folder.AddStandInEmulator("MAME.exe");
    folder.AddZipRoms({"pacman.zip"});
    standIn.Set("VARDENO_STAND_IN_VERSION", kVersion);
  }
  // After the start, which reads the settings, `change` sets what the test needs.
  void StartPacman(const std::function<void()>& change = {}) {
    launcher.StartLauncher();
    if (change) {
      change();
    }
    launcher.StartSelectedRom();
  }
  Arguments Received() const {
    const std::string text = testing::ReadWhenWritten(fs::current_path() / "emulator-args.txt");
    Arguments lines;
    std::size_t start = 0;
    while (start < text.size()) {
      const auto end = text.find('\n', start);
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }

  StandInSettings standIn;
};

// Where the folder's own name could be taken for more than one argument, or for an option.
TEST_F(TodaysMameLaunch, EachArgumentArrivesWholeFromAFolderWithSpacesQuotesAndADash) {
#ifdef _WIN32
  const fs::path odd = "-x my 'mame' folder";
#else
  const fs::path odd = "-x \"my\" 'mame' \\ folder \xff";
#endif
  folder.AddFile(odd / "roms" / "pacman.zip", "PK");
  folder.AddStandInEmulator(odd / "MAME.exe");
  standIn.Set("VARDENO_STAND_IN_VERSION", kVersion);
  fs::current_path(folder.Root() / odd);
  StartPacman([this] {
    launcher.Options(Emulator::Mame).SetText(ChoiceField::Resolution, "640x480");
    launcher.Options(Emulator::Mame).SetCheck(CheckField::Cheat, 1);
  });

  ASSERT_EQ(platform.starts.size(), 1u);
  EXPECT_TRUE(platform.starts[0].consoleProgram);
  const Arguments expected = {"MAME.exe",
                              "PACMAN",
                              "-resolution",
                              "640x480",
                              "-cheat",
                              "-effect",
                              "scanlines",
                              "-rompath",
                              platform.AbsolutePath("roms"),
                              "-snapshot_directory",
                              platform.AbsolutePath("snap")};
  EXPECT_EQ(platform.starts[0].arguments, expected);
  EXPECT_EQ(fs::path(platform.AbsolutePath("roms")), fs::current_path() / "roms");
  Arguments received = Received();
  ASSERT_FALSE(received.empty());
  received[0] = "MAME.exe";  // as the system gives the program's own name
  EXPECT_EQ(received, expected);
}

TEST_F(TodaysMameLaunch, FoldersModeLooksForTheGamesInTheFolderItself) {
  folder.AddStandInEmulator("MAME.exe");
  folder.AddFolder("galaga");
  standIn.Set("VARDENO_STAND_IN_VERSION", kVersion);
  StartPacman([this] { launcher.SetRomSourceBox(RomSourceBox::RomDir, true); });
  ASSERT_EQ(platform.starts.size(), 1u);
  const Arguments& arguments = platform.starts[0].arguments;
  ASSERT_GE(arguments.size(), 4u);
  EXPECT_EQ(arguments[1], "galaga");
  EXPECT_EQ(fs::path(arguments[arguments.size() - 3]), fs::current_path());
}

struct SeparatorCase {
  const char* name;
  bool romDir;
  const char* romPath;
};

void PrintTo(const SeparatorCase& c, std::ostream* os) {
  *os << c.name;
}

class FolderWithMamesSeparator : public TodaysMameLaunch,
                                 public ::testing::WithParamInterface<SeparatorCase> {};

// MAME splits its search paths at ';': the folders are given relative to the emulator's folder,
// where it is started, so that no part of its name can become a folder of its own.
TEST_P(FolderWithMamesSeparator, GivesMameItsFoldersUnsplit) {
  const fs::path split = "mame;games";
  folder.AddFile(split / "roms" / "pacman.zip", "PK");
  folder.AddFolder(split / "pacman");
  folder.AddStandInEmulator(split / "MAME.exe");
  standIn.Set("VARDENO_STAND_IN_VERSION", kVersion);
  fs::current_path(folder.Root() / split);
  StartPacman([this] {
    if (GetParam().romDir) {
      launcher.SetRomSourceBox(RomSourceBox::RomDir, true);
    }
  });

  ASSERT_EQ(platform.starts.size(), 1u);
  const Arguments& arguments = platform.starts[0].arguments;
  ASSERT_GE(arguments.size(), 4u);
  EXPECT_EQ(Arguments(arguments.end() - 4, arguments.end()),
            Arguments({"-rompath", GetParam().romPath, "-snapshot_directory", "snap"}));
  Arguments received = Received();
  ASSERT_GE(received.size(), 4u);
  EXPECT_EQ(Arguments(received.end() - 4, received.end()),
            Arguments(arguments.end() - 4, arguments.end()));
}

INSTANTIATE_TEST_SUITE_P(RomSources, FolderWithMamesSeparator,
                         ::testing::Values(SeparatorCase{"Zips", false, "roms"},
                                           SeparatorCase{"Folders", true, "."}),
                         [](const auto& info) { return info.param.name; });

// A game folder named like one of today's MAME's options ("-createconfig" writes its settings
// files into the emulator's folder) is never handed to it; the old emulators' command line keeps
// the name as it is.
TEST_F(TodaysMameLaunch, AGameNamedLikeAnOptionIsRefusedWithAClearMessage) {
  folder.AddStandInEmulator("MAME.exe");
  folder.AddFolder("-createconfig");
  standIn.Set("VARDENO_STAND_IN_VERSION", kVersion);
  StartPacman([this] { launcher.SetRomSourceBox(RomSourceBox::RomDir, true); });
  EXPECT_TRUE(platform.starts.empty());
  EXPECT_EQ(launcher.ErrorMessage(),
            "-createconfig was not started: MAME.exe would take a name that begins with \"-\" for "
            "one of its options, and none of its games' names begins so.");
}

TEST_F(TodaysMameLaunch, AGameNamedLikeAnOptionKeepsTheOldEmulatorsCommandLine) {
  folder.AddStandInEmulator("MAME.exe");
  folder.AddFolder("-createconfig");
  StartPacman([this] { launcher.SetRomSourceBox(RomSourceBox::RomDir, true); });
  ASSERT_EQ(platform.starts.size(), 1u);
  EXPECT_EQ(platform.starts[0].commandLine, "MAME -createconfig");
  EXPECT_EQ(Received(), (Arguments{"MAME", "-createconfig"}));
}

TEST_F(TodaysMameLaunch, AnOldEmulatorKeepsItsCommandLine) {
  folder.AddStandInEmulator("MAME.exe");
  folder.AddZipRoms({"pacman.zip"});
  StartPacman(
      [this] { launcher.Options(Emulator::Mame).SetText(ChoiceField::Resolution, "640x480"); });
  ASSERT_EQ(platform.starts.size(), 1u);
  EXPECT_EQ(platform.starts[0].commandLine, "MAME PACMAN -640x480 ");
  EXPECT_TRUE(platform.starts[0].arguments.empty());
  EXPECT_FALSE(platform.starts[0].consoleProgram);
}

TEST_F(TodaysMameLaunch, AProbeThatHangsIsEndedAtItsLimitAndTheOldLineIsUsed) {
  folder.AddStandInEmulator("MAME.exe");
  folder.AddZipRoms({"pacman.zip"});
  standIn.Set("VARDENO_STAND_IN_VERSION", "hang");
  const auto before = std::chrono::steady_clock::now();
  StartPacman();
  EXPECT_GE(std::chrono::steady_clock::now() - before, kVersionLimit);
  ASSERT_EQ(platform.starts.size(), 1u);
  EXPECT_EQ(platform.starts[0].commandLine, "MAME PACMAN");
}

TEST_F(TodaysMameLaunch, TheAnswerIsKeptForTheProgramFile) {
  AddTodaysMame();
  StartPacman();
  // A program that no longer answers, under the same file: the answer kept is used.
  standIn.Set("VARDENO_STAND_IN_VERSION", "hang");
  const auto before = std::chrono::steady_clock::now();
  launcher.StartSelectedRom();
  EXPECT_LT(std::chrono::steady_clock::now() - before, kVersionLimit);
  ASSERT_EQ(platform.starts.size(), 2u);
  EXPECT_EQ(platform.starts[1].arguments, platform.starts[0].arguments);
}

// A MAME rewritten in place, its size and modification time as before, was taken for the
// program asked before.
TEST_F(TodaysMameLaunch, AProgramRewrittenInPlaceIsAskedAgain) {
  folder.AddStandInEmulator("MAME.exe");
  folder.AddZipRoms({"pacman.zip"});
  StartPacman();
  ASSERT_EQ(platform.starts.size(), 1u);
  EXPECT_EQ(platform.starts[0].commandLine, "MAME PACMAN");

  testing::RewriteInPlace(folder.Root() / "MAME.exe");
  standIn.Set("VARDENO_STAND_IN_VERSION", kVersion);
  launcher.StartSelectedRom();
  ASSERT_EQ(platform.starts.size(), 2u);
  EXPECT_EQ(platform.starts[1].commandLine, "");
  EXPECT_FALSE(platform.starts[1].arguments.empty());
}

TEST_F(TodaysMameLaunch, TitlesComeFromTheListOfMachines) {
  AddTodaysMame();
  folder.AddZipRoms({"dkong.zip"});
  launcher.StartLauncher();
  EXPECT_EQ(launcher.GameTitle("PACMAN"), "Pac-Man (Midway)");
  EXPECT_EQ(launcher.GameTitle("DKONG"), "");
}

TEST_F(TodaysMameLaunch, AFailureIsToldWithTheStatusAndTheLastLines) {
  AddTodaysMame();
  standIn.Set("VARDENO_STAND_IN_STATUS", "2");
  standIn.Set("VARDENO_STAND_IN_PRINT",
              "pacman.6e NOT FOUND (tried in pacman puckman)\n"
              "Fatal error: Required files are missing, the machine cannot be run.");
  StartPacman();
  ASSERT_EQ(platform.starts.size(), 1u);
  EXPECT_EQ(platform.starts[0].outputFile,
            (folder.LauncherCacheFolder() / "last-launch.txt").string());
  EXPECT_TRUE(launcher.ErrorWindowShown());
  EXPECT_EQ(launcher.ErrorMessage(),
            "PACMAN did not run: MAME.exe ended with status 2.\n"
            "pacman.6e NOT FOUND (tried in pacman puckman)\n"
            "Fatal error: Required files are missing, the machine cannot be run.");
}

// The output file is a help, not a condition of the start.
struct UnwritableOutput {
  const char* name;
  void (*make)(const testing::EmulatorFolder& folder);
};

void PrintTo(const UnwritableOutput& c, std::ostream* os) {
  *os << c.name;
}

const UnwritableOutput kUnwritableOutputs[] = {
    {"TheLaunchersCacheFolderIsAFile",
     [](const testing::EmulatorFolder& folder) {
       fs::create_directories(folder.LauncherCacheFolder().parent_path());
       std::ofstream(folder.LauncherCacheFolder()) << "a file";
     }},
#ifndef _WIN32
    {"TheUsersCacheFolderIsAFile",
     [](const testing::EmulatorFolder& folder) {
       std::ofstream(folder.LauncherCacheFolder().parent_path()) << "a file";
     }},
#endif
    {"TheOutputFileIsAFolder",
     [](const testing::EmulatorFolder& folder) {
       fs::create_directories(folder.LauncherCacheFolder() / "last-launch.txt");
     }},
};

class UnwritableOutputs : public TodaysMameLaunch,
                          public ::testing::WithParamInterface<UnwritableOutput> {};

TEST_P(UnwritableOutputs, StartTheGameWithoutTheOutputFile) {
  AddTodaysMame();
  GetParam().make(folder);
  standIn.Set("VARDENO_STAND_IN_STATUS", "2");
  standIn.Set("VARDENO_STAND_IN_PRINT", "pacman.6e NOT FOUND");
  StartPacman();
  ASSERT_EQ(platform.starts.size(), 1u);
  EXPECT_FALSE(Received().empty()) << "the emulator was not started";
  EXPECT_EQ(launcher.ErrorMessage(), "PACMAN did not run: MAME.exe ended with status 2.");
}

INSTANTIATE_TEST_SUITE_P(TodaysMame, UnwritableOutputs, ::testing::ValuesIn(kUnwritableOutputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TodaysMameLaunch, AMegabyteOfOutputIsKeptAndOnlyItsEndTold) {
  AddTodaysMame();
  standIn.Set("VARDENO_STAND_IN_STATUS", "1");
  standIn.Set("VARDENO_STAND_IN_PRINT", "megabyte");
  StartPacman();
  EXPECT_GT(fs::file_size(folder.LauncherCacheFolder() / "last-launch.txt"), 1000000u);
  const std::string& message = launcher.ErrorMessage();
  EXPECT_TRUE(message.ends_with("\nthe last line of a megabyte")) << message.substr(0, 200);
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 12);
}

TEST_F(TodaysMameLaunch, ASuccessTellsNothingAndTheNextStartReplacesTheOutput) {
  AddTodaysMame();
  standIn.Set("VARDENO_STAND_IN_PRINT", "first");
  StartPacman();
  standIn.Set("VARDENO_STAND_IN_PRINT", "second");
  launcher.StartSelectedRom();
  EXPECT_FALSE(launcher.ErrorWindowShown());
  ASSERT_EQ(platform.endsSeen.size(), 2u);
  ASSERT_TRUE(platform.endsSeen[1].has_value());
  EXPECT_EQ(platform.endsSeen[1]->status, 0);
  std::ifstream output(folder.LauncherCacheFolder() / "last-launch.txt", std::ios::binary);
  const std::string kept{std::istreambuf_iterator<char>(output), {}};
  EXPECT_EQ(kept.substr(0, 6), "second");
}

// Counts the looks for the emulator's program made outside the background work.
class ProgramSearches final : public ForwardingPlatform {
 public:
  explicit ProgramSearches(const HeldWork& work)
      : ForwardingPlatform(std::make_unique<testing::TestPlatform>()), work_(work) {}
  ProbeResult ProbeFile(const std::string& path, CaseMatch match) override {
    if (path == "MAME.exe" && !work_.inJob) {
      ++onTheWindowsThread;
    }
    return ForwardingPlatform::ProbeFile(path, match);
  }

  int onTheWindowsThread = 0;

 private:
  const HeldWork& work_;
};

// Where no "MAME.exe" is spelled so, the look lists the whole folder, which in a folder of tens of
// thousands of games took longer than the rest of the start: it is left to the background too.
TEST(TheStart, LooksForTheProgramAwayFromTheWindowsThread) {
  const testing::EmulatorFolder folder;
  folder.AddStandInEmulator("MAME.exe");
  folder.AddZipRoms({"pacman.zip"});
  HeldWork work;
  ProgramSearches platform(work);
  Launcher launcher(platform);
  launcher.SetBackgroundWork(&work);

  launcher.StartLauncher();
  EXPECT_EQ(platform.onTheWindowsThread, 0);
  ASSERT_EQ(work.jobs.size(), 1u);
  work.RunNext();
  EXPECT_EQ(work.jobs.size(), 1u) << "the program found, its version is asked";

  launcher.SetBackgroundWork(nullptr);
}

// START looks again, since the program may have been replaced meanwhile: away from the windows
// too, and the game starts once the program is found.
TEST(TheStart, StartLooksForTheProgramAwayFromTheWindowsThread) {
  const testing::EmulatorFolder folder;
  folder.AddStandInEmulator("MAME.exe");
  folder.AddZipRoms({"pacman.zip"});
  HeldWork work;
  ProgramSearches platform(work);
  Launcher launcher(platform);
  launcher.SetBackgroundWork(&work);
  launcher.StartLauncher();
  work.RunAll();

  launcher.StartSelectedRom();
  EXPECT_TRUE(launcher.ProgramBeingLookedFor());
  work.RunAll();
  EXPECT_FALSE(launcher.ProgramBeingLookedFor());
  EXPECT_EQ(platform.onTheWindowsThread, 0);
  EXPECT_FALSE(launcher.ErrorWindowShown());

  launcher.SetBackgroundWork(nullptr);
}

// An end after the watch is no failure to run the game: nothing is told.
TEST_F(LauncherTest, AnEndAfterTheWatchTellsNothing) {
  folder.AddFile("MAME.exe");
  folder.AddZipRoms({"pacman.zip"});
  launcher.StartLauncher();
  platform.endOfStarts.reset();
  launcher.StartSelectedRom();
  ASSERT_EQ(platform.starts.size(), 1u);
  EXPECT_EQ(platform.starts[0].commandLine, "MAME PACMAN");
  EXPECT_FALSE(launcher.ErrorWindowShown());
}

TEST_F(LauncherTest, TheOldEmulatorsFailureIsToldToo) {
  folder.AddFile("MAME32.exe");
  folder.AddZipRoms({"pacman.zip"});
  launcher.StartLauncher();
  launcher.SelectEmulator(Emulator::Mame32);
  platform.endOfStarts = ProgramEnd{.status = 3, .signalled = false, .outputTail = "no VESA\n"};
  launcher.StartSelectedRom();
  EXPECT_EQ(launcher.ErrorMessage(), "PACMAN did not run: MAME32 ended with status 3.\nno VESA");
}

#ifndef _WIN32
// Where Debian and the users' own builds keep today's MAME.
class FindingTodaysMame : public LauncherTest {
 protected:
  // A name relative to the emulator's folder.
  void AddExecutable(const fs::path& relative) const { folder.AddStandInEmulator(relative); }
  std::string StartedProgram() {
    folder.AddZipRoms({"pacman.zip"});
    launcher.StartLauncher();
    launcher.StartSelectedRom();
    return platform.starts.empty() ? std::string{} : platform.starts[0].program;
  }
};

TEST_F(FindingTodaysMame, AnExecutableMameOfTheFolderInAnyCase) {
  AddExecutable("Mame");
  EXPECT_EQ(StartedProgram(), "Mame");
}

TEST_F(FindingTodaysMame, MameOnThePath) {
  AddExecutable(fs::relative(folder.ProgramsOnPath(), folder.Root()) / "mame");
  EXPECT_EQ(StartedProgram(), (folder.ProgramsOnPath() / "mame").string());
}

TEST_F(FindingTodaysMame, MameExeComesFirst) {
  AddExecutable(fs::relative(folder.ProgramsOnPath(), folder.Root()) / "mame");
  AddExecutable("mame");
  folder.AddFile("MAME.exe");
  EXPECT_EQ(StartedProgram(), "MAME.exe");
}

TEST_F(FindingTodaysMame, AMameThatCannotRunIsNone) {
  folder.AddFile("mame", "text");
  folder.AddFolder("MAME");
  EXPECT_EQ(StartedProgram(), "");
  EXPECT_EQ(launcher.ErrorMessage(),
            "File eseguibile MAME.exe non trovato\nNo MAME was found: MAME.exe and mame were "
            "looked for in the emulator folder " +
                folder.Root().string() + " (in any case), then mame on PATH.");
}

// Debian's MAME is /usr/games/mame, and root's PATH (that of some desktop logins too) has no
// /usr/games: START found no MAME.
class FindingPackagedMame : public ::testing::Test {
 protected:
  fs::path Packaged(const char* name) const { return folder.Root().parent_path() / name; }
  std::string StartedProgram() {
    folder.AddZipRoms({"pacman.zip"});
    launcher.StartLauncher();
    launcher.StartSelectedRom();
    return platform.starts.empty() ? std::string{} : platform.starts[0].program;
  }

  testing::EmulatorFolder folder;
  testing::TestPlatform platform{CreatePosixPlatform(
      PosixWriteCalls::System(), {Packaged("games").string(), Packaged("local-games").string()})};
  Launcher launcher{platform};
};

TEST_F(FindingPackagedMame, AfterTheFolderAndPathInTheFoldersOfAPackagedMame) {
  fs::create_directories(Packaged("local-games"));
  folder.AddStandInEmulator(fs::relative(Packaged("local-games") / "mame", folder.Root()));
  EXPECT_EQ(StartedProgram(), (Packaged("local-games") / "mame").string());
}

TEST_F(FindingPackagedMame, PathComesFirst) {
  fs::create_directories(Packaged("games"));
  folder.AddStandInEmulator(fs::relative(Packaged("games") / "mame", folder.Root()));
  folder.AddStandInEmulator(fs::relative(folder.ProgramsOnPath() / "mame", folder.Root()));
  EXPECT_EQ(StartedProgram(), (folder.ProgramsOnPath() / "mame").string());
}

TEST_F(FindingPackagedMame, NoneFoundTellsEveryPlaceLookedIn) {
  fs::create_directories(Packaged("games") / "mame");
  EXPECT_EQ(StartedProgram(), "");
  EXPECT_EQ(launcher.ErrorMessage(),
            "File eseguibile MAME.exe non trovato\nNo MAME was found: MAME.exe and mame were "
            "looked for in the emulator folder " +
                folder.Root().string() + " (in any case), then mame on PATH, in " +
                Packaged("games").string() + " and in " + Packaged("local-games").string() + ".");
}

TEST_F(FindingTodaysMame, Mame32KeepsItsOwnProgramAlone) {
  AddExecutable(fs::relative(folder.ProgramsOnPath(), folder.Root()) / "mame");
  folder.AddZipRoms({"pacman.zip"});
  launcher.StartLauncher();
  launcher.SelectEmulator(Emulator::Mame32);
  launcher.StartSelectedRom();
  EXPECT_TRUE(platform.starts.empty());
  EXPECT_EQ(launcher.ErrorMessage(), "File eseguibile MAME32.exe non trovato");
}
#endif

}  // namespace
}  // namespace vardeno
