#include "launcher/option_set.h"

#include <gtest/gtest.h>

namespace vardeno {
namespace {

TEST(EntryIndex, FindsTheLastEqualEntryOrGivesZero) {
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
    set.SetText(OptionField::Sound, c.text);
    EXPECT_EQ(EntryIndex(set, OptionField::Sound), c.index) << '"' << c.text << '"';
  }
}

TEST(IsDefault, ComparesExactlyWithTheFirstEntry) {
  OptionSet set;
  EXPECT_TRUE(IsDefault(set, OptionField::Resolution));
  for (const char* text : {"Best ", "best", " Best", ""}) {
    set.SetText(OptionField::Resolution, text);
    EXPECT_FALSE(IsDefault(set, OptionField::Resolution)) << '"' << text << '"';
  }
}

TEST(ResetToDefaults, RestoresEveryFieldOfThatSetOnly) {
  OptionSet mame;
  OptionSet mame32;
  for (OptionSet* set : {&mame, &mame32}) {
    set->SetText(OptionField::Resolution, "640x480");
    set->SetText(OptionField::VgaFreq, "2");
    set->SetText(OptionField::PixelDoubling, "double ");
    set->SetText(OptionField::Sound, "Ultrasound");
    set->SetCheck(OptionField::Cheat, 1);
    set->SetCheck(OptionField::Scanlines, 0);
    set->SetCheck(OptionField::Vesa, 2);
    set->SetCheck(OptionField::Ntsc, 1);
  }
  ResetToDefaults(mame);

  EXPECT_EQ(mame.Text(OptionField::Resolution), "Best");
  EXPECT_EQ(mame.Text(OptionField::VgaFreq), "0");
  EXPECT_EQ(mame.Text(OptionField::PixelDoubling), "Auto");
  EXPECT_EQ(mame.Text(OptionField::Sound), "Asked");
  EXPECT_EQ((std::array{mame.Check(OptionField::Cheat), mame.Check(OptionField::Scanlines),
                        mame.Check(OptionField::Vesa), mame.Check(OptionField::Ntsc)}),
            (std::array{0, 1, 0, 0}));
  EXPECT_EQ(mame32.Text(OptionField::Resolution), "640x480");
  EXPECT_EQ(mame32.Check(OptionField::Vesa), 2);
}

TEST(OptionSet, RefusesCheckValuesOutsideZeroToTwo) {
  OptionSet set;
  EXPECT_TRUE(set.SetCheck(OptionField::Vesa, 2));
  EXPECT_FALSE(set.SetCheck(OptionField::Vesa, 3));
  EXPECT_FALSE(set.SetCheck(OptionField::Vesa, -1));
  EXPECT_EQ(set.Check(OptionField::Vesa), 2);
}

}  // namespace
}  // namespace vardeno
