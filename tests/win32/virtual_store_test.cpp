// The settings of a user who may not write the Windows folder: kept in the VirtualStore copy,
// where Windows kept them for the old program, and read from there first.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launcher/launcher.h"
#include "platform/forwarding_platform.h"
#include "platform/win32_platform.h"
#include "tests/emulator_folder.h"
#include "tests/launcher_fixture.h"
#include "tests/test_platform.h"

namespace vardeno {
namespace {

namespace fs = std::filesystem;
using testing::CrLfText;
using testing::EmulatorFolder;
using testing::kDefaultSettingsLines;
using testing::TestPlatform;

// The Win32 platform, but the Windows folder refuses every write as Windows refuses an ordinary
// user.
class RefusingWindowsFolder final : public ForwardingPlatform {
 public:
  explicit RefusingWindowsFolder(const std::string& windowsFolder)
      : ForwardingPlatform(CreateWin32Platform(windowsFolder)), windowsFolder_(windowsFolder) {}

  WriteResult WriteLines(const std::string& path, const std::vector<std::string>& lines) override {
    if (path.starts_with(windowsFolder_ + "\\")) {
      ++refused;
      return {.ok = false, .path = path, .reason = "Access is denied.", .accessDenied = true};
    }
    return ForwardingPlatform::WriteLines(path, lines);
  }
  void EndProgram(int) override {}

  int refused = 0;

 private:
  std::string windowsFolder_;
};

// Settings as a user left them: MAME32 chosen, with its resolution.
std::vector<std::string> SettingsWithMame32At(const std::string& resolution) {
  std::vector<std::string> lines = kDefaultSettingsLines;
  lines[5] = " video     Best     " + resolution;
  lines[13] = " tmame     0        1       ";
  return lines;
}

// The tests' settings folder is the user's roaming folder too, which holds the launcher's own
// folder; nothing else may be left beside the settings file.
std::ptrdiff_t EntriesBesideTheLaunchersOwnFolder(const fs::path& folder) {
  return std::count_if(
      fs::directory_iterator(folder), fs::directory_iterator(),
      [](const fs::directory_entry& entry) { return entry.path().filename() != "vardeno"; });
}

class VirtualStoreTest : public ::testing::Test {
 protected:
  EmulatorFolder folder;
  RefusingWindowsFolder* windowsFolder = nullptr;

  // A platform made as the system's is, over a Windows folder that refuses or takes writes.
  std::unique_ptr<TestPlatform> Platform(bool refusing) {
    if (!refusing) {
      return std::make_unique<TestPlatform>();
    }
    auto files = std::make_unique<RefusingWindowsFolder>(folder.SettingsFolder().string());
    windowsFolder = files.get();
    return std::make_unique<TestPlatform>(
        CreateVirtualStorePlatform(std::move(files), folder.LocalAppData().string()));
  }

  bool Exists(const fs::path& path) const { return fs::exists(path); }

  void WriteVirtualStoreCopy(const std::vector<std::string>& lines) const {
    folder.AddFile(folder.VirtualStoreSettingsFile(), CrLfText(lines));
  }
};

TEST_F(VirtualStoreTest, FirstStartWritesTheDefaultsToTheVirtualStoreWhenRefused) {
  auto platform = Platform(true);
  Launcher launcher(*platform);
  launcher.StartLauncher();

  EXPECT_EQ(windowsFolder->refused, 1);
  EXPECT_FALSE(Exists(folder.SettingsFile()));
  EXPECT_EQ(folder.ReadFile(folder.VirtualStoreSettingsFile()), CrLfText(kDefaultSettingsLines));
  EXPECT_EQ(launcher.EmulatorChoice(), Emulator::Mame);
}

TEST_F(VirtualStoreTest, FirstStartWritesTheWindowsFolderWhenAllowed) {
  auto platform = Platform(false);
  Launcher launcher(*platform);
  launcher.StartLauncher();

  EXPECT_EQ(folder.ReadFile(folder.SettingsFile()), CrLfText(kDefaultSettingsLines));
  EXPECT_FALSE(Exists(folder.LocalAppData() / "VirtualStore"));
}

// Where an existing user's settings already are: the copy wins over the Windows folder's file,
// and is the one kept, even where the Windows folder could be written.
class LaterStartTest : public VirtualStoreTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LaterStartTest, ReadsAndSavesTheVirtualStoreCopy) {
  const std::vector<std::string> windowsFile = SettingsWithMame32At("800x600");
  folder.WriteSettings(windowsFile);
  WriteVirtualStoreCopy(SettingsWithMame32At("640x480"));
  auto platform = Platform(GetParam());
  Launcher launcher(*platform);
  launcher.StartLauncher();
  EXPECT_EQ(launcher.EmulatorChoice(), Emulator::Mame32);
  EXPECT_EQ(launcher.Options(Emulator::Mame32).Text(ChoiceField::Resolution), "640x480");

  launcher.Options(Emulator::Mame32).SetText(ChoiceField::Resolution, "1024x768");
  ASSERT_TRUE(launcher.SaveSettings().ok);

  EXPECT_EQ(folder.ReadFile(folder.VirtualStoreSettingsFile()),
            CrLfText(SettingsWithMame32At("1024x768")));
  EXPECT_EQ(folder.ReadFile(folder.SettingsFile()), CrLfText(windowsFile));
  if (windowsFolder != nullptr) {
    EXPECT_EQ(windowsFolder->refused, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(WindowsFolder, LaterStartTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Refusing" : "Writable"; });

// The user of the 32-bit program whose settings Windows never moved: read from the Windows
// folder, and on the first refused save moved to the copy, which the next start reads.
TEST_F(VirtualStoreTest, RefusedSaveMovesTheSettingsToTheVirtualStore) {
  const std::vector<std::string> windowsFile = SettingsWithMame32At("800x600");
  folder.WriteSettings(windowsFile);
  {
    auto platform = Platform(true);
    Launcher launcher(*platform);
    launcher.StartLauncher();
    EXPECT_EQ(launcher.Options(Emulator::Mame32).Text(ChoiceField::Resolution), "800x600");
    launcher.Options(Emulator::Mame32).SetText(ChoiceField::Resolution, "1024x768");
    const WriteResult saved = launcher.SaveSettings();
    EXPECT_TRUE(saved.ok) << saved.reason;
    EXPECT_EQ(saved.path, folder.VirtualStoreSettingsFile().string());
    EXPECT_EQ(windowsFolder->refused, 1);
  }
  EXPECT_EQ(folder.ReadFile(folder.SettingsFile()), CrLfText(windowsFile));
  EXPECT_EQ(folder.ReadFile(folder.VirtualStoreSettingsFile()),
            CrLfText(SettingsWithMame32At("1024x768")));

  auto platform = Platform(true);
  Launcher restarted(*platform);
  restarted.StartLauncher();
  EXPECT_EQ(restarted.Options(Emulator::Mame32).Text(ChoiceField::Resolution), "1024x768");
}

// A file that the user made read-only once went to the VirtualStore copy, as if the folder had
// refused the save, and the copy then stood in for it at every start.
TEST_F(VirtualStoreTest, AReadOnlySettingsFileIsNeitherReplacedNorCopied) {
  const std::vector<std::string> windowsFile = SettingsWithMame32At("800x600");
  folder.WriteSettings(windowsFile);
  const std::string settings = folder.SettingsFile().string();
  ASSERT_TRUE(::SetFileAttributesA(settings.c_str(), FILE_ATTRIBUTE_READONLY));
  auto platform = Platform(false);
  Launcher launcher(*platform);
  launcher.StartLauncher();
  launcher.Options(Emulator::Mame32).SetText(ChoiceField::Resolution, "1024x768");

  const WriteResult saved = launcher.SaveSettings();
  const DWORD attributes = ::GetFileAttributesA(settings.c_str());
  ::SetFileAttributesA(settings.c_str(), FILE_ATTRIBUTE_NORMAL);

  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.path, settings);
  EXPECT_FALSE(saved.reason.empty());
  EXPECT_NE(attributes & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(folder.ReadFile(folder.SettingsFile()), CrLfText(windowsFile));
  EXPECT_FALSE(Exists(folder.VirtualStoreSettingsFile()));
  EXPECT_EQ(EntriesBesideTheLaunchersOwnFolder(folder.SettingsFolder()), 1);
}

TEST_F(VirtualStoreTest, RefusedSaveWithoutARoomForTheCopyReportsTheWindowsFolder) {
  // A file where the VirtualStore folder would have to be made.
  folder.AddFile(folder.LocalAppData() / "VirtualStore", "");
  auto platform = Platform(true);
  Launcher launcher(*platform);
  const WriteResult saved = launcher.SaveSettings();
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.path, folder.SettingsFile().string());
  EXPECT_EQ(saved.reason, "Access is denied.");
}

// Only the Windows folder's files have a copy: a refusal elsewhere is reported as it is.
TEST_F(VirtualStoreTest, FilesOutsideTheWindowsFolderAreNeverRedirected) {
  const fs::path elsewhere = folder.Root() / "vardeno.ini";
  folder.AddFile(folder.LocalAppData() / "VirtualStore" / elsewhere.relative_path(), "copy\r\n");
  auto platform = Platform(true);
  EXPECT_TRUE(platform->ProbeFile(elsewhere.string(), CaseMatch::Exact).missing);
  ASSERT_TRUE(platform->WriteLines(elsewhere.string(), {"new"}).ok);
  EXPECT_EQ(folder.ReadFile(elsewhere), "new\r\n");
}

}  // namespace
}  // namespace vardeno
