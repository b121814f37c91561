#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <variant>

namespace vardeno {

// 0 = not ticked, 1 = ticked, 2 = greyed.
using CheckValue = int;

// The fields of an option set, in the order of kOptionFields, by kind, so that asking a text of
// a check field, or a check value of a choice field, does not compile.
// A choice field holds an editable text with a fixed list of entries; the first is the default.
enum class ChoiceField { Resolution, VgaFreq, PixelDoubling, Sound };
// A check field holds a check value.
enum class CheckField { Cheat, Scanlines, Vesa, Ntsc };
// Any field, as the table holds it.
using OptionField = std::variant<ChoiceField, CheckField>;

inline constexpr std::size_t kChoiceFieldCount = 4;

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
    {.field = ChoiceField::Resolution,
     .name = "Resolution",
     .caption = "Resolution",
     .rowKey = "video",
     .row = 0,
     .rowValue = RowValue::Text,
     .entries = kResolutionEntries,
     .defaultCheck = 0,
     .launch = {{{LaunchForm::Text, "-"}, {LaunchForm::Text, "-"}}},
     .todays =
         {.form = TodaysForm::Resolution, .entry = {}, .arguments = {"-resolution"}, .note = {}}},
    {.field = ChoiceField::VgaFreq,
     .name = "VgaFreq",
     .caption = "Vgafreq",
     .rowKey = "vgafr",
     .row = 1,
     .rowValue = RowValue::Text,
     .entries = kVgaFreqEntries,
     .defaultCheck = 0,
     .launch = {{{LaunchForm::Text, "-vgafreq "}, {LaunchForm::Text, "-vgafreq "}}},
     .todays = {.form = TodaysForm::None, .entry = {}, .arguments = {}, .note = kDosVideoNote}},
    {.field = ChoiceField::PixelDoubling,
     .name = "PixelDoubling",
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
    {.field = ChoiceField::Sound,
     .name = "Sound",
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
    {.field = CheckField::Cheat,
     .name = "Cheat",
     .caption = "Cheat",
     .rowKey = "cheat",
     .row = 7,
     .rowValue = RowValue::Number,
     .entries = {},
     .defaultCheck = 0,
     .launch = {{{LaunchForm::Flag, "-cheat "}, {LaunchForm::Flag, "-cheat "}}},
     .todays = {.form = TodaysForm::WhenTicked, .entry = {}, .arguments = {"-cheat"}, .note = {}}},
    {.field = CheckField::Scanlines,
     .name = "Scanlines",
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
    {.field = CheckField::Vesa,
     .name = "Vesa",
     .caption = "VESA",
     .rowKey = "vesa",
     .row = 5,
     .rowValue = RowValue::Number,
     .entries = {},
     .defaultCheck = 0,
     .launch = {{{LaunchForm::Flag, "-vesa "}, {LaunchForm::Flag, "-vesa "}}},
     .todays = {.form = TodaysForm::None, .entry = {}, .arguments = {}, .note = kDosVideoNote}},
    {.field = CheckField::Ntsc,
     .name = "Ntsc",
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

constexpr bool IsChoice(const FieldDescriptor& descriptor) {
  return std::holds_alternative<ChoiceField>(descriptor.field);
}

// The field of a row of that kind, for code that goes through the table; the assertion below
// ties each row's forms to its kind.
constexpr ChoiceField ChoiceOf(const FieldDescriptor& descriptor) {
  return std::get<ChoiceField>(descriptor.field);
}
constexpr CheckField CheckOf(const FieldDescriptor& descriptor) {
  return std::get<CheckField>(descriptor.field);
}

// The table holds the choice fields first, then the check fields, each in its enumeration's order.
constexpr std::size_t TableIndex(OptionField field) {
  return std::holds_alternative<ChoiceField>(field)
             ? static_cast<std::size_t>(std::get<ChoiceField>(field))
             : kChoiceFieldCount + static_cast<std::size_t>(std::get<CheckField>(field));
}

constexpr const FieldDescriptor& Descriptor(OptionField field) {
  return kOptionFields[TableIndex(field)];
}

// The table is indexed by the enumerations, its rows are each used once, and what a field's row
// and command line hold fits its kind.
static_assert([] {
  std::array<bool, kOptionFieldCount> rowUsed{};
  for (std::size_t i = 0; i < kOptionFieldCount; ++i) {
    const FieldDescriptor& d = kOptionFields[i];
    const bool choice = IsChoice(d);
    const bool flags = d.launch[0].form == LaunchForm::Flag && d.launch[1].form == LaunchForm::Flag;
    if (TableIndex(d.field) != i || d.row >= kOptionFieldCount || rowUsed[d.row] ||
        d.rowKey.size() > 5 || choice == d.entries.empty() ||
        choice == (d.rowValue == RowValue::Number) || choice == flags ||
        (choice && d.todays.form == TodaysForm::WhenTicked) ||
        (!choice && d.todays.form != TodaysForm::WhenTicked && d.todays.form != TodaysForm::None)) {
      return false;
    }
    rowUsed[d.row] = true;
  }
  return true;
}());

}  // namespace vardeno
