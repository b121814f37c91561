// Starting programs on POSIX: the emulator, detached from the launcher and watched for a while,
// and the short runs that ask a program what it is.

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <thread>

#include "emulator_programs.h"
#include "posix_internal.h"
#include "program_file.h"
#include "text/ascii_case.h"

namespace vardeno::posix {
namespace {

std::vector<std::string> SplitAtSpaces(const std::string& commandLine) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < commandLine.size()) {
    const auto space = commandLine.find(' ', start);
    const auto end = space == std::string::npos ? commandLine.size() : space;
    if (end > start) {
      words.push_back(commandLine.substr(start, end - start));
    }
    start = end + 1;
  }
  return words;
}

std::vector<std::string> ArgumentsOf(const ProgramStart& start) {
  if (const auto* line = std::get_if<CommandLineText>(&start.command)) {
    return SplitAtSpaces(*line);
  }
  return std::get<ArgumentList>(start.command);
}

std::string ProgramPath(const std::string& program) {
  std::string native = ToNative(program);
  if (native.find('/') == std::string::npos) {
    native = "./" + native;  // the current folder's file, never one found on PATH
  }
  return native;
}

// The argv of execv over `words`, which must outlive it.
std::vector<char*> ArgvOf(std::vector<std::string>& words) {
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  return argv;
}

long MonotonicMilliseconds() {
  struct timespec now {};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Polls the child's end until the deadline, sleeping longer as it takes longer, so that a quick
// program is seen at once and a slow one costs few wake-ups. A `lifeline` other than -1, either
// end of a pipe, cuts the wait short when its other end is closed. Only calls that are safe after a
// fork. Returns true with `status` when it ended.
bool WaitUntil(pid_t child, long deadline, int& status, int lifeline = -1) {
  long pause = 1;
  struct pollfd hangUp {
    .fd = lifeline, .events = 0, .revents = 0  // the hang-up and the error, which poll always tells
  };
  for (;;) {
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child) {
      return true;
    }
    if (ended < 0 && errno != EINTR) {
      return false;
    }
    const long now = MonotonicMilliseconds();
    if (now >= deadline) {
      return false;
    }
    if (::poll(&hangUp, 1, static_cast<int>(std::min(pause, deadline - now))) > 0) {
      return false;
    }
    pause = std::min(pause * 2, 20L);
  }
}

void WaitForChild(pid_t child, int& status) {
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

// In a forked child: the standard streams, the signal mask of a fresh program, no other file.
[[noreturn]] void ExecChild(const char* program, char* const* argv, int in, int out, int err) {
  ::dup2(in, 0);
  ::dup2(out, 1);
  ::dup2(err, 2);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::closefrom(3);
  ::execv(program, argv);
  constexpr std::string_view kFailed = "vardeno: the program could not be started\n";
  [[maybe_unused]] const ssize_t told = ::write(2, kFailed.data(), kFailed.size());
  ::_exit(127);
}

std::string ReadTail(int fd, std::size_t limit) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    return {};
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  const std::size_t start = size > limit ? size - limit : 0;
  std::string bytes(size - start, '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(start + done));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

// A fresh file for the output, so that an emulator of an earlier start, still writing to the
// old one, does not write into it. The output is a help, never a condition of the start: where
// the file cannot be made, it is discarded.
int OpenOutputFile(const std::string& outputFile) {
  if (!outputFile.empty()) {
    CreateFolders(FolderPart(outputFile));
    ::unlink(outputFile.c_str());
    const int fd =
        ::open(outputFile.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd >= 0) {
      return fd;
    }
  }
  return ::open("/dev/null", O_RDWR | O_CLOEXEC);
}

// What the watcher tells of the emulator's end, in one write to its pipe.
struct WatchedEnd {
  int status = 0;
  long ranMilliseconds = 0;
};

// The watcher: a child of the launcher that starts the emulator in a session of its own and waits
// for its end, at most the start's time and no longer than `statusPipe` stays open here; it then
// tells the status through that pipe and ends, so that the system adopts an emulator that runs
// on. Its own end is reaped by WaitForEnd, or by the system when the launcher has ended first.
class PosixStartedProgram final : public StartedProgram {
 public:
  PosixStartedProgram(pid_t watcher, int statusPipe, int output)
      : watcher_(watcher), statusPipe_(statusPipe), output_(output) {}
  ~PosixStartedProgram() override {
    if (!reaped_) {
      // Never waited for: a thread of its own reaps the watcher, which ends as the pipe closes.
      std::thread([watcher = watcher_] {
        int status = 0;
        WaitForChild(watcher, status);
      }).detach();
    }
  }

  std::optional<ProgramEnd> WaitForEnd() override {
    WatchedEnd watched;
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&watched);
    while (got < sizeof watched) {
      const ssize_t n = ::read(statusPipe_.Get(), bytes + got, sizeof watched - got);
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n <= 0) {
        break;
      }
      got += static_cast<std::size_t>(n);
    }
    int watcherStatus = 0;
    WaitForChild(watcher_, watcherStatus);
    reaped_ = true;
    if (got < sizeof watched) {
      return std::nullopt;
    }
    ProgramEnd end;
    end.signalled = WIFSIGNALED(watched.status);
    end.status = end.signalled ? WTERMSIG(watched.status) : WEXITSTATUS(watched.status);
    end.outputTail = ReadTail(output_.Get(), kOutputTailLimit);
    end.ranFor = std::chrono::milliseconds(watched.ranMilliseconds);
    return end;
  }

 private:
  pid_t watcher_;
  FileDescriptor statusPipe_;
  FileDescriptor output_;
  bool reaped_ = false;
};

[[noreturn]] void RunWatcher(const char* program, char* const* argv, int in, int output,
                             int statusWrite, long watchMilliseconds) {
  ::setsid();
  const long started = MonotonicMilliseconds();
  const long deadline = started + watchMilliseconds;
  const pid_t emulator = ::fork();
  if (emulator == 0) {
    ExecChild(program, argv, in, output, output);
  }
  // Nothing of the launcher's stays open here: its display connection least of all.
  ::dup2(statusWrite, 3);
  ::closefrom(4);
  ::signal(SIGPIPE, SIG_IGN);
  int status = 0;
  // The watch ends with the launcher, whose end closes the pipe's other end; the emulator runs on.
  if (emulator > 0 && WaitUntil(emulator, deadline, status, 3)) {
    const WatchedEnd end{.status = status, .ranMilliseconds = MonotonicMilliseconds() - started};
    [[maybe_unused]] const ssize_t told = ::write(3, &end, sizeof end);
  }
  ::_exit(0);
}

// The keeper of a program that the launcher asks something: a child of the launcher that starts
// the program in a group of its own and ends it, with what it started, at the deadline or when
// the launcher ends, whichever comes first. The launcher alone holds the lifeline's other end,
// which the system closes however the launcher ends (or the launcher closes, to end the program
// sooner). The keeper ends with the program's status when it ended by itself, else killed.
[[noreturn]] void RunProbeKeeper(const char* program, char* const* argv, int in, int out, int error,
                                 int lifeline, long deadline) {
  // The ending signals that reach the launcher's group must not end the keeper before its program.
  sigset_t all;
  sigfillset(&all);
  ::sigprocmask(SIG_BLOCK, &all, nullptr);
  const pid_t probe = ::fork();
  if (probe == 0) {
    ::setpgid(0, 0);
    ExecChild(program, argv, in, out, error);
  }
  if (probe < 0) {
    ::_exit(1);
  }
  ::setpgid(probe, probe);
  ::dup2(lifeline, 3);
  ::closefrom(4);
  int status = 0;
  if (!WaitUntil(probe, deadline, status, 3)) {
    ::kill(-probe, SIGKILL);
    ::kill(probe, SIGKILL);
    WaitForChild(probe, status);
  }
  if (WIFEXITED(status)) {
    ::_exit(WEXITSTATUS(status));
  }
  ::kill(::getpid(), SIGKILL);
  ::_exit(1);
}

// "mame" of the current folder in any case; the exact name first, then the smallest other.
std::optional<std::string> MameInCurrentFolder() {
  std::optional<std::string> found;
  ListFolder({}, [&found](std::string_view name, bool isFolder) {
    if (isFolder || CompareUpperCaseForms(name, kTodaysMameProgram) != 0 ||
        !IsProgramFile(std::string(name))) {
      return;
    }
    if (!found || name == kTodaysMameProgram || (*found != kTodaysMameProgram && name < *found)) {
      found = std::string(name);
    }
  });
  return found;
}

std::optional<std::string> MameOnPath() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) {
    return std::nullopt;
  }
  const std::string_view folders = path;
  std::size_t start = 0;
  while (start <= folders.size()) {
    const auto colon = folders.find(':', start);
    const auto end = colon == std::string_view::npos ? folders.size() : colon;
    const std::string folder(folders.substr(start, end - start));
    // A relative entry would name a folder inside the emulator's folder, already searched.
    if (folder.starts_with('/')) {
      std::string candidate = folder + '/' + std::string(kTodaysMameProgram);
      if (IsProgramFile(candidate)) {
        return candidate;
      }
    }
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace

StartResult StartProgram(const ProgramStart& start) {
  const std::string program = ProgramPath(start.program);
  std::vector<std::string> words = ArgumentsOf(start);
  if (words.empty()) {
    return {.program = nullptr, .failure = "its command line is empty"};
  }
  std::vector<char*> argv = ArgvOf(words);
  FileDescriptor output(OpenOutputFile(start.outputFile));
  FileDescriptor input(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  int status[2] = {-1, -1};
  if (!output.Valid() || !input.Valid() || ::pipe2(status, O_CLOEXEC) != 0) {
    return {.program = nullptr, .failure = std::strerror(errno)};
  }
  FileDescriptor statusRead(status[0]);
  FileDescriptor statusWrite(status[1]);
  const pid_t watcher = ::fork();
  if (watcher < 0) {
    return {.program = nullptr, .failure = std::strerror(errno)};
  }
  if (watcher == 0) {
    RunWatcher(program.c_str(), argv.data(), input.Get(), output.Get(), statusWrite.Get(),
               static_cast<long>(start.watchFor.count()));
  }
  statusWrite.Close();
  return {
      .program =
          std::make_unique<PosixStartedProgram>(watcher, statusRead.Release(), output.Release()),
      .failure = {},
  };
}

std::optional<std::string> ProgramOutput(const std::string& program,
                                         const std::vector<std::string>& arguments,
                                         std::chrono::milliseconds limit, std::size_t byteLimit) {
  const std::string native = ProgramPath(program);
  std::vector<std::string> words = arguments;
  words.insert(words.begin(), native);
  std::vector<char*> argv = ArgvOf(words);
  std::FILE* temporary = std::tmpfile();
  if (temporary == nullptr) {
    return std::nullopt;
  }
  FileDescriptor output(::fcntl(::fileno(temporary), F_DUPFD_CLOEXEC, 0));
  std::fclose(temporary);
  FileDescriptor nothing(::open("/dev/null", O_RDWR | O_CLOEXEC));
  if (!output.Valid() || !nothing.Valid()) {
    return std::nullopt;
  }
  int lifeline[2] = {-1, -1};
  if (::pipe2(lifeline, O_CLOEXEC) != 0) {
    return std::nullopt;
  }
  FileDescriptor lifelineEnd(lifeline[0]);
  const FileDescriptor lifelineHeld(lifeline[1]);
  const long deadline = MonotonicMilliseconds() + static_cast<long>(limit.count());
  const pid_t keeper = ::fork();
  if (keeper < 0) {
    return std::nullopt;
  }
  if (keeper == 0) {
    RunProbeKeeper(native.c_str(), argv.data(), nothing.Get(), output.Get(), nothing.Get(),
                   lifelineEnd.Get(), deadline);
  }
  lifelineEnd.Close();
  int status = 0;
  WaitForChild(keeper, status);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(output.Get(), &info) != 0) {
    return std::nullopt;
  }
  std::string bytes(std::min(static_cast<std::size_t>(info.st_size), byteLimit), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pread(output.Get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return std::nullopt;
    }
    done += static_cast<std::size_t>(n);
  }
  return bytes;
}

namespace {

// Reads the pipe until its end, handing each piece on; false at the deadline or when the taker
// wants no more.
bool PassOutputOn(int pipe, long deadline, const OutputTaker& take) {
  constexpr std::size_t kPieceSize = std::size_t{64} << 10;
  std::string piece(kPieceSize, '\0');
  for (;;) {
    const long remaining = deadline - MonotonicMilliseconds();
    if (remaining <= 0) {
      return false;
    }
    struct pollfd ready {
      .fd = pipe, .events = POLLIN, .revents = 0
    };
    const int polled = ::poll(&ready, 1, static_cast<int>(std::min(remaining, 1000L)));
    if (polled < 0 && errno != EINTR) {
      return false;
    }
    if (polled == 0 && !take({})) {
      return false;
    }
    if (polled <= 0) {
      continue;
    }
    const ssize_t n = ::read(pipe, piece.data(), piece.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
      continue;
    }
    if (n <= 0) {
      return n == 0;
    }
    if (!take(std::string_view(piece.data(), static_cast<std::size_t>(n)))) {
      return false;
    }
  }
}

}  // namespace

std::optional<int> StreamProgramOutput(const std::string& program,
                                       const std::vector<std::string>& arguments,
                                       std::chrono::milliseconds limit, const OutputTaker& take,
                                       OutputStreams streams) {
  const std::string native = ProgramPath(program);
  std::vector<std::string> words = arguments;
  words.insert(words.begin(), native);
  std::vector<char*> argv = ArgvOf(words);
  FileDescriptor nothing(::open("/dev/null", O_RDWR | O_CLOEXEC));
  int output[2] = {-1, -1};
  int lifeline[2] = {-1, -1};
  if (!nothing.Valid() || ::pipe2(output, O_CLOEXEC) != 0) {
    return std::nullopt;
  }
  FileDescriptor outputRead(output[0]);
  FileDescriptor outputWrite(output[1]);
  if (::pipe2(lifeline, O_CLOEXEC) != 0) {
    return std::nullopt;
  }
  FileDescriptor lifelineEnd(lifeline[0]);
  FileDescriptor lifelineHeld(lifeline[1]);
  const long deadline = MonotonicMilliseconds() + static_cast<long>(limit.count());
  const pid_t keeper = ::fork();
  if (keeper < 0) {
    return std::nullopt;
  }
  if (keeper == 0) {
    RunProbeKeeper(native.c_str(), argv.data(), nothing.Get(), outputWrite.Get(),
                   streams == OutputStreams::OutputAndError ? outputWrite.Get() : nothing.Get(),
                   lifelineEnd.Get(), deadline);
  }
  outputWrite.Close();
  lifelineEnd.Close();
  const bool readToTheEnd = PassOutputOn(outputRead.Get(), deadline, take);
  if (!readToTheEnd) {
    lifelineHeld.Close();  // the keeper ends the program now
  }
  int status = 0;
  WaitForChild(keeper, status);
  if (!readToTheEnd || !WIFEXITED(status)) {
    return std::nullopt;
  }
  return WEXITSTATUS(status);
}

std::optional<std::string> FindMameProgram(const std::vector<std::string>& packagedFolders) {
  if (auto inFolder = MameInCurrentFolder()) {
    return inFolder;
  }
  if (auto onPath = MameOnPath()) {
    return onPath;
  }
  for (const std::string& folder : packagedFolders) {
    std::string candidate = folder + '/' + std::string(kTodaysMameProgram);
    if (IsProgramFile(candidate)) {
      return candidate;
    }
  }
  return std::nullopt;
}

// The change time too: a program rewritten in place keeps its inode, and its size and
// modification time may be set back, but its change time moves on.
std::optional<std::string> ProgramIdentity(const std::string& program) {
  struct stat info {};
  if (::stat(ToNative(program).c_str(), &info) != 0) {
    return std::nullopt;
  }
  return program + '\n' + std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino) + ':' +
         std::to_string(info.st_size) + ':' + std::to_string(info.st_mtim.tv_sec) + '.' +
         std::to_string(info.st_mtim.tv_nsec) + ':' + std::to_string(info.st_ctim.tv_sec) + '.' +
         std::to_string(info.st_ctim.tv_nsec);
}

}  // namespace vardeno::posix
