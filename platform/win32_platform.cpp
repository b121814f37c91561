// The platform layer on Windows, through the ANSI functions, so that names and texts stay in the
// system code page as the launcher keeps them.

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "emulator_programs.h"
#include "program_file.h"
#include "text/temporary_names.h"
#include "text/text_lines.h"
#include "text/windows_command_line.h"
#include "unique_handle.h"
#include "win32_platform.h"

namespace vardeno {
namespace {

struct FileHandleTraits {
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static bool Close(HANDLE handle) { return ::CloseHandle(handle) != 0; }
};
using FileHandle = UniqueHandle<FileHandleTraits>;

struct FindHandleTraits {
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static bool Close(HANDLE handle) { return ::FindClose(handle) != 0; }
};
using FindHandle = UniqueHandle<FindHandleTraits>;

struct JobHandleTraits {
  static HANDLE Invalid() { return nullptr; }
  static bool Close(HANDLE handle) { return ::CloseHandle(handle) != 0; }
};
using JobHandle = UniqueHandle<JobHandleTraits>;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE OpenForReading(const std::string& path) {
  return ::CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string SystemReason(DWORD error) {
  char* text = nullptr;
  const DWORD length = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
  if (length == 0) {
    return "error " + std::to_string(error);
  }
  std::string reason(text, length);
  ::LocalFree(text);
  while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n')) {
    reason.pop_back();
  }
  return reason;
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

// The folder part of a path, with its backslash ("" for a bare name).
std::string FolderPart(const std::string& path) {
  const auto separator = path.find_last_of("\\/");
  return separator == std::string::npos ? std::string{} : path.substr(0, separator + 1);
}

std::string SearchPattern(const std::string& folder) {
  if (folder.empty()) {
    return "*";
  }
  const char last = folder.back();
  return last == '\\' || last == '/' || last == ':' ? folder + "*" : folder + "\\*";
}

// Whether each backslash-separated part of `name` names an entry, not its folder or the one above.
bool PlainNames(const std::string& name) {
  std::size_t start = 0;
  for (;;) {
    const auto end = name.find('\\', start);
    const std::string_view part = std::string_view(name).substr(
        start, end == std::string::npos ? std::string::npos : end - start);
    if (part.empty() || part == "." || part == ".." || part.find('/') != std::string_view::npos) {
      return false;
    }
    if (end == std::string::npos) {
      return true;
    }
    start = end + 1;
  }
}

bool IsOffered(const WIN32_FIND_DATAA& entry) {
  return (entry.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) == 0;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1 << 20));
    DWORD done = 0;
    if (!::WriteFile(file, bytes.data() + written, chunk, &done, nullptr) || done == 0) {
      return false;
    }
    written += done;
  }
  return true;
}

constexpr int kNameAttempts = 100;

// Writes `bytes` into a new file beside `path`, in the same folder so that moving it over `path`
// never copies, under a name that no other save uses at the same time. Returns the error, with
// `temporary` set when the file is there.
DWORD WriteTemporaryBeside(const std::string& path, const std::string& bytes,
                           std::string& temporary) {
  const std::string folder = FolderPart(path);
  const std::string fileName = path.substr(folder.size());
  std::random_device random;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = folder + TemporaryName(fileName, ::GetCurrentProcessId(), random());
    FileHandle file(::CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
        continue;
      }
      return error;
    }
    temporary = name;
    if (!WriteAll(file.Get(), bytes) || !::FlushFileBuffers(file.Get()) || !file.Close()) {
      return ::GetLastError();
    }
    return ERROR_SUCCESS;
  }
  return ERROR_FILE_EXISTS;
}

bool ProcessRuns(DWORD processId) {
  const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (process == nullptr) {
    // Only a process that is gone has no such id; one of another user's is merely closed to us.
    return ::GetLastError() != ERROR_INVALID_PARAMETER;
  }
  DWORD exitCode = 0;
  const bool runs = ::GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
  ::CloseHandle(process);
  return runs;
}

std::uint64_t Ticks(const FILETIME& time) {
  return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

// A temporary that a save cut short left behind: its owner no longer runs, and it has not been
// written for a while.
bool IsStale(const WIN32_FIND_DATAA& entry, const std::string& fileName) {
  constexpr std::uint64_t kTicksPerSecond = 10'000'000;
  const std::optional<std::uint64_t> owner = TemporaryOwner(entry.cFileName, fileName);
  if (!owner || *owner > MAXDWORD || ProcessRuns(static_cast<DWORD>(*owner)) ||
      (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return false;
  }
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  return Ticks(now) - Ticks(entry.ftLastWriteTime) > kStaleTemporarySeconds * kTicksPerSecond;
}

void RemoveStaleTemporaries(const std::string& path) {
  const std::string folder = FolderPart(path);
  const std::string fileName = path.substr(folder.size());
  WIN32_FIND_DATAA entry{};
  const FindHandle find(::FindFirstFileA((folder + "." + fileName + ".*.tmp").c_str(), &entry));
  if (!find.Valid()) {
    return;
  }
  do {
    if (IsStale(entry, fileName)) {
      ::DeleteFileA((folder + entry.cFileName).c_str());
    }
  } while (::FindNextFileA(find.Get(), &entry));
}

// Moves the written temporary over the file. Another launcher's save may be replacing the file
// at the same moment, which Windows answers with access denied or a sharing violation, so those
// are tried again for a while; the error of the last try stays for GetLastError.
bool MoveOver(const std::string& temporary, const std::string& path) {
  constexpr int kAttempts = 50;
  constexpr DWORD kPauseMilliseconds = 10;
  for (int attempt = 1;; ++attempt) {
    if (::MoveFileExA(temporary.c_str(), path.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return true;
    }
    const DWORD error = ::GetLastError();
    if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) ||
        attempt == kAttempts) {
      return false;
    }
    ::Sleep(kPauseMilliseconds);
  }
}

// A file with the read-only attribute is one the user protected: it is not replaced.
bool IsReadOnlyFile(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// The full path of a file of the current folder, so that Windows never looks for the program in
// the launcher's own folder, the system folders or PATH.
std::string FullPath(const std::string& path) {
  const DWORD needed = ::GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) {
    return {};
  }
  std::string full(needed, '\0');
  const DWORD length = ::GetFullPathNameA(path.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) {
    return {};
  }
  full.resize(length);
  return full;
}

// The room that the launcher gives GetWindowsDirectoryA, as the old program did: 254 characters
// and the NUL.
constexpr UINT kWindowsFolderRoom = 255;

std::string LocalAppDataFolder() {
  char folder[MAX_PATH] = {};
  return SUCCEEDED(
             ::SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder))
             ? folder
             : std::string{};
}

std::string RoamingAppDataFolder() {
  char folder[MAX_PATH] = {};
  return SUCCEEDED(::SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder))
             ? folder
             : std::string{};
}

std::string TextOf(const ProgramStart& start) {
  if (const auto* line = std::get_if<CommandLineText>(&start.command)) {
    return *line;
  }
  return WindowsCommandLine(std::get<ArgumentList>(start.command));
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

class Win32Platform final : public Platform {
 public:
  explicit Win32Platform(std::optional<std::string> windowsFolder)
      : windowsFolder_(std::move(windowsFolder)) {}

  // The file system ignores case, so the exact name finds any case.
  ProbeResult ProbeFile(const std::string& path, CaseMatch) override {
    const FileHandle file(OpenForReading(path));
    return {.missing = !file.Valid() && ::GetLastError() == ERROR_FILE_NOT_FOUND, .path = path};
  }

  std::optional<std::string> FindFile(const std::string& folder, const std::string& name) override {
    if (!PlainNames(name)) {
      return std::nullopt;
    }
    const std::string path = folder + '\\' + name;
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      return std::nullopt;
    }
    return path;
  }

  bool ListFolder(const std::string& folder, const EntryVisitor& visit) override {
    WIN32_FIND_DATAA entry{};
    const FindHandle find(::FindFirstFileA(SearchPattern(folder).c_str(), &entry));
    if (!find.Valid()) {
      return false;
    }
    do {
      if (IsOffered(entry)) {
        visit(entry.cFileName, (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
      }
    } while (::FindNextFileA(find.Get(), &entry));
    return ::GetLastError() == ERROR_NO_MORE_FILES;
  }

  std::optional<std::string> ReadRegularFile(const std::string& path,
                                             std::size_t limit) const override {
    const FileHandle file(OpenForReading(path));
    // Only disk files: a pipe or a device in place of the file could hold the launcher.
    if (!file.Valid() || ::GetFileType(file.Get()) != FILE_TYPE_DISK) {
      return std::nullopt;
    }
    std::string bytes;
    char chunk[1 << 16];
    while (bytes.size() < limit) {
      DWORD n = 0;
      const auto wanted = static_cast<DWORD>(std::min(sizeof chunk, limit - bytes.size()));
      if (!::ReadFile(file.Get(), chunk, wanted, &n, nullptr)) {
        return std::nullopt;
      }
      if (n == 0) {
        break;
      }
      bytes.append(chunk, n);
    }
    return bytes;
  }

  WriteResult WriteLines(const std::string& path, const std::vector<std::string>& lines) override {
    if (IsReadOnlyFile(path)) {
      // Refused as any save is, but not as a folder closed to this user, whose save would go to
      // the user's VirtualStore copy instead.
      return {.ok = false, .path = path, .reason = SystemReason(ERROR_ACCESS_DENIED)};
    }
    RemoveStaleTemporaries(path);
    std::string temporary;
    DWORD error = WriteTemporaryBeside(path, CrLfLines(lines), temporary);
    if (error == ERROR_SUCCESS && !MoveOver(temporary, path)) {
      error = ::GetLastError();
    }
    if (error != ERROR_SUCCESS) {
      if (!temporary.empty()) {
        ::DeleteFileA(temporary.c_str());
      }
      return Failed(path, error);
    }
    return {.ok = true, .path = path, .reason = {}};
  }

  StartResult StartProgram(const ProgramStart& start) override {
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
        .program =
            std::make_unique<Win32StartedProgram>(started.process, output.Release(), deadline),
        .failure = {},
    };
  }

  std::optional<std::string> ProgramOutput(const std::string& program,
                                           const std::vector<std::string>& arguments,
                                           std::chrono::milliseconds limit,
                                           std::size_t byteLimit) override {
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
      ::SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limits,
                                sizeof limits);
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

  std::optional<std::string> FindMameProgram() override {
    const std::string program(kMame64Program);
    if (ProbeFile(program, CaseMatch::AnyCase).missing || !IsProgramFile(program)) {
      return std::nullopt;
    }
    return program;
  }

  MameProgramSearch MameProgramSearched() const override {
    return {.name = std::string(kMame64Program), .placesAfterFolder = {}};
  }

  std::optional<std::string> ProgramIdentity(const std::string& program) override {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExA(program.c_str(), GetFileExInfoStandard, &data)) {
      return std::nullopt;
    }
    return FullPath(program) + '\n' + std::to_string(data.nFileSizeHigh) + ':' +
           std::to_string(data.nFileSizeLow) + ':' +
           std::to_string(data.ftLastWriteTime.dwHighDateTime) + ':' +
           std::to_string(data.ftLastWriteTime.dwLowDateTime);
  }

  std::string AbsolutePath(const std::string& path) override {
    return FullPath(path.empty() ? "." : path);
  }

  std::string UserCacheFolder() override {
    const char* set = std::getenv("LOCALAPPDATA");
    const std::string folder = set != nullptr && set[0] != '\0' ? set : LocalAppDataFolder();
    return folder.empty() ? folder : folder + "\\vardeno\\";
  }

  std::string UserSettingsFolder() override {
    const char* set = std::getenv("APPDATA");
    const std::string roaming = set != nullptr && set[0] != '\0' ? set : RoamingAppDataFolder();
    if (roaming.empty()) {
      return {};
    }
    const std::string folder = roaming + "\\vardeno";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return folder + '\\';
  }

  WindowsFolderAnswer WindowsFolder() const override {
    if (windowsFolder_) {
      return Answer(*windowsFolder_);
    }
    char buffer[kWindowsFolderRoom];
    const UINT length = ::GetWindowsDirectoryA(buffer, kWindowsFolderRoom);
    return length < kWindowsFolderRoom ? Answer(std::string(buffer, length))
                                       : WindowsFolderAnswer{.kind = Kind::TooLong, .folder = {}};
  }

  void EndProgram(int exitStatus) override {
    std::fflush(nullptr);
    ::ExitProcess(static_cast<UINT>(exitStatus));
  }

 private:
  using Kind = WindowsFolderAnswer::Kind;

  static WindowsFolderAnswer Answer(std::string folder) {
    if (folder.empty()) {
      return {.kind = Kind::Unknown, .folder = {}};
    }
    if (folder.size() >= kWindowsFolderRoom) {
      return {.kind = Kind::TooLong, .folder = {}};
    }
    return {.kind = Kind::Named, .folder = std::move(folder)};
  }

  static WriteResult Failed(const std::string& path, DWORD error) {
    return {.ok = false,
            .path = path,
            .reason = SystemReason(error),
            .accessDenied = error == ERROR_ACCESS_DENIED};
  }

  std::optional<std::string> windowsFolder_;
};

}  // namespace

std::unique_ptr<Platform> CreateWin32Platform(std::optional<std::string> windowsFolder) {
  return std::make_unique<Win32Platform>(std::move(windowsFolder));
}

std::unique_ptr<Platform> CreateSystemPlatform() {
  return CreateVirtualStorePlatform(CreateWin32Platform(std::nullopt), LocalAppDataFolder());
}

}  // namespace vardeno
