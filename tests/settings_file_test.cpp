#include "launcher/settings_file.h"

#include <algorithm>
#include <filesystem>

#include "launcher_fixture.h"
#include "text/text_lines.h"

namespace vardeno {
namespace {

using testing::CrLfText;
using testing::kDefaultSettingsLines;
using testing::LauncherTest;

TEST(SettingsPathPieces, EnsureTrailingBackslash) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"C:\\WINDOWS", "C:\\WINDOWS\\"},
      {"C:\\WINDOWS   ", "C:\\WINDOWS\\"},
      {"C:\\", "C:\\"},
      {"C:\\   ", "C:\\   "},
      {"     ", "\\"},
      {"", "\\"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EnsureTrailingBackslash(c.in), c.out) << '"' << c.in << '"';
  }
}

TEST_F(LauncherTest, DefaultsAndTheInitialStateWriteTheSameBytes) {
  ASSERT_TRUE(launcher.WriteDefaultSettings().ok);
  const std::string defaults = folder.ReadFile(folder.SettingsFile());
  EXPECT_EQ(defaults, CrLfText(kDefaultSettingsLines));

  std::filesystem::remove(folder.SettingsFile());
  ASSERT_TRUE(launcher.SaveSettings().ok);
  EXPECT_EQ(folder.ReadFile(folder.SettingsFile()), defaults);
}

TEST_F(LauncherTest, SavedChangesComeBackInBothColumns) {
  launcher.SelectEmulator(Emulator::Mame32);
  OptionSet& mame = launcher.Options(Emulator::Mame);
  OptionSet& mame32 = launcher.Options(Emulator::Mame32);
  mame.SetText(ChoiceField::Resolution, "1280x1024");
  mame32.SetText(ChoiceField::Resolution, "1280x1024");
  mame.SetText(ChoiceField::PixelDoubling, "No double ");
  mame32.SetText(ChoiceField::PixelDoubling, "double ");
  mame.SetText(ChoiceField::Sound, "Sound Blaster AWE32");
  mame32.SetText(ChoiceField::Sound, "Ensoniq Soundscape");
  mame.SetText(ChoiceField::VgaFreq, "3");
  mame.SetCheck(CheckField::Scanlines, 0);
  mame32.SetCheck(CheckField::Vesa, 2);
  mame32.SetCheck(CheckField::Cheat, 1);
  ASSERT_TRUE(launcher.SaveSettings().ok);

  testing::TestPlatform otherPlatform;
  Launcher restarted(otherPlatform);
  ASSERT_TRUE(restarted.LoadSettings());
  const OptionSet& m = restarted.Options(Emulator::Mame);
  const OptionSet& m32 = restarted.Options(Emulator::Mame32);
  EXPECT_EQ(restarted.EmulatorChoice(), Emulator::Mame32);
  EXPECT_EQ(m.Text(ChoiceField::Resolution), "1280x1024");
  EXPECT_EQ(m32.Text(ChoiceField::Resolution), "1280x1024");
  EXPECT_EQ(m.Text(ChoiceField::PixelDoubling), "No double ");
  EXPECT_EQ(m32.Text(ChoiceField::PixelDoubling), "double ");
  EXPECT_EQ(m.Text(ChoiceField::Sound), "Sound Blaster AWE32");
  EXPECT_EQ(m32.Text(ChoiceField::Sound), "Ensoniq Soundscape");
  EXPECT_EQ(m.Text(ChoiceField::VgaFreq), "3");
  EXPECT_EQ(m.Check(CheckField::Scanlines), 0);
  EXPECT_EQ(m32.Check(CheckField::Vesa), 2);
  EXPECT_EQ(m32.Check(CheckField::Cheat), 1);
}

// Every entry of every list, in the MAME and in the MAME32 column.
TEST_F(LauncherTest, EveryListEntryComesBackInEitherColumn) {
  for (const FieldDescriptor& descriptor : kOptionFields) {
    if (!IsChoice(descriptor)) {
      continue;
    }
    const ChoiceField option = ChoiceOf(descriptor);
    const auto entries = descriptor.entries;
    for (const std::string_view entry : entries) {
      for (const Emulator column : {Emulator::Mame, Emulator::Mame32}) {
        ResetToDefaults(launcher.Options(Emulator::Mame));
        ResetToDefaults(launcher.Options(Emulator::Mame32));
        launcher.Options(column).SetText(option, std::string(entry));
        ASSERT_TRUE(launcher.SaveSettings().ok);

        testing::TestPlatform otherPlatform;
        Launcher restarted(otherPlatform);
        ASSERT_TRUE(restarted.LoadSettings());
        for (const Emulator e : {Emulator::Mame, Emulator::Mame32}) {
          EXPECT_EQ(restarted.Options(e).Text(option), launcher.Options(e).Text(option))
              << '"' << entry << "\" written for " << static_cast<int>(column);
        }
      }
    }
  }
}

struct ReadCase {
  const char* name;
  std::vector<std::string> lines;
  std::string mameResolution;
  std::string mame32Resolution;
  std::string mameSound;
  int mameVesa;
  bool readWhole;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class SettingsReading : public LauncherTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SettingsReading, AppliesWhatItCanRead) {
  const ReadCase& c = GetParam();
  folder.WriteSettings(c.lines);
  EXPECT_EQ(launcher.LoadSettings(), c.readWhole);
  EXPECT_EQ(launcher.Options(Emulator::Mame).Text(ChoiceField::Resolution), c.mameResolution);
  EXPECT_EQ(launcher.Options(Emulator::Mame32).Text(ChoiceField::Resolution), c.mame32Resolution);
  EXPECT_EQ(launcher.Options(Emulator::Mame).Text(ChoiceField::Sound), c.mameSound);
  EXPECT_EQ(launcher.Options(Emulator::Mame).Check(CheckField::Vesa), c.mameVesa);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsReading,
    ::testing::Values(ReadCase{"TypedValueWithSpaceKeepsThePartBeforeIt",
                               {" video     640 x 480Best    "},
                               "640",
                               "Best",
                               "Asked",
                               0,
                               true},
                      ReadCase{"RowsInAnyOrderLaterWins",
                               {" vesa      1        0       ", " video     800x600  512x384 ",
                                " video     320x240  400x300 "},
                               "320x240",
                               "400x300",
                               "Asked",
                               1,
                               true},
                      ReadCase{"LowerCaseKeyIsIgnored",
                               {" VIDEO     640x480  640x480 "},
                               "Best",
                               "Best",
                               "Asked",
                               0,
                               true},
                      ReadCase{"TabsAndLfOnlyLinesAndNoLastLineEnd",
                               {"\t video     640x480  800x600 \n sound     4        0"},
                               "640x480",
                               "800x600",
                               "Pro Audio SP",
                               0,
                               true},
                      ReadCase{"SoundIndexPastTheListGivesEmptyText",
                               {" sound     9        0       "},
                               "Best",
                               "Best",
                               "",
                               0,
                               true},
                      ReadCase{"NegativeSoundIndexGivesEmptyText",
                               {" sound     -1       0       "},
                               "Best",
                               "Best",
                               "",
                               0,
                               true},
                      // Removing the reader's handling of a leading plus sign once left every
                      // test passing.
                      ReadCase{"PlusSignIsRead",
                               {" vesa      +1       0       ", " sound     +3       0       "},
                               "Best",
                               "Best",
                               "Sound Blaster AWE32",
                               1,
                               true},
                      ReadCase{"PlusThenMinusStopsTheReading",
                               {" vesa      +-1      0       ", " video     640x480  Best    "},
                               "Best",
                               "Best",
                               "Asked",
                               0,
                               false},
                      ReadCase{"UnreadableNumberStopsTheReading",
                               {" video     640x480  Best    ", " vesa      x        1       ",
                                " video     800x600  Best    "},
                               "640x480",
                               "Best",
                               "Asked",
                               0,
                               false},
                      ReadCase{"NumberTooLargeStopsTheReading",
                               {" vesa      0        99999999999999999999",
                                " video     640x480  Best    "},
                               "Best",
                               "Best",
                               "Asked",
                               0,
                               false},
                      ReadCase{"CheckValueOutsideZeroToTwoStopsTheReading",
                               {" vesa      3        0       ", " video     640x480  Best    "},
                               "Best",
                               "Best",
                               "Asked",
                               0,
                               false},
                      ReadCase{"MissingColumnCannotBeReadAsANumber",
                               {" vesa      1"},
                               "Best",
                               "Best",
                               "Asked",
                               1,
                               false},
                      ReadCase{"CommasAndQuotesAreOrdinaryText",
                               {" video     \"a,b\"    x,y     "},
                               "\"a,b\"",
                               "x,y",
                               "Asked",
                               0,
                               true},
                      ReadCase{"WideMame32ValueIsNotCut",
                               {" video     Best     1280x1024"},
                               "Best",
                               "1280x1024",
                               "Asked",
                               0,
                               true},
                      ReadCase{"EmptyFile", {}, "Best", "Best", "Asked", 0, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(LauncherTest, ReadsJunkWithoutCrashing) {
  // Well inside the part of the file that is read.
  std::string junk(kReadLinesLimit / 2, 'x');
  junk[5000] = '\0';
  junk += std::string("\r\n video     640x480  Best\0\0\r\r\n", 31);
  for (int i = 0; i < 256; ++i) {
    junk += static_cast<char>(i);
  }
  folder.AddFile(folder.SettingsFile(), junk);
  EXPECT_TRUE(launcher.LoadSettings());
  EXPECT_EQ(launcher.Options(Emulator::Mame).Text(ChoiceField::Resolution), "640x480");
}

// A typed text with a line feed once wrote a row of its own.
TEST_F(LauncherTest, TypedLineFeedsCannotWriteRowsOfTheirOwn) {
  launcher.Options(Emulator::Mame)
      .SetText(ChoiceField::Resolution, "640x480\n tmame     0        1");
  ASSERT_TRUE(launcher.SaveSettings().ok);
  const std::string saved = folder.ReadFile(folder.SettingsFile());
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 15);

  testing::TestPlatform otherPlatform;
  Launcher restarted(otherPlatform);
  restarted.LoadSettings();
  EXPECT_EQ(restarted.EmulatorChoice(), Emulator::Mame);
  EXPECT_EQ(restarted.Options(Emulator::Mame).Text(ChoiceField::Resolution), "640x480");
}

TEST_F(LauncherTest, TmameChoosesByItsMame32ColumnAlone) {
  folder.WriteSettings({" tmame     1        1       "});
  launcher.LoadSettings();
  EXPECT_EQ(launcher.EmulatorChoice(), Emulator::Mame32);
  EXPECT_EQ(launcher.SelectedOptionButton(), Emulator::Mame32);

  folder.WriteSettings({" tmame     0        2       "});
  launcher.LoadSettings();
  EXPECT_EQ(launcher.EmulatorChoice(), Emulator::Mame32);
}

TEST_F(LauncherTest, TwoTdirRowsEndWithOnlyTheRomZipBoxTicked) {
  folder.WriteSettings({" tdir      0        1       ", " tdir      1        0       "});
  launcher.LoadSettings();
  EXPECT_TRUE(launcher.RomSourceBoxTicked(RomSourceBox::RomZip));
  EXPECT_FALSE(launcher.RomSourceBoxTicked(RomSourceBox::RomDir));
  EXPECT_EQ(launcher.RomSource(), Roms::ZipArchives);
}

}  // namespace
}  // namespace vardeno
