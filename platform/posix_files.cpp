// Reading on POSIX: probing and finding files (also under another case), listing folders,
// reading a regular file.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <string_view>

#include "posix_internal.h"
#include "text/ascii_case.h"

namespace vardeno::posix {
namespace {

struct FolderTraits {
  static DIR* Invalid() { return nullptr; }
  static bool Close(DIR* dir) { return ::closedir(dir) == 0; }
};
using FolderHandle = UniqueHandle<FolderTraits>;

FolderHandle OpenFolder(const std::string& native) {
  return FolderHandle(::opendir(native.empty() ? "." : native.c_str()));
}

bool IsFolder(const std::string& native) {
  struct stat info {};
  return ::stat(native.empty() ? "." : native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsFolderEntry(int dirFd, const dirent& entry) {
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

}  // namespace

std::string ToNative(const std::string& path) {
  // Only the settings file's path is absolute, and its folder is the system's own name.
  if (path.starts_with('/')) {
    return path;
  }
  std::string native = path;
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

std::string FolderPart(const std::string& native) {
  const auto slash = native.rfind('/');
  return slash == std::string::npos ? std::string{} : native.substr(0, slash + 1);
}

std::optional<std::string> CaseInsensitiveIndex::Find(const std::string& folder,
                                                      const std::string& name) {
  struct stat info {};
  if (::stat(folder.empty() ? "." : folder.c_str(), &info) != 0) {
    return std::nullopt;
  }
  const std::lock_guard<std::mutex> lock(mutex_);
  const Listing& listing = ListingOf(folder, info);
  // The first of the names that differ from it only in case is the smallest of them.
  const auto found = std::lower_bound(
      listing.names.begin(), listing.names.end(), name,
      [](const std::string& a, const std::string& b) { return CompareUpperCaseForms(a, b) < 0; });
  if (found == listing.names.end() || CompareUpperCaseForms(name, *found) != 0) {
    return std::nullopt;
  }
  return *found;
}

bool CaseInsensitiveIndex::Listing::Describes(const struct stat& info) const {
  return info.st_ino == inode && info.st_dev == device && info.st_mtim.tv_sec == modified.tv_sec &&
         info.st_mtim.tv_nsec == modified.tv_nsec;
}

// The folder's listing, moved to the front of the kept ones.
const CaseInsensitiveIndex::Listing& CaseInsensitiveIndex::ListingOf(const std::string& folder,
                                                                     const struct stat& info) {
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

void CaseInsensitiveIndex::Rebuild(Listing& listing, const struct stat& info) {
  listing.inode = info.st_ino;
  listing.device = info.st_dev;
  listing.modified = info.st_mtim;
  listing.names.clear();
  const FolderHandle dir = OpenFolder(listing.folder);
  if (!dir.Valid()) {
    return;
  }
  while (const dirent* entry = ::readdir(dir.Get())) {
    listing.names.emplace_back(entry->d_name);
  }
  std::sort(listing.names.begin(), listing.names.end(),
            [](const std::string& a, const std::string& b) { return NameOrderLess(a, b); });
}

ProbeResult ProbeFile(CaseInsensitiveIndex& index, const std::string& path, CaseMatch match) {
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
    const auto found = index.Find(folder, native.substr(folder.size()));
    if (found) {
      return {.missing = false, .path = path.substr(0, folder.size()) + *found};
    }
  }
  return {.missing = true, .path = path};
}

std::optional<std::string> FindFile(CaseInsensitiveIndex& index, const std::string& folder,
                                    const std::string& name) {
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
      std::optional<std::string> other = index.Find(folderPrefix, part);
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

bool ListFolder(const std::string& folder, const EntryVisitor& visit) {
  const std::string native = ToNative(folder);
  const FolderHandle dir = OpenFolder(native);
  if (!dir.Valid()) {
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

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit) {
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

}  // namespace vardeno::posix
