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
std::string TestsWindowsFolder() {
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
          CreateVirtualStorePlatform(CreateWin32Platform(TestsWindowsFolder()), LocalAppData())) {}
#else
TestPlatform::TestPlatform() : TestPlatform(CreateSystemPlatform()) {}
#endif

TestPlatform::TestPlatform(std::unique_ptr<Platform> system)
    : ForwardingPlatform(std::move(system)) {}

bool TestPlatform::StartProgram(const std::string& program, const std::string& commandLine) {
  starts.push_back({program, commandLine});
  return passStartsOn ? ForwardingPlatform::StartProgram(program, commandLine) : true;
}

}  // namespace vardeno::testing
