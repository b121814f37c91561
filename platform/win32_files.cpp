// Reading: files, folders and the path helpers that the other Win32 files share.

#include <algorithm>
#include <string_view>

#include "win32_internal.h"

namespace vardeno::win32 {
namespace {

HANDLE OpenForReading(const std::string& path) {
  return ::CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string SearchPattern(const std::string& folder) {
  if (folder.empty()) {
    return "*";
  }
  const char last = folder.back();
  return last == '\\' || last == '/' || last == ':' ? folder + "*" : folder + "\\*";
}

// Whether each backslash-separated part of `name` names an entry, not its folder or the one above.
bool PlainNames(const std::string& name) {
  std::size_t start = 0;
  for (;;) {
    const auto end = name.find('\\', start);
    const std::string_view part = std::string_view(name).substr(
        start, end == std::string::npos ? std::string::npos : end - start);
    if (part.empty() || part == "." || part == ".." || part.find('/') != std::string_view::npos) {
      return false;
    }
    if (end == std::string::npos) {
      return true;
    }
    start = end + 1;
  }
}

bool IsOffered(const WIN32_FIND_DATAA& entry) {
  return (entry.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) == 0;
}

}  // namespace

std::string SystemReason(DWORD error) {
  char* text = nullptr;
  const DWORD length = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
  if (length == 0) {
    return "error " + std::to_string(error);
  }
  std::string reason(text, length);
  ::LocalFree(text);
  while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n')) {
    reason.pop_back();
  }
  return reason;
}

std::string FolderPart(const std::string& path) {
  const auto separator = path.find_last_of("\\/");
  return separator == std::string::npos ? std::string{} : path.substr(0, separator + 1);
}

std::string FullPath(const std::string& path) {
  const DWORD needed = ::GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) {
    return {};
  }
  std::string full(needed, '\0');
  const DWORD length = ::GetFullPathNameA(path.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) {
    return {};
  }
  full.resize(length);
  return full;
}

// The file system ignores case, so the exact name finds any case.
ProbeResult ProbeFile(const std::string& path) {
  const FileHandle file(OpenForReading(path));
  return {.missing = !file.Valid() && ::GetLastError() == ERROR_FILE_NOT_FOUND, .path = path};
}

std::optional<std::string> FindFile(const std::string& folder, const std::string& name) {
  if (!PlainNames(name)) {
    return std::nullopt;
  }
  const std::string path = folder + '\\' + name;
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  return path;
}

bool ListFolder(const std::string& folder, const EntryVisitor& visit) {
  WIN32_FIND_DATAA entry{};
  const FindHandle find(::FindFirstFileA(SearchPattern(folder).c_str(), &entry));
  if (!find.Valid()) {
    return false;
  }
  do {
    if (IsOffered(entry)) {
      visit(entry.cFileName, (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
    }
  } while (::FindNextFileA(find.Get(), &entry));
  return ::GetLastError() == ERROR_NO_MORE_FILES;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit) {
  const FileHandle file(OpenForReading(path));
  // Only disk files: a pipe or a device in place of the file could hold the launcher.
  if (!file.Valid() || ::GetFileType(file.Get()) != FILE_TYPE_DISK) {
    return std::nullopt;
  }
  std::string bytes;
  char chunk[1 << 16];
  while (bytes.size() < limit) {
    DWORD n = 0;
    const auto wanted = static_cast<DWORD>(std::min(sizeof chunk, limit - bytes.size()));
    if (!::ReadFile(file.Get(), chunk, wanted, &n, nullptr)) {
      return std::nullopt;
    }
    if (n == 0) {
      break;
    }
    bytes.append(chunk, n);
  }
  return bytes;
}

}  // namespace vardeno::win32
