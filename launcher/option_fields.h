#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace vardeno {

// 0 = not ticked, 1 = ticked, 2 = greyed.
using CheckValue = int;

// The fields of an option set, in the order of kOptionFields.
enum class OptionField { Resolution, VgaFreq, PixelDoubling, Sound, Cheat, Scanlines, Vesa, Ntsc };

enum class FieldKind {
  Choice,  // an editable text with a fixed list of entries; the first entry is the default
  Check,   // a check value
};

// How a field's values are written in its row of the settings file.
enum class RowValue {
  Text,        // the text as it stands
  EntryIndex,  // the index of the text's entry, one digit
  Number,      // the check value in decimal
};

// What a field that is not at its default adds to the command line.
enum class LaunchForm {
  Text,        // the prefix, the field's text, a space
  EntryDigit,  // the prefix, the digit of the text's entry index less one (0 for none), a space
  Flag,        // the prefix alone
};

struct LaunchRule {
  LaunchForm form;
  std::string_view prefix;
};

// What a field adds to the command line of today's MAME, each argument whole. Its options are
// not the old emulators': they depend on the value the field holds, not on its default.
enum class TodaysForm {
  None,        // the field means nothing to today's MAME
  Resolution,  // the prefix and a text of the form WxH or WxH@R; any other text gives nothing
  ForEntry,    // the arguments when the text is exactly `entry`
  WhenTicked,  // the arguments when the box is ticked (1)
};

struct TodaysRule {
  TodaysForm form = TodaysForm::None;
  std::string_view entry;
  std::array<std::string_view, 2> arguments;  // an empty one is left out
  // Said where the user sees the field when today's MAME has nothing for it.
  std::string_view note;
};

inline constexpr std::string_view kDosVideoNote =
    "A DOS video setting of the old MAME: today's MAME has none, so it is not passed to it.";

struct FieldDescriptor {
  OptionField field;
  std::string_view name;
  FieldKind kind;
  // On the option panels: the label over the list, or the check box's caption.
  std::string_view caption;
  // The settings row's key, written after one space and matched with the spaces up to five.
  std::string_view rowKey;
  // The row's place among the option rows of the settings file, from 0.
  std::size_t row;
  RowValue rowValue;
  // Choice fields only.
  std::span<const std::string_view> entries;
  // Check fields only; both emulators share it.
  CheckValue defaultCheck;
  // For MAME, then MAME32.
  std::array<LaunchRule, 2> launch;
  // For today's MAME.
  TodaysRule todays;
};

inline constexpr std::array<std::string_view, 7> kResolutionEntries = {
    "Best", "320x240", "400x300", "512x384", "640x480", "800x600", "1024x768"};
inline constexpr std::array<std::string_view, 4> kVgaFreqEntries = {"0", "1", "2", "3"};
inline constexpr std::array<std::string_view, 3> kPixelDoublingEntries = {"Auto", "double ",
                                                                          "No double "};
inline constexpr std::array<std::string_view, 9> kSoundEntries = {
    "Asked",          "Nosound ",   "Sound blaster ",       "Sound Blaster AWE32", "Pro Audio SP",
    "Ultrasound Max", "Ultrasound", "Windows sound system", "Ensoniq Soundscape"};

// Every field of an option set, in the order that the launch appends their options.
inline constexpr auto kOptionFields = std::to_array<FieldDescriptor>({
    {.field = OptionField::Resolution,
     .name = "Resolution",
     .kind = FieldKind::Choice,
     .caption = "Resolution",
     .rowKey = "video",
     .row = 0,
     .rowValue = RowValue::Text,
     .entries = kResolutionEntries,
     .defaultCheck = 0,
     .launch = {{{LaunchForm::Text, "-"}, {LaunchForm::Text, "-"}}},
     .todays =
         {.form = TodaysForm::Resolution, .entry = {}, .arguments = {"-resolution"}, .note = {}}},
    {.field = OptionField::VgaFreq,
     .name = "VgaFreq",
     .kind = FieldKind::Choice,
     .caption = "Vgafreq",
     .rowKey = "vgafr",
     .row = 1,
     .rowValue = RowValue::Text,
     .entries = kVgaFreqEntries,
     .defaultCheck = 0,
     .launch = {{{LaunchForm::Text, "-vgafreq "}, {LaunchForm::Text, "-vgafreq "}}},
     .todays = {.form = TodaysForm::None, .entry = {}, .arguments = {}, .note = kDosVideoNote}},
    {.field = OptionField::PixelDoubling,
     .name = "PixelDoubling",
     .kind = FieldKind::Choice,
     .caption = "Pixel doubling",
     .rowKey = "pixel",
     .row = 2,
     .rowValue = RowValue::Text,
     .entries = kPixelDoublingEntries,
     .defaultCheck = 0,
     .launch = {{{LaunchForm::Text, "-"}, {LaunchForm::Text, "-"}}},
     .todays = {.form = TodaysForm::ForEntry,
                .entry = "double ",
                .arguments = {"-prescale", "2"},
                .note = {}}},
    {.field = OptionField::Sound,
     .name = "Sound",
     .kind = FieldKind::Choice,
     .caption = "Sound",
     .rowKey = "sound",
     .row = 3,
     .rowValue = RowValue::EntryIndex,
     .entries = kSoundEntries,
     .defaultCheck = 0,
     .launch = {{{LaunchForm::EntryDigit, "-soundcard "}, {LaunchForm::Text, "-"}}},
     .todays = {.form = TodaysForm::ForEntry,
                .entry = "Nosound ",
                .arguments = {"-sound", "none"},
                .note = {}}},
    {.field = OptionField::Cheat,
     .name = "Cheat",
     .kind = FieldKind::Check,
     .caption = "Cheat",
     .rowKey = "cheat",
     .row = 7,
     .rowValue = RowValue::Number,
     .entries = {},
     .defaultCheck = 0,
     .launch = {{{LaunchForm::Flag, "-cheat "}, {LaunchForm::Flag, "-cheat "}}},
     .todays = {.form = TodaysForm::WhenTicked, .entry = {}, .arguments = {"-cheat"}, .note = {}}},
    {.field = OptionField::Scanlines,
     .name = "Scanlines",
     .kind = FieldKind::Check,
     .caption = "Scanlines",
     .rowKey = "scali",
     .row = 4,
     .rowValue = RowValue::Number,
     .entries = {},
     .defaultCheck = 1,
     .launch = {{{LaunchForm::Flag, "-noscanlines "}, {LaunchForm::Flag, "-noscanlines "}}},
     .todays = {.form = TodaysForm::WhenTicked,
                .entry = {},
                .arguments = {"-effect", "scanlines"},
                .note = {}}},
    {.field = OptionField::Vesa,
     .name = "Vesa",
     .kind = FieldKind::Check,
     .caption = "VESA",
     .rowKey = "vesa",
     .row = 5,
     .rowValue = RowValue::Number,
     .entries = {},
     .defaultCheck = 0,
     .launch = {{{LaunchForm::Flag, "-vesa "}, {LaunchForm::Flag, "-vesa "}}},
     .todays = {.form = TodaysForm::None, .entry = {}, .arguments = {}, .note = kDosVideoNote}},
    {.field = OptionField::Ntsc,
     .name = "Ntsc",
     .kind = FieldKind::Check,
     .caption = "NTSC",
     .rowKey = "ntsc",
     .row = 6,
     .rowValue = RowValue::Number,
     .entries = {},
     .defaultCheck = 0,
     .launch = {{{LaunchForm::Flag, "-ntsc "}, {LaunchForm::Flag, "-ntsc "}}},
     .todays = {.form = TodaysForm::None, .entry = {}, .arguments = {}, .note = kDosVideoNote}},
});

inline constexpr std::size_t kOptionFieldCount = kOptionFields.size();

constexpr const FieldDescriptor& Descriptor(OptionField field) {
  return kOptionFields[static_cast<std::size_t>(field)];
}

// The table is indexed by the enumeration and its rows are each used once.
static_assert([] {
  std::array<bool, kOptionFieldCount> rowUsed{};
  for (std::size_t i = 0; i < kOptionFieldCount; ++i) {
    const FieldDescriptor& d = kOptionFields[i];
    if (static_cast<std::size_t>(d.field) != i || d.row >= kOptionFieldCount || rowUsed[d.row] ||
        d.rowKey.size() > 5 || (d.kind == FieldKind::Choice) == d.entries.empty() ||
        (d.kind == FieldKind::Check) != (d.rowValue == RowValue::Number)) {
      return false;
    }
    rowUsed[d.row] = true;
  }
  return true;
}());

}  // namespace vardeno
