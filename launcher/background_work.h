#pragma once

#include <functional>
#include <utility>

namespace vardeno {

// Runs slow work (a program's answer, an emulator's end) away from the windows' thread.
class BackgroundWork {
 public:
  virtual ~BackgroundWork() = default;
  // Runs `job` on another thread and then, on the caller's thread, the function that it returns.
  using Job = std::function<std::function<void()>()>;
  virtual void Run(Job job) = 0;
};

// The launcher's way to its background work, shared by its parts: without work set, a job and
// its continuation run at once, on the caller's thread.
class BackgroundRunner {
 public:
  void SetWork(BackgroundWork* work) { work_ = work; }
  void Run(BackgroundWork::Job job) {
    if (work_ != nullptr) {
      work_->Run(std::move(job));
      return;
    }
    job()();
  }

 private:
  BackgroundWork* work_ = nullptr;
};

}  // namespace vardeno
