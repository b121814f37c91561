// StartLauncher with a 2 GB sparse vardeno.ini that holds no line feed, beside a start with a
// file that the launcher writes, in an emulator folder of 200 game folders. The file without
// rows leaves both ROM-source boxes unticked, which lists the folders; the normal file chooses
// them too, so both starts do the same work but for the reading. Prints the medians' ratio and
// their difference.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/interleaved_run.h"
#include "launcher/launcher.h"
#include "launcher/settings_file.h"

namespace {

namespace fs = std::filesystem;
constexpr int kGames = 200;
constexpr off_t kHugeFileSize = off_t{2} << 30;

struct Setup {
  Setup() {
    fs::remove_all(root);
    for (int i = 0; i < kGames; ++i) {
      fs::create_directories(root / "emulator" / ("game" + std::to_string(i)));
    }
    fs::create_directories(root / "normal");
    std::ofstream normal(root / "normal" / vardeno::kSettingsFileName, std::ios::binary);
    for (const std::string& line :
         vardeno::SettingsLines(vardeno::OptionSet{}, vardeno::OptionSet{}, vardeno::Emulator::Mame,
                                vardeno::Roms::Folders)) {
      normal << line << "\r\n";
    }
    fs::create_directories(root / "huge");
    const fs::path huge = root / "huge" / vardeno::kSettingsFileName;
    std::ofstream{huge}.close();
    if (::truncate(huge.c_str(), kHugeFileSize) != 0) {
      std::perror("truncate");
      std::exit(1);
    }
    fs::current_path(root / "emulator");
  }

  fs::path root = fs::temp_directory_path() / "vardeno-settings-start-bench";
  std::unique_ptr<vardeno::Platform> platform = vardeno::CreateSystemPlatform();
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

void Start(benchmark::State& state, const char* settingsFolder) {
  ::setenv("XDG_CONFIG_HOME", (TheSetup().root / settingsFolder).c_str(), 1);
  for (auto _ : state) {
    vardeno::Launcher launcher(*TheSetup().platform);
    launcher.StartLauncher();
    benchmark::DoNotOptimize(launcher.Games().Size());
    if (launcher.Games().Size() != kGames) {
      state.SkipWithError("the start did not list the game folders");
    }
  }
}

// Medians of several runs, interleaved at random: the caches and the machine's other work then
// weigh on both sides alike.
void Measured(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
}

BENCHMARK_CAPTURE(Start, normal, "normal")->Apply(Measured);
BENCHMARK_CAPTURE(Start, huge, "huge")->Apply(Measured);

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, double> times =
      vardeno::bench::RunInterleaved(argc, argv, [] { TheSetup(); });
  const double normal = times["Start/normal"];
  const double huge = times["Start/huge"];
  if (normal > 0 && huge > 0) {
    std::printf(
        "start with a 2 GB settings file without line feeds: %.2f times a normal start "
        "(%+.0f us; target: a few milliseconds at most)\n",
        huge / normal, huge - normal);
  }
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(TheSetup().root);
  benchmark::Shutdown();
  return 0;
}
