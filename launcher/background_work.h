#pragma once

#include <functional>
#include <memory>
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

// The launcher's way to its background work, shared by its parts. Each continuation holds the
// runner's lifetime token, not the part that asked: an answer that comes back after the launcher
// has gone is dropped, whoever still holds it. The jobs themselves use only what outlives the
// launcher (the platform) and what they were given. Without work set, a job and its continuation
// run at once, on the caller's thread.
class BackgroundRunner {
 public:
  // The answers of the work that was set before are dropped.
  void SetWork(BackgroundWork* work) {
    work_ = work;
    token_ = std::make_shared<const Token>();
  }
  // Without work set, each job and its answer run at once, where they are asked for.
  bool RunsInTheBackground() const { return work_ != nullptr; }
  void Run(BackgroundWork::Job job) {
    if (work_ == nullptr) {
      job()();
      return;
    }
    work_->Run([job = std::move(job), alive = std::weak_ptr<const Token>(token_)] {
      return [then = job(), alive] {
        if (alive.lock()) {
          then();
        }
      };
    });
  }

 private:
  struct Token {};
  BackgroundWork* work_ = nullptr;
  std::shared_ptr<const Token> token_ = std::make_shared<const Token>();
};

}  // namespace vardeno
