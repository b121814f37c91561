#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forwarding_platform.h"

namespace vardeno::testing {

// The system's platform, but EndProgram only notes that it was asked, and StartProgram calls
// are recorded before they are passed on (or, when not, end as endOfStarts says). On Windows its
// Windows folder is the settings folder of the EmulatorFolder that lives at the time, and its local
// application data folder that folder's own.
class TestPlatform : public ForwardingPlatform {
 public:
  TestPlatform();
  // Over another platform than the system's.
  explicit TestPlatform(std::unique_ptr<Platform> system);

  StartResult StartProgram(const ProgramStart& start) override;
  std::optional<std::string> ProgramOutput(const std::string& program,
                                           const std::vector<std::string>& arguments,
                                           std::chrono::milliseconds limit,
                                           std::size_t byteLimit) override;
  bool ListFolder(const std::string& folder, const EntryVisitor& visit) override;
  std::chrono::steady_clock::time_point Now() override { return ForwardingPlatform::Now() + later; }
  void EndProgram(int exitStatus) override {
    ++endCount;
    endStatus = exitStatus;
  }

  struct Start {
    std::string program;
    std::string commandLine;             // the old emulators'
    std::vector<std::string> arguments;  // today's MAME's
    std::string outputFile;
    bool consoleProgram = false;
  };
  std::vector<Start> starts;
  // How a start that is not passed on ends: nothing told when empty.
  std::optional<ProgramEnd> endOfStarts;
  // When not empty, the system's words for a start that is not passed on and fails.
  std::string startFailure;
  // How far the clock is put ahead of the system's.
  std::chrono::milliseconds later{0};
  // What WaitForEnd gave for each start that was passed on, once it has been waited for.
  std::vector<std::optional<ProgramEnd>> endsSeen;
  int endCount = 0;
  std::optional<int> endStatus;
  bool passStartsOn = false;
  // Files that listing roms/ gives after those that are there: a long list without as many files.
  std::vector<std::string> moreRoms;
  // When set, programs are not asked: this answers for them, on the asking thread, from their
  // arguments. Set before the first question.
  std::function<std::optional<std::string>(const std::vector<std::string>& arguments)>
      answerPrograms;
};

}  // namespace vardeno::testing
