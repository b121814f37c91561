#include "test_platform.h"

#include <utility>

namespace vardeno::testing {

TestPlatform::TestPlatform() : system_(CreateSystemPlatform()) {}

TestPlatform::TestPlatform(std::unique_ptr<Platform> system) : system_(std::move(system)) {}

ProbeResult TestPlatform::ProbeFile(const std::string& path, CaseMatch match) {
  return system_->ProbeFile(path, match);
}
std::optional<std::string> TestPlatform::FindFile(const std::string& folder,
                                                  const std::string& name) {
  return system_->FindFile(folder, name);
}
bool TestPlatform::ListFolder(const std::string& folder, const EntryVisitor& visit) {
  return system_->ListFolder(folder, visit);
}
std::optional<std::string> TestPlatform::ReadRegularFile(const std::string& path,
                                                         std::size_t limit) {
  return system_->ReadRegularFile(path, limit);
}
bool TestPlatform::ReadLines(const std::string& path, const LineVisitor& visit) {
  return system_->ReadLines(path, visit);
}
WriteResult TestPlatform::WriteLines(const std::string& path,
                                     const std::vector<std::string>& lines) {
  return system_->WriteLines(path, lines);
}
bool TestPlatform::StartProgram(const std::string& program, const std::string& commandLine) {
  starts.push_back({program, commandLine});
  return passStartsOn ? system_->StartProgram(program, commandLine) : true;
}
int TestPlatform::WindowsDirectory(char* buffer, int size) {
  return system_->WindowsDirectory(buffer, size);
}
std::string TestPlatform::NativePath(const std::string& path) {
  return system_->NativePath(path);
}

}  // namespace vardeno::testing
