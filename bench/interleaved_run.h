#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vardeno::bench {

// Prints the runs as usual and remembers each benchmark's median time, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.aggregate_name == "median") {
        const std::string name = run.benchmark_name();
        times[name.substr(0, name.find("/repeats"))] = run.GetAdjustedRealTime();
      }
    }
  }
  std::map<std::string, double> times;
};

// Runs the benchmarks that the command line names, interleaved at random so that the caches and
// the machine's other work weigh on every side alike, after `prepare` has made their files.
// Returns each benchmark's median time.
inline std::map<std::string, double> RunInterleaved(int argc, char** argv,
                                                    const std::function<void()>& prepare) {
  std::vector<char*> arguments(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  prepare();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return reporter.times;
}

}  // namespace vardeno::bench
