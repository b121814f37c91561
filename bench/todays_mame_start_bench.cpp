// What START costs with Debian's mame (/usr/games/mame, found on PATH): the first START of a run,
// pressed before the program has answered which MAME it is, from the press to the emulator's
// start, with the work in the background as the windows run it (the titles are read there too,
// once the answer has come); beside a later START, which knows the answer; and the reading of the
// titles (-listfull and its parsing) alone. The emulator itself is not started: the start is
// counted, so that each arm measures the launcher's own work up to the start.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>

#include "launcher/launcher.h"
#include "launcher/todays_mame.h"
#include "platform/forwarding_platform.h"

namespace {

namespace fs = std::filesystem;

class Ended final : public vardeno::StartedProgram {
 public:
  std::optional<vardeno::ProgramEnd> WaitForEnd() override { return vardeno::ProgramEnd{}; }
};

// The system's platform, but a start is only counted.
class CountingPlatform final : public vardeno::ForwardingPlatform {
 public:
  CountingPlatform() : ForwardingPlatform(vardeno::CreateSystemPlatform()) {}
  vardeno::StartResult StartProgram(const vardeno::ProgramStart&) override {
    ++starts;
    return {.program = std::make_unique<Ended>(), .failure = {}};
  }
  int starts = 0;
};

// The background of the windows: each job on a thread of its own, its answer taken on the
// bench's thread when it asks.
class Background final : public vardeno::BackgroundWork {
 public:
  void Run(Job job) override { jobs_.push_back(std::async(std::launch::async, std::move(job))); }
  // Hands back the answers that have come; with `all`, waits for every job first.
  void HandBack(bool all) {
    for (auto it = jobs_.begin(); it != jobs_.end();) {
      if (all || it->wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        it->get()();
        it = jobs_.erase(it);
      } else {
        ++it;
      }
    }
  }
  bool Idle() const { return jobs_.empty(); }

 private:
  std::deque<std::future<std::function<void()>>> jobs_;
};

struct Setup {
  Setup() {
    fs::remove_all(root);
    fs::create_directories(root / "emulator" / "roms");
    fs::create_directories(root / "config");
    std::ofstream(root / "emulator" / "roms" / "pong.zip").close();
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    setenv("PATH", "/usr/games:/usr/bin:/bin", 1);
    fs::current_path(root / "emulator");
  }
  fs::path root = fs::temp_directory_path() / "vardeno-todays-mame-bench";
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

void FirstStart(benchmark::State& state) {
  TheSetup();
  for (auto _ : state) {
    state.PauseTiming();
    CountingPlatform platform;
    Background background;
    vardeno::Launcher launcher(platform);
    launcher.SetBackgroundWork(&background);
    launcher.SetRomSourceBox(vardeno::RomSourceBox::RomZip, true);
    state.ResumeTiming();
    launcher.StartSelectedRom();
    while (platform.starts == 0 && !background.Idle()) {
      background.HandBack(false);
    }
    state.PauseTiming();
    background.HandBack(true);
    state.ResumeTiming();
    if (platform.starts != 1) {
      state.SkipWithError("no start: is Debian's mame installed?");
    }
  }
}

void LaterStart(benchmark::State& state) {
  TheSetup();
  CountingPlatform platform;
  vardeno::Launcher launcher(platform);
  launcher.SetRomSourceBox(vardeno::RomSourceBox::RomZip, true);
  launcher.StartSelectedRom();
  for (auto _ : state) {
    launcher.StartSelectedRom();
  }
}

void Titles(benchmark::State& state) {
  TheSetup();
  const auto platform = vardeno::CreateSystemPlatform();
  for (auto _ : state) {
    const auto listing = platform->ProgramOutput("/usr/games/mame", {"-listfull"},
                                                 vardeno::kTitlesLimit, vardeno::kTitlesByteLimit);
    if (!listing) {
      state.SkipWithError("mame -listfull gave nothing");
      break;
    }
    benchmark::DoNotOptimize(vardeno::ParseTitles(*listing).size());
  }
}

BENCHMARK(FirstStart)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->UseRealTime();
BENCHMARK(LaterStart)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);
BENCHMARK(Titles)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
