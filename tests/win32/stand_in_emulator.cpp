// Stands in for the emulator in the Windows tests: writes what Windows handed it into
// "emulator-start.txt" in its current folder, one item a line: its command line as given, the
// window state that its starter asked for ("none" when it asked for none), its own program file,
// its process id, whether it has a console window ("console" or "no console"), and then the
// arguments as CommandLineToArgvW reads them, one a line. Then it stays alive for as many seconds
// as VARDENO_STAND_IN_SECONDS asks.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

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

std::string ArgumentLines() {
  int count = 0;
  LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::string lines;
  for (int i = 0; i < count; ++i) {
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, arguments[i], -1, nullptr, 0, nullptr, nullptr);
    std::string argument(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, arguments[i], -1, argument.data(), size, nullptr, nullptr);
    lines += argument + '\n';
  }
  ::LocalFree(arguments);
  return lines;
}

}  // namespace

int main() {
  const std::string record = std::string(::GetCommandLineA()) + '\n' + RequestedWindowState() +
                             '\n' + ProgramFile() + '\n' + std::to_string(::GetCurrentProcessId()) +
                             '\n' + (::GetConsoleWindow() == nullptr ? "no console" : "console") +
                             '\n' + ArgumentLines();
  { std::ofstream("emulator-start.txt.part", std::ios::binary) << record; }
  // Under its final name only when complete, so a reader never sees half a record.
  ::MoveFileExA("emulator-start.txt.part", "emulator-start.txt", MOVEFILE_REPLACE_EXISTING);
  if (const char* seconds = std::getenv("VARDENO_STAND_IN_SECONDS")) {
    ::Sleep(static_cast<DWORD>(std::atoi(seconds)) * 1000);
  }
  return 0;
}
