// Settings files that are no settings file: devices, FIFOs and files far larger than any that the
// launcher writes; and the environment that names the settings folder.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "emulator_folder.h"
#include "launcher/launcher.h"
#include "launcher/settings_file.h"
#include "launcher_fixture.h"
#include "test_platform.h"
#include "text/text_lines.h"

namespace vardeno::testing {
namespace {
namespace fs = std::filesystem;

// Far beyond any start, so that only a reading that never ends reaches it.
constexpr unsigned kStallBoundSeconds = 20;
constexpr off_t kHugeFileSize = off_t{2} << 30;

struct HostileFile {
  std::string label;
  std::function<void(const fs::path& settingsFile)> make;
  bool readable;  // whether LoadSettings reads it
  Emulator emulatorChoice;
};

void PrintTo(const HostileFile& c, std::ostream* os) {
  *os << c.label;
}

void LinkTo(const char* device, const fs::path& settingsFile) {
  fs::create_symlink(device, settingsFile);
}

// Rows that choose MAME32, and then 2 GB without a line feed, sparse so that it takes no disk.
void RowsThenHugeLine(const fs::path& settingsFile) {
  std::vector<std::string> lines = kDefaultSettingsLines;
  lines[13] = " tmame     0        1       ";
  std::ofstream(settingsFile, std::ios::binary) << CrLfText(lines);
  ASSERT_EQ(::truncate(settingsFile.c_str(), kHugeFileSize), 0);
}

class HostileSettingsFile : public ::testing::TestWithParam<HostileFile> {
 protected:
  EmulatorFolder folder;
};

// A file linked to /dev/zero once kept the window from ever appearing, and a large file without
// line feeds took time that grew with the square of its size.
TEST_P(HostileSettingsFile, NeitherStallsTheStartNorCountsAsSettings) {
  GetParam().make(folder.SettingsFile());
  // In a child of its own, so that a reading without end fails this case instead of filling
  // memory and holding the suite.
  EXPECT_EXIT(
      {
        ::alarm(kStallBoundSeconds);
        TestPlatform platform;
        Launcher launcher(platform);
        const bool read = launcher.LoadSettings();
        const bool expected =
            read == GetParam().readable && launcher.EmulatorChoice() == GetParam().emulatorChoice &&
            launcher.Options(Emulator::Mame).Text(ChoiceField::Resolution) == "Best";
        std::_Exit(expected ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Robustness, HostileSettingsFile,
    ::testing::Values(
        HostileFile{"LinkToDevZero", [](const fs::path& f) { LinkTo("/dev/zero", f); }, false,
                    Emulator::Mame},
        HostileFile{"LinkToDevUrandom", [](const fs::path& f) { LinkTo("/dev/urandom", f); }, false,
                    Emulator::Mame},
        HostileFile{"LinkToDevNull", [](const fs::path& f) { LinkTo("/dev/null", f); }, false,
                    Emulator::Mame},
        HostileFile{"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                    false, Emulator::Mame},
        HostileFile{"RowsThenTwoGigabytesWithoutLineFeeds", RowsThenHugeLine, true,
                    Emulator::Mame32}),
    [](const auto& info) { return info.param.label; });

// The rows around the end of the part that is read.
struct LimitCase {
  std::string label;
  std::size_t rowStart;  // where the video row begins, counted from the file's start
  std::string expected;  // the MAME resolution read
};

void PrintTo(const LimitCase& c, std::ostream* os) {
  *os << c.label;
}

class SettingsFileLimit : public LauncherTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SettingsFileLimit, OnlyRowsThatEndInsideItAreRead) {
  const std::string row = " video     640x480  Best    \r\n";
  const std::size_t start = GetParam().rowStart;
  std::string bytes(start - 1, 'x');
  bytes += '\n';
  bytes += row;
  bytes += std::string(100, 'y');
  folder.AddFile(folder.SettingsFile(), bytes);
  EXPECT_TRUE(launcher.LoadSettings());
  EXPECT_EQ(launcher.Options(Emulator::Mame).Text(ChoiceField::Resolution), GetParam().expected);
}

constexpr std::size_t kRowLength = 30;  // " video ... " with its CR LF

INSTANTIATE_TEST_SUITE_P(Robustness, SettingsFileLimit,
                         ::testing::Values(LimitCase{"EndsJustInside", kReadLinesLimit - kRowLength,
                                                     "640x480"},
                                           // The row's line end once counted against it.
                                           LimitCase{"LineFeedJustPastTheLimit",
                                                     kReadLinesLimit - kRowLength + 1, "640x480"},
                                           LimitCase{"LineEndJustPastTheLimit",
                                                     kReadLinesLimit - kRowLength + 2, "640x480"},
                                           // A row cut by the limit would read "64" here.
                                           LimitCase{"CutByTheLimit", kReadLinesLimit - 13, "Best"},
                                           LimitCase{"PastTheLimit", kReadLinesLimit + 10, "Best"}),
                         [](const auto& info) { return info.param.label; });

// The environment that names the settings folder, and the settings file that follows from it.
struct FolderCase {
  std::string label;
  std::optional<std::string> xdg;   // relative to the test's base folder when it starts with '@'
  std::optional<std::string> home;  // likewise
  std::string expected;             // likewise; "" for the file alone in the current folder
};

void PrintTo(const FolderCase& c, std::ostream* os) {
  *os << c.label;
}

class SettingsFolder : public ::testing::TestWithParam<FolderCase> {
 protected:
  SettingsFolder() {
    if (const char* home = std::getenv("HOME")) {
      savedHome_ = home;
    }
  }
  ~SettingsFolder() override {
    savedHome_ ? ::setenv("HOME", savedHome_->c_str(), 1) : ::unsetenv("HOME");
  }

  std::string Resolved(const std::string& text) const {
    return text.starts_with('@') ? folder.Root().parent_path().string() + text.substr(1) : text;
  }
  void Set(const char* name, const std::optional<std::string>& value) const {
    value ? ::setenv(name, Resolved(*value).c_str(), 1) : ::unsetenv(name);
  }

  EmulatorFolder folder;

 private:
  std::optional<std::string> savedHome_;
};

// A relative HOME once made "userhome/.config" inside the emulator folder, where it listed as a
// game; a settings folder longer than the Windows folder's buffer once put the file at the root;
// a folder ending in spaces or holding a backslash once had them cut or turned into a slash.
TEST_P(SettingsFolder, IsAbsoluteAndWhole) {
  Set("XDG_CONFIG_HOME", GetParam().xdg);
  Set("HOME", GetParam().home);
  TestPlatform platform;
  Launcher launcher(platform);
  const std::string expected = GetParam().expected.empty()
                                   ? std::string(kSettingsFileName)
                                   : Resolved(GetParam().expected) + "/" + kSettingsFileName;
  EXPECT_EQ(launcher.SettingsFilePath(), expected);
  if (!GetParam().expected.empty()) {
    ASSERT_TRUE(launcher.SaveSettings().ok);
    EXPECT_TRUE(fs::is_regular_file(expected));
  }
  EXPECT_FALSE(fs::exists(folder.Root() / "userhome"));
  EXPECT_FALSE(fs::exists(folder.Root() / "config"));
}

std::string LongFolder(std::size_t length) {
  std::string path = "@/long";
  while (path.size() < length) {
    path += "/" + std::string(200, 'x');
  }
  return path;
}

INSTANTIATE_TEST_SUITE_P(
    Robustness, SettingsFolder,
    ::testing::Values(FolderCase{"RelativeHome", std::nullopt, "userhome", ""},
                      FolderCase{"RelativeHomeAndConfig", "config", "userhome", ""},
                      FolderCase{"RelativeConfigAbsoluteHome", "config", "@/home",
                                 "@/home/.config"},
                      FolderCase{"LongerThanTheWindowsFolderBuffer", LongFolder(300), "userhome",
                                 LongFolder(300)},
                      FolderCase{"LongerThanAnyPath", LongFolder(PATH_MAX), "userhome", ""},
                      FolderCase{"EndingInSpaces", "@/config  ", "userhome", "@/config  "},
                      FolderCase{"HoldingABackslash", "@/con\\fig", "userhome", "@/con\\fig"},
                      FolderCase{"EndingInASlash", "@/config/", "userhome", "@/config"}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace vardeno::testing
