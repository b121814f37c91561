#include "emulator_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <windows.h>

#include <random>
#else
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#endif

#include "platform/platform.h"

namespace vardeno::testing {
namespace fs = std::filesystem;
namespace {

fs::path UniqueTemporaryFolder() {
#ifdef _WIN32
  // No mkdtemp: a random name until one is new.
  std::random_device random;
  for (;;) {
    fs::path candidate = fs::temp_directory_path() / ("vardeno-test-" + std::to_string(random()));
    if (fs::create_directory(candidate)) {
      return candidate;
    }
  }
#else
  std::string pattern = (fs::temp_directory_path() / "vardeno-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
  }
  // Other users may pass through, for the tests that save as another user.
  fs::permissions(pattern, fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
  return pattern;
#endif
}

const EmulatorFolder* current = nullptr;

fs::path StandInEmulatorProgram() {
  const std::string built = VARDENO_STAND_IN_EMULATOR;
#ifdef _WIN32
  // Cross-built on a POSIX host and run under Wine, which shows the host's files on drive Z:.
  if (built.starts_with('/')) {
    return "Z:" + built;
  }
#endif
  return built;
}

}  // namespace

void WaitForTheFileClockToPass(const fs::path& file) {
  const fs::path marker = file.parent_path() / "clock-marker";
  do {
    std::ofstream(marker) << 'x';
  } while (fs::last_write_time(marker) <= fs::last_write_time(file));
  fs::remove(marker);
}

void RewriteInPlace(const fs::path& file) {
  const auto modified = fs::last_write_time(file);
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  WaitForTheFileClockToPass(file);
  std::fstream(file, std::ios::in | std::ios::out | std::ios::binary) << bytes;
  fs::last_write_time(file, modified);
}

void SetEnvironment(const char* name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

EmulatorFolder::EmulatorFolder() : previous_(fs::current_path()), root_(UniqueTemporaryFolder()) {
  fs::path emulator = root_ / "emulator";
  fs::create_directory(emulator);
  root_ = emulator;
  settings_ = root_.parent_path() / "config";
  fs::create_directory(settings_);
  SetEnvironment("XDG_CONFIG_HOME", settings_.string());
  SetEnvironment("XDG_CACHE_HOME", (root_.parent_path() / "cache").string());
#ifdef _WIN32
  localAppData_ = root_.parent_path() / "appdata";
  fs::create_directory(localAppData_);
  SetEnvironment("LOCALAPPDATA", localAppData_.string());
  // The user's roaming folder, where the emulator folder used last is remembered.
  SetEnvironment("APPDATA", settings_.string());
#else
  // Only the test's own programs are found on PATH, never the machine's MAME.
  if (const char* path = std::getenv("PATH")) {
    previousPath_ = path;
  }
  fs::create_directory(ProgramsOnPath());
  SetEnvironment("PATH", ProgramsOnPath().string());
#endif
  current = this;
  fs::current_path(root_);
}

fs::path EmulatorFolder::LastFolderFile() const {
#ifdef _WIN32
  return settings_ / "vardeno" / "last-folder.txt";
#else
  return settings_ / "vardeno" / "last-folder";
#endif
}

EmulatorFolder::~EmulatorFolder() {
#ifndef _WIN32
  SetEnvironment("PATH", previousPath_);
#endif
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(root_.parent_path(), ignored);
  current = nullptr;
}

fs::path EmulatorFolder::LauncherCacheFolder() const {
#ifdef _WIN32
  return localAppData_ / "vardeno";
#else
  return root_.parent_path() / "cache" / "vardeno";
#endif
}

#ifdef _WIN32
const EmulatorFolder* EmulatorFolder::Current() {
  return current;
}

fs::path EmulatorFolder::VirtualStoreSettingsFile() const {
  // Under VirtualStore the path keeps its folders and loses its drive.
  return localAppData_ / "VirtualStore" / SettingsFile().relative_path();
}
#endif

void EmulatorFolder::AddFile(const fs::path& relative, const std::string& bytes) const {
  const fs::path path = root_ / relative;
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

void EmulatorFolder::AddFolder(const fs::path& relative) const {
  fs::create_directories(root_ / relative);
}

void EmulatorFolder::AddHiddenEntries(const std::string& file, const std::string& folder) const {
  AddFile(file);
  AddFolder(folder);
#ifdef _WIN32
  for (const std::string& name : {file, folder}) {
    SetFileAttributesA((root_ / name).string().c_str(), FILE_ATTRIBUTE_HIDDEN);
  }
#endif
}

void EmulatorFolder::AddZipRoms(const std::vector<std::string>& fileNames) const {
  for (const std::string& name : fileNames) {
    AddFile(fs::path("roms") / name, "PK");
  }
}

void EmulatorFolder::AddStandInEmulator(const fs::path& name) const {
  fs::copy_file(StandInEmulatorProgram(), root_ / name, fs::copy_options::overwrite_existing);
}

void EmulatorFolder::WriteSettings(const std::vector<std::string>& lines) const {
  std::ofstream(SettingsFile(), std::ios::binary) << CrLfText(lines);
}

void EmulatorFolder::PutFolderInPlaceOfSettingsFile() const {
  fs::remove(SettingsFile());
  fs::create_directory(SettingsFile());
#ifdef _WIN32
  AddFile(localAppData_ / "VirtualStore");
#endif
}

std::string EmulatorFolder::ReadFile(const fs::path& path) const {
  std::ifstream in(path.is_absolute() ? path : root_ / path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string CrLfText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\r\n";
  }
  return text;
}

}  // namespace vardeno::testing
