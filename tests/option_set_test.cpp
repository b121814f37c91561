#include "launcher/option_set.h"

#include <gtest/gtest.h>

namespace vardeno {
namespace {

TEST(SoundIndex, FindsTheEntryOrGivesZero) {
  const struct {
    std::string text;
    int index;
  } cases[] = {
      {"Asked", 0},
      {"Nosound ", 1},
      {"Sound blaster ", 2},
      {"Ultrasound", 6},
      {"Ensoniq Soundscape", 8},
      {"Nosound", 0},
      {"my own card", 0},
      {"", 0},
      {"ensoniq soundscape", 0},
  };
  for (const auto& c : cases) {
    OptionSet set;
    set.Sound.SetText(c.text);
    EXPECT_EQ(SoundIndex(set), c.index) << '"' << c.text << '"';
  }
}

TEST(IsDefault, ComparesExactlyWithTheFirstEntry) {
  OptionSet set;
  EXPECT_TRUE(IsDefault(set.Resolution));
  for (const char* text : {"Best ", "best", " Best", ""}) {
    set.Resolution.SetText(text);
    EXPECT_FALSE(IsDefault(set.Resolution)) << '"' << text << '"';
  }
}

TEST(ResetToDefaults, RestoresEveryFieldOfThatSetOnly) {
  OptionSet mame;
  OptionSet mame32;
  for (OptionSet* set : {&mame, &mame32}) {
    set->Resolution.SetText("640x480");
    set->VgaFreq.SetText("2");
    set->PixelDoubling.SetText("double ");
    set->Sound.SetText("Ultrasound");
    set->Cheat = 1;
    set->Scanlines = 0;
    set->Vesa = 2;
    set->Ntsc = 1;
  }
  ResetToDefaults(mame);

  EXPECT_EQ(mame.Resolution.Text(), "Best");
  EXPECT_EQ(mame.VgaFreq.Text(), "0");
  EXPECT_EQ(mame.PixelDoubling.Text(), "Auto");
  EXPECT_EQ(mame.Sound.Text(), "Asked");
  EXPECT_EQ((std::array{mame.Cheat, mame.Scanlines, mame.Vesa, mame.Ntsc}),
            (std::array{0, 1, 0, 0}));
  EXPECT_EQ(mame32.Resolution.Text(), "640x480");
  EXPECT_EQ(mame32.Vesa, 2);
}

TEST(OptionSet, RefusesCheckValuesOutsideZeroToTwo) {
  OptionSet set;
  EXPECT_TRUE(set.SetCheck(CheckOption::Vesa, 2));
  EXPECT_FALSE(set.SetCheck(CheckOption::Vesa, 3));
  EXPECT_FALSE(set.SetCheck(CheckOption::Vesa, -1));
  EXPECT_EQ(set.Vesa, 2);
}

}  // namespace
}  // namespace vardeno
