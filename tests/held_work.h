#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "launcher/background_work.h"

namespace vardeno::testing {

// Keeps the jobs until the test runs them, and says whether one of them is running.
class HeldWork final : public BackgroundWork {
 public:
  void Run(Job job) override { jobs.push_back(std::move(job)); }
  void RunNext() {
    const Job job = std::move(jobs.front());
    jobs.pop_front();
    inJob = true;
    const std::function<void()> then = job();
    inJob = false;
    then();
  }
  void RunAll() {
    while (!jobs.empty()) {
      RunNext();
    }
  }

  std::deque<Job> jobs;
  bool inJob = false;
};

}  // namespace vardeno::testing
