// Saving: the lines written beside the file and moved over it whole.

#include <algorithm>
#include <cstdint>
#include <random>

#include "text/temporary_names.h"
#include "text/text_lines.h"
#include "win32_internal.h"

namespace vardeno::win32 {
namespace {

bool WriteAll(HANDLE file, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1 << 20));
    DWORD done = 0;
    if (!::WriteFile(file, bytes.data() + written, chunk, &done, nullptr) || done == 0) {
      return false;
    }
    written += done;
  }
  return true;
}

constexpr int kNameAttempts = 100;

// Writes `bytes` into a new file beside `path`, in the same folder so that moving it over `path`
// never copies, under a name that no other save uses at the same time. Returns the error, with
// `temporary` set when the file is there.
DWORD WriteTemporaryBeside(const std::string& path, const std::string& bytes,
                           std::string& temporary) {
  const std::string folder = FolderPart(path);
  const std::string fileName = path.substr(folder.size());
  std::random_device random;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = folder + TemporaryName(fileName, ::GetCurrentProcessId(), random());
    FileHandle file(::CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
        continue;
      }
      return error;
    }
    temporary = name;
    if (!WriteAll(file.Get(), bytes) || !::FlushFileBuffers(file.Get()) || !file.Close()) {
      return ::GetLastError();
    }
    return ERROR_SUCCESS;
  }
  return ERROR_FILE_EXISTS;
}

bool ProcessRuns(DWORD processId) {
  const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (process == nullptr) {
    // Only a process that is gone has no such id; one of another user's is merely closed to us.
    return ::GetLastError() != ERROR_INVALID_PARAMETER;
  }
  DWORD exitCode = 0;
  const bool runs = ::GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
  ::CloseHandle(process);
  return runs;
}

std::uint64_t Ticks(const FILETIME& time) {
  return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

// A temporary that a save cut short left behind: its owner no longer runs, and it has not been
// written for a while.
bool IsStale(const WIN32_FIND_DATAA& entry, const std::string& fileName) {
  constexpr std::uint64_t kTicksPerSecond = 10'000'000;
  const std::optional<std::uint64_t> owner = TemporaryOwner(entry.cFileName, fileName);
  if (!owner || *owner > MAXDWORD || ProcessRuns(static_cast<DWORD>(*owner)) ||
      (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return false;
  }
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  return Ticks(now) - Ticks(entry.ftLastWriteTime) > kStaleTemporarySeconds * kTicksPerSecond;
}

void RemoveStaleTemporaries(const std::string& path) {
  const std::string folder = FolderPart(path);
  const std::string fileName = path.substr(folder.size());
  WIN32_FIND_DATAA entry{};
  const FindHandle find(::FindFirstFileA((folder + "." + fileName + ".*.tmp").c_str(), &entry));
  if (!find.Valid()) {
    return;
  }
  do {
    if (IsStale(entry, fileName)) {
      ::DeleteFileA((folder + entry.cFileName).c_str());
    }
  } while (::FindNextFileA(find.Get(), &entry));
}

// Moves the written temporary over the file. Another launcher's save may be replacing the file
// at the same moment, which Windows answers with access denied or a sharing violation, so those
// are tried again for a while; the error of the last try stays for GetLastError.
bool MoveOver(const std::string& temporary, const std::string& path) {
  constexpr int kAttempts = 50;
  constexpr DWORD kPauseMilliseconds = 10;
  for (int attempt = 1;; ++attempt) {
    if (::MoveFileExA(temporary.c_str(), path.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return true;
    }
    const DWORD error = ::GetLastError();
    if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) ||
        attempt == kAttempts) {
      return false;
    }
    ::Sleep(kPauseMilliseconds);
  }
}

// A file with the read-only attribute is one the user protected: it is not replaced.
bool IsReadOnlyFile(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

WriteResult Failed(const std::string& path, DWORD error) {
  return {.ok = false,
          .path = path,
          .reason = SystemReason(error),
          .accessDenied = error == ERROR_ACCESS_DENIED};
}

}  // namespace

WriteResult WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  if (IsReadOnlyFile(path)) {
    // Refused as any save is, but not as a folder closed to this user, whose save would go to
    // the user's VirtualStore copy instead.
    return {.ok = false, .path = path, .reason = SystemReason(ERROR_ACCESS_DENIED)};
  }
  RemoveStaleTemporaries(path);
  std::string temporary;
  DWORD error = WriteTemporaryBeside(path, CrLfLines(lines), temporary);
  if (error == ERROR_SUCCESS && !MoveOver(temporary, path)) {
    error = ::GetLastError();
  }
  if (error != ERROR_SUCCESS) {
    if (!temporary.empty()) {
      ::DeleteFileA(temporary.c_str());
    }
    return Failed(path, error);
  }
  return {.ok = true, .path = path, .reason = {}};
}

}  // namespace vardeno::win32
