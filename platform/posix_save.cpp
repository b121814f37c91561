// Saving on POSIX: a file replaced whole, its new bytes on disk before they take its place.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>

#include "posix_internal.h"
#include "text/temporary_names.h"
#include "text/text_lines.h"

namespace vardeno::posix {
namespace {

std::string SystemReason(int error) {
  return std::strerror(error);
}

bool WriteAll(const PosixWriteCalls& calls, int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = calls.write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// The file that a save replaces: a symbolic link is followed to its target (a relative one from
// the link's own folder), so that the link stays as the user made it. Returns false with errno.
bool FollowLinks(std::string& native) {
  constexpr int kMostLinks = 40;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(native.c_str(), target.data(), target.size());
    if (n < 0) {
      return true;  // not a link, or not there: the file itself
    }
    if (static_cast<std::size_t>(n) >= target.size()) {
      errno = ENAMETOOLONG;
      return false;
    }
    target.resize(static_cast<std::size_t>(n));
    native = target.starts_with('/') ? target : FolderPart(native).append(target);
  }
  errno = ELOOP;
  return false;
}

// The mode bits of the file that a save replaces, when it is a file.
struct KeptMode {
  bool kept = false;
  mode_t bits = 0;
};

// Where a save puts its bytes before they take the file's place: a name that no other save,
// of this launcher or another, uses at the same time.
struct Temporary {
  std::string folder;    // with its slash, "" for the current folder
  std::string fileName;  // of the file that is saved

  std::string NewName() const {
    thread_local std::random_device random;
    return folder + TemporaryName(fileName, static_cast<std::uint64_t>(::getpid()), random());
  }
};

// Tries new names while another save holds the one tried.
constexpr int kNameAttempts = 100;

bool WriteAndSync(const PosixWriteCalls& calls, int fd, const std::string& bytes, KeptMode mode) {
  return WriteAll(calls, fd, bytes) && (!mode.kept || ::fchmod(fd, mode.bits) == 0) &&
         ::fsync(fd) == 0;
}

// The bytes in a file without a name until they are all on disk, then linked in under a new
// temporary name, so that a crash before the link leaves nothing behind. Returns the error, 0
// when linked as `name`, or -1 when this system or file system has no such files and the named
// way is to be taken.
int WriteUnnamed(const PosixWriteCalls& calls, const Temporary& temporary, const std::string& bytes,
                 KeptMode mode, std::string& name) {
#ifdef O_TMPFILE
  const std::string& folder = temporary.folder;
  FileDescriptor file(
      calls.open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (!file.Valid()) {
    return -1;
  }
  if (!WriteAndSync(calls, file.Get(), bytes, mode)) {
    return errno;
  }
  const std::string self = "/proc/self/fd/" + std::to_string(file.Get());
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    name = temporary.NewName();
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return file.Close() ? 0 : errno;
    }
    if (errno != EEXIST) {
      break;
    }
  }
  name.clear();
  return -1;
#else
  return -1;
#endif
}

int WriteNamed(const PosixWriteCalls& calls, const Temporary& temporary, const std::string& bytes,
               KeptMode mode, std::string& name) {
  int fd = -1;
  for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
    name = temporary.NewName();
    fd = calls.open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0 && errno != EEXIST) {
      break;
    }
  }
  FileDescriptor file(fd);
  if (!file.Valid()) {
    const int error = errno;
    name.clear();
    return error;
  }
  if (!WriteAndSync(calls, file.Get(), bytes, mode) || !file.Close()) {
    const int error = errno;
    ::unlink(name.c_str());
    name.clear();
    return error;
  }
  return 0;
}

// A temporary that a save cut short left behind: its owner no longer runs, and it has not been
// written for a while (so that a process of another process-id namespace that shares the folder
// keeps its own).
bool IsStale(const Temporary& temporary, const std::string& entry) {
  const std::optional<std::uint64_t> owner = TemporaryOwner(entry, temporary.fileName);
  if (!owner || *owner > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max())) {
    return false;
  }
  if (::kill(static_cast<pid_t>(*owner), 0) == 0 || errno != ESRCH) {
    return false;
  }
  struct stat info {};
  return ::lstat((temporary.folder + entry).c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::time(nullptr) - info.st_mtime > kStaleTemporarySeconds;
}

// Stepped with error codes: a save never throws for a folder that changes while it is listed.
void RemoveStaleTemporaries(const Temporary& temporary) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(temporary.folder.empty() ? "." : temporary.folder,
                                              error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (IsStale(temporary, name)) {
      ::unlink((temporary.folder + name).c_str());
    }
  }
}

// For a folder that takes no new file while the file itself may be written, as the old program
// wrote it: not atomic, but the only way left.
int RewriteInPlace(const PosixWriteCalls& calls, const std::string& native,
                   const std::string& bytes) {
  FileDescriptor file(calls.open(native.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0));
  if (!file.Valid()) {
    return errno;
  }
  if (!WriteAll(calls, file.Get(), bytes) ||
      ::ftruncate(file.Get(), static_cast<off_t>(bytes.size())) != 0 || ::fsync(file.Get()) != 0 ||
      !file.Close()) {
    return errno;
  }
  return 0;
}

void SyncFolder(const std::string& folder) {
  const FileDescriptor dir(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Valid()) {
    ::fsync(dir.Get());
  }
}

// A file that the user may not write is one the user protected: it is not replaced (root may
// write any file, and does).
bool MayWrite(const std::string& native) {
  return ::faccessat(AT_FDCWD, native.c_str(), W_OK, AT_EACCESS) == 0 ||
         (errno != EACCES && errno != EPERM);
}

// Writes `bytes` as the file `native`, moving them over it only once they are all on disk. A
// file that is there keeps its mode bits; a new one gets the user's ordinary mode, 0666 less the
// umask. Returns 0 or the error.
int ReplaceFile(const PosixWriteCalls& calls, const std::string& native, const std::string& bytes) {
  struct stat old {};
  KeptMode mode;
  if (::stat(native.c_str(), &old) == 0) {
    // A folder, a FIFO or a device in the file's place (or at the end of its link) stays.
    if (!S_ISREG(old.st_mode)) {
      return S_ISDIR(old.st_mode) ? EISDIR : ENOTSUP;
    }
    if (!MayWrite(native)) {
      return EACCES;
    }
    mode = {.kept = true, .bits = old.st_mode & 07777};
  }
  const Temporary temporary{.folder = FolderPart(native),
                            .fileName = native.substr(FolderPart(native).size())};
  RemoveStaleTemporaries(temporary);
  std::string name;
  int error = WriteUnnamed(calls, temporary, bytes, mode, name);
  if (error < 0) {
    error = WriteNamed(calls, temporary, bytes, mode, name);
  }
  if ((error == EACCES || error == EPERM) && mode.kept) {
    return RewriteInPlace(calls, native, bytes);
  }
  if (error == 0 && ::rename(name.c_str(), native.c_str()) != 0) {
    error = errno;
  }
  if (error != 0) {
    if (!name.empty()) {
      ::unlink(name.c_str());
    }
    return error;
  }
  SyncFolder(temporary.folder);
  return 0;
}

}  // namespace

std::error_code CreateFolders(const std::string& native) {
  std::error_code error;
  if (!native.empty()) {
    std::filesystem::create_directories(native, error);
  }
  return error;
}

namespace {

// The first part of the folder's path that exists but is not a folder, where there is one.
std::optional<std::filesystem::path> PartThatIsNoFolder(const std::filesystem::path& folder) {
  std::filesystem::path part;
  for (const std::filesystem::path& name : folder) {
    part /= name;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(part, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
      return part;
    }
  }
  return std::nullopt;
}

// The folders could not be made. The library then says "File exists" where a file stands in a
// folder's place; the cause the user has to mend is the file, named.
std::string FoldersNotMadeReason(const std::string& folder, const std::error_code& error) {
  if (const std::optional<std::filesystem::path> file = PartThatIsNoFolder(folder)) {
    return SystemReason(ENOTDIR) + ": " + file->string();
  }
  return error.message();
}

}  // namespace

WriteResult WriteLines(const PosixWriteCalls& calls, const std::string& path,
                       const std::vector<std::string>& lines) {
  const std::string native = ToNative(path);
  const std::string folder = FolderPart(native);
  if (const std::error_code error = CreateFolders(folder)) {
    return {.ok = false, .path = native, .reason = FoldersNotMadeReason(folder, error)};
  }
  std::string target = native;
  if (!FollowLinks(target)) {
    return {.ok = false, .path = native, .reason = SystemReason(errno)};
  }
  if (const int error = ReplaceFile(calls, target, CrLfLines(lines)); error != 0) {
    return {.ok = false, .path = native, .reason = SystemReason(error)};
  }
  return {.ok = true, .path = native, .reason = {}};
}

}  // namespace vardeno::posix
