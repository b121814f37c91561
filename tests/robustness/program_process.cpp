/*
 * Starts the program under test and an X server as child processes through posix_spawn, and
 * watches them from outside by wait statuses, /proc, output files and a pipe. WaitForEnd reaps the
 * program and keeps its status; from then on Send and the destructor leave the process id alone,
 * since the system may give it to another process. The output files last as long as their
 * ProgramProcess, so output can be read after the program's end but not after the object's.
 */
#include "program_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace vardeno::testing {
namespace fs = std::filesystem;
namespace {

constexpr std::chrono::milliseconds kDisplayStartBound = std::chrono::seconds(20);

// The pointers lead into the strings of `words`, so that vector must stay alive and unchanged
// until the spawn is done.
std::vector<char*> NullEnded(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  pointers.reserve(words.size() + 1);
  for (std::string& word : words) {
    pointers.push_back(word.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

// "DISPLAY=:5" gives "DISPLAY"; a text without '=' comes back whole.
std::string NameOf(const std::string& assignment) {
  return assignment.substr(0, assignment.find('='));
}

// This process's environment with `overrides` put in place of the variables they name.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& overrides) {
  std::vector<std::string> result;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string assignment = *variable;
    bool overridden = false;
    for (const std::string& override : overrides) {
      overridden = overridden || NameOf(override) == NameOf(assignment);
    }
    // A variable present twice would leave it to the program's lookup which value counts, so the
    // inherited one is dropped.
    if (!overridden) {
      result.push_back(assignment);
    }
  }
  result.insert(result.end(), overrides.begin(), overrides.end());
  return result;
}

fs::path UniqueFile(const char* pattern) {
  std::string name = (fs::temp_directory_path() / pattern).string();
  // mkstemp replaces the X's in `name` itself and creates the file, which reserves the name; the
  // descriptor is not needed, as the child opens the file by its path.
  const int fd = ::mkstemp(name.data());
  if (fd >= 0) {
    ::close(fd);
  }
  return name;
}

// The signal numbers' bit set of one line of /proc/PID/status ("SigCgt:\t0000000000004003").
unsigned long long SignalSet(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field + ":")) {
      return std::stoull(line.substr(field.size() + 1), nullptr, 16);
    }
  }
  // A process that is gone reads as catching nothing, so a wait for its signals runs to its bound.
  return 0;
}

}  // namespace

ProgramProcess::ProgramProcess(const fs::path& folder, const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment)
    : outputFile_(UniqueFile("vardeno-stdout-XXXXXX")),
      errorFile_(UniqueFile("vardeno-stderr-XXXXXX")) {
  std::vector<std::string> words = {VARDENO_PROGRAM};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<std::string> variables = EnvironmentWith(environment);
  std::vector<char*> argv = NullEnded(words);
  std::vector<char*> envp = NullEnded(variables);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // No O_CREAT is needed, because UniqueFile has already made both files.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile_.c_str(), O_WRONLY | O_TRUNC,
                                   0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile_.c_str(), O_WRONLY | O_TRUNC,
                                   0);
  // A test run in the background of a shell ignores SIGINT, which the program would inherit.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int signal : kEndingSignals) {
    sigaddset(&defaults, signal);
  }
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  // posix_spawn does not search PATH, so the first word serves as both the program's path and its
  // argv[0].
  if (::posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) {
    pid_ = -1;
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
}

ProgramProcess::~ProgramProcess() {
  if (Started() && !status_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  std::error_code ignored;
  fs::remove(outputFile_, ignored);
  fs::remove(errorFile_, ignored);
}

bool ProgramProcess::WaitUntilCatching(const std::vector<int>& signals) const {
  unsigned long long wanted = 0;
  for (const int signal : signals) {
    // Signal n is bit n - 1: SIGHUP (1), SIGINT (2) and SIGTERM (15) together give 0x4003.
    wanted |= 1ULL << (signal - 1);
  }
  return Started() && PollUntil([&] { return (SignalSet(pid_, "SigCgt") & wanted) == wanted; });
}

void ProgramProcess::Send(int signal) const {
  if (Started() && !status_) {
    ::kill(pid_, signal);
  }
}

std::optional<int> ProgramProcess::WaitForEnd(std::chrono::milliseconds bound) {
  if (Started() && !status_) {
    PollUntil(
        [this] {
          int status = 0;
          // WNOHANG returns 0 while the program runs, which lets the polling keep to its bound. A
          // child can be reaped only once, so the status is stored for later calls.
          if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = status;
          }
          return status_.has_value();
        },
        bound);
  }
  return status_;
}

fs::path ProgramProcess::CurrentFolder() const {
  std::error_code error;
  // With the error code, a process that has ended gives an empty path instead of an exception.
  return fs::read_symlink("/proc/" + std::to_string(pid_) + "/cwd", error);
}

namespace {

std::string ContentsOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string ProgramProcess::StandardOutput() const {
  return ContentsOf(outputFile_);
}

std::string ProgramProcess::StandardError() const {
  return ContentsOf(errorFile_);
}

std::string DescribeWaitStatus(int status) {
  std::ostringstream text;
  // The exit code and the signal number are each meaningful only after their own test: on Linux a
  // raw status of 256 means "exited with 1", while 15 means killed by SIGTERM.
  if (WIFEXITED(status)) {
    text << "exited with " << WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    text << "killed by signal " << WTERMSIG(status) << " (" << ::strsignal(WTERMSIG(status)) << ")";
  } else {
    text << "wait status " << status;
  }
  return text.str();
}

VirtualDisplay::VirtualDisplay() {
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) {
    unavailable_ = std::string("no pipe for Xvfb: ") + std::strerror(errno);
    return;
  }
  // The server writes its display number to this descriptor once it takes connections.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy at descriptor 3 survives the exec, while the pipe's own ends close there by
  // O_CLOEXEC. With the parent's writing end closed too, a server that dies early shows up as end
  // of file instead of a full wait.
  posix_spawn_file_actions_adddup2(&actions, pipe[1], 3);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> words = {"Xvfb", "-displayfd", "3", "-nolisten",
                                    "tcp",  "-screen",    "0", "800x600x24"};
  std::vector<char*> argv = NullEnded(words);
  const int spawned = ::posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  if (spawned != 0) {
    pid_ = -1;
    // posix_spawnp returns its error number, so the reason comes from `spawned` and not from
    // errno.
    unavailable_ = std::string("Xvfb cannot be started: ") + std::strerror(spawned);
    ::close(pipe[0]);
    return;
  }
  std::string number;
  pollfd ready{.fd = pipe[0], .events = POLLIN, .revents = 0};
  char c = 0;
  // The bound holds for each byte, not for the whole number. A line feed, end of file or timeout
  // ends the loop; "99" and a line feed become the name ":99".
  while (::poll(&ready, 1, static_cast<int>(kDisplayStartBound.count())) > 0 &&
         ::read(pipe[0], &c, 1) == 1 && c != '\n') {
    number += c;
  }
  ::close(pipe[0]);
  if (number.empty()) {
    unavailable_ = "Xvfb started but gave no display number";
    Stop();
    return;
  }
  name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
  Stop();
}

void VirtualDisplay::Stop() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    // Forgetting the id makes a second call do nothing, so a test may stop the server before the
    // destructor does.
    pid_ = -1;
  }
}

}  // namespace vardeno::testing
