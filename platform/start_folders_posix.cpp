#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "emulator_programs.h"
#include "program_file.h"
#include "start_folders.h"

namespace vardeno {
namespace {

// An absolute folder of the environment's, or nothing.
std::optional<std::string> AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') {
    return std::nullopt;
  }
  return std::string(value);
}

std::string Inside(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.empty() && !path.ends_with('/')) {
    path += '/';
  }
  return path.append(name);
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

struct FolderListingCloser {
  void operator()(DIR* listing) const { ::closedir(listing); }
};

}  // namespace

std::string LastFolderFile() {
  if (const auto config = AbsoluteVariable("XDG_CONFIG_HOME")) {
    return *config + "/vardeno/last-folder";
  }
  if (const auto home = AbsoluteVariable("HOME")) {
    return *home + "/.config/vardeno/last-folder";
  }
  return {};
}

std::optional<std::string> UsualEmulatorFolder() {
  if (const auto home = AbsoluteVariable("HOME")) {
    return *home + "/mame";
  }
  return std::nullopt;
}

bool IsEmulatorFolder(const std::string& folder) {
  if (IsFolder(Inside(folder, "roms"))) {
    return true;
  }
  const std::vector<std::string> usual = UsualProgramSpellings();
  if (std::any_of(usual.begin(), usual.end(), [&folder](const std::string& name) {
        return IsProgramFile(Inside(folder, name));
      })) {
    return true;
  }
  const std::unique_ptr<DIR, FolderListingCloser> listing(::opendir(folder.c_str()));
  if (!listing) {
    return false;
  }
  while (const dirent* entry = ::readdir(listing.get())) {
    if (IsEmulatorProgramName(entry->d_name) && IsProgramFile(Inside(folder, entry->d_name))) {
      return true;
    }
  }
  return false;
}

std::optional<std::string> EnterFolder(const std::string& folder) {
  if (::chdir(folder.c_str()) != 0) {
    return std::strerror(errno);
  }
  return std::nullopt;
}

std::optional<std::string> CurrentFolder() {
  const std::unique_ptr<char, decltype(&std::free)> name(::getcwd(nullptr, 0), &std::free);
  if (!name) {
    return std::nullopt;
  }
  return std::string(name.get());
}

}  // namespace vardeno
