#include "rom_check_cache.h"

#include <array>
#include <cstddef>
#include <utility>

#include "text/escaped_fields.h"

namespace vardeno {
namespace {

constexpr std::string_view kHeader = "vardeno rom check 1";
constexpr std::string_view kEnd = "end";

constexpr std::array<std::pair<RomSetVerdict, char>, 4> kVerdictLetters = {{
    {RomSetVerdict::Good, 'G'},
    {RomSetVerdict::BestAvailable, 'A'},
    {RomSetVerdict::Bad, 'B'},
    {RomSetVerdict::NotFound, 'N'},
}};

std::optional<std::vector<std::string>> Fields(std::string_view line) {
  std::vector<std::string> fields;
  for (;;) {
    const std::size_t tab = line.find('\t');
    auto field = Unescaped(line.substr(0, tab));
    if (!field)
      return std::nullopt;
    fields.push_back(std::move(*field));
    if (tab == std::string_view::npos)
      return fields;
    line.remove_prefix(tab + 1);
  }
}

std::optional<RomSetVerdict> VerdictOfLetter(std::string_view letter) {
  for (const auto& [verdict, known] : kVerdictLetters) {
    if (letter.size() == 1 && letter[0] == known)
      return verdict;
  }
  return std::nullopt;
}

char LetterOfVerdict(RomSetVerdict verdict) {
  for (const auto& [known, letter] : kVerdictLetters) {
    if (known == verdict)
      return letter;
  }
  return 'N';
}

// The text's lines, each ended by CR LF as the platform writes them; nothing when the last line
// is not ended, which is a file cut short.
std::optional<std::vector<std::string_view>> CompleteLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    if (end == std::string_view::npos)
      return std::nullopt;
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return lines;
}

}  // namespace

std::vector<std::string> RomCheckCacheLines(const RomCheckRecord& record) {
  std::vector<std::string> lines;
  lines.reserve(record.sets.size() + 3);
  lines.emplace_back(kHeader);
  lines.push_back(Escaped(record.programIdentity));
  for (const auto& [machine, set] : record.sets) {
    std::string line = Escaped(machine) + '\t' + Escaped(set.fileIdentity) + '\t' +
                       LetterOfVerdict(set.result.verdict);
    for (const std::string& told : set.result.lines)
      line += '\t' + Escaped(told);
    lines.push_back(std::move(line));
  }
  lines.emplace_back(kEnd);
  return lines;
}

std::optional<RomCheckRecord> ReadRomCheckCache(std::string_view text) {
  const auto lines = CompleteLines(text);
  if (!lines || lines->size() < 3 || lines->front() != kHeader || lines->back() != kEnd) {
    return std::nullopt;
  }
  RomCheckRecord record;
  auto identity = Unescaped((*lines)[1]);
  if (!identity)
    return std::nullopt;
  record.programIdentity = std::move(*identity);
  for (std::size_t at = 2; at + 1 < lines->size(); ++at) {
    auto fields = Fields((*lines)[at]);
    if (!fields || fields->size() < 3)
      return std::nullopt;
    const auto verdict = VerdictOfLetter((*fields)[2]);
    if (!verdict)
      return std::nullopt;
    CheckedRomSet set{std::move((*fields)[1]), {*verdict, {}}};
    set.result.lines.assign(std::make_move_iterator(fields->begin() + 3),
                            std::make_move_iterator(fields->end()));
    record.sets.insert_or_assign(std::move((*fields)[0]), std::move(set));
  }
  return record;
}

std::vector<std::string> SetsToCheck(const RomCheckRecord& record,
                                     const std::string& programIdentity,
                                     const std::map<std::string, std::string>& fileIdentities) {
  const bool sameProgram = record.programIdentity == programIdentity;
  std::vector<std::string> toCheck;
  for (const auto& [machine, fileIdentity] : fileIdentities) {
    const auto known = record.sets.find(machine);
    if (!sameProgram || known == record.sets.end() || known->second.fileIdentity != fileIdentity) {
      toCheck.push_back(machine);
    }
  }
  return toCheck;
}

}  // namespace vardeno
