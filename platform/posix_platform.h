#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform.h"

namespace vardeno {

// The system calls that the POSIX platform writes the settings with: opening a file for writing
// and writing to it. Tests hand in calls that fail on purpose, to show a full disk or a read-only
// folder without root.
struct PosixWriteCalls {
  std::function<int(const char* path, int flags, mode_t mode)> open;
  std::function<ssize_t(int fd, const void* bytes, std::size_t count)> write;

  // The system's own.
  static PosixWriteCalls System();
};

// Where a packaged MAME keeps its program: /usr/games (Debian's), /usr/local/games.
std::vector<std::string> PackagedMameFolders();

// `packagedMameFolders` are looked in for today's MAME after PATH.
std::unique_ptr<Platform> CreatePosixPlatform(
    PosixWriteCalls calls, std::vector<std::string> packagedMameFolders = PackagedMameFolders());

}  // namespace vardeno
