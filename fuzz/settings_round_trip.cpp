#include "fuzz/settings_round_trip.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <span>
#include <vector>

#include "fuzz/byte_reader.h"
#include "fuzz/fault_log.h"
#include "launcher/launcher.h"
#include "launcher/settings_file.h"
#include "platform/read_lines.h"
#include "tests/native_path.h"

namespace vardeno::fuzz {
namespace {

// The row as written: an 11-character label, then the MAME value padded to 9, then the MAME32
// value padded to 8. Positions here count in the row as written, before the reader trims it.
constexpr std::size_t kMameStart = 11;
constexpr std::size_t kMameWidth = 9;
constexpr std::size_t kBannerLineCount = 5;
// The banner, the option rows, then "tmame" and "tdir".
constexpr std::size_t kSettingsLineCount = kBannerLineCount + kOptionFieldCount + 2;

struct State {
  OptionSet mame;
  OptionSet mame32;
  Emulator emulatorChoice = Emulator::Mame;
  std::optional<Emulator> optionButton;
  bool romZipTicked = false;
  bool romDirTicked = false;
  Roms romSource = Roms::ZipArchives;
};

State Capture(const Launcher& launcher) {
  return {.mame = launcher.Options(Emulator::Mame),
          .mame32 = launcher.Options(Emulator::Mame32),
          .emulatorChoice = launcher.EmulatorChoice(),
          .optionButton = launcher.SelectedOptionButton(),
          .romZipTicked = launcher.RomSourceBoxTicked(RomSourceBox::RomZip),
          .romDirTicked = launcher.RomSourceBoxTicked(RomSourceBox::RomDir),
          .romSource = launcher.RomSource()};
}

// Reads the settings as a start does: the file, then the rebuild that derives the ROM source.
bool ReadAsAtStart(Launcher& launcher) {
  const bool complete = launcher.LoadSettings();
  launcher.RefreshRomList();
  return complete;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::string_view WithoutTrailingSpaces(std::string_view text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

bool IsEntry(std::string_view text, std::span<const std::string_view> entries) {
  return std::find(entries.begin(), entries.end(), text) != entries.end();
}

// "double" for "double ": the reader cannot tell it from the entry, whose padding hides the space.
bool IsEntryWithoutItsSpaces(std::string_view text, std::span<const std::string_view> entries) {
  return std::any_of(entries.begin(), entries.end(), [text](std::string_view entry) {
    return entry != text && WithoutTrailingSpaces(entry) == text;
  });
}

bool OnlyBlanks(std::string_view text) {
  return text.find_first_not_of(" \t") == text.npos;
}

// The reader cuts a typed value at its first space, and trims the row's trailing blanks.
bool IsPlainValue(std::string_view text, std::span<const std::string_view> entries) {
  return text.find(' ') == text.npos && !IsEntryWithoutItsSpaces(text, entries);
}

// A typed MAME value must fit its column, or the MAME32 value moves; and when nothing but blanks
// follows it, its own trailing tabs go with the row's trailing blanks.
bool MameValueKept(std::string_view mame, std::string_view mame32,
                   std::span<const std::string_view> entries) {
  if (IsEntry(mame, entries)) {
    return true;
  }
  return IsPlainValue(mame, entries) && mame.size() <= kMameWidth &&
         !(mame.ends_with('\t') && OnlyBlanks(mame32));
}

// The MAME32 value stays in its column whatever the MAME value: an entry the reader knows however
// wide it is, and any other text is written as the part of it that the MAME column holds.
bool Mame32ValueKept(std::string_view mame32, std::span<const std::string_view> entries) {
  return IsEntry(mame32, entries) || (IsPlainValue(mame32, entries) && !mame32.ends_with('\t'));
}

// What a value that the format cannot hold may come back as: the start of the text written from
// its column on, cut before a space, or a list entry that this text begins with.
bool IsTraceOf(std::string_view back, std::string_view written,
               std::span<const std::string_view> entries) {
  if (back.find(' ') == back.npos && written.starts_with(back)) {
    return true;
  }
  return IsEntry(back, entries) && written.starts_with(WithoutTrailingSpaces(back));
}

std::string_view From(std::string_view text, std::size_t start) {
  return text.substr(std::min(start, text.size()));
}

// The line of a field's row in the saved file, counted from 0.
std::size_t SavedLine(const FieldDescriptor& descriptor) {
  return kBannerLineCount + descriptor.row;
}

void ExpectTextRowBack(const FieldDescriptor& row, const State& before, const State& after,
                       const std::vector<std::string>& savedLines, FaultLog& faults) {
  const ChoiceField field = ChoiceOf(row);
  const std::string& mame = before.mame.Text(field);
  const std::string& mame32 = before.mame32.Text(field);
  const std::string& mameBack = after.mame.Text(field);
  const std::string& mame32Back = after.mame32.Text(field);
  const auto entries = row.entries;
  const std::string_view written = savedLines[SavedLine(row)];
  const std::string what = std::string(row.name) + " written as " + Quoted(mame) + " " +
                           Quoted(mame32) + " came back as " + Quoted(mameBack) + " " +
                           Quoted(mame32Back);

  if (MameValueKept(mame, mame32, entries)) {
    faults.Expect(mameBack == mame, what);
  } else {
    faults.Expect(IsTraceOf(mameBack, From(written, kMameStart), entries), what);
  }
  // The reader looks for the MAME32 value after the MAME value that it found.
  const std::size_t mame32Start =
      kMameStart + std::max(kMameWidth, IsEntry(mameBack, entries) ? mameBack.size() : 0);
  if (Mame32ValueKept(mame32, entries)) {
    faults.Expect(mame32Back == mame32, what);
  } else {
    faults.Expect(IsTraceOf(mame32Back, From(written, mame32Start), entries), what);
  }
}

void ExpectOptionSetBack(const char* set, const OptionSet& before, const OptionSet& after,
                         FaultLog& faults) {
  for (const FieldDescriptor& row : kOptionFields) {
    const std::string what = std::string(set) + " " + std::string(row.name) + " ";
    if (row.rowValue == RowValue::EntryIndex) {
      // The row holds an index: a text that is no entry (the empty text of an index past the
      // list) comes back as the entry at its index, the first.
      const ChoiceField field = ChoiceOf(row);
      const std::string_view entry =
          row.entries[static_cast<std::size_t>(EntryIndex(before, field))];
      faults.Expect(after.Text(field) == entry, what + Quoted(before.Text(field)) +
                                                    " came back as " + Quoted(after.Text(field)));
    } else if (!IsChoice(row)) {
      const CheckField field = CheckOf(row);
      faults.Expect(after.Check(field) == before.Check(field),
                    what + std::to_string(before.Check(field)) + " came back as " +
                        std::to_string(after.Check(field)));
    }
  }
}

// The file always names one emulator and one ROM source, so a start without an option button
// chosen (no "tmame" row) comes back with the button of the emulator chosen, and likewise the box.
void ExpectChoicesBack(const State& before, const State& after, FaultLog& faults) {
  faults.Expect(after.emulatorChoice == before.emulatorChoice, "EmulatorChoice changed");
  faults.Expect(after.optionButton == before.emulatorChoice,
                "the option button is not the chosen emulator's");
  faults.Expect(after.romSource == before.romSource, "RomSource changed");
  faults.Expect(after.romZipTicked == (before.romSource == Roms::ZipArchives) &&
                    after.romDirTicked == (before.romSource == Roms::Folders),
                "the ROM-source box is not the chosen source's");
}

void ExpectChecksInRange(const State& state, FaultLog& faults) {
  for (const OptionSet* set : {&state.mame, &state.mame32}) {
    for (const FieldDescriptor& row : kOptionFields) {
      if (!IsChoice(row)) {
        const CheckValue value = set->Check(CheckOf(row));
        faults.Expect(value >= 0 && value <= 2,
                      std::string(row.name) + " was read as " + std::to_string(value));
      }
    }
  }
}

std::vector<std::string> SavedLines(Platform& platform, const std::string& path) {
  std::vector<std::string> lines;
  ReadLines(platform, path, [&lines](std::string_view line) {
    lines.emplace_back(line);
    return true;
  });
  return lines;
}

void ExpectSettingsLayout(const std::vector<std::string>& lines, FaultLog& faults) {
  const std::vector<std::string> defaults = DefaultSettingsLines();
  faults.Expect(lines.size() == kSettingsLineCount,
                "the saved file has " + std::to_string(lines.size()) + " lines");
  if (lines.size() != kSettingsLineCount) {
    return;
  }
  faults.Expect(std::equal(defaults.begin(), defaults.begin() + kBannerLineCount, lines.begin()),
                "the saved banner differs");
  for (std::size_t i = kBannerLineCount; i < kSettingsLineCount; ++i) {
    faults.Expect(lines[i].starts_with(defaults[i].substr(0, kMameStart)),
                  "saved line " + std::to_string(i + 1) + " lost its label");
  }
}

// Saves the state that `launcher` holds and reads it back into `next`, a fresh launcher.
void ExpectStateBack(Launcher& launcher, Launcher& next, Platform& platform,
                     const std::string& path, FaultLog& faults) {
  const State before = Capture(launcher);
  ExpectChecksInRange(before, faults);
  const WriteResult saved = launcher.SaveSettings();
  faults.Expect(saved.ok, "saving failed: " + saved.reason);
  const std::vector<std::string> savedLines = SavedLines(platform, path);
  ExpectSettingsLayout(savedLines, faults);
  if (faults.First()) {
    return;
  }
  faults.Expect(ReadAsAtStart(next), "the saved file did not read back whole");
  const State back = Capture(next);
  for (const FieldDescriptor& row : kOptionFields) {
    if (row.rowValue == RowValue::Text) {
      ExpectTextRowBack(row, before, back, savedLines, faults);
    }
  }
  ExpectOptionSetBack("MAME", before.mame, back.mame, faults);
  ExpectOptionSetBack("MAME32", before.mame32, back.mame32, faults);
  ExpectChoicesBack(before, back, faults);
}

// Twice: what came back the first time is a state that the reader made, which the format may
// still not hold whole (a tab that a space followed ends a value that the row's end trims).
void ExpectRoundTrips(Launcher& first, Platform& platform, const std::string& path,
                      FaultLog& faults) {
  Launcher second(platform);
  ExpectStateBack(first, second, platform, path, faults);
  Launcher third(platform);
  ExpectStateBack(second, third, platform, path, faults);
}

// The panels' editable lists hold one line each, so a typed text never holds a line feed.
std::string OneLine(std::string text) {
  std::erase(text, '\n');
  return text;
}

void SetOptions(ByteReader& recipe, Emulator emulator, Launcher& launcher) {
  for (const FieldDescriptor& descriptor : kOptionFields) {
    if (IsChoice(descriptor)) {
      launcher.SetOptionText(emulator, ChoiceOf(descriptor),
                             OneLine(ChoiceText(recipe, descriptor.entries)));
    } else {
      launcher.SetOptionCheck(emulator, CheckOf(descriptor), recipe.Byte() % 3);
    }
  }
}

// A state that the windows can make: list entries or typed texts, any check values, either
// emulator and either ROM source.
void SetStateFrom(ByteReader recipe, Launcher& launcher) {
  const std::uint8_t flags = recipe.Byte();
  SetOptions(recipe, Emulator::Mame, launcher);
  SetOptions(recipe, Emulator::Mame32, launcher);
  launcher.SelectEmulator((flags & 1) != 0 ? Emulator::Mame32 : Emulator::Mame);
  launcher.SetRomSourceBox((flags & 2) != 0 ? RomSourceBox::RomDir : RomSourceBox::RomZip, true);
}

}  // namespace

std::optional<std::string> SettingsRoundTripFault(std::string_view bytes, Platform& platform) {
  FaultLog faults;
  Launcher fromFile(platform);
  const std::string path = testing::NativePath(fromFile.SettingsFilePath());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ReadAsAtStart(fromFile);
  ExpectRoundTrips(fromFile, platform, path, faults);

  // The file's reading only reaches the states that it can make; the writer must be met by the
  // reader for every state.
  Launcher fromRecipe(platform);
  SetStateFrom(ByteReader(bytes), fromRecipe);
  ExpectRoundTrips(fromRecipe, platform, path, faults);
  return faults.First();
}

}  // namespace vardeno::fuzz
