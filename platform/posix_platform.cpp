// The platform layer on POSIX systems that have closefrom: Linux (glibc 2.34 or later) and the
// BSDs, not macOS.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ascii_case.h"
#include "platform.h"
#include "posix_platform.h"
#include "text_lines.h"

namespace vardeno {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // Closes now, so that a failure to close (a delayed write error) can be seen.
  bool Close() {
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

class FolderHandle {
 public:
  explicit FolderHandle(const std::string& path) : dir_(::opendir(path.c_str())) {}
  ~FolderHandle() {
    if (dir_ != nullptr) {
      ::closedir(dir_);
    }
  }
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;
  DIR* Get() const { return dir_; }

 private:
  DIR* dir_;
};

std::string ToNative(const std::string& path) {
  std::string native = path;
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

// The folder part of a native path, with its slash ("" for a bare name).
std::string FolderPart(const std::string& native) {
  const auto slash = native.rfind('/');
  return slash == std::string::npos ? std::string{} : native.substr(0, slash + 1);
}

bool IsFolder(const std::string& native) {
  struct stat info {};
  return ::stat(native.empty() ? "." : native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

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

// The folder and those above it that are missing; an empty path is the current folder.
std::error_code CreateFolders(const std::string& native) {
  std::error_code error;
  if (!native.empty()) {
    std::filesystem::create_directories(native, error);
  }
  return error;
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

// A name of our own beside the file, so that a save cut short by a crash leaves nothing that the
// next save does not remove.
std::string TemporaryBeside(const std::string& native) {
  const std::string folder = FolderPart(native);
  return folder + "." + native.substr(folder.size()) + ".tmp";
}

// The mode bits of the file that a save replaces, when it is a file.
struct KeptMode {
  bool kept = false;
  mode_t bits = 0;
};

bool WriteAndSync(const PosixWriteCalls& calls, int fd, const std::string& bytes, KeptMode mode) {
  return WriteAll(calls, fd, bytes) && (!mode.kept || ::fchmod(fd, mode.bits) == 0) &&
         ::fsync(fd) == 0;
}

// The bytes in a file without a name until they are all on disk, then linked in as `temporary`,
// so that a crash before the link leaves nothing behind. Returns the error, 0 when linked, or -1
// when this system or file system has no such files and the named way is to be taken.
int WriteUnnamed(const PosixWriteCalls& calls, const std::string& folder,
                 const std::string& temporary, const std::string& bytes, KeptMode mode) {
#ifdef O_TMPFILE
  FileDescriptor file(
      calls.open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (!file.Valid()) {
    return -1;
  }
  if (!WriteAndSync(calls, file.Get(), bytes, mode)) {
    return errno;
  }
  const std::string self = "/proc/self/fd/" + std::to_string(file.Get());
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
    return -1;
  }
  return file.Close() ? 0 : errno;
#else
  return -1;
#endif
}

int WriteNamed(const PosixWriteCalls& calls, const std::string& temporary, const std::string& bytes,
               KeptMode mode) {
  FileDescriptor file(
      calls.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
  if (!file.Valid()) {
    return errno;
  }
  if (!WriteAndSync(calls, file.Get(), bytes, mode) || !file.Close()) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return error;
  }
  return 0;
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
    mode = {.kept = true, .bits = old.st_mode & 07777};
  }
  const std::string folder = FolderPart(native);
  const std::string temporary = TemporaryBeside(native);
  ::unlink(temporary.c_str());
  int error = WriteUnnamed(calls, folder, temporary, bytes, mode);
  if (error < 0) {
    error = WriteNamed(calls, temporary, bytes, mode);
  }
  if ((error == EACCES || error == EPERM) && mode.kept) {
    return RewriteInPlace(calls, native, bytes);
  }
  if (error == 0 && ::rename(temporary.c_str(), native.c_str()) != 0) {
    error = errno;
  }
  if (error != 0) {
    ::unlink(temporary.c_str());
    return error;
  }
  SyncFolder(folder);
  return 0;
}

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

// The names of a few folders without regard to case, each kept while its folder stays unchanged,
// so that moving through the game list does not read a large "bmp" or "snap" folder at every step.
class CaseInsensitiveIndex {
 public:
  std::optional<std::string> Find(const std::string& folder, const std::string& name) {
    struct stat info {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &info) != 0) {
      return std::nullopt;
    }
    const Listing& listing = ListingOf(folder, info);
    const auto found = listing.names.find(UpperCaseAscii(name));
    if (found == listing.names.end()) {
      return std::nullopt;
    }
    return found->second;
  }

 private:
  struct Listing {
    std::string folder;
    ino_t inode = 0;
    dev_t device = 0;
    struct timespec modified {};
    std::unordered_map<std::string, std::string> names;

    bool Describes(const struct stat& info) const {
      return info.st_ino == inode && info.st_dev == device &&
             info.st_mtim.tv_sec == modified.tv_sec && info.st_mtim.tv_nsec == modified.tv_nsec;
    }
  };

  // A selection looks into "bmp", "snap" and the game's own folder in "snap".
  static constexpr std::size_t kFoldersKept = 4;

  // The folder's listing, moved to the front of the kept ones.
  const Listing& ListingOf(const std::string& folder, const struct stat& info) {
    auto kept = std::find_if(listings_.begin(), listings_.end(),
                             [&](const Listing& listing) { return listing.folder == folder; });
    if (kept == listings_.end()) {
      if (listings_.size() == kFoldersKept) {
        listings_.pop_back();
      }
      listings_.emplace_back();
      kept = std::prev(listings_.end());
      kept->folder = folder;
      Rebuild(*kept, info);
    } else if (!kept->Describes(info)) {
      Rebuild(*kept, info);
    }
    std::rotate(listings_.begin(), kept, std::next(kept));
    return listings_.front();
  }

  static void Rebuild(Listing& listing, const struct stat& info) {
    listing.inode = info.st_ino;
    listing.device = info.st_dev;
    listing.modified = info.st_mtim;
    listing.names.clear();
    FolderHandle dir(listing.folder.empty() ? "." : listing.folder);
    if (dir.Get() == nullptr) {
      return;
    }
    while (const dirent* entry = ::readdir(dir.Get())) {
      const std::string name = entry->d_name;
      auto [it, added] = listing.names.emplace(UpperCaseAscii(name), name);
      // Of several names that differ only in case, the smallest wins, whatever the listing order.
      if (!added && name < it->second) {
        it->second = name;
      }
    }
  }

  std::vector<Listing> listings_;  // the most recently used first
};

class PosixPlatform final : public Platform {
 public:
  explicit PosixPlatform(PosixWriteCalls calls) : calls_(std::move(calls)) {}

  ProbeResult ProbeFile(const std::string& path, CaseMatch match) override {
    const std::string native = ToNative(path);
    // Non-blocking, so that a FIFO in place of a picture cannot hold the launcher.
    const FileDescriptor file(::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Valid() || errno != ENOENT) {
      return {.missing = false, .path = path};
    }
    const std::string folder = FolderPart(native);
    if (!IsFolder(folder)) {
      return {.missing = false, .path = path};
    }
    if (match == CaseMatch::AnyCase) {
      const auto found = index_.Find(folder, native.substr(folder.size()));
      if (found) {
        return {.missing = false, .path = path.substr(0, folder.size()) + *found};
      }
    }
    return {.missing = true, .path = path};
  }

  std::optional<std::string> FindFile(const std::string& folder, const std::string& name) override {
    std::string found = folder;
    std::string native = ToNative(folder);
    std::size_t start = 0;
    for (;;) {
      const auto end = name.find('\\', start);
      const bool last = end == std::string::npos;
      std::string part = name.substr(start, last ? std::string::npos : end - start);
      if (part.empty() || part == "." || part == "..") {
        return std::nullopt;
      }
      const std::string folderPrefix = native + '/';
      struct stat info {};
      if (::stat((folderPrefix + part).c_str(), &info) != 0) {
        std::optional<std::string> other = index_.Find(folderPrefix, part);
        if (!other || ::stat((folderPrefix + *other).c_str(), &info) != 0) {
          return std::nullopt;
        }
        part = std::move(*other);
      }
      const bool isFolder = S_ISDIR(info.st_mode);
      if (isFolder == last) {
        return std::nullopt;
      }
      native += '/' + part;
      found += '\\' + part;
      if (last) {
        return found;
      }
      start = end + 1;
    }
  }

  bool ListFolder(const std::string& folder, const EntryVisitor& visit) override {
    const std::string native = ToNative(folder);
    FolderHandle dir(native.empty() ? "." : native);
    if (dir.Get() == nullptr) {
      return false;
    }
    const int dirFd = ::dirfd(dir.Get());
    errno = 0;
    while (const dirent* entry = ::readdir(dir.Get())) {
      const std::string_view name = entry->d_name;
      if (name.starts_with('.') && name != "." && name != "..") {
        continue;
      }
      visit(name, IsFolderEntry(dirFd, *entry));
      errno = 0;
    }
    return errno == 0;
  }

  std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit) override {
    // Non-blocking, so that a FIFO in place of the file cannot hold the open; what was opened is
    // then checked, so that swapping the file between a check and the open changes nothing.
    const FileDescriptor file(
        ::open(ToNative(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat info {};
    if (!file.Valid() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
      return std::nullopt;
    }
    std::string bytes;
    // The size is a hint only: the file may change while it is read.
    bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), limit));
    char chunk[1 << 16];
    while (bytes.size() < limit) {
      const ssize_t n = ::read(file.Get(), chunk, std::min(sizeof chunk, limit - bytes.size()));
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n < 0) {
        return std::nullopt;
      }
      if (n == 0) {
        break;
      }
      bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return bytes;
  }

  bool ReadLines(const std::string& path, const LineVisitor& visit) override {
    return ReadLinesOf(*this, path, visit);
  }

  WriteResult WriteLines(const std::string& path, const std::vector<std::string>& lines) override {
    const std::string native = ToNative(path);
    if (const std::error_code error = CreateFolders(FolderPart(native))) {
      return {.ok = false, .path = native, .reason = error.message()};
    }
    std::string target = native;
    if (!FollowLinks(target)) {
      return {.ok = false, .path = native, .reason = SystemReason(errno)};
    }
    if (const int error = ReplaceFile(calls_, target, CrLfLines(lines)); error != 0) {
      return {.ok = false, .path = native, .reason = SystemReason(error)};
    }
    return {.ok = true, .path = native, .reason = {}};
  }

  bool StartProgram(const std::string& program, const std::string& commandLine) override {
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

  int WindowsDirectory(char* buffer, int size) override {
    const std::string folder = ConfigurationFolder();
    if (folder.empty()) {
      return 0;
    }
    // The Windows folder always exists; so does this one, so that a first run can create its
    // settings file there.
    CreateFolders(folder);
    const int length = static_cast<int>(folder.size());
    if (length + 1 > size) {
      return length + 1;
    }
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    return length;
  }

  std::string NativePath(const std::string& path) override { return ToNative(path); }

  void EndProgram(int exitStatus) override {
    std::fflush(nullptr);
    std::_Exit(exitStatus);
  }

 private:
  static bool IsFolderEntry(int dirFd, const dirent& entry) {
    if (entry.d_type == DT_DIR) {
      return true;
    }
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) {
      return false;
    }
    // Only where the listing does not tell, or for a link, which counts as what it points to.
    struct stat info {};
    return ::fstatat(dirFd, entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
  }

  // Relative folders are ignored, as the XDG rule has it: they would name a folder inside the
  // current folder, the emulator's. A folder too long to open is none either, so the file never
  // goes to the root instead.
  static std::string ConfigurationFolder() {
    std::string folder;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (config != nullptr && config[0] == '/') {
      folder = config;
    } else if (home != nullptr && home[0] == '/') {
      folder = std::string(home) + "/.config";
    }
    return folder.size() < PATH_MAX ? folder : std::string{};
  }

  // Two forks, so that the emulator is adopted by the system at once: it outlives the launcher,
  // leaves no zombie behind, and nothing here ever waits for it.
  static bool StartDetached(const char* program, char* const* argv) {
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

  PosixWriteCalls calls_;
  CaseInsensitiveIndex index_;
};

}  // namespace

PosixWriteCalls PosixWriteCalls::System() {
  return {
      .open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
      .write = ::write};
}

std::unique_ptr<Platform> CreatePosixPlatform(PosixWriteCalls calls) {
  return std::make_unique<PosixPlatform>(std::move(calls));
}

std::unique_ptr<Platform> CreateSystemPlatform() {
  return CreatePosixPlatform(PosixWriteCalls::System());
}

}  // namespace vardeno
