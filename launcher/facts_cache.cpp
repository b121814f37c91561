#include "facts_cache.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "text/escaped_fields.h"

namespace vardeno {
namespace {

constexpr std::string_view kHeading = "vardeno machine facts 1";
constexpr std::string_view kKeyStart = "key ";
constexpr std::string_view kEndStart = "end ";
constexpr char kUnknown = '?';
constexpr std::size_t kFields = 7;  // name, marks, title, year, maker, clone of, ROMs of

constexpr std::array<std::pair<DriverStatus, char>, 4> kStatusMarks = {{
    {DriverStatus::Unknown, 'u'},
    {DriverStatus::Good, 'g'},
    {DriverStatus::Imperfect, 'i'},
    {DriverStatus::Preliminary, 'p'},
}};

// FNV-1a over the game lines: a changed byte changes it.
class Sum {
 public:
  void Add(std::string_view line) {
    for (const char c : line) {
      value_ = (value_ ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }
    value_ = (value_ ^ '\n') * 0x100000001b3ULL;
  }
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

std::string Marks(const MachineFacts& facts) {
  if (!facts.known) {
    return std::string(1, kUnknown);
  }
  std::string marks;
  for (const auto& [status, mark] : kStatusMarks) {
    if (status == facts.status) {
      marks += mark;
    }
  }
  if (facts.isBios) {
    marks += 'b';
  }
  if (facts.isDevice) {
    marks += 'd';
  }
  if (facts.isMechanical) {
    marks += 'm';
  }
  if (!facts.runnable) {
    marks += 'n';
  }
  return marks;
}

bool ReadMarks(std::string_view marks, MachineFacts& facts) {
  if (marks == std::string_view(&kUnknown, 1)) {
    return true;
  }
  if (marks.empty()) {
    return false;
  }
  facts.known = true;
  const auto status = std::find_if(kStatusMarks.begin(), kStatusMarks.end(),
                                   [&](const auto& entry) { return entry.second == marks[0]; });
  if (status == kStatusMarks.end()) {
    return false;
  }
  facts.status = status->first;
  for (const char mark : marks.substr(1)) {
    switch (mark) {
      case 'b':
        facts.isBios = true;
        break;
      case 'd':
        facts.isDevice = true;
        break;
      case 'm':
        facts.isMechanical = true;
        break;
      case 'n':
        facts.runnable = false;
        break;
      default:
        return false;
    }
  }
  return true;
}

std::string GameLine(const std::string& name, const MachineFacts& facts) {
  std::string line;
  AppendEscaped(line, name);
  line += '\t';
  line += Marks(facts);
  for (const std::string* text :
       {&facts.title, &facts.year, &facts.maker, &facts.cloneOf, &facts.romOf}) {
    line += '\t';
    AppendEscaped(line, *text);
  }
  return line;
}

// Splits at tabs into exactly kFields fields.
std::optional<std::array<std::string_view, kFields>> Fields(std::string_view line) {
  std::array<std::string_view, kFields> fields;
  for (std::size_t i = 0; i < kFields; ++i) {
    const auto tab = line.find('\t');
    if ((tab == std::string_view::npos) != (i + 1 == kFields)) {
      return std::nullopt;
    }
    fields[i] = line.substr(0, tab);
    line.remove_prefix(tab == std::string_view::npos ? line.size() : tab + 1);
  }
  return fields;
}

std::optional<std::pair<std::string, MachineFacts>> ReadGameLine(std::string_view line) {
  const auto fields = Fields(line);
  if (!fields) {
    return std::nullopt;
  }
  MachineFacts facts;
  std::optional<std::string> name = Unescaped((*fields)[0]);
  if (!name || name->empty() || !ReadMarks((*fields)[1], facts)) {
    return std::nullopt;
  }
  std::string* texts[] = {&facts.title, &facts.year, &facts.maker, &facts.cloneOf, &facts.romOf};
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    std::optional<std::string> text = Unescaped((*fields)[i + 2]);
    if (!text || (!facts.known && !text->empty())) {
      return std::nullopt;
    }
    *texts[i] = std::move(*text);
  }
  return std::make_pair(std::move(*name), std::move(facts));
}

std::string EndLine(std::size_t count, std::uint64_t sum) {
  std::array<char, 16> hex{};
  const auto written = std::to_chars(hex.data(), hex.data() + hex.size(), sum, 16);
  return std::string(kEndStart) + std::to_string(count) + ' ' +
         std::string(hex.data(), written.ptr);
}

// Takes the next line, without its CR LF, off the front of `text`.
std::optional<std::string_view> NextLine(std::string_view& text) {
  const auto end = text.find('\n');
  if (end == std::string_view::npos) {
    return std::nullopt;  // every line of ours ends
  }
  std::string_view line = text.substr(0, end);
  text.remove_prefix(end + 1);
  if (!line.ends_with('\r')) {
    return std::nullopt;
  }
  line.remove_suffix(1);
  return line;
}

std::string FactsCachePath(const std::string& cacheFolder) {
  return cacheFolder + std::string(kFactsCacheFileName);
}

}  // namespace

std::string FactsCacheKey(std::string_view identity, std::string_view versionAnswer) {
  std::string key(identity);
  key += '\n';
  key += versionAnswer.substr(0, versionAnswer.find_first_of("\r\n"));
  return key;
}

std::vector<std::string> FactsCacheLines(std::string_view key, const MachineFactsTable& facts) {
  std::vector<std::string> lines;
  lines.reserve(facts.Size() + 3);
  lines.emplace_back(kHeading);
  std::string keyLine(kKeyStart);
  AppendEscaped(keyLine, key);
  lines.push_back(std::move(keyLine));
  Sum sum;
  facts.ForEach([&](const std::string& name, const MachineFacts& game) {
    lines.push_back(GameLine(name, game));
    sum.Add(lines.back());
  });
  lines.push_back(EndLine(facts.Size(), sum.Value()));
  return lines;
}

std::optional<CachedFacts> ParseFactsCache(std::string_view text) {
  const std::optional<std::string_view> heading = NextLine(text);
  const std::optional<std::string_view> keyLine = NextLine(text);
  if (heading != kHeading || !keyLine || !keyLine->starts_with(kKeyStart)) {
    return std::nullopt;
  }
  std::optional<std::string> key = Unescaped(keyLine->substr(kKeyStart.size()));
  if (!key) {
    return std::nullopt;
  }
  CachedFacts cached{.key = std::move(*key), .facts = {}};
  Sum sum;
  std::size_t count = 0;
  for (;;) {
    const std::optional<std::string_view> line = NextLine(text);
    if (!line) {
      return std::nullopt;
    }
    // Every game line holds tabs, whatever its name; the end holds none.
    if (line->find('\t') == std::string_view::npos) {
      const bool whole =
          text.empty() && *line == EndLine(count, sum.Value()) && cached.facts.Size() == count;
      return whole ? std::optional<CachedFacts>(std::move(cached)) : std::nullopt;
    }
    auto game = ReadGameLine(*line);
    if (!game) {
      return std::nullopt;
    }
    sum.Add(*line);
    ++count;
    cached.facts.Set(game->first, std::move(game->second));
  }
}

std::optional<CachedFacts> ReadFactsCache(const FileReader& reader,
                                          const std::string& cacheFolder) {
  if (cacheFolder.empty()) {
    return std::nullopt;
  }
  const std::optional<std::string> text =
      reader.ReadRegularFile(FactsCachePath(cacheFolder), kFactsCacheByteLimit);
  return text ? ParseFactsCache(*text) : std::nullopt;
}

WriteResult WriteFactsCache(Platform& platform, const std::string& cacheFolder,
                            std::string_view key, const MachineFactsTable& facts) {
  if (cacheFolder.empty()) {
    return {.ok = false, .path = {}, .reason = "no cache folder", .accessDenied = false};
  }
  return platform.WriteLines(FactsCachePath(cacheFolder), FactsCacheLines(key, facts));
}

}  // namespace vardeno
