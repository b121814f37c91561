#pragma once

#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "child_processes.h"
#include "polling.h"

namespace vardeno::testing {

// The signals that end the program the way its destruction does.
inline const std::vector<int> kEndingSignals = {SIGTERM, SIGHUP, SIGINT};

// The vardeno program run as a child process in `folder`, with this process's environment (so
// the emulator folder fixture's settings folder) and `environment` ("NAME=value") on top. Its
// standard output and error are kept. A program still running at the end is killed.
class ProgramProcess {
 public:
  ProgramProcess(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment);
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  // True once the program catches all of `signals`, which it does from before its start on.
  bool WaitUntilCatching(const std::vector<int>& signals) const;
  void Send(int signal) const;
  // The wait status, when the program ended within the bound.
  std::optional<int> WaitForEnd(std::chrono::milliseconds bound = kWaitBound);
  // Its current folder while it runs.
  std::filesystem::path CurrentFolder() const;
  std::string StandardOutput() const;
  std::string StandardError() const;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::filesystem::path outputFile_;
  std::filesystem::path errorFile_;
};

// "exited with 1", "killed by signal 15": for failure messages.
std::string DescribeWaitStatus(int status);

// An X server of its own (Xvfb), for the program to lose.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // Why there is none, when it could not be started.
  const std::optional<std::string>& Unavailable() const { return unavailable_; }
  // The DISPLAY value, ":N".
  const std::string& Name() const { return name_; }
  // Ends the server, and with it every connection to it.
  void Stop();

 private:
  pid_t pid_ = -1;
  std::string name_;
  std::optional<std::string> unavailable_;
};

}  // namespace vardeno::testing
