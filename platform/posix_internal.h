#pragma once

// What the POSIX platform's files share: the handle of an open file, the path helpers, and the
// operations that each file implements for PosixPlatform.

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform.h"
#include "posix_platform.h"
#include "unique_handle.h"

namespace vardeno::posix {

struct FileDescriptorTraits {
  static int Invalid() { return -1; }
  static bool Close(int fd) { return ::close(fd) == 0; }
};
using FileDescriptor = UniqueHandle<FileDescriptorTraits>;

std::string ToNative(const std::string& path);

// The folder part of a native path, with its slash ("" for a bare name).
std::string FolderPart(const std::string& native);

// The folder and those above it that are missing; an empty path is the current folder.
std::error_code CreateFolders(const std::string& native);

// posix_files.cpp

// The names of a few folders without regard to case, each kept while its folder stays unchanged,
// so that moving through the game list does not read a large "bmp" or "snap" folder at every step.
class CaseInsensitiveIndex {
 public:
  std::optional<std::string> Find(const std::string& folder, const std::string& name);

 private:
  struct Listing {
    std::string folder;
    ino_t inode = 0;
    dev_t device = 0;
    struct timespec modified {};
    // In the order of their upper-case forms (names that differ only in case by their bytes):
    // far smaller and quicker to make than a map, for a folder of tens of thousands of games.
    std::vector<std::string> names;

    bool Describes(const struct stat& info) const;
  };

  // A selection looks into "bmp", "snap" and the game's own folder in "snap".
  static constexpr std::size_t kFoldersKept = 4;

  const Listing& ListingOf(const std::string& folder, const struct stat& info);
  static void Rebuild(Listing& listing, const struct stat& info);

  // The start looks for the emulator's program on a thread of its own.
  std::mutex mutex_;
  std::vector<Listing> listings_;  // the most recently used first
};

ProbeResult ProbeFile(CaseInsensitiveIndex& index, const std::string& path, CaseMatch match);
std::optional<std::string> FindFile(CaseInsensitiveIndex& index, const std::string& folder,
                                    const std::string& name);
bool ListFolder(const std::string& folder, const EntryVisitor& visit);
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit);

// posix_save.cpp
WriteResult WriteLines(const PosixWriteCalls& calls, const std::string& path,
                       const std::vector<std::string>& lines);

// posix_programs.cpp
StartResult StartProgram(const ProgramStart& start);
std::optional<std::string> ProgramOutput(const std::string& program,
                                         const std::vector<std::string>& arguments,
                                         std::chrono::milliseconds limit, std::size_t byteLimit);
std::optional<int> StreamProgramOutput(const std::string& program,
                                       const std::vector<std::string>& arguments,
                                       std::chrono::milliseconds limit, const OutputTaker& take,
                                       OutputStreams streams);
std::optional<std::string> FindMameProgram(const std::vector<std::string>& packagedFolders);
std::optional<std::string> ProgramIdentity(const std::string& program);

}  // namespace vardeno::posix
