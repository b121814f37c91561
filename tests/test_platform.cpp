#include "test_platform.h"

#include <utility>

#ifdef _WIN32
#include "emulator_folder.h"
#include "platform/win32_platform.h"
#endif

namespace vardeno::testing {

#ifdef _WIN32
namespace {
// Without an EmulatorFolder there is no Windows folder, and so no VirtualStore either: the
// settings file is then looked for in the current folder.
std::string WindowsFolder() {
  const EmulatorFolder* folder = EmulatorFolder::Current();
  return folder ? folder->SettingsFolder().string() : std::string{};
}
std::string LocalAppData() {
  const EmulatorFolder* folder = EmulatorFolder::Current();
  return folder ? folder->LocalAppData().string() : std::string{};
}
}  // namespace

// Made as the system's platform is, over the test's own folders.
TestPlatform::TestPlatform()
    : TestPlatform(
          CreateVirtualStorePlatform(CreateWin32Platform(WindowsFolder()), LocalAppData())) {}
#else
TestPlatform::TestPlatform() : system_(CreateSystemPlatform()) {}
#endif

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
