#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forwarding_platform.h"

namespace vardeno::testing {

// The system's platform, but EndProgram only notes that it was asked, and StartProgram calls
// are recorded before they are passed on. On Windows its Windows folder is the settings folder
// of the EmulatorFolder that lives at the time, and its local application data folder that
// folder's own.
class TestPlatform : public ForwardingPlatform {
 public:
  TestPlatform();
  // Over another platform than the system's.
  explicit TestPlatform(std::unique_ptr<Platform> system);

  bool StartProgram(const std::string& program, const std::string& commandLine) override;
  void EndProgram(int exitStatus) override {
    ++endCount;
    endStatus = exitStatus;
  }

  struct Start {
    std::string program;
    std::string commandLine;
  };
  std::vector<Start> starts;
  int endCount = 0;
  std::optional<int> endStatus;
  bool passStartsOn = false;
};

}  // namespace vardeno::testing
