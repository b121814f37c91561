// Saving the settings when the settings folder will not take them: the old file stays as it was,
// nothing is left beside it, and the failure reaches the observer with the path and the reason.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "emulator_folder.h"
#include "launcher/launcher.h"
#include "ordinary_user.h"
#include "platform/platform.h"
#include "platform/posix_platform.h"
#include "test_platform.h"

namespace vardeno::testing {
namespace {
namespace fs = std::filesystem;

// Room for the old file and a little more, which a filler then takes.
constexpr const char* kSmallFileSystem = "size=16k";
constexpr rlim_t kFileSizeLimit = 100;

// How a case broke the folder, and how it is mended.
struct Breakage {
  std::optional<std::string> skip{};
  std::function<void()> beforeSave = [] {};
  std::function<void()> afterSave = [] {};
  std::function<void()> mend = [] {};
  // Permissions are what the case is about, and root passes them by.
  bool asOrdinaryUser = false;
};

struct SaveFault {
  std::string label;
  // Puts `oldSettings` in place as the settings file and breaks the settings folder.
  std::function<Breakage(const EmulatorFolder&, const std::string& oldSettings)> make;
  int error;  // the system's error, whose words the failure must give
  // The calls that the platform writes with: the system's, or ones that fail on purpose.
  std::function<PosixWriteCalls()> calls = PosixWriteCalls::System;
};

void PrintTo(const SaveFault& c, std::ostream* os) {
  *os << c.label;
}

void Put(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::optional<std::string> MountSmallFileSystem(const fs::path& folder) {
  if (::geteuid() != 0) {
    return "mounting a file system needs root";
  }
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, kSmallFileSystem) != 0) {
    return std::string("this system refuses to mount a tmpfs here: ") + std::strerror(errno);
  }
  return std::nullopt;
}

void Unmount(const fs::path& folder) {
  ::umount2(folder.c_str(), MNT_DETACH);
}

void FillUp(const fs::path& path) {
  const std::string block(4096, 'x');
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::setvbuf(file, nullptr, _IONBF, 0);
  while (std::fwrite(block.data(), 1, block.size(), file) == block.size()) {
  }
  std::fclose(file);
}

Breakage ReadOnlyFolder(const EmulatorFolder& folder, const std::string& oldSettings) {
  Put(folder.SettingsFile(), oldSettings);
  GiveToOrdinaryUser(folder.SettingsFile());
  GiveToOrdinaryUser(folder.SettingsFolder());
  // A writable file in a read-only folder is rewritten in place; only both read-only fail.
  fs::permissions(folder.SettingsFile(), fs::perms::owner_read);
  fs::permissions(folder.SettingsFolder(), fs::perms::owner_read | fs::perms::owner_exec);
  return {.mend =
              [&folder] {
                fs::permissions(folder.SettingsFolder(), fs::perms::owner_all,
                                fs::perm_options::add);
              },
          .asOrdinaryUser = true};
}

// A file that the user made read-only, in a folder that takes new files.
Breakage ReadOnlyFile(const EmulatorFolder& folder, const std::string& oldSettings) {
  Put(folder.SettingsFile(), oldSettings);
  GiveToOrdinaryUser(folder.SettingsFile());
  GiveToOrdinaryUser(folder.SettingsFolder());
  fs::permissions(folder.SettingsFile(),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  return {.asOrdinaryUser = true};
}

Breakage ReadOnlyFileSystem(const EmulatorFolder& folder, const std::string& oldSettings) {
  const fs::path& settings = folder.SettingsFolder();
  if (auto skip = MountSmallFileSystem(settings)) {
    return {.skip = skip};
  }
  Put(folder.SettingsFile(), oldSettings);
  if (::mount("tmpfs", settings.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, kSmallFileSystem) != 0) {
    Unmount(settings);
    return {.skip =
                std::string("this system refuses to remount read-only: ") + std::strerror(errno)};
  }
  return {.mend = [settings] { Unmount(settings); }};
}

Breakage OldFileOnly(const EmulatorFolder& folder, const std::string& oldSettings) {
  Put(folder.SettingsFile(), oldSettings);
  return {};
}

// Every open for writing refused, as for a read-only file in a read-only folder, for whoever
// runs the test.
PosixWriteCalls WritingRefused() {
  PosixWriteCalls calls = PosixWriteCalls::System();
  calls.open = [](const char*, int, mode_t) {
    errno = EACCES;
    return -1;
  };
  return calls;
}

// A disk that fills up part-way through the file: the first bytes go through, then every write
// fails as on a full disk.
PosixWriteCalls DiskFullAfterSomeBytes() {
  PosixWriteCalls calls = PosixWriteCalls::System();
  auto room = std::make_shared<std::size_t>(kFileSizeLimit);
  calls.write = [room, write = calls.write](int fd, const void* bytes, std::size_t count) {
    if (*room == 0) {
      errno = ENOSPC;
      return ssize_t{-1};
    }
    const ssize_t written = write(fd, bytes, std::min(count, *room));
    if (written > 0) {
      *room -= static_cast<std::size_t>(written);
    }
    return written;
  };
  return calls;
}

Breakage SettingsPathIsAFolder(const EmulatorFolder& folder, const std::string& oldSettings) {
  fs::create_directory(folder.SettingsFile());
  Put(folder.SettingsFile() / "inside", oldSettings);
  return {};
}

Breakage FullDisk(const EmulatorFolder& folder, const std::string& oldSettings) {
  const fs::path& settings = folder.SettingsFolder();
  if (auto skip = MountSmallFileSystem(settings)) {
    return {.skip = skip};
  }
  Put(folder.SettingsFile(), oldSettings);
  FillUp(settings / "filler");
  return {.mend = [settings] { Unmount(settings); }};
}

// The write stops part-way: the file size limit lets the first bytes through and then refuses,
// and with SIGXFSZ ignored the refusal is an error, not the end of the test.
Breakage WriteFailsHalfWay(const EmulatorFolder& folder, const std::string& oldSettings) {
  Put(folder.SettingsFile(), oldSettings);
  auto previous = std::make_shared<rlimit>();
  ::getrlimit(RLIMIT_FSIZE, previous.get());
  return {.beforeSave =
              [previous] {
                ::signal(SIGXFSZ, SIG_IGN);
                const rlimit small{kFileSizeLimit, previous->rlim_max};
                ::setrlimit(RLIMIT_FSIZE, &small);
              },
          .afterSave =
              [previous] {
                ::setrlimit(RLIMIT_FSIZE, previous.get());
                ::signal(SIGXFSZ, SIG_DFL);
              }};
}

class Observer final : public LauncherObserver {
 public:
  void LauncherChanged(const LauncherChanges&) override {}
  void SettingsNotSaved(const WriteResult& result) override { notSaved = result; }
  std::optional<WriteResult> notSaved;
};

std::set<std::string> EntriesOf(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

class SaveFaults : public ::testing::TestWithParam<SaveFault> {
 protected:
  void SaveAndCheck(const Breakage& breakage, const std::string& oldSettings);

  EmulatorFolder folder;
  TestPlatform platform{CreatePosixPlatform(GetParam().calls())};
  Launcher launcher{platform};
  Observer observer;
};

const std::vector<std::string> kOldSettings = {
    "  ____________________",       "|  Vardeno inifile   |",       " =========================",
    "|          mame  |  mame32 |", " ==========================",  " video     640x480  Best    ",
    " vgafr     0        0       ", " pixel     Auto     Auto    ", " sound     3        0       ",
    " scali     1        1       ", " vesa      0        0       ", " ntsc      0        0       ",
    " cheat     1        0       ", " tmame     0        1       ", " tdir      1        0       ",
};

TEST_P(SaveFaults, KeepTheOldFileAndReportTheFailure) {
  const std::string oldSettings = CrLfText(kOldSettings);
  Breakage breakage = GetParam().make(folder, oldSettings);
  if (breakage.skip) {
    GTEST_SKIP() << *breakage.skip;
  }
  struct Mend {
    std::function<void()> mend;
    ~Mend() { mend(); }
  } mendAtEnd{breakage.mend};
  // As root, the read-only folder's case once never ran.
  if (breakage.asOrdinaryUser) {
    AsOrdinaryUser([&] { SaveAndCheck(breakage, oldSettings); });
  } else {
    SaveAndCheck(breakage, oldSettings);
  }
}

void SaveFaults::SaveAndCheck(const Breakage& breakage, const std::string& oldSettings) {
  launcher.StartLauncher();
  launcher.SetOptionText(Emulator::Mame, ChoiceField::Resolution, "800x600");
  launcher.SetObserver(&observer);
  const std::set<std::string> entriesBefore = EntriesOf(folder.SettingsFolder());

  breakage.beforeSave();
  const WriteResult result = launcher.ExitLauncher(ExitWay::QuitButton);
  breakage.afterSave();

  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.path, folder.SettingsFile().string());
  EXPECT_EQ(result.reason, std::strerror(GetParam().error));
  ASSERT_TRUE(observer.notSaved);
  EXPECT_EQ(observer.notSaved->path, result.path);
  EXPECT_EQ(observer.notSaved->reason, result.reason);
  EXPECT_EQ(platform.endCount, 1);
  EXPECT_EQ(EntriesOf(folder.SettingsFolder()), entriesBefore);
  if (fs::is_directory(folder.SettingsFile())) {
    EXPECT_EQ(folder.ReadFile(folder.SettingsFile() / "inside"), oldSettings);
  } else {
    EXPECT_EQ(folder.ReadFile(folder.SettingsFile()), oldSettings);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Robustness, SaveFaults,
    ::testing::Values(SaveFault{"ReadOnlyFolder", ReadOnlyFolder, EACCES},
                      SaveFault{"ReadOnlyFile", ReadOnlyFile, EACCES},
                      SaveFault{"ReadOnlyFileSystem", ReadOnlyFileSystem, EROFS},
                      SaveFault{"SettingsPathIsAFolder", SettingsPathIsAFolder, EISDIR},
                      SaveFault{"FullDisk", FullDisk, ENOSPC},
                      SaveFault{"WriteFailsHalfWay", WriteFailsHalfWay, EFBIG},
                      SaveFault{"ReadOnlyFolderWithoutRoot", OldFileOnly, EACCES, WritingRefused},
                      SaveFault{"FullDiskWithoutRoot", OldFileOnly, ENOSPC,
                                DiskFullAfterSomeBytes}),
    [](const auto& info) { return info.param.label; });

struct FileOnThePath {
  const char* label;
  const char* settingsFile;  // under the emulator folder, where "afile" is a file
};

void PrintTo(const FileOnThePath& c, std::ostream* os) {
  *os << c.label;
}

class FileOnTheSettingsPath : public ::testing::TestWithParam<FileOnThePath> {
 protected:
  EmulatorFolder folder;
};

// The library's words for it were "File exists", as if the settings file were in the way.
TEST_P(FileOnTheSettingsPath, IsNamedAsThePartThatIsNoFolder) {
  folder.AddFile("afile", "not a folder");
  const fs::path settings = folder.Root() / GetParam().settingsFile;

  const WriteResult result = CreateSystemPlatform()->WriteLines(settings.string(), {"x"});

  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.reason,
            std::string(std::strerror(ENOTDIR)) + ": " + (folder.Root() / "afile").string());
  EXPECT_EQ(folder.ReadFile(folder.Root() / "afile"), "not a folder");
}

INSTANTIATE_TEST_SUITE_P(Robustness, FileOnTheSettingsPath,
                         ::testing::Values(FileOnThePath{"InPlaceOfTheFolder", "afile/vardeno.ini"},
                                           FileOnThePath{"InPlaceOfAFolderAbove",
                                                         "afile/config/vardeno/vardeno.ini"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace vardeno::testing
