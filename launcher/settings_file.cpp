#include "settings_file.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <span>

namespace vardeno {
namespace {

constexpr std::size_t kLabelWidth = 11;
constexpr std::size_t kMameWidth = 9;
constexpr std::size_t kMame32Width = 8;
// Column starts in a row whose blanks around it were removed, so the label lost its lead space.
constexpr std::size_t kMameColumn = kLabelWidth - 1;
constexpr std::size_t kMame32Column = kMameColumn + kMameWidth;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

std::string_view TrimTrailingSpaces(std::string_view text) {
  while (!text.empty() && text.back() == ' ') {
    text.remove_suffix(1);
  }
  return text;
}

std::string PadTo(std::string_view value, std::size_t width) {
  std::string padded(value);
  // A typed line feed would end the row early and could write a row of its own.
  std::replace(padded.begin(), padded.end(), '\n', ' ');
  if (padded.size() < width) {
    padded.append(width - padded.size(), ' ');
  }
  return padded;
}

std::string Row(std::string_view key, std::string_view mame, std::string_view mame32) {
  return PadTo(" " + std::string(key), kLabelWidth) + PadTo(mame, kMameWidth) +
         PadTo(mame32, kMame32Width);
}

std::string_view From(std::string_view text, std::size_t start) {
  return start < text.size() ? text.substr(start) : std::string_view{};
}

std::string_view BeforeFirstSpace(std::string_view text) {
  return text.substr(0, text.find(' '));
}

// A MAME value that is no entry of its list is found by its column alone: one that is longer, or
// that holds a space, would move the MAME32 value or read as an entry. It is written as the part
// that reads back, which keeps the MAME32 value in its column.
std::string MameText(const ChoiceField& field) {
  const std::string& text = field.Text();
  const auto entries = field.Entries();
  if (std::find(entries.begin(), entries.end(), text) != entries.end()) {
    return text;
  }
  return std::string(BeforeFirstSpace(std::string_view(text).substr(0, kMameWidth)));
}

std::string CheckText(CheckValue value) {
  return std::to_string(value);
}

std::string SoundDigit(const OptionSet& set) {
  return std::string(1, static_cast<char>('0' + SoundIndex(set)));
}

// The longest entry that `text` begins with, its trailing spaces aside, followed by a space or
// the end: so values that the writer wrote whole come back whole, trailing spaces included.
std::optional<std::string_view> LeadingEntry(std::string_view text,
                                             std::span<const std::string_view> entries) {
  std::optional<std::string_view> best;
  for (const std::string_view entry : entries) {
    const std::string_view bare = TrimTrailingSpaces(entry);
    if (!text.starts_with(bare)) {
      continue;
    }
    if (text.size() > bare.size() && text[bare.size()] != ' ') {
      continue;
    }
    if (!best || entry.size() > best->size()) {
      best = entry;
    }
  }
  return best;
}

struct Columns {
  std::string mame;
  std::string mame32;
};

Columns ReadTextColumns(std::string_view field, std::span<const std::string_view> entries) {
  Columns columns;
  std::size_t mame32Start = kMame32Column;
  if (const auto entry = LeadingEntry(From(field, kMameColumn), entries)) {
    columns.mame = *entry;
    mame32Start = std::max(mame32Start, kMameColumn + entry->size());
  } else {
    columns.mame = BeforeFirstSpace(From(field, kMameColumn).substr(0, kMameWidth));
  }
  const std::string_view rest = From(field, mame32Start);
  if (const auto entry = LeadingEntry(rest, entries)) {
    columns.mame32 = *entry;
  } else {
    columns.mame32 = BeforeFirstSpace(rest);
  }
  return columns;
}

Columns ReadNumberColumns(std::string_view field) {
  return {std::string(BeforeFirstSpace(From(field, kMameColumn).substr(0, kMameWidth))),
          std::string(BeforeFirstSpace(From(field, kMame32Column)))};
}

std::optional<int> ReadWholeNumber(std::string_view text) {
  if (text.starts_with('+') && !text.substr(1).starts_with('-')) {
    text.remove_prefix(1);
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return value;
}

std::string SoundEntryAt(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= kSoundEntries.size()) {
    return {};
  }
  return std::string(kSoundEntries[static_cast<std::size_t>(index)]);
}

struct TextRow {
  std::string_view key;
  TextOption option;
  std::span<const std::string_view> entries;
};

struct CheckRow {
  std::string_view key;
  CheckOption option;
};

constexpr TextRow kTextRows[] = {
    {"video", TextOption::Resolution, kResolutionEntries},
    {"vgafr", TextOption::VgaFreq, kVgaFreqEntries},
    {"pixel", TextOption::PixelDoubling, kPixelDoublingEntries},
};

constexpr CheckRow kCheckRows[] = {
    {"scali", CheckOption::Scanlines},
    {"vesa ", CheckOption::Vesa},
    {"ntsc ", CheckOption::Ntsc},
    {"cheat", CheckOption::Cheat},
};

bool ApplySound(const Columns& columns, SettingsSink& sink) {
  for (const auto& [emulator, text] :
       {std::pair{Emulator::Mame, &columns.mame}, std::pair{Emulator::Mame32, &columns.mame32}}) {
    const auto index = ReadWholeNumber(*text);
    if (!index) {
      return false;
    }
    sink.SetText(emulator, TextOption::Sound, SoundEntryAt(*index));
  }
  return true;
}

bool ApplyCheck(CheckOption option, const Columns& columns, SettingsSink& sink) {
  for (const auto& [emulator, text] :
       {std::pair{Emulator::Mame, &columns.mame}, std::pair{Emulator::Mame32, &columns.mame32}}) {
    const auto value = ReadWholeNumber(*text);
    if (!value || !sink.SetCheck(emulator, option, *value)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string CutAtNull(std::string_view text) {
  return std::string(text.substr(0, text.find('\0')));
}

std::string EnsureTrailingBackslash(std::string_view text) {
  const std::string_view bare = TrimTrailingSpaces(text);
  if (bare.ends_with('\\')) {
    return std::string(text);
  }
  return std::string(bare) + '\\';
}

std::vector<std::string> DefaultSettingsLines() {
  return SettingsLines(OptionSet{}, OptionSet{}, 0, 0);
}

std::vector<std::string> SettingsLines(const OptionSet& mame, const OptionSet& mame32,
                                       int emulatorChoice, int romSource) {
  const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
  return {
      "  ____________________",
      "|  Vardeno inifile   |",
      " " + std::string(25, '='),
      "|          mame  |  mame32 |",
      " " + std::string(26, '='),
      Row("video", MameText(mame.Resolution), mame32.Resolution.Text()),
      Row("vgafr", MameText(mame.VgaFreq), mame32.VgaFreq.Text()),
      Row("pixel", MameText(mame.PixelDoubling), mame32.PixelDoubling.Text()),
      Row("sound", SoundDigit(mame), SoundDigit(mame32)),
      Row("scali", CheckText(mame.Scanlines), CheckText(mame32.Scanlines)),
      Row("vesa", CheckText(mame.Vesa), CheckText(mame32.Vesa)),
      Row("ntsc", CheckText(mame.Ntsc), CheckText(mame32.Ntsc)),
      Row("cheat", CheckText(mame.Cheat), CheckText(mame32.Cheat)),
      Row("tmame", flag(emulatorChoice == 0), flag(emulatorChoice == 1)),
      Row("tdir", flag(romSource == 0), flag(romSource == 1)),
  };
}

bool ApplySettingsLine(std::string_view line, SettingsSink& sink) {
  const std::string_view field = TrimBlanks(line);
  const std::string_view key = field.substr(0, 5);
  for (const TextRow& row : kTextRows) {
    if (key == row.key) {
      Columns columns = ReadTextColumns(field, row.entries);
      sink.SetText(Emulator::Mame, row.option, std::move(columns.mame));
      sink.SetText(Emulator::Mame32, row.option, std::move(columns.mame32));
      return true;
    }
  }
  for (const CheckRow& row : kCheckRows) {
    if (key == row.key) {
      return ApplyCheck(row.option, ReadNumberColumns(field), sink);
    }
  }
  if (key == "sound") {
    return ApplySound(ReadNumberColumns(field), sink);
  }
  const std::string_view flag = From(field, kMame32Column);
  if (key == "tmame") {
    if (flag == "0") {
      sink.ChooseEmulator(Emulator::Mame);
    } else if (flag == "1") {
      sink.ChooseEmulator(Emulator::Mame32);
    }
  } else if (key == "tdir ") {
    if (flag == "0") {
      sink.TickRomSourceBox(RomSourceBox::RomZip);
    } else if (flag == "1") {
      sink.TickRomSourceBox(RomSourceBox::RomDir);
    }
  }
  return true;
}

}  // namespace vardeno
