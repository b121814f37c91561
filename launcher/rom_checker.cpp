#include "rom_checker.h"

#include <utility>

#include "game_filter.h"

namespace vardeno {
namespace {

// The sets of the listed games by machine name, with the path of each one's file or folder.
std::map<std::string, std::string> SetPaths(Platform& platform, const RomCheckRequest& request) {
  std::map<std::string, std::string> paths;
  if (request.source == Roms::Folders) {
    for (const std::string& game : request.games) {
      if (auto machine = MachineNameToAsk(game))
        paths.emplace(std::move(*machine), ".\\" + game);
    }
    return paths;
  }
  // The list keeps the names in upper case: the files are found again as they are named.
  std::map<std::string, std::string> files;
  platform.ListFolder("roms\\", [&files](std::string_view name, bool isFolder) {
    constexpr std::string_view kZip = ".zip";
    if (isFolder || name.size() <= kZip.size())
      return;
    std::string lower;
    for (const char c : name)
      lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower.ends_with(kZip))
      files.emplace(lower.substr(0, lower.size() - kZip.size()), name);
  });
  for (const std::string& game : request.games) {
    auto machine = MachineNameToAsk(game);
    if (!machine)
      continue;
    if (const auto file = files.find(*machine); file != files.end())
      paths.emplace(std::move(*machine), "roms\\" + file->second);
  }
  return paths;
}

// The command line's room left for the names once the program and the options are on it.
std::size_t NamesRoom(const RomCheckRequest& request) {
  const std::size_t fixed = request.program.size() + request.romPath.size() + 64;
  return kRomCheckCommandRoom > fixed ? kRomCheckCommandRoom - fixed : 0;
}

}  // namespace

std::vector<std::string> VerifyRomsArguments(const std::string& romPath,
                                             const std::vector<std::string>& batch) {
  std::vector<std::string> arguments{"-rompath", romPath, "-verifyroms"};
  arguments.insert(arguments.end(), batch.begin(), batch.end());
  return arguments;
}

RomChecker::Plan RomChecker::MakePlan(Platform& platform, const RomCheckRequest& request) {
  Plan plan;
  for (auto& [machine, path] : SetPaths(platform, request)) {
    if (auto identity = platform.ProgramIdentity(path))
      plan.fileIdentities.emplace(machine, std::move(*identity));
  }
  if (!request.cacheFile.empty()) {
    const auto text = platform.ReadRegularFile(request.cacheFile, kRomCheckCacheByteLimit);
    if (auto cached = text ? ReadRomCheckCache(*text) : std::nullopt)
      plan.known = std::move(*cached);
  }
  const std::vector<std::string> toCheck =
      SetsToCheck(plan.known, request.programIdentity, plan.fileIdentities);
  // What is still true of the cached verdicts: the same program, the same file.
  if (plan.known.programIdentity != request.programIdentity)
    plan.known.sets.clear();
  std::erase_if(plan.known.sets, [&](const auto& entry) {
    const auto file = plan.fileIdentities.find(entry.first);
    return file == plan.fileIdentities.end() || file->second != entry.second.fileIdentity;
  });
  plan.known.programIdentity = request.programIdentity;
  plan.batches = RomCheckBatches(toCheck, NamesRoom(request));
  return plan;
}

void RomChecker::Start(RomCheckRequest request) {
  if (running_)
    return;
  running_ = true;
  checked_ = 0;
  total_ = 0;
  request_ = std::move(request);
  stopped_ = std::make_shared<std::atomic<bool>>(false);
  background_.Run([&platform = platform_, request = request_, check = ++check_, this] {
    return [this, check, plan = MakePlan(platform, request)]() mutable {
      Planned(check, std::move(plan));
    };
  });
  listener_.RomCheckChanged();
}

void RomChecker::Stop() {
  if (stopped_)
    stopped_->store(true);
}

void RomChecker::Abandon() {
  Stop();
  ++check_;
  running_ = false;
  batches_.clear();
}

void RomChecker::Forget() {
  Abandon();
  record_ = {};
  fileIdentities_.clear();
  checked_ = 0;
  total_ = 0;
}

void RomChecker::Planned(std::uint64_t check, Plan plan) {
  if (check != check_)
    return;
  record_ = std::move(plan.known);
  fileIdentities_ = std::move(plan.fileIdentities);
  batches_ = std::move(plan.batches);
  // The sets whose verdict is kept count as checked already.
  checked_ = record_.sets.size();
  total_ = fileIdentities_.size();
  listener_.RomCheckChanged();
  RunBatch(0);
}

void RomChecker::RunBatch(std::size_t batch) {
  if (batch == batches_.size() || stopped_->load()) {
    Finish();
    return;
  }
  background_.Run([&platform = platform_, program = request_.program, romPath = request_.romPath,
                   names = batches_[batch], stopped = stopped_, room = NamesRoom(request_), batch,
                   check = check_, this] {
    const RomCheckBatchRun run = [&](const std::vector<std::string>& asked,
                                     const std::function<bool(std::string_view)>& take) {
      return platform.StreamProgramOutput(program, VerifyRomsArguments(romPath, asked),
                                          kRomCheckLimit, take, OutputStreams::OutputAndError);
    };
    RomCheckResults results = CheckRomSets(
        names, room, run, [](std::size_t, std::size_t) {}, [&stopped] { return stopped->load(); });
    return [this, check, batch, results = std::move(results)]() mutable {
      BatchChecked(check, batch, std::move(results));
    };
  });
}

void RomChecker::BatchChecked(std::uint64_t check, std::size_t batch, RomCheckResults&& results) {
  if (check != check_)
    return;
  for (auto& [machine, result] : results) {
    const auto file = fileIdentities_.find(machine);
    if (file != fileIdentities_.end())
      record_.sets.insert_or_assign(machine, CheckedRomSet{file->second, std::move(result)});
  }
  // A batch whose MAME did not end checked nothing.
  checked_ = record_.sets.size();
  listener_.RomCheckChanged();
  RunBatch(batch + 1);
}

void RomChecker::Finish() {
  running_ = false;
  batches_.clear();
  if (!request_.cacheFile.empty()) {
    background_.Run(
        [&platform = platform_, path = request_.cacheFile, lines = RomCheckCacheLines(record_)] {
          platform.WriteLines(path, lines);
          return [] {};
        });
  }
  listener_.RomCheckChanged();
}

const RomSetResult* RomChecker::Verdict(const std::string& game) const {
  const auto machine = MachineNameToAsk(game);
  if (!machine)
    return nullptr;
  const auto found = record_.sets.find(*machine);
  return found == record_.sets.end() ? nullptr : &found->second.result;
}

std::string RomCheckProgressText(bool running, std::size_t checked, std::size_t total) {
  if (total == 0)
    return running ? "Checking ROM sets" : "";
  return (running ? "Checking ROM sets: " : "ROM sets checked: ") + ShownCountText(checked, total);
}

std::string GameStatusText(const MachineFacts* facts, const RomSetResult* verdict) {
  std::string text;
  if (facts != nullptr && facts->known) {
    text = DriverStatusWord(facts->status);
  }
  if (verdict != nullptr) {
    text += (text.empty() ? "ROM set " : ", ROM set ") +
            std::string(RomSetVerdictText(verdict->verdict));
  }
  return text;
}

std::string RomVerdictTooltipText(const RomSetResult& result) {
  std::string text = "ROM set: " + std::string(RomSetVerdictText(result.verdict));
  if (result.verdict == RomSetVerdict::Bad) {
    for (const std::string& line : result.lines)
      text += '\n' + line;
  }
  return text;
}

}  // namespace vardeno
