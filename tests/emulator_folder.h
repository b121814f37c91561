#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vardeno::testing {

// A temporary emulator folder that is the current folder while it lives, with a settings folder
// of its own, so that no test touches the user's real settings.
class EmulatorFolder {
 public:
  EmulatorFolder();
  ~EmulatorFolder();
  EmulatorFolder(const EmulatorFolder&) = delete;
  EmulatorFolder& operator=(const EmulatorFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  const std::filesystem::path& SettingsFolder() const { return settings_; }
  std::filesystem::path SettingsFile() const { return settings_ / "vardeno.ini"; }
  // The file that remembers the emulator folder used last.
  std::filesystem::path LastFolderFile() const;
  // The launcher's folder in the user's cache folder while it lives.
  std::filesystem::path LauncherCacheFolder() const;
  // While it lives, PATH names this folder alone (POSIX).
  std::filesystem::path ProgramsOnPath() const { return root_.parent_path() / "path"; }
#ifdef _WIN32
  // The test's own stand-ins for the user's local application data folder, and for the copy of
  // the settings file that Windows would keep there for a user who may not write the Windows
  // folder (the settings folder stands in for that).
  const std::filesystem::path& LocalAppData() const {
    return localAppData_;
  }
  std::filesystem::path VirtualStoreSettingsFile() const;
  // The folder that lives now; a test platform takes its settings folder as the Windows folder.
  static const EmulatorFolder* Current();
#endif

  void AddFile(const std::filesystem::path& relative, const std::string& bytes = {}) const;
  void AddFolder(const std::filesystem::path& relative) const;
  // Dot names are hidden on POSIX; elsewhere the entry is marked hidden too.
  void AddHiddenEntries(const std::string& file, const std::string& folder) const;
  void AddZipRoms(const std::vector<std::string>& fileNames) const;
  // Copies the stand-in emulator program in as `name` ("MAME.exe"), relative to the folder.
  void AddStandInEmulator(const std::filesystem::path& name) const;

  void WriteSettings(const std::vector<std::string>& lines) const;
  // A folder in place of the settings file, which can then be neither read nor written. Windows
  // answers access denied to it, so a file goes where the VirtualStore copy's folders would be
  // made too, and the copy cannot take the save.
  void PutFolderInPlaceOfSettingsFile() const;
  std::string ReadFile(const std::filesystem::path& path) const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path root_;
  std::filesystem::path settings_;
  std::filesystem::path localAppData_;
  std::string previousPath_;
};

// Returns once the file system's clock has moved past the file's last change, so that a change
// made now gets later times than the file has, however coarse that clock.
void WaitForTheFileClockToPass(const std::filesystem::path& file);

// Rewrites the file's bytes in place, as they are, and sets its modification time back: only its
// change time tells.
void RewriteInPlace(const std::filesystem::path& file);

// Sets an environment variable of this process, on either system.
void SetEnvironment(const char* name, const std::string& value);

// The text of a file whose lines are joined by CR LF, as the settings file is written.
std::string CrLfText(const std::vector<std::string>& lines);

}  // namespace vardeno::testing
