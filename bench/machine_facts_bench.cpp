// MAME's facts about the installed games, with Debian's mame (/usr/games/mame): the first
// gathering for every machine of the version as a ZIP name, beside MAME's own "-listxml" alone
// (its output read and thrown away), and for 2,000 of them; then the facts of every machine read
// back from the cache, as the start's reading thread does, with the memory that they take.
// Interleaved at random, so that the machine's other work weighs on each alike; prints the ratios.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/interleaved_run.h"
#include "launcher/facts_cache.h"
#include "launcher/facts_gathering.h"
#include "launcher/game_facts.h"
#include "launcher/todays_mame.h"
#include "platform/platform.h"

namespace {

constexpr const char* kMame = "/usr/games/mame";

vardeno::Platform& ThePlatform() {
  static const std::unique_ptr<vardeno::Platform> platform = vardeno::CreateSystemPlatform();
  return *platform;
}

// Every machine's name, in upper case as a folder of ZIP files gives them, in the list's order.
const std::vector<std::string>& EveryMachine() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> listed;
    const auto listing = ThePlatform().ProgramOutput(kMame, {"-listfull"}, vardeno::kTitlesLimit,
                                                     vardeno::kTitlesByteLimit);
    for (const auto& [name, title] : vardeno::ParseTitles(listing.value_or(""))) {
      std::string upper = name;
      std::transform(upper.begin(), upper.end(), upper.begin(),
                     [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
      listed.push_back(std::move(upper));
    }
    std::sort(listed.begin(), listed.end());
    return listed;
  }();
  return names;
}

// Every n-th machine, so that the few are spread over the whole list as a collection is.
std::vector<std::string> Spread(std::size_t count) {
  const std::vector<std::string>& every = EveryMachine();
  std::vector<std::string> few;
  for (std::size_t i = 0; i < count && i < every.size(); ++i) {
    few.push_back(every[i * every.size() / count]);
  }
  return few;
}

void MameListXmlAlone(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t bytes = 0;
    const auto status = ThePlatform().StreamProgramOutput(
        kMame, {"-listxml"}, vardeno::kFactsLimit,
        [&bytes](std::string_view piece) {
          bytes += piece.size();
          return true;
        },
        vardeno::OutputStreams::Output);
    if (status != 0) {
      state.SkipWithError("mame -listxml failed: is Debian's mame installed?");
      break;
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  }
}

void Gather(benchmark::State& state, const std::vector<std::string>& games) {
  if (games.empty()) {
    state.SkipWithError("no machines: is Debian's mame installed?");
    return;
  }
  for (auto _ : state) {
    const vardeno::MachineFactsTable facts = vardeno::GatherFacts(ThePlatform(), kMame, games);
    std::size_t known = 0;
    facts.ForEach(
        [&known](const std::string&, const vardeno::MachineFacts& f) { known += f.known; });
    state.counters["games"] = static_cast<double>(games.size());
    state.counters["known"] = static_cast<double>(known);
  }
}

void GatherEveryMachine(benchmark::State& state) {
  Gather(state, EveryMachine());
}

void GatherSpread(benchmark::State& state) {
  Gather(state, Spread(static_cast<std::size_t>(state.range(0))));
}

// The cache of every machine's facts, gathered once, in a folder of the bench's own.
const std::string& CacheFolder() {
  static const std::string folder = [] {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "vardeno-facts-bench" / "";
    std::filesystem::create_directories(path);
    const vardeno::MachineFactsTable facts =
        vardeno::GatherFacts(ThePlatform(), kMame, EveryMachine());
    vardeno::WriteFactsCache(ThePlatform(), path.string(), "bench", facts);
    return path.string();
  }();
  return folder;
}

std::size_t HeapInUse() {
  return mallinfo2().uordblks;
}

void KeptFactsRead(benchmark::State& state) {
  const std::string& folder = CacheFolder();
  for (auto _ : state) {
    const std::size_t before = HeapInUse();
    const std::optional<vardeno::CachedFacts> kept =
        vardeno::GameFacts::ReadKept(ThePlatform(), folder);
    state.PauseTiming();
    if (!kept || kept->facts.Size() != EveryMachine().size()) {
      state.SkipWithError("the cache did not come back whole");
      break;
    }
    state.counters["games"] = static_cast<double>(kept->facts.Size());
    state.counters["MB"] = static_cast<double>(HeapInUse() - before) / 1e6;
    state.ResumeTiming();
  }
}

BENCHMARK(MameListXmlAlone)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseRealTime();
BENCHMARK(GatherEveryMachine)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseRealTime();
BENCHMARK(KeptFactsRead)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->UseRealTime();
BENCHMARK(GatherSpread)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, double> times = vardeno::bench::RunInterleaved(argc, argv, [] {
    EveryMachine();
    CacheFolder();
  });
  const double alone = times["MameListXmlAlone/iterations:1"];
  const double every = times["GatherEveryMachine/iterations:1"];
  if (alone > 0 && every > 0) {
    std::printf("first gathering of %zu games: %.2f times MAME's own -listxml (target: 1.3)\n",
                EveryMachine().size(), every / alone);
  }
  if (const double few = times["GatherSpread/2000/iterations:1"]; few > 0) {
    std::printf("first gathering of 2,000 games: %.0f ms (target: 2000)\n", few);
  }
  if (const double kept = times["KeptFactsRead/iterations:10"]; kept > 0) {
    std::printf("facts of %zu games from the cache: %.1f ms (target: 60)\n", EveryMachine().size(),
                kept);
  }
  return 0;
}
