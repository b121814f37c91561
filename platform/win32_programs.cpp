// Starting programs: the emulator that the user chose, and the questions that the launcher asks
// a program for itself.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string_view>
#include <utility>
#include <variant>

#include "emulator_programs.h"
#include "program_file.h"
#include "text/windows_command_line.h"
#include "win32_internal.h"

namespace vardeno::win32 {
namespace {

struct JobHandleTraits {
  static HANDLE Invalid() { return nullptr; }
  static bool Close(HANDLE handle) { return ::CloseHandle(handle) != 0; }
};
using JobHandle = UniqueHandle<JobHandleTraits>;

std::string TextOf(const ProgramStart& start) {
  if (const auto* line = std::get_if<CommandLineText>(&start.command)) {
    return *line;
  }
  return WindowsCommandLine(std::get<ArgumentList>(start.command));
}

// The system's words for a program that it would not start, with the program where they name it
// ("%1 is not a valid Win32 application.").
std::string StartFailureReason(DWORD error, const std::string& program) {
  std::string reason = SystemReason(error);
  const auto insert = reason.find("%1");
  if (insert != std::string::npos) {
    reason.replace(insert, 2, program);
  }
  return reason;
}

// A handle that the started program inherits.
HANDLE OpenInherited(const std::string& path, DWORD access, DWORD creation, DWORD flags) {
  SECURITY_ATTRIBUTES inherited{};
  inherited.nLength = sizeof inherited;
  inherited.bInheritHandle = TRUE;
  return ::CreateFileA(path.c_str(), access, kShareAll, &inherited, creation, flags, nullptr);
}

// The output is a help, never a condition of the start: where the file cannot be made, it is
// discarded.
HANDLE OpenOutputFile(const std::string& outputFile) {
  if (!outputFile.empty()) {
    ::CreateDirectoryA(FolderPart(outputFile).c_str(), nullptr);
    const HANDLE file = OpenInherited(outputFile, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL);
    if (file != INVALID_HANDLE_VALUE) {
      return file;
    }
  }
  return OpenInherited("NUL", GENERIC_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
}

std::string ReadFrom(HANDLE file, LONGLONG start, std::size_t count) {
  LARGE_INTEGER at{};
  at.QuadPart = start;
  std::string bytes(count, '\0');
  std::size_t done = 0;
  if (!::SetFilePointerEx(file, at, nullptr, FILE_BEGIN)) {
    return {};
  }
  while (done < count) {
    DWORD n = 0;
    const auto wanted = static_cast<DWORD>(std::min<std::size_t>(count - done, 1 << 20));
    if (!::ReadFile(file, bytes.data() + done, wanted, &n, nullptr) || n == 0) {
      break;
    }
    done += n;
  }
  bytes.resize(done);
  return bytes;
}

std::size_t SizeOf(HANDLE file) {
  LARGE_INTEGER size{};
  return ::GetFileSizeEx(file, &size) ? static_cast<std::size_t>(size.QuadPart) : 0;
}

std::uint64_t HundredsOfNanoseconds(const FILETIME& time) {
  return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

// From the start of a program that has ended to its end.
std::chrono::milliseconds RunTime(HANDLE process) {
  FILETIME created{};
  FILETIME exited{};
  FILETIME inKernel{};
  FILETIME inUser{};
  if (!::GetProcessTimes(process, &created, &exited, &inKernel, &inUser)) {
    return std::chrono::milliseconds{0};
  }
  const std::uint64_t start = HundredsOfNanoseconds(created);
  const std::uint64_t end = HundredsOfNanoseconds(exited);
  return std::chrono::milliseconds(end > start ? (end - start) / 10000 : 0);
}

struct Started {
  HANDLE process = nullptr;
  bool ok = false;
};

// In `job` when one is given, before the program runs.
Started CreateWithHandles(const std::string& program, std::string line, HANDLE input, HANDLE output,
                          HANDLE error, bool console, bool maximised, HANDLE job = nullptr) {
  const std::string application = FullPath(program);
  if (application.empty()) {
    return {};
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = error;
  if (maximised) {
    startup.dwFlags |= STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMAXIMIZED;
  }
  PROCESS_INFORMATION process{};
  const DWORD flags = (console ? CREATE_NO_WINDOW : 0) | (job != nullptr ? CREATE_SUSPENDED : 0);
  // CreateProcess may write into the command line.
  if (!::CreateProcessA(application.c_str(), line.data(), nullptr, nullptr, TRUE, flags, nullptr,
                        nullptr, &startup, &process)) {
    return {};
  }
  if (job != nullptr) {
    // Where the system allows no job inside the launcher's own, the limit still ends the program.
    ::AssignProcessToJobObject(job, process.hProcess);
    ::ResumeThread(process.hThread);
  }
  ::CloseHandle(process.hThread);
  return {.process = process.hProcess, .ok = true};
}

class Win32StartedProgram final : public StartedProgram {
 public:
  Win32StartedProgram(HANDLE process, HANDLE output, ULONGLONG deadline)
      : process_(process), output_(output), deadline_(deadline) {}

  std::optional<ProgramEnd> WaitForEnd() override {
    const ULONGLONG now = ::GetTickCount64();
    const DWORD remaining = now >= deadline_ ? 0 : static_cast<DWORD>(deadline_ - now);
    DWORD code = 0;
    if (::WaitForSingleObject(process_.Get(), remaining) != WAIT_OBJECT_0 ||
        !::GetExitCodeProcess(process_.Get(), &code)) {
      return std::nullopt;
    }
    const std::size_t size = SizeOf(output_.Get());
    const std::size_t tail = std::min(size, kOutputTailLimit);
    return ProgramEnd{
        .status = static_cast<int>(code),
        .signalled = false,
        .outputTail = ReadFrom(output_.Get(), static_cast<LONGLONG>(size - tail), tail),
        .ranFor = RunTime(process_.Get())};
  }

 private:
  FileHandle process_;
  FileHandle output_;
  ULONGLONG deadline_;
};

std::string TemporaryFileName() {
  char folder[MAX_PATH + 1] = {};
  char name[MAX_PATH] = {};
  if (::GetTempPathA(sizeof folder, folder) == 0 ||
      ::GetTempFileNameA(folder, "vrd", 0, name) == 0) {
    return {};
  }
  return name;
}

}  // namespace

StartResult StartProgram(const ProgramStart& start) {
  FileHandle output(OpenOutputFile(start.outputFile));
  FileHandle input(OpenInherited("NUL", GENERIC_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
  if (!output.Valid() || !input.Valid()) {
    return {.program = nullptr, .failure = SystemReason(::GetLastError())};
  }
  const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(start.watchFor.count());
  const Started started =
      CreateWithHandles(start.program, TextOf(start), input.Get(), output.Get(), output.Get(),
                        start.consoleProgram, !start.consoleProgram);
  if (!started.ok) {
    return {.program = nullptr, .failure = StartFailureReason(::GetLastError(), start.program)};
  }
  return {
      .program = std::make_unique<Win32StartedProgram>(started.process, output.Release(), deadline),
      .failure = {},
  };
}

std::optional<std::string> ProgramOutput(const std::string& program,
                                         const std::vector<std::string>& arguments,
                                         std::chrono::milliseconds limit, std::size_t byteLimit) {
  const std::string temporary = TemporaryFileName();
  if (temporary.empty()) {
    return std::nullopt;
  }
  const FileHandle output(OpenInherited(temporary, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE));
  const FileHandle nothing(
      OpenInherited("NUL", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
  if (!output.Valid() || !nothing.Valid()) {
    ::DeleteFileA(temporary.c_str());
    return std::nullopt;
  }
  std::vector<std::string> words = arguments;
  words.insert(words.begin(), program);
  // The system ends the job's programs when the launcher ends, however it ends.
  const JobHandle job(::CreateJobObjectA(nullptr, nullptr));
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (job.Valid()) {
    ::SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
  }
  const Started started = CreateWithHandles(program, WindowsCommandLine(words), nothing.Get(),
                                            output.Get(), nothing.Get(), true, false, job.Get());
  if (!started.ok) {
    return std::nullopt;
  }
  const FileHandle process(started.process);
  DWORD code = 1;
  if (::WaitForSingleObject(process.Get(), static_cast<DWORD>(limit.count())) != WAIT_OBJECT_0) {
    if (job.Valid()) {
      ::TerminateJobObject(job.Get(), 1);
    }
    ::TerminateProcess(process.Get(), 1);
    ::WaitForSingleObject(process.Get(), INFINITE);
    return std::nullopt;
  }
  if (!::GetExitCodeProcess(process.Get(), &code) || code != 0) {
    return std::nullopt;
  }
  return ReadFrom(output.Get(), 0, std::min(SizeOf(output.Get()), byteLimit));
}

std::optional<std::string> FindMameProgram() {
  const std::string program(kMame64Program);
  if (ProbeFile(program).missing || !IsProgramFile(program)) {
    return std::nullopt;
  }
  return program;
}

std::optional<std::string> ProgramIdentity(const std::string& program) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExA(program.c_str(), GetFileExInfoStandard, &data)) {
    return std::nullopt;
  }
  return FullPath(program) + '\n' + std::to_string(data.nFileSizeHigh) + ':' +
         std::to_string(data.nFileSizeLow) + ':' +
         std::to_string(data.ftLastWriteTime.dwHighDateTime) + ':' +
         std::to_string(data.ftLastWriteTime.dwLowDateTime);
}

}  // namespace vardeno::win32
