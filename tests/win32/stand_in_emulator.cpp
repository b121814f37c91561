// Stands in for the emulator in the Windows tests: writes what Windows handed it into
// "emulator-start.txt" in its current folder, one item a line: its command line as given, the
// window state that its starter asked for ("none" when it asked for none), its own program file
// and its process id. Then it stays alive for as many seconds as VARDENO_STAND_IN_SECONDS asks.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string RequestedWindowState() {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  ::GetStartupInfoA(&startup);
  if ((startup.dwFlags & STARTF_USESHOWWINDOW) == 0) {
    return "none";
  }
  return std::to_string(startup.wShowWindow);
}

std::string ProgramFile() {
  char path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::string(path, length);
}

}  // namespace

int main() {
  const std::string record = std::string(::GetCommandLineA()) + '\n' + RequestedWindowState() +
                             '\n' + ProgramFile() + '\n' + std::to_string(::GetCurrentProcessId()) +
                             '\n';
  { std::ofstream("emulator-start.txt.part", std::ios::binary) << record; }
  // Under its final name only when complete, so a reader never sees half a record.
  ::MoveFileExA("emulator-start.txt.part", "emulator-start.txt", MOVEFILE_REPLACE_EXISTING);
  if (const char* seconds = std::getenv("VARDENO_STAND_IN_SECONDS")) {
    ::Sleep(static_cast<DWORD>(std::atoi(seconds)) * 1000);
  }
  return 0;
}
