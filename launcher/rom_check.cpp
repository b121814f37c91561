#include "rom_check.h"

#include <algorithm>
#include <utility>

namespace vardeno {
namespace {

// "-verifyroms" ends with 0 when every set it checked is good and 2 when some are bad or missing.
// Any other status (5: a name is no machine of its, and nothing was checked) is a MAME that did
// not check, or was ended: on Windows a killed program ends with a status its killer chose.
bool VerdictsTrusted(std::optional<int> exitStatus) {
  return exitStatus == 0 || exitStatus == 2;
}

bool IsMachineNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == ' '))
    text.remove_suffix(1);
  return text;
}

std::string_view TrimStart(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  return text;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// "romset pacman [puckman] is bad": the machine and its verdict.
std::optional<std::pair<std::string, RomSetVerdict>> ReadVerdictLine(std::string_view line) {
  constexpr std::string_view kPrefix = "romset ";
  if (!StartsWith(line, kPrefix))
    return std::nullopt;
  line.remove_prefix(kPrefix.size());
  const std::size_t nameEnd = line.find(' ');
  if (nameEnd == std::string_view::npos)
    return std::nullopt;
  const std::string machine(line.substr(0, nameEnd));
  static constexpr std::pair<std::string_view, RomSetVerdict> kEndings[] = {
      {" is good", RomSetVerdict::Good},
      {" is best available", RomSetVerdict::BestAvailable},
      {" is bad", RomSetVerdict::Bad},
  };
  for (const auto& [ending, verdict] : kEndings) {
    if (line.size() >= ending.size() && line.substr(line.size() - ending.size()) == ending) {
      return std::pair{machine, verdict};
    }
  }
  return std::nullopt;
}

// "unzip: roms/pacman.zip couldn't find ECD": the machine whose ZIP MAME could not read.
std::optional<std::string> ReadUnreadableZipLine(std::string_view line) {
  constexpr std::string_view kPrefix = "unzip: ";
  if (!StartsWith(line, kPrefix))
    return std::nullopt;
  line.remove_prefix(kPrefix.size());
  std::string lower;
  for (const char c : line)
    lower += LowerAscii(c);
  const std::size_t zipEnd = lower.find(".zip ");
  if (zipEnd == std::string::npos)
    return std::nullopt;
  lower.resize(zipEnd);
  const std::size_t slash = lower.find_last_of("/\\");
  if (slash != std::string::npos)
    lower.erase(0, slash + 1);
  return lower;
}

// "No matching systems found for 'nosuch'": a name that is no machine of MAME's.
std::optional<std::string> ReadUnknownMachineLine(std::string_view line) {
  constexpr std::string_view kPrefix = "No matching systems found for '";
  if (!StartsWith(line, kPrefix) || line.back() != '\'')
    return std::nullopt;
  line.remove_prefix(kPrefix.size());
  line.remove_suffix(1);
  return std::string(line);
}

// "pacman      : pacman.6e (4096 bytes) - NOT FOUND": a line about a file of the machine.
std::optional<std::string> ReadFileLine(std::string_view line) {
  const std::size_t colon = line.find(" : ");
  if (colon == std::string_view::npos || colon == 0)
    return std::nullopt;
  const std::string_view machine = TrimEnd(line.substr(0, colon));
  if (!std::all_of(machine.begin(), machine.end(), IsMachineNameCharacter))
    return std::nullopt;
  return std::string(machine);
}

}  // namespace

std::optional<std::string> MachineNameToAsk(std::string_view game) {
  std::string name;
  name.reserve(game.size());
  for (const char c : game) {
    const char lower = LowerAscii(c);
    if (!IsMachineNameCharacter(lower))
      return std::nullopt;
    name += lower;
  }
  if (name.empty())
    return std::nullopt;
  return name;
}

std::vector<std::vector<std::string>> RomCheckBatches(const std::vector<std::string>& names,
                                                      std::size_t room) {
  std::vector<std::vector<std::string>> batches;
  std::size_t used = room;
  for (const std::string& name : names) {
    const std::size_t needed = name.size() + 1;
    if (needed > room)
      continue;
    if (used + needed > room) {
      batches.emplace_back();
      used = 0;
    }
    batches.back().push_back(name);
    used += needed;
  }
  return batches;
}

RomCheckReader::RomCheckReader(std::vector<std::string> asked) : asked_(std::move(asked)) {}

void RomCheckReader::Feed(std::string_view chunk) {
  for (;;) {
    const std::size_t end = chunk.find('\n');
    if (end == std::string_view::npos)
      break;
    partialLine_.append(chunk.substr(0, end));
    ReadLine(TrimEnd(partialLine_));
    partialLine_.clear();
    chunk.remove_prefix(end + 1);
  }
  partialLine_.append(chunk);
}

void RomCheckReader::AddLine(const std::string& machine, std::string_view line) {
  told_[machine].lines.emplace_back(line);
}

void RomCheckReader::ReadLine(std::string_view line) {
  if (const auto verdict = ReadVerdictLine(line)) {
    told_[verdict->first].verdict = verdict->second;
    lastMachine_.clear();
    return;
  }
  if (const auto machine = ReadUnreadableZipLine(line)) {
    std::vector<std::string>& lines = unreadable_[*machine];
    // MAME tries the ZIP once for each of its files: one line tells it.
    if (std::find(lines.begin(), lines.end(), line) == lines.end())
      lines.emplace_back(line);
    return;
  }
  if (auto unknown = ReadUnknownMachineLine(line)) {
    unknown_.push_back(std::move(*unknown));
    return;
  }
  if (const auto machine = ReadFileLine(line)) {
    lastMachine_ = *machine;
    AddLine(*machine, line);
    return;
  }
  // "EXPECTED: CRC(...)" and "   FOUND: CRC(...)" belong to the file line before them.
  const std::string_view trimmed = TrimStart(line);
  if (!lastMachine_.empty() &&
      (StartsWith(trimmed, "EXPECTED:") || StartsWith(trimmed, "FOUND:"))) {
    AddLine(lastMachine_, line);
  }
}

RomCheckResults RomCheckReader::Finish(std::optional<int> exitStatus) {
  if (!partialLine_.empty()) {
    ReadLine(TrimEnd(partialLine_));
    partialLine_.clear();
  }
  RomCheckResults results;
  if (!VerdictsTrusted(exitStatus))
    return results;
  for (const std::string& machine : asked_) {
    RomSetResult result;
    if (const auto told = told_.find(machine); told != told_.end())
      result = told->second;
    if (const auto unreadable = unreadable_.find(machine); unreadable != unreadable_.end()) {
      result.verdict = RomSetVerdict::Bad;
      result.lines.insert(result.lines.begin(), unreadable->second.begin(),
                          unreadable->second.end());
    }
    results.emplace(machine, std::move(result));
  }
  return results;
}

namespace {

// One batch, asked again without the names that MAME said it does not know. Nothing when it was
// stopped or MAME did not end.
std::optional<RomCheckResults> CheckBatch(std::vector<std::string> batch,
                                          const RomCheckBatchRun& run,
                                          const RomCheckStopped& stopped) {
  RomCheckResults unknown;
  while (!batch.empty()) {
    RomCheckReader reader(batch);
    const std::optional<int> status = run(batch, [&](std::string_view piece) {
      reader.Feed(piece);
      return !stopped();
    });
    RomCheckResults results = reader.Finish(status);
    const std::vector<std::string>& notMachines = reader.UnknownMachines();
    if (!status || stopped())
      return std::nullopt;
    if (!results.empty() || notMachines.empty()) {
      results.merge(unknown);
      return results;
    }
    const std::size_t before = batch.size();
    std::erase_if(batch, [&](const std::string& name) {
      return std::find(notMachines.begin(), notMachines.end(), name) != notMachines.end();
    });
    // MAME refused a name that is none of ours: asking again would get the same answer.
    if (batch.size() == before)
      return std::nullopt;
    for (const std::string& name : notMachines)
      unknown[name] = RomSetResult{};
  }
  return unknown;
}

}  // namespace

RomCheckResults CheckRomSets(const std::vector<std::string>& machines, std::size_t room,
                             const RomCheckBatchRun& run, const RomCheckProgress& progress,
                             const RomCheckStopped& stopped) {
  RomCheckResults all;
  std::size_t checked = 0;
  progress(checked, machines.size());
  for (std::vector<std::string>& batch : RomCheckBatches(machines, room)) {
    if (stopped())
      break;
    checked += batch.size();
    if (auto results = CheckBatch(std::move(batch), run, stopped))
      all.merge(*results);
    progress(checked, machines.size());
  }
  return all;
}

std::string_view RomSetVerdictText(RomSetVerdict verdict) {
  switch (verdict) {
    case RomSetVerdict::Good:
      return "good";
    case RomSetVerdict::BestAvailable:
      return "best available";
    case RomSetVerdict::Bad:
      return "bad";
    case RomSetVerdict::NotFound:
      return "not found";
  }
  return "";
}

}  // namespace vardeno
