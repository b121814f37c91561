#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vardeno::testing {

// The system's platform, but EndProgram only notes that it was asked, and StartProgram calls
// are recorded before they are passed on. On Windows its Windows folder is the settings folder
// of the EmulatorFolder that lives at the time, and its local application data folder that
// folder's own.
class TestPlatform : public Platform {
 public:
  TestPlatform();
  // Over another platform than the system's.
  explicit TestPlatform(std::unique_ptr<Platform> system);

  ProbeResult ProbeFile(const std::string& path, CaseMatch match) override;
  std::optional<std::string> FindFile(const std::string& folder, const std::string& name) override;
  bool ListFolder(const std::string& folder, const EntryVisitor& visit) override;
  std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit) override;
  bool ReadLines(const std::string& path, const LineVisitor& visit) override;
  WriteResult WriteLines(const std::string& path, const std::vector<std::string>& lines) override;
  bool StartProgram(const std::string& program, const std::string& commandLine) override;
  int WindowsDirectory(char* buffer, int size) override;
  std::string NativePath(const std::string& path) override;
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

 private:
  std::unique_ptr<Platform> system_;
};

}  // namespace vardeno::testing
