#include "settings_file.h"

#include <algorithm>
#include <array>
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
std::string MameText(std::string_view text, std::span<const std::string_view> entries) {
  if (std::find(entries.begin(), entries.end(), text) != entries.end()) {
    return std::string(text);
  }
  return std::string(BeforeFirstSpace(text.substr(0, kMameWidth)));
}

std::string RowText(const FieldDescriptor& descriptor, const OptionSet& set, Emulator column) {
  switch (descriptor.rowValue) {
    case RowValue::Text:
      return column == Emulator::Mame ? MameText(set.Text(ChoiceOf(descriptor)), descriptor.entries)
                                      : set.Text(ChoiceOf(descriptor));
    case RowValue::EntryIndex:
      return std::string(1, static_cast<char>('0' + EntryIndex(set, ChoiceOf(descriptor))));
    case RowValue::Number:
      break;
  }
  return std::to_string(set.Check(CheckOf(descriptor)));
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

std::string EntryAt(std::span<const std::string_view> entries, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
    return {};
  }
  return std::string(entries[static_cast<std::size_t>(index)]);
}

constexpr std::array kEmulators = {Emulator::Mame, Emulator::Mame32};

// The four-letter keys are matched together with the space that follows them in the file.
bool IsRowKey(std::string_view key, const FieldDescriptor& descriptor) {
  return key.starts_with(descriptor.rowKey) && key.size() == 5 &&
         key.substr(descriptor.rowKey.size()).find_first_not_of(' ') == std::string_view::npos;
}

bool ApplyRow(const FieldDescriptor& descriptor, std::string_view field, SettingsSink& sink) {
  if (descriptor.rowValue == RowValue::Text) {
    Columns columns = ReadTextColumns(field, descriptor.entries);
    sink.SetText(Emulator::Mame, ChoiceOf(descriptor), std::move(columns.mame));
    sink.SetText(Emulator::Mame32, ChoiceOf(descriptor), std::move(columns.mame32));
    return true;
  }
  const Columns columns = ReadNumberColumns(field);
  for (const Emulator emulator : kEmulators) {
    const auto value = ReadWholeNumber(emulator == Emulator::Mame ? columns.mame : columns.mame32);
    if (!value) {
      return false;
    }
    if (descriptor.rowValue == RowValue::EntryIndex) {
      sink.SetText(emulator, ChoiceOf(descriptor), EntryAt(descriptor.entries, *value));
    } else if (!sink.SetCheck(emulator, CheckOf(descriptor), *value)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string EnsureTrailingBackslash(std::string_view text) {
  const std::string_view bare = TrimTrailingSpaces(text);
  if (bare.ends_with('\\')) {
    return std::string(text);
  }
  return std::string(bare) + '\\';
}

std::vector<std::string> DefaultSettingsLines() {
  return SettingsLines(OptionSet{}, OptionSet{}, Emulator::Mame, Roms::ZipArchives);
}

std::vector<std::string> SettingsLines(const OptionSet& mame, const OptionSet& mame32,
                                       Emulator emulatorChoice, Roms romSource) {
  const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
  std::vector<std::string> lines = {
      "  ____________________",       "|  Vardeno inifile   |",   " " + std::string(25, '='),
      "|          mame  |  mame32 |", " " + std::string(26, '='),
  };
  std::array<std::string, kOptionFieldCount> optionRows;
  for (const FieldDescriptor& descriptor : kOptionFields) {
    optionRows[descriptor.row] = Row(descriptor.rowKey, RowText(descriptor, mame, Emulator::Mame),
                                     RowText(descriptor, mame32, Emulator::Mame32));
  }
  lines.insert(lines.end(), optionRows.begin(), optionRows.end());
  lines.push_back(Row("tmame", flag(emulatorChoice == Emulator::Mame),
                      flag(emulatorChoice == Emulator::Mame32)));
  lines.push_back(
      Row("tdir", flag(romSource == Roms::ZipArchives), flag(romSource == Roms::Folders)));
  return lines;
}

bool ApplySettingsLine(std::string_view line, SettingsSink& sink) {
  const std::string_view field = TrimBlanks(line);
  const std::string_view key = field.substr(0, 5);
  for (const FieldDescriptor& descriptor : kOptionFields) {
    if (IsRowKey(key, descriptor)) {
      return ApplyRow(descriptor, field, sink);
    }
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
