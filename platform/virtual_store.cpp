// The per-user copies that Windows keeps of the Windows folder's files, done by the launcher
// itself: since Vista Windows redirects the writes of an old 32-bit program without a manifest
// there, but a program with a manifest, or a 64-bit one, gets no such help.

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "forwarding_platform.h"
#include "win32_platform.h"

namespace vardeno {
namespace {

bool SameText(const std::string& a, const std::string& b) {
  return ::CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()),
                          b.data(), static_cast<int>(b.size())) == CSTR_EQUAL;
}

bool IsFile(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Creates the folder and those on its way; those that exist already, or may not be made by
// this user but exist, are passed by.
bool CreateFolders(const std::string& folder) {
  for (auto separator = folder.find('\\', 3); separator != std::string::npos;
       separator = folder.find('\\', separator + 1)) {
    ::CreateDirectoryA(folder.substr(0, separator).c_str(), nullptr);
  }
  ::CreateDirectoryA(folder.c_str(), nullptr);
  const DWORD attributes = ::GetFileAttributesA(folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

class VirtualStorePlatform final : public ForwardingPlatform {
 public:
  VirtualStorePlatform(std::unique_ptr<Platform> files, std::string localAppData)
      : ForwardingPlatform(std::move(files)), localAppData_(std::move(localAppData)) {}

  ProbeResult ProbeFile(const std::string& path, CaseMatch match) override {
    if (!StoredCopy(path).empty()) {
      return {.missing = false, .path = path};
    }
    return Inner().ProbeFile(path, match);
  }

  std::optional<std::string> ReadRegularFile(const std::string& path,
                                             std::size_t limit) const override {
    const std::string copy = StoredCopy(path);
    return Inner().ReadRegularFile(copy.empty() ? path : copy, limit);
  }

  // The copy, once there, is the one every later start reads, so it is the one kept up to date.
  WriteResult WriteLines(const std::string& path, const std::vector<std::string>& lines) override {
    if (const std::string copy = StoredCopy(path); !copy.empty()) {
      return Inner().WriteLines(copy, lines);
    }
    WriteResult result = Inner().WriteLines(path, lines);
    const std::string store = StorePath(path);
    if (result.ok || !result.accessDenied || store.empty() ||
        !CreateFolders(store.substr(0, store.find_last_of('\\')))) {
      return result;
    }
    return Inner().WriteLines(store, lines);
  }

 private:
  // Where Windows would keep the user's copy of `path`: the path without its drive, under
  // VirtualStore. Empty for a path outside the Windows folder.
  std::string StorePath(const std::string& path) const {
    const SettingsFileFolderAnswer answer = Inner().SettingsFileFolder();
    std::string windows = answer.folder;
    if (localAppData_.empty() || answer.kind != SettingsFileFolderAnswer::Kind::Named ||
        windows.size() < 3 || windows[1] != ':') {
      return {};
    }
    if (windows.back() != '\\') {
      windows += '\\';
    }
    if (path.size() <= windows.size() || !SameText(path.substr(0, windows.size()), windows)) {
      return {};
    }
    return localAppData_ + "\\VirtualStore" + path.substr(2);
  }

  // StorePath, when the copy is there.
  std::string StoredCopy(const std::string& path) const {
    std::string store = StorePath(path);
    return !store.empty() && IsFile(store) ? store : std::string{};
  }

  std::string localAppData_;
};

}  // namespace

std::unique_ptr<Platform> CreateVirtualStorePlatform(std::unique_ptr<Platform> files,
                                                     std::string localAppData) {
  return std::make_unique<VirtualStorePlatform>(std::move(files), std::move(localAppData));
}

}  // namespace vardeno
