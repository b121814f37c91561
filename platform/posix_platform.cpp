// The platform layer on POSIX systems that have closefrom: Linux (glibc 2.34 or later) and the
// BSDs, not macOS. Reading is in posix_files.cpp, saving in posix_save.cpp, starting programs in
// posix_programs.cpp.

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "emulator_programs.h"
#include "platform.h"
#include "posix_internal.h"
#include "posix_platform.h"

namespace vardeno {
namespace {

class PosixPlatform final : public Platform {
 public:
  PosixPlatform(PosixWriteCalls calls, std::vector<std::string> packagedMameFolders)
      : calls_(std::move(calls)), packagedMameFolders_(std::move(packagedMameFolders)) {}

  ProbeResult ProbeFile(const std::string& path, CaseMatch match) override {
    return posix::ProbeFile(index_, path, match);
  }

  std::optional<std::string> FindFile(const std::string& folder, const std::string& name) override {
    return posix::FindFile(index_, folder, name);
  }

  bool ListFolder(const std::string& folder, const EntryVisitor& visit) override {
    return posix::ListFolder(folder, visit);
  }

  std::optional<std::string> ReadRegularFile(const std::string& path,
                                             std::size_t limit) const override {
    return posix::ReadRegularFile(path, limit);
  }

  WriteResult WriteLines(const std::string& path, const std::vector<std::string>& lines) override {
    return posix::WriteLines(calls_, path, lines);
  }

  StartResult StartProgram(const ProgramStart& start) override {
    return posix::StartProgram(start);
  }

  std::optional<std::string> ProgramOutput(const std::string& program,
                                           const std::vector<std::string>& arguments,
                                           std::chrono::milliseconds limit,
                                           std::size_t byteLimit) override {
    return posix::ProgramOutput(program, arguments, limit, byteLimit);
  }

  std::optional<int> StreamProgramOutput(const std::string& program,
                                         const std::vector<std::string>& arguments,
                                         std::chrono::milliseconds limit, const OutputTaker& take,
                                         OutputStreams streams) override {
    return posix::StreamProgramOutput(program, arguments, limit, take, streams);
  }

  std::optional<std::string> FindMameProgram() override {
    return posix::FindMameProgram(packagedMameFolders_);
  }

  MameProgramSearch MameProgramSearched() const override {
    MameProgramSearch search{.name = std::string(kTodaysMameProgram),
                             .placesAfterFolder = {"PATH"}};
    search.placesAfterFolder.insert(search.placesAfterFolder.end(), packagedMameFolders_.begin(),
                                    packagedMameFolders_.end());
    return search;
  }

  std::optional<std::string> ProgramIdentity(const std::string& program) override {
    return posix::ProgramIdentity(program);
  }

  std::string AbsolutePath(const std::string& path) override {
    std::string native = posix::ToNative(path);
    if (native.starts_with('/')) {
      return native;
    }
    std::error_code error;
    std::string folder = std::filesystem::current_path(error).string();
    return native.empty() || native == "." ? folder : folder + '/' + native;
  }

  std::string UserCacheFolder() override {
    const std::string folder = XdgFolder("XDG_CACHE_HOME", "/.cache");
    return folder.empty() ? folder : folder + "/vardeno/";
  }

  std::string UserSettingsFolder() override {
    const std::string configuration = ConfigurationFolder();
    if (configuration.empty()) {
      return {};
    }
    std::string folder = configuration + "/vardeno";
    posix::CreateFolders(folder);
    return folder + '/';
  }

  SettingsFileFolderAnswer SettingsFileFolder() const override {
    std::string folder = ConfigurationFolder();
    if (folder.empty()) {
      return {.kind = SettingsFileFolderAnswer::Kind::Unknown, .folder = {}};
    }
    posix::CreateFolders(folder);
    if (!folder.ends_with('/')) {
      folder += '/';
    }
    return {.kind = SettingsFileFolderAnswer::Kind::Exact, .folder = std::move(folder)};
  }

  void EndProgram(int exitStatus) override {
    std::fflush(nullptr);
    std::_Exit(exitStatus);
  }

 private:
  // Relative folders are ignored, as the XDG rule has it: they would name a folder inside the
  // current folder, the emulator's. A folder too long to open is none either, so the file never
  // goes to the root instead.
  static std::string ConfigurationFolder() { return XdgFolder("XDG_CONFIG_HOME", "/.config"); }

  static std::string XdgFolder(const char* variable, const char* inHome) {
    std::string folder;
    const char* set = std::getenv(variable);
    const char* home = std::getenv("HOME");
    if (set != nullptr && set[0] == '/') {
      folder = set;
    } else if (home != nullptr && home[0] == '/') {
      folder = std::string(home) + inHome;
    }
    return folder.size() < PATH_MAX ? folder : std::string{};
  }

  PosixWriteCalls calls_;
  std::vector<std::string> packagedMameFolders_;
  posix::CaseInsensitiveIndex index_;
};

}  // namespace

PosixWriteCalls PosixWriteCalls::System() {
  return {
      .open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
      .write = ::write};
}

std::vector<std::string> PackagedMameFolders() {
  return {"/usr/games", "/usr/local/games"};
}

std::unique_ptr<Platform> CreatePosixPlatform(PosixWriteCalls calls,
                                              std::vector<std::string> packagedMameFolders) {
  return std::make_unique<PosixPlatform>(std::move(calls), std::move(packagedMameFolders));
}

std::unique_ptr<Platform> CreateSystemPlatform() {
  return CreatePosixPlatform(PosixWriteCalls::System(), PackagedMameFolders());
}

}  // namespace vardeno
