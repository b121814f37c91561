// Stands in for the emulator in the Windows tests: writes what Windows handed it into
// "emulator-start.txt" in its current folder, one item a line: its command line as given, the
// window state that its starter asked for ("none" when it asked for none), its own program file,
// its process id, whether it has a console window ("console" or "no console"), and then the
// arguments as CommandLineToArgvW reads them, one a line. Then it stays alive for as many seconds
// as VARDENO_STAND_IN_SECONDS asks. As today's MAME does, it writes in UTF-8 on its standard
// output: the line VARDENO_STAND_IN_SAYS at its start and once more at its end. It writes
// "leaked" into the handle whose number VARDENO_STAND_IN_WRITES_TO gives, which it holds only if
// it inherited it.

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

std::string Utf8(const wchar_t* text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
  return bytes;
}

// The variable's value in UTF-8, as today's MAME holds its texts.
std::string Utf8Variable(const wchar_t* name) {
  wchar_t value[4096] = {};
  const DWORD length = ::GetEnvironmentVariableW(name, value, 4096);
  return length == 0 || length >= 4096 ? std::string{} : Utf8(value);
}

void Write(HANDLE to, const std::string& bytes) {
  DWORD written = 0;
  ::WriteFile(to, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void Say(const std::string& line) {
  if (!line.empty()) {
    Write(::GetStdHandle(STD_OUTPUT_HANDLE), line + "\r\n");
  }
}

std::string ArgumentLines() {
  int count = 0;
  LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::string lines;
  for (int i = 0; i < count; ++i) {
    lines += Utf8(arguments[i]) + '\n';
  }
  ::LocalFree(arguments);
  return lines;
}

}  // namespace

int main() {
  const std::string says = Utf8Variable(L"VARDENO_STAND_IN_SAYS");
  Say(says);
  if (const char* handle = std::getenv("VARDENO_STAND_IN_WRITES_TO")) {
    Write(reinterpret_cast<HANDLE>(std::strtoull(handle, nullptr, 10)), "leaked");
  }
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
  Say(says);
  return 0;
}
