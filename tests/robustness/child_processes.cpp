#include "child_processes.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace vardeno::testing {
namespace fs = std::filesystem;

namespace {

bool IsProcessEntry(const std::string& name) {
  return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

std::vector<pid_t> ZombieChildren() {
  std::vector<pid_t> zombies;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (!IsProcessEntry(name)) {
      continue;
    }
    // A process may end between the listing and the read; getline then fails instead of throwing.
    std::ifstream stat(entry.path() / "stat");
    std::string text;
    std::getline(stat, text);
    // "pid (name) state parent ...", where the name may hold spaces and parentheses itself.
    const auto close = text.rfind(')');
    if (close == std::string::npos) {
      continue;
    }
    std::istringstream rest(text.substr(close + 1));
    char state = 0;
    pid_t parent = 0;
    if (rest >> state >> parent && state == 'Z' && parent == ::getpid()) {
      zombies.push_back(std::stoi(name));
    }
  }
  return zombies;
}

std::vector<pid_t> ProcessesRunning(const fs::path& program) {
  std::vector<pid_t> running;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    std::error_code unreadable;  // another user's, or ended meanwhile
    if (IsProcessEntry(name) && fs::read_symlink(entry.path() / "exe", unreadable) == program) {
      running.push_back(std::stoi(name));
    }
  }
  return running;
}

fs::path ParentsProgram(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  const auto close = text.rfind(')');
  if (close == std::string::npos) {
    return {};
  }
  std::istringstream rest(text.substr(close + 1));
  char state = 0;
  pid_t parent = 0;
  if (!(rest >> state >> parent)) {
    return {};
  }
  std::error_code unreadable;
  return fs::read_symlink("/proc/" + std::to_string(parent) + "/exe", unreadable);
}

std::vector<std::string> StandInArguments(const fs::path& folder) {
  std::ifstream in(folder / "emulator-args.txt", std::ios::binary);
  std::vector<std::string> arguments;
  for (std::string line; std::getline(in, line);) {
    arguments.push_back(line);
  }
  return arguments;
}

}  // namespace vardeno::testing
