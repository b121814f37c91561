// Starting programs on POSIX: the emulator, detached from the launcher.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "posix_internal.h"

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

// Two forks, so that the emulator is adopted by the system at once: it outlives the launcher,
// leaves no zombie behind, and nothing here ever waits for it.
bool StartDetached(const char* program, char* const* argv) {
  const pid_t child = ::fork();
  if (child < 0) {
    return false;
  }
  if (child == 0) {
    ::setsid();
    if (::fork() == 0) {
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      ::closefrom(3);
      ::execv(program, argv);
      ::_exit(127);
    }
    ::_exit(0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool StartProgram(const std::string& program, const std::string& commandLine) {
  std::string native = ToNative(program);
  if (native.find('/') == std::string::npos) {
    native = "./" + native;  // the current folder's file, never one found on PATH
  }
  std::vector<std::string> words = SplitAtSpaces(commandLine);
  if (words.empty()) {
    return false;
  }
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  return StartDetached(native.c_str(), argv.data());
}

}  // namespace vardeno::posix
