// Background continuations hold the runner's lifetime token: an answer that comes back after the
// launcher (or the work it was asked of) has gone is dropped.

#include "launcher/background_work.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace vardeno {
namespace {

// Keeps the jobs until the test runs them, each with its continuation.
class HeldWork final : public BackgroundWork {
 public:
  void Run(Job job) override { jobs_.push_back(std::move(job)); }
  void Finish() {
    for (Job& job : std::exchange(jobs_, {})) {
      job()();
    }
  }

 private:
  std::vector<Job> jobs_;
};

struct RunnerCase {
  const char* name;
  // What happens to the runner between the question and its answer.
  void (*meanwhile)(std::unique_ptr<BackgroundRunner>& runner, HeldWork& other);
};

void PrintTo(const RunnerCase& entry, std::ostream* out) {
  *out << entry.name;
}

class RunnerLifetime : public ::testing::TestWithParam<RunnerCase> {};

TEST_P(RunnerLifetime, TheAnswerIsDropped) {
  HeldWork work;
  HeldWork other;
  auto runner = std::make_unique<BackgroundRunner>();
  runner->SetWork(&work);
  bool jobRan = false;
  bool answered = false;
  runner->Run([&jobRan, &answered] {
    jobRan = true;
    return [&answered] { answered = true; };
  });
  GetParam().meanwhile(runner, other);
  work.Finish();
  EXPECT_TRUE(jobRan);
  EXPECT_FALSE(answered);
}

INSTANTIATE_TEST_SUITE_P(
    After, RunnerLifetime,
    ::testing::Values(
        RunnerCase{"TheRunnerIsGone",
                   [](std::unique_ptr<BackgroundRunner>& runner, HeldWork&) { runner.reset(); }},
        RunnerCase{"AnotherWorkIsSet", [](std::unique_ptr<BackgroundRunner>& runner,
                                          HeldWork& other) { runner->SetWork(&other); }},
        RunnerCase{"TheWorkIsTakenAway", [](std::unique_ptr<BackgroundRunner>& runner,
                                            HeldWork&) { runner->SetWork(nullptr); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunnerLifetime, AnAnswerWhileTheRunnerLivesArrives) {
  HeldWork work;
  BackgroundRunner runner;
  runner.SetWork(&work);
  bool answered = false;
  runner.Run([&answered] { return [&answered] { answered = true; }; });
  work.Finish();
  EXPECT_TRUE(answered);
}

}  // namespace
}  // namespace vardeno
