// The ROM check of 2,000 sets with Debian's mame (/usr/games/mame): stand-in ZIPs named after
// real machines of its "-listfull", spread over the whole list, checked by the launcher (the
// files' identities, the batches, MAME's output read as it comes) beside MAME's own
// "-verifyroms" of the same names alone (its output read and thrown away). No cache: every set is
// asked.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "interleaved_run.h"
#include "launcher/background_work.h"
#include "launcher/rom_checker.h"
#include "launcher/todays_mame.h"
#include "platform/platform.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* kMame = "/usr/games/mame";
constexpr std::size_t kSets = 2000;

vardeno::Platform& ThePlatform() {
  static const std::unique_ptr<vardeno::Platform> platform = vardeno::CreateSystemPlatform();
  return *platform;
}

// Every n-th machine of MAME's list, so that the sets are spread over it as a collection is.
const std::vector<std::string>& Machines() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> every;
    const auto listing = ThePlatform().ProgramOutput(kMame, {"-listfull"}, vardeno::kTitlesLimit,
                                                     vardeno::kTitlesByteLimit);
    for (const auto& [name, title] : vardeno::ParseTitles(listing.value_or(""))) {
      every.push_back(name);
    }
    std::sort(every.begin(), every.end());
    std::vector<std::string> few;
    for (std::size_t i = 0; i < kSets && i < every.size(); ++i) {
      few.push_back(every[i * every.size() / kSets]);
    }
    return few;
  }();
  return names;
}

// An empty ZIP, which MAME opens and finds no file in.
constexpr char kEmptyZip[22] = {'P', 'K', 5, 6};

// The bench's emulator folder, the current folder from then on, with a stand-in ZIP per set.
void MakeFolder() {
  const fs::path folder = fs::temp_directory_path() / "vardeno-rom-check-bench";
  fs::remove_all(folder);
  fs::create_directories(folder / "roms");
  for (const std::string& machine : Machines()) {
    std::ofstream(folder / "roms" / (machine + ".zip"), std::ios::binary)
        .write(kEmptyZip, sizeof kEmptyZip);
  }
  fs::current_path(folder);
}

void MameVerifyRomsAlone(benchmark::State& state) {
  std::vector<std::string> arguments{"-rompath", "roms", "-verifyroms"};
  arguments.insert(arguments.end(), Machines().begin(), Machines().end());
  for (auto _ : state) {
    std::size_t bytes = 0;
    const auto status = ThePlatform().StreamProgramOutput(
        kMame, arguments, vardeno::kRomCheckLimit,
        [&bytes](std::string_view piece) {
          bytes += piece.size();
          return true;
        },
        vardeno::OutputStreams::OutputAndError);
    if (!status || (*status != 0 && *status != 2)) {
      state.SkipWithError("mame -verifyroms failed: is Debian's mame installed?");
      break;
    }
    state.counters["kB"] = static_cast<double>(bytes) / 1e3;
  }
}

class Counted final : public vardeno::RomChecker::Listener {
 public:
  void RomCheckChanged() override { ++changes; }
  int changes = 0;
};

void LauncherRomCheck(benchmark::State& state) {
  std::vector<std::string> games;
  for (const std::string& machine : Machines()) {
    games.push_back(machine);
    std::transform(games.back().begin(), games.back().end(), games.back().begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  }
  const std::string identity = ThePlatform().ProgramIdentity(kMame).value_or("");
  for (auto _ : state) {
    vardeno::BackgroundRunner background;
    Counted listener;
    vardeno::RomChecker checker(ThePlatform(), background, listener);
    checker.Start({.program = kMame,
                   .programIdentity = identity,
                   .romPath = "roms",
                   .source = vardeno::Roms::ZipArchives,
                   .games = games,
                   .cacheFile = {}});
    if (checker.Running() || checker.Checked() != games.size()) {
      state.SkipWithError("the check did not end with a verdict for every set");
      break;
    }
    state.counters["sets"] = static_cast<double>(checker.Checked());
  }
}

BENCHMARK(MameVerifyRomsAlone)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->UseRealTime();
BENCHMARK(LauncherRomCheck)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, double> times = vardeno::bench::RunInterleaved(argc, argv, MakeFolder);
  const double alone = times["MameVerifyRomsAlone/iterations:1"];
  const double check = times["LauncherRomCheck/iterations:1"];
  if (alone > 0 && check > 0) {
    std::printf(
        "ROM check of %zu sets: %.0f ms, %.2f times MAME's own -verifyroms (%.0f ms; "
        "target: 1.2)\n",
        Machines().size(), check, check / alone, alone);
  }
  return 0;
}
