// RefreshRomList over 50,000 ZIP archives and over 50,000 game folders, each beside a baseline
// that only reads the same folder with readdir and sorts the names. Prints the ratios and the
// memory that the game list holds per game beyond the names themselves.

#include <benchmark/benchmark.h>
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/interleaved_run.h"
#include "launcher/launcher.h"

namespace {

namespace fs = std::filesystem;
constexpr int kGames = 50000;

std::string GameName(int i) {
  static const char* const kStems[] = {"pacman", "galaga", "dkong", "sf2", "mslug", "kof98"};
  return kStems[i % 6] + std::to_string(i);
}

fs::path MakeEmulatorFolder() {
  fs::path root = fs::temp_directory_path() / "vardeno-rom-list-bench";
  fs::remove_all(root);
  fs::create_directories(root / "zips" / "roms");
  fs::create_directories(root / "folders");
  for (int i = 0; i < kGames; ++i) {
    std::ofstream game(root / "zips" / "roms" / (GameName(i) + ".zip"));
    fs::create_directory(root / "folders" / GameName(i));
  }
  return root;
}

std::vector<std::string> ReadAndSort(const char* folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder);
  while (const dirent* entry = readdir(dir)) {
    names.emplace_back(entry->d_name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

struct Setup {
  fs::path root = MakeEmulatorFolder();
  std::unique_ptr<vardeno::Platform> platform = vardeno::CreateSystemPlatform();
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

void Baseline(benchmark::State& state, const char* emulatorFolder, const char* listed) {
  fs::current_path(TheSetup().root / emulatorFolder);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadAndSort(listed));
  }
}

void Refresh(benchmark::State& state, const char* emulatorFolder, vardeno::RomSourceBox box) {
  fs::current_path(TheSetup().root / emulatorFolder);
  vardeno::Launcher launcher(*TheSetup().platform);
  launcher.SetRomSourceBox(box, true);
  for (auto _ : state) {
    launcher.RefreshRomList();
  }
  if (launcher.Games().Size() < kGames) {
    state.SkipWithError("not every game was listed");
  }
}

// Medians of several runs, interleaved at random with the baseline: the file system's caches
// and the machine's other work then weigh on both sides alike.
void Measured(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
}

BENCHMARK_CAPTURE(Baseline, zip, "zips", "roms")->Apply(Measured);
BENCHMARK_CAPTURE(Refresh, zip, "zips", vardeno::RomSourceBox::RomZip)->Apply(Measured);
BENCHMARK_CAPTURE(Baseline, folders, "folders", ".")->Apply(Measured);
BENCHMARK_CAPTURE(Refresh, folders, "folders", vardeno::RomSourceBox::RomDir)->Apply(Measured);

void PrintListMemory() {
  fs::current_path(TheSetup().root / "zips");
  vardeno::Launcher launcher(*TheSetup().platform);
  launcher.SetRomSourceBox(vardeno::RomSourceBox::RomZip, true);
  const auto& names = launcher.Games().Names();
  std::size_t nameBytes = 0;
  std::size_t heldBytes = names.capacity() * sizeof(std::string);
  for (const std::string& name : names) {
    nameBytes += name.size();
    // Names longer than the string's own buffer live on the heap.
    if (name.capacity() > std::string().capacity()) {
      heldBytes += name.capacity() + 1;
    }
  }
  std::printf("game list: %zu games, %.1f bytes per game beyond the names (target: 100)\n",
              names.size(),
              static_cast<double>(heldBytes - std::min(heldBytes, nameBytes)) /
                  static_cast<double>(names.size()));
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, double> times =
      vardeno::bench::RunInterleaved(argc, argv, [] { TheSetup(); });
  for (const char* kind : {"zip", "folders"}) {
    const double baseline = times["Baseline/" + std::string(kind)];
    const double refresh = times["Refresh/" + std::string(kind)];
    if (baseline > 0 && refresh > 0) {
      std::printf("RefreshRomList %s: %.2f times the readdir-and-sort baseline (target: 1.15)\n",
                  kind, refresh / baseline);
    }
  }
  PrintListMemory();
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(TheSetup().root);
  benchmark::Shutdown();
  return 0;
}
