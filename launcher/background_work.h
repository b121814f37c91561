#pragma once

#include <functional>

namespace vardeno {

// Runs slow work (a program's answer, an emulator's end) away from the windows' thread.
class BackgroundWork {
 public:
  virtual ~BackgroundWork() = default;
  // Runs `job` on another thread and then, on the caller's thread, the function that it returns.
  using Job = std::function<std::function<void()>()>;
  virtual void Run(Job job) = 0;
};

}  // namespace vardeno
