/*
 * Checks one emulator's set of options: which accessors fit which kind of field, how a text maps
 * to a list entry, what the defaults are and which check values are taken. The accessor checks run
 * at compile time. The other tests start from a fresh OptionSet, which holds the defaults, and
 * change it through its setters.
 */
#include "launcher/option_set.h"

#include <gtest/gtest.h>

namespace vardeno {
namespace {

// Asking a text of a check field, or a check value of a choice field, does not compile.
template <typename Field>
constexpr bool kHasText = requires(OptionSet set, Field field) {
  // Since Field is a template parameter, a call that does not fit makes the constant false instead
  // of stopping the build.
  set.Text(field);
  set.SetText(field, "");
};
template <typename Field>
constexpr bool kHasCheck = requires(OptionSet set, Field field) {
  set.Check(field);
  set.SetCheck(field, 0);
};
static_assert(kHasText<ChoiceField> && !kHasText<CheckField>);
static_assert(kHasCheck<CheckField> && !kHasCheck<ChoiceField>);

// Entries match byte for byte: "Nosound " with its trailing space is entry 1, while "Nosound" is
// unknown and gives 0, the same answer as the first entry, "Asked".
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
    set.SetText(ChoiceField::Sound, c.text);
    EXPECT_EQ(EntryIndex(set, ChoiceField::Sound), c.index) << '"' << c.text << '"';
  }
}

TEST(IsDefault, ComparesExactlyWithTheFirstEntry) {
  OptionSet set;
  EXPECT_TRUE(IsDefault(set, ChoiceField::Resolution));
  for (const char* text : {"Best ", "best", " Best", ""}) {
    set.SetText(ChoiceField::Resolution, text);
    EXPECT_FALSE(IsDefault(set, ChoiceField::Resolution)) << '"' << text << '"';
  }
}

// Every field first gets a value other than its default, so a field the reset skips shows up.
// Scanlines is set to 0 because its default is 1.
TEST(ResetToDefaults, RestoresEveryFieldOfThatSetOnly) {
  OptionSet mame;
  OptionSet mame32;
  for (OptionSet* set : {&mame, &mame32}) {
    set->SetText(ChoiceField::Resolution, "640x480");
    set->SetText(ChoiceField::VgaFreq, "2");
    set->SetText(ChoiceField::PixelDoubling, "double ");
    set->SetText(ChoiceField::Sound, "Ultrasound");
    set->SetCheck(CheckField::Cheat, 1);
    set->SetCheck(CheckField::Scanlines, 0);
    set->SetCheck(CheckField::Vesa, 2);
    set->SetCheck(CheckField::Ntsc, 1);
  }
  ResetToDefaults(mame);

  EXPECT_EQ(mame.Text(ChoiceField::Resolution), "Best");
  EXPECT_EQ(mame.Text(ChoiceField::VgaFreq), "0");
  EXPECT_EQ(mame.Text(ChoiceField::PixelDoubling), "Auto");
  EXPECT_EQ(mame.Text(ChoiceField::Sound), "Asked");
  EXPECT_EQ((std::array{mame.Check(CheckField::Cheat), mame.Check(CheckField::Scanlines),
                        mame.Check(CheckField::Vesa), mame.Check(CheckField::Ntsc)}),
            (std::array{0, 1, 0, 0}));
  // The second set held the same values, so defaults here would mean the two share state.
  EXPECT_EQ(mame32.Text(ChoiceField::Resolution), "640x480");
  EXPECT_EQ(mame32.Check(CheckField::Vesa), 2);
}

TEST(OptionSet, RefusesCheckValuesOutsideZeroToTwo) {
  OptionSet set;
  EXPECT_TRUE(set.SetCheck(CheckField::Vesa, 2));
  EXPECT_FALSE(set.SetCheck(CheckField::Vesa, 3));
  EXPECT_FALSE(set.SetCheck(CheckField::Vesa, -1));
  // The refused 3 and -1 must leave the earlier 2 in place.
  EXPECT_EQ(set.Check(CheckField::Vesa), 2);
}

}  // namespace
}  // namespace vardeno
