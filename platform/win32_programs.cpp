// Starting programs: the emulator that the user chose, and the questions that the launcher asks
// a program for itself.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "emulator_programs.h"
#include "program_file.h"
#include "text/temporary_names.h"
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

// Moves the file out of the way under a name of its own and removes it there: an emulator started
// before may still write into it and its watcher read it, through handles that keep it until they
// close. Anything else in its place stays where it is.
void SetAside(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return;
  }
  const std::string folder = FolderPart(path);
  std::random_device random;
  const std::string aside =
      folder + TemporaryName(path.substr(folder.size()), ::GetCurrentProcessId(), random());
  if (::MoveFileExA(path.c_str(), aside.c_str(), 0)) {
    ::DeleteFileA(aside.c_str());
  }
}

// A new file at each start, never one cut short under an earlier emulator. The output is a help,
// never a condition of the start: where the file cannot be made, it is discarded.
HANDLE OpenOutputFile(const std::string& outputFile) {
  if (!outputFile.empty()) {
    ::CreateDirectoryA(FolderPart(outputFile).c_str(), nullptr);
    SetAside(outputFile);
    const HANDLE file =
        OpenInherited(outputFile, GENERIC_READ | GENERIC_WRITE, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);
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

// The handles that one child inherits, and no others: the launcher makes inheritable handles on
// more than one thread, and each child is to hold only its own.
class InheritedHandles {
 public:
  explicit InheritedHandles(std::vector<HANDLE> handles) : handles_(std::move(handles)) {
    std::sort(handles_.begin(), handles_.end());
    handles_.erase(std::unique(handles_.begin(), handles_.end()), handles_.end());
    SIZE_T size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    storage_.resize(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data());
    if (!::InitializeProcThreadAttributeList(list, 1, 0, &size)) {
      return;
    }
    list_ = list;
    if (!::UpdateProcThreadAttribute(list_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles_.data(),
                                     handles_.size() * sizeof(HANDLE), nullptr, nullptr)) {
      Delete();
    }
  }
  ~InheritedHandles() { Delete(); }
  InheritedHandles(const InheritedHandles&) = delete;
  InheritedHandles& operator=(const InheritedHandles&) = delete;

  // Nothing when the list could not be made.
  LPPROC_THREAD_ATTRIBUTE_LIST List() const { return list_; }

 private:
  void Delete() {
    if (list_ != nullptr) {
      ::DeleteProcThreadAttributeList(std::exchange(list_, nullptr));
    }
  }

  std::vector<HANDLE> handles_;
  std::vector<unsigned char> storage_;
  LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
};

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
  const InheritedHandles inherited({input, output, error});
  if (inherited.List() == nullptr) {
    return {};
  }
  STARTUPINFOEXA startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = input;
  startup.StartupInfo.hStdOutput = output;
  startup.StartupInfo.hStdError = error;
  if (maximised) {
    startup.StartupInfo.dwFlags |= STARTF_USESHOWWINDOW;
    startup.StartupInfo.wShowWindow = SW_SHOWMAXIMIZED;
  }
  startup.lpAttributeList = inherited.List();
  PROCESS_INFORMATION process{};
  const DWORD flags = EXTENDED_STARTUPINFO_PRESENT | (console ? CREATE_NO_WINDOW : 0) |
                      (job != nullptr ? CREATE_SUSPENDED : 0);
  // CreateProcess may write into the command line.
  if (!::CreateProcessA(application.c_str(), line.data(), nullptr, nullptr, TRUE, flags, nullptr,
                        nullptr, &startup.StartupInfo, &process)) {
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

// Today's MAME keeps its texts in UTF-8 and writes them to a redirected output as they are (its
// output goes to the C++ streams unchanged); the launcher's texts are in the system code page. A
// character that the code page lacks becomes the code page's default one.
std::string SystemTextOfUtf8(std::string_view utf8) {
  // A tail cut inside a character begins with the rest of it.
  while (!utf8.empty() && (static_cast<unsigned char>(utf8.front()) & 0xC0) == 0x80) {
    utf8.remove_prefix(1);
  }
  const int length = static_cast<int>(utf8.size());
  const int wideLength = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  if (wideLength <= 0) {
    return {};
  }
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), wideLength);
  const int systemLength =
      ::WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(std::max(systemLength, 0)), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, text.data(), systemLength, nullptr,
                        nullptr);
  return text;
}

class Win32StartedProgram final : public StartedProgram {
 public:
  // `writesUtf8`: the program is today's MAME.
  Win32StartedProgram(HANDLE process, HANDLE output, ULONGLONG deadline, bool writesUtf8)
      : process_(process), output_(output), deadline_(deadline), writesUtf8_(writesUtf8) {}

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
        .outputTail = OutputText(ReadFrom(output_.Get(), static_cast<LONGLONG>(size - tail), tail)),
        .ranFor = RunTime(process_.Get())};
  }

 private:
  std::string OutputText(std::string bytes) const {
    return writesUtf8_ ? SystemTextOfUtf8(bytes) : bytes;
  }

  FileHandle process_;
  FileHandle output_;
  ULONGLONG deadline_;
  bool writesUtf8_;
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

// A job whose programs the system ends when the launcher ends, however it ends; nothing when
// the system makes none.
HANDLE JobEndedWithTheLauncher() {
  const HANDLE job = ::CreateJobObjectA(nullptr, nullptr);
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (job != nullptr) {
    ::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  }
  return job;
}

// A pipe for a program's output: the program's end inherited, ours read with overlapped calls so
// that one wait sees the output, the program's end and the deadline alike. Invalid handles when
// it cannot be made.
struct OutputPipeEnds {
  HANDLE read = INVALID_HANDLE_VALUE;
  HANDLE write = INVALID_HANDLE_VALUE;
};

OutputPipeEnds MakeOutputPipe() {
  static std::atomic<unsigned> made{0};
  const std::string name = "\\\\.\\pipe\\vardeno-" + std::to_string(::GetCurrentProcessId()) + '-' +
                           std::to_string(++made);
  OutputPipeEnds ends;
  ends.read = ::CreateNamedPipeA(
      name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
      PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 1 << 16, 0, nullptr);
  if (ends.read == INVALID_HANDLE_VALUE) {
    return ends;
  }
  SECURITY_ATTRIBUTES inherited{};
  inherited.nLength = sizeof inherited;
  inherited.bInheritHandle = TRUE;
  ends.write = ::CreateFileA(name.c_str(), GENERIC_WRITE, 0, &inherited, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  return ends;
}

// Waits for an overlapped read that is pending; false when it was cancelled or failed.
bool FinishRead(HANDLE pipe, OVERLAPPED& read, DWORD& n) {
  return ::GetOverlappedResult(pipe, &read, &n, TRUE) != 0;
}

// Takes what is still in the pipe once the program has ended, without waiting for the pipe's
// end: a program that it started may hold the pipe open.
bool TakeWhatIsLeft(HANDLE pipe, HANDLE readDone, std::string& piece, const OutputTaker& take) {
  DWORD waiting = 0;
  while (::PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0) {
    OVERLAPPED read{};
    read.hEvent = readDone;
    DWORD n = 0;
    const auto wanted = static_cast<DWORD>(std::min<std::size_t>(waiting, piece.size()));
    if ((!::ReadFile(pipe, piece.data(), wanted, nullptr, &read) &&
         ::GetLastError() != ERROR_IO_PENDING) ||
        !FinishRead(pipe, read, n)) {
      return false;
    }
    if (n > 0 && !take(std::string_view(piece.data(), n))) {
      return false;
    }
  }
  return true;
}

// Reads the program's output until it ends, handing each piece on; false at the deadline, when
// the taker wants no more, or when the pipe fails.
bool PassOutputOn(HANDLE pipe, HANDLE process, ULONGLONG deadline, const OutputTaker& take) {
  std::string piece(std::size_t{1} << 16, '\0');
  const FileHandle readDone(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
  if (readDone.Get() == nullptr) {
    return false;
  }
  for (;;) {
    OVERLAPPED read{};
    read.hEvent = readDone.Get();
    if (!::ReadFile(pipe, piece.data(), static_cast<DWORD>(piece.size()), nullptr, &read)) {
      const DWORD error = ::GetLastError();
      if (error != ERROR_IO_PENDING) {
        return error == ERROR_BROKEN_PIPE;
      }
      const HANDLE waited[2] = {readDone.Get(), process};
      DWORD woken = WAIT_TIMEOUT;
      for (;;) {
        const ULONGLONG now = ::GetTickCount64();
        const DWORD remaining = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
        constexpr DWORD kSilence = 1000;
        woken = ::WaitForMultipleObjects(2, waited, FALSE, std::min(remaining, kSilence));
        if (woken != WAIT_TIMEOUT || remaining <= kSilence || !take({})) {
          break;
        }
      }
      if (woken != WAIT_OBJECT_0) {
        ::CancelIo(pipe);
        DWORD n = 0;
        const bool gotPiece = FinishRead(pipe, read, n) && n > 0;
        if (woken != WAIT_OBJECT_0 + 1 || (gotPiece && !take(std::string_view(piece.data(), n)))) {
          return false;
        }
        return TakeWhatIsLeft(pipe, readDone.Get(), piece, take);
      }
    }
    DWORD n = 0;
    if (!FinishRead(pipe, read, n)) {
      return ::GetLastError() == ERROR_BROKEN_PIPE;
    }
    if (n > 0 && !take(std::string_view(piece.data(), n))) {
      return false;
    }
  }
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
  // Today's MAME is the one console program that the launcher starts.
  return {
      .program = std::make_unique<Win32StartedProgram>(started.process, output.Release(), deadline,
                                                       start.consoleProgram),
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
  const JobHandle job(JobEndedWithTheLauncher());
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

std::optional<int> StreamProgramOutput(const std::string& program,
                                       const std::vector<std::string>& arguments,
                                       std::chrono::milliseconds limit, const OutputTaker& take,
                                       OutputStreams streams) {
  const OutputPipeEnds ends = MakeOutputPipe();
  const FileHandle outputRead(ends.read);
  FileHandle outputWrite(ends.write);
  const FileHandle nothing(
      OpenInherited("NUL", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
  if (!outputRead.Valid() || !outputWrite.Valid() || !nothing.Valid()) {
    return std::nullopt;
  }
  std::vector<std::string> words = arguments;
  words.insert(words.begin(), program);
  const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(limit.count());
  const JobHandle job(JobEndedWithTheLauncher());
  const HANDLE error = streams == OutputStreams::OutputAndError ? outputWrite.Get() : nothing.Get();
  const Started started = CreateWithHandles(program, WindowsCommandLine(words), nothing.Get(),
                                            outputWrite.Get(), error, true, false, job.Get());
  outputWrite.Close();
  if (!started.ok) {
    return std::nullopt;
  }
  const FileHandle process(started.process);
  DWORD code = 1;
  if (!PassOutputOn(outputRead.Get(), process.Get(), deadline, take) ||
      ::WaitForSingleObject(process.Get(), 0) != WAIT_OBJECT_0) {
    if (job.Valid()) {
      ::TerminateJobObject(job.Get(), 1);
    }
    ::TerminateProcess(process.Get(), 1);
    ::WaitForSingleObject(process.Get(), INFINITE);
    return std::nullopt;
  }
  if (!::GetExitCodeProcess(process.Get(), &code)) {
    return std::nullopt;
  }
  return static_cast<int>(code);
}

std::optional<std::string> FindMameProgram() {
  const std::string program(kMame64Program);
  if (ProbeFile(program).missing || !IsProgramFile(program)) {
    return std::nullopt;
  }
  return program;
}

// The file's index on its volume and its change time too: a program rewritten in place with the
// same size and modification time is another program.
std::optional<std::string> ProgramIdentity(const std::string& program) {
  // Its attributes alone, so that a program that is running, or shares nothing, still answers;
  // a folder (a game folder that the ROM check tells apart) opens only with backup semantics.
  const FileHandle file(::CreateFileA(program.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION data{};
  FILE_BASIC_INFO times{};
  if (!file.Valid() || !::GetFileInformationByHandle(file.Get(), &data) ||
      !::GetFileInformationByHandleEx(file.Get(), FileBasicInfo, &times, sizeof times)) {
    return std::nullopt;
  }
  return FullPath(program) + '\n' + std::to_string(data.dwVolumeSerialNumber) + ':' +
         std::to_string(data.nFileIndexHigh) + ':' + std::to_string(data.nFileIndexLow) + ':' +
         std::to_string(data.nFileSizeHigh) + ':' + std::to_string(data.nFileSizeLow) + ':' +
         std::to_string(data.ftLastWriteTime.dwHighDateTime) + ':' +
         std::to_string(data.ftLastWriteTime.dwLowDateTime) + ':' +
         std::to_string(times.ChangeTime.QuadPart);
}

}  // namespace vardeno::win32
