#include "launcher/launch_command.h"

#include <filesystem>
#include <fstream>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "launcher_fixture.h"
#include "polling.h"

namespace vardeno {
namespace {

using testing::LauncherTest;
using testing::ReadWhenWritten;

// The change is applied to a fresh OptionSet, so each case differs from the defaults only by what
// it sets.
struct OptionCase {
  const char* name;
  Emulator emulatorChoice;
  void (*change)(OptionSet&);
  std::string options;
};

void PrintTo(const OptionCase& c, std::ostream* os) {
  *os << c.name;
}

class OptionsOnTheCommandLine : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionsOnTheCommandLine, OnlyFieldsOffTheirDefaultsBecomeOptions) {
  OptionSet set;
  GetParam().change(set);
  EXPECT_EQ(LaunchOptionsFor(GetParam().emulatorChoice, set), GetParam().options);
}

// A choice becomes "-", its text and a blank, so "Best " with its own blank gives two blanks and
// no longer equals the default. For MAME the sound becomes a number instead, and the unlisted
// "SB16" gets 0, as "Nosound " does; MAME32 gets the text itself. Scanlines are on by default, so
// only turning them off or grey adds an option.
INSTANTIATE_TEST_SUITE_P(
    Fields, OptionsOnTheCommandLine,
    ::testing::Values(
        OptionCase{"Defaults", Emulator::Mame, [](OptionSet&) {}, ""},
        OptionCase{"Resolution", Emulator::Mame,
                   [](OptionSet& s) { s.SetText(ChoiceField::Resolution, "640x480"); },
                   "-640x480 "},
        OptionCase{"TypedResolution", Emulator::Mame,
                   [](OptionSet& s) { s.SetText(ChoiceField::Resolution, "1280x1024"); },
                   "-1280x1024 "},
        OptionCase{"ResolutionWithTrailingSpaceIsNotDefault", Emulator::Mame,
                   [](OptionSet& s) { s.SetText(ChoiceField::Resolution, "Best "); }, "-Best  "},
        OptionCase{"VgaFreq", Emulator::Mame,
                   [](OptionSet& s) { s.SetText(ChoiceField::VgaFreq, "2"); }, "-vgafreq 2 "},
        OptionCase{"PixelDoubling", Emulator::Mame32,
                   [](OptionSet& s) { s.SetText(ChoiceField::PixelDoubling, "double "); },
                   "-double  "},
        OptionCase{"MameNosound", Emulator::Mame,
                   [](OptionSet& s) { s.SetText(ChoiceField::Sound, "Nosound "); },
                   "-soundcard 0 "},
        OptionCase{"MameAwe32", Emulator::Mame,
                   [](OptionSet& s) { s.SetText(ChoiceField::Sound, "Sound Blaster AWE32"); },
                   "-soundcard 2 "},
        OptionCase{"MameEnsoniq", Emulator::Mame,
                   [](OptionSet& s) { s.SetText(ChoiceField::Sound, "Ensoniq Soundscape"); },
                   "-soundcard 7 "},
        OptionCase{"MameTypedSound", Emulator::Mame,
                   [](OptionSet& s) { s.SetText(ChoiceField::Sound, "SB16"); }, "-soundcard 0 "},
        OptionCase{"Mame32Nosound", Emulator::Mame32,
                   [](OptionSet& s) { s.SetText(ChoiceField::Sound, "Nosound "); }, "-Nosound  "},
        OptionCase{"Mame32Ensoniq", Emulator::Mame32,
                   [](OptionSet& s) { s.SetText(ChoiceField::Sound, "Ensoniq Soundscape"); },
                   "-Ensoniq Soundscape "},
        OptionCase{"ScanlinesOff", Emulator::Mame,
                   [](OptionSet& s) { s.SetCheck(CheckField::Scanlines, 0); }, "-noscanlines "},
        OptionCase{"ScanlinesGreyed", Emulator::Mame,
                   [](OptionSet& s) { s.SetCheck(CheckField::Scanlines, 2); }, "-noscanlines "},
        OptionCase{"AllChecks", Emulator::Mame32,
                   [](OptionSet& s) {
                     // The checks are set in another order than they come out: the result follows
                     // the fixed order cheat, scanlines, vesa, ntsc. A greyed Ntsc, value 2,
                     // counts as set.
                     s.SetCheck(CheckField::Cheat, 1);
                     s.SetCheck(CheckField::Vesa, 1);
                     s.SetCheck(CheckField::Ntsc, 2);
                     s.SetCheck(CheckField::Scanlines, 0);
                   },
                   "-cheat -noscanlines -vesa -ntsc "},
        OptionCase{"InOrder", Emulator::Mame,
                   [](OptionSet& s) {
                     // Set nearly back to front to show that the order of the calls does not
                     // matter. Resolution, frequency, doubling and sound come first, then the
                     // checks.
                     s.SetCheck(CheckField::Ntsc, 1);
                     s.SetText(ChoiceField::Resolution, "800x600");
                     s.SetText(ChoiceField::Sound, "Ultrasound");
                     s.SetText(ChoiceField::VgaFreq, "1");
                     s.SetText(ChoiceField::PixelDoubling, "No double ");
                   },
                   "-800x600 -vgafreq 1 -No double  -soundcard 5 -ntsc "}),
    [](const auto& info) { return info.param.name; });

class LaunchTest : public LauncherTest {
 protected:
  // The archives are written before the box is set, so that switching it on finds them. A game is
  // then selected without a further step: the tests call StartSelectedRom right after it.
  void ListZips(const std::vector<std::string>& zips) {
    folder.AddZipRoms(zips);
    launcher.SetRomSourceBox(RomSourceBox::RomZip, true);
  }
};

TEST_F(LaunchTest, CommandLineUsesTheChosenEmulatorsSetOnly) {
  folder.AddFile("MAME.exe");
  folder.AddFile("MAME32.exe");
  ListZips({"pacman.zip"});
  // Each set gets an option that the other lacks, so a mix-up of the two would show in the command
  // lines below.
  launcher.Options(Emulator::Mame).SetText(ChoiceField::Resolution, "640x480");
  launcher.Options(Emulator::Mame).SetCheck(CheckField::Cheat, 1);
  launcher.Options(Emulator::Mame32).SetCheck(CheckField::Vesa, 1);

  launcher.StartSelectedRom();
  launcher.SelectEmulator(Emulator::Mame32);
  launcher.StartSelectedRom();
  // With everything at its default the command line ends after the game's name, without the blank
  // that follows an option.
  ResetToDefaults(launcher.Options(Emulator::Mame32));
  launcher.StartSelectedRom();

  // Must stop the test on a wrong count, because the entries are indexed below.
  ASSERT_EQ(platform.starts.size(), 3u);
  EXPECT_EQ(platform.starts[0].program, "MAME.exe");
  EXPECT_EQ(platform.starts[0].commandLine, "MAME PACMAN -640x480 -cheat ");
  EXPECT_EQ(platform.starts[1].program, "MAME32.exe");
  EXPECT_EQ(platform.starts[1].commandLine, "MAME32 PACMAN -vesa ");
  EXPECT_EQ(platform.starts[2].commandLine, "MAME32 PACMAN");
}

TEST_F(LaunchTest, MissingEmulatorIsReportedAndNothingStarts) {
  ListZips({"pacman.zip"});
  launcher.SelectEmulator(Emulator::Mame32);
  launcher.StartSelectedRom();
  EXPECT_TRUE(platform.starts.empty());
  EXPECT_TRUE(launcher.ErrorWindowShown());
  EXPECT_EQ(launcher.ErrorMessage(), "File eseguibile MAME32.exe non trovato");
}

struct MissingMameCase {
  const char* name;
  MameProgramSearch search;
  const char* told;  // after the design's text and its line end
};

void PrintTo(const MissingMameCase& entry, std::ostream* out) {
  *out << entry.name;
}

class MissingMameText : public ::testing::TestWithParam<MissingMameCase> {};

TEST_P(MissingMameText, FollowsTheDesignsTextWithTheNamesAndPlacesLookedFor) {
  EXPECT_EQ(MissingMameMessage("/home/ada/mame", GetParam().search),
            std::string("File eseguibile MAME.exe non trovato\n") + GetParam().told);
}

INSTANTIATE_TEST_SUITE_P(
    Systems, MissingMameText,
    ::testing::Values(
        MissingMameCase{"Posix",
                        {.name = "mame", .placesAfterFolder = {"PATH", "/usr/games", "/opt/x"}},
                        "No MAME was found: MAME.exe and mame were looked for in the emulator "
                        "folder /home/ada/mame (in any case), then mame on PATH, in /usr/games and "
                        "in /opt/x."},
        MissingMameCase{"OnePlaceAfterTheFolder",
                        {.name = "mame", .placesAfterFolder = {"PATH"}},
                        "No MAME was found: MAME.exe and mame were looked for in the emulator "
                        "folder /home/ada/mame (in any case), then mame on PATH."},
        MissingMameCase{"Windows",
                        {.name = "mame64.exe", .placesAfterFolder = {}},
                        "No MAME was found: MAME.exe and mame64.exe were looked for in the "
                        "emulator folder /home/ada/mame (in any case)."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaunchTest, NothingHappensWithoutAGame) {
  // The emulator is there, so the missing game is the only reason why nothing starts. Unlike a
  // missing emulator, it raises no error window.
  folder.AddFile("MAME.exe");
  launcher.SetRomSourceBox(RomSourceBox::RomZip, true);
  launcher.StartSelectedRom();
  EXPECT_TRUE(platform.starts.empty());
  EXPECT_FALSE(launcher.ErrorWindowShown());
}

TEST_F(LaunchTest, FolderGameKeepsItsCase) {
  folder.AddFile("MAME.exe");
  // A folder's name is passed on as it stands, while the archive pacman.zip is listed as PACMAN.
  folder.AddFolder("Galaga");
  launcher.SetRomSourceBox(RomSourceBox::RomDir, true);
  launcher.StartSelectedRom();
  ASSERT_EQ(platform.starts.size(), 1u);
  EXPECT_EQ(platform.starts[0].commandLine, "MAME Galaga");
}

#ifndef _WIN32
TEST_F(LaunchTest, EmulatorFileIsFoundWhateverItsCase) {
  folder.AddFile("mame.EXE");
  ListZips({"pacman.zip"});
  launcher.StartSelectedRom();
  ASSERT_EQ(platform.starts.size(), 1u);
  // The start uses the name as it is on disk, since a case-sensitive file system would not find
  // "MAME.exe".
  EXPECT_EQ(platform.starts[0].program, "mame.EXE");
}
#endif

// Windows allows no '*' in a folder's name; tests/win32 checks the command line that arrives there.
#ifndef _WIN32
// The real start: a stand-in emulator records the arguments that reach it.
TEST_F(LaunchTest, ArgumentsReachTheEmulatorUnexpanded) {
  folder.AddStandInEmulator("MAME.exe");
  // Made of characters that a shell would act on: a separator, a home folder, two kinds of command
  // substitution and a wildcard.
  folder.AddFolder("a b; rm -rf ~ $(touch x) `id` *");
  launcher.SetRomSourceBox(RomSourceBox::RomDir, true);
  launcher.Options(Emulator::Mame).SetCheck(CheckField::Cheat, 1);
  platform.passStartsOn = true;
  launcher.StartSelectedRom();

  // The name is split at its blanks, and each piece arrives unchanged as an argument of its own.
  EXPECT_EQ(ReadWhenWritten(folder.Root() / "emulator-args.txt"),
            "MAME\na\nb;\nrm\n-rf\n~\n$(touch\nx)\n`id`\n*\n-cheat\n");
  // The file would exist if a shell had run the "touch x" in the folder's name.
  EXPECT_FALSE(std::filesystem::exists(folder.Root() / "x"));
}

// Reads the first three fields of the process's stat entry: number, name and state. Without such
// an entry the reads fail and the answer is false. State Z is a process that has ended but was not
// yet waited for, so it does not count as running.
bool IsRunning(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidText, name, state;
  return stat >> pidText >> name >> state && state != "Z";
}

// The launcher's process ends (here: a child of the test) while the emulator goes on.
TEST_F(LaunchTest, EmulatorOutlivesTheLauncher) {
  folder.AddStandInEmulator("MAME.exe");
  // Set before the fork, so that the child and the emulator it starts both inherit it.
  setenv("VARDENO_STAND_IN_SECONDS", "3", 1);
  const pid_t launcherProcess = fork();
  if (launcherProcess == 0) {
    ProgramStart start;
    start.program = "MAME.exe";
    start.command = std::string("MAME GALAGA");
    CreateSystemPlatform()->StartProgram(start);
    // Ends the child at once, without the exit handlers and buffered output that it copied from
    // the test process.
    _exit(0);
  }
  int status = 0;
  // After this wait the launching process is certainly gone, so the checks below see the emulator
  // without it.
  waitpid(launcherProcess, &status, 0);
  unsetenv("VARDENO_STAND_IN_SECONDS");
  const std::string pidText = ReadWhenWritten(folder.Root() / "emulator-pid.txt");
  // An empty text would make std::stoi throw.
  ASSERT_FALSE(pidText.empty());
  const pid_t emulator = std::stoi(pidText);

  EXPECT_TRUE(IsRunning(emulator));
  // With no child left, waitpid returns -1; a 0 would mean that the emulator still runs as a child
  // of the test.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child of the test was left behind";
  // The emulator is no child of the test, so nothing else here would end it before its time runs
  // out.
  kill(emulator, SIGTERM);
}
#endif

}  // namespace
}  // namespace vardeno
