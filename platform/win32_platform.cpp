// The platform layer on Windows. Reading is in win32_files.cpp, saving in win32_save.cpp,
// starting programs in win32_programs.cpp.

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <shlobj.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "emulator_programs.h"
#include "win32_internal.h"
#include "win32_platform.h"

namespace vardeno {
namespace {

// The room that the launcher gives GetWindowsDirectoryA, as the old program did: 254 characters
// and the NUL.
constexpr UINT kWindowsFolderRoom = 255;

std::string LocalAppDataFolder() {
  char folder[MAX_PATH] = {};
  return SUCCEEDED(
             ::SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder))
             ? folder
             : std::string{};
}

std::string RoamingAppDataFolder() {
  char folder[MAX_PATH] = {};
  return SUCCEEDED(::SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder))
             ? folder
             : std::string{};
}

class Win32Platform final : public Platform {
 public:
  explicit Win32Platform(std::optional<std::string> windowsFolder)
      : windowsFolder_(std::move(windowsFolder)) {}

  ProbeResult ProbeFile(const std::string& path, CaseMatch) override {
    return win32::ProbeFile(path);
  }

  std::optional<std::string> FindFile(const std::string& folder, const std::string& name) override {
    return win32::FindFile(folder, name);
  }

  bool ListFolder(const std::string& folder, const EntryVisitor& visit) override {
    return win32::ListFolder(folder, visit);
  }

  std::optional<std::string> ReadRegularFile(const std::string& path,
                                             std::size_t limit) const override {
    return win32::ReadRegularFile(path, limit);
  }

  WriteResult WriteLines(const std::string& path, const std::vector<std::string>& lines) override {
    return win32::WriteLines(path, lines);
  }

  StartResult StartProgram(const ProgramStart& start) override {
    return win32::StartProgram(start);
  }

  std::optional<std::string> ProgramOutput(const std::string& program,
                                           const std::vector<std::string>& arguments,
                                           std::chrono::milliseconds limit,
                                           std::size_t byteLimit) override {
    return win32::ProgramOutput(program, arguments, limit, byteLimit);
  }

  std::optional<int> StreamProgramOutput(const std::string& program,
                                         const std::vector<std::string>& arguments,
                                         std::chrono::milliseconds limit, const OutputTaker& take,
                                         OutputStreams streams) override {
    return win32::StreamProgramOutput(program, arguments, limit, take, streams);
  }

  std::optional<std::string> FindMameProgram() override { return win32::FindMameProgram(); }

  MameProgramSearch MameProgramSearched() const override {
    return {.name = std::string(kMame64Program), .placesAfterFolder = {}};
  }

  std::optional<std::string> ProgramIdentity(const std::string& program) override {
    return win32::ProgramIdentity(program);
  }

  std::string AbsolutePath(const std::string& path) override {
    return win32::FullPath(path.empty() ? "." : path);
  }

  std::string UserCacheFolder() override {
    const char* set = std::getenv("LOCALAPPDATA");
    const std::string local = set != nullptr && set[0] != '\0' ? set : LocalAppDataFolder();
    if (local.empty()) {
      return {};
    }
    // A save here makes no folder, and the facts are kept before any START has made it.
    const std::string folder = local + "\\vardeno";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return folder + '\\';
  }

  std::string UserSettingsFolder() override {
    const char* set = std::getenv("APPDATA");
    const std::string roaming = set != nullptr && set[0] != '\0' ? set : RoamingAppDataFolder();
    if (roaming.empty()) {
      return {};
    }
    const std::string folder = roaming + "\\vardeno";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return folder + '\\';
  }

  SettingsFileFolderAnswer SettingsFileFolder() const override {
    if (windowsFolder_) {
      return Answer(*windowsFolder_);
    }
    char buffer[kWindowsFolderRoom];
    const UINT length = ::GetWindowsDirectoryA(buffer, kWindowsFolderRoom);
    return length < kWindowsFolderRoom
               ? Answer(std::string(buffer, length))
               : SettingsFileFolderAnswer{.kind = Kind::TooLong, .folder = {}};
  }

  void EndProgram(int exitStatus) override {
    std::fflush(nullptr);
    ::ExitProcess(static_cast<UINT>(exitStatus));
  }

 private:
  using Kind = SettingsFileFolderAnswer::Kind;

  static SettingsFileFolderAnswer Answer(std::string folder) {
    if (folder.empty()) {
      return {.kind = Kind::Unknown, .folder = {}};
    }
    if (folder.size() >= kWindowsFolderRoom) {
      return {.kind = Kind::TooLong, .folder = {}};
    }
    return {.kind = Kind::Named, .folder = std::move(folder)};
  }

  std::optional<std::string> windowsFolder_;
};

}  // namespace

std::unique_ptr<Platform> CreateWin32Platform(std::optional<std::string> windowsFolder) {
  return std::make_unique<Win32Platform>(std::move(windowsFolder));
}

std::unique_ptr<Platform> CreateSystemPlatform() {
  return CreateVirtualStorePlatform(CreateWin32Platform(std::nullopt), LocalAppDataFolder());
}

}  // namespace vardeno
