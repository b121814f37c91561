// Saving the settings keeps what the user set up around the file: symbolic links, mode bits, a
// folder without temporaries left from a crash, a read-only folder with a writable file.

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "emulator_folder.h"
#include "launcher/launcher.h"
#include "launcher/settings_file.h"
#include "ordinary_user.h"
#include "text/temporary_names.h"

namespace vardeno::testing {
namespace {
namespace fs = std::filesystem;

constexpr rlim_t kFileSizeLimit = 100;

std::set<std::string> EntriesOf(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// The rows of a state that differs from the defaults, for telling the new file from the old.
std::vector<std::string> ChangedLines() {
  OptionSet mame;
  mame.SetText(ChoiceField::Resolution, "800x600");
  return SettingsLines(mame, OptionSet{}, Emulator::Mame32, Roms::ZipArchives);
}

const std::string kOldSettings = CrLfText(DefaultSettingsLines());
const std::string kNewSettings = CrLfText(ChangedLines());

class SaveKeepsSetup : public ::testing::Test {
 protected:
  WriteResult Save() {
    return platform->WriteLines(folder.SettingsFile().string(), ChangedLines());
  }
  fs::path Base() const { return folder.Root().parent_path(); }

  EmulatorFolder folder;
  std::unique_ptr<Platform> platform = CreateSystemPlatform();
};

// The links from the settings file to the file that holds the settings, each link's text
// relative to its own folder or absolute ('@' stands for the test's base folder).
struct LinkLayout {
  std::string label;
  std::vector<std::pair<std::string, std::string>> links;  // link (from the base), its text
  std::string target;                                      // from the base
  bool targetThere;
};

void PrintTo(const LinkLayout& c, std::ostream* os) {
  *os << c.label;
}

class SaveThroughLinks : public SaveKeepsSetup, public ::testing::WithParamInterface<LinkLayout> {};

// Saving once renamed its file over the link, so a dotfile manager's link became a plain file.
TEST_P(SaveThroughLinks, WritesTheTargetBesideItAndKeepsTheLinks) {
  fs::create_directory(Base() / "dotfiles");
  const fs::path target = Base() / GetParam().target;
  if (GetParam().targetThere) {
    std::ofstream(target, std::ios::binary) << kOldSettings;
  }
  for (const auto& [link, text] : GetParam().links) {
    const std::string resolved = text.starts_with('@') ? Base().string() + text.substr(1) : text;
    fs::create_symlink(resolved, Base() / link);
  }
  const std::set<std::string> dotfilesBefore = EntriesOf(Base() / "dotfiles");

  ASSERT_TRUE(Save().ok);

  for (const auto& [link, text] : GetParam().links) {
    ASSERT_TRUE(fs::is_symlink(Base() / link)) << link;
  }
  EXPECT_EQ(folder.ReadFile(target), kNewSettings);
  std::set<std::string> dotfilesAfter = dotfilesBefore;
  dotfilesAfter.insert(target.filename().string());
  EXPECT_EQ(EntriesOf(Base() / "dotfiles"), dotfilesAfter);
  EXPECT_EQ(EntriesOf(folder.SettingsFolder()), std::set<std::string>{kSettingsFileName});
}

INSTANTIATE_TEST_SUITE_P(
    Robustness, SaveThroughLinks,
    ::testing::Values(LinkLayout{"Relative",
                                 {{"config/vardeno.ini", "../dotfiles/vardeno.ini"}},
                                 "dotfiles/vardeno.ini",
                                 true},
                      LinkLayout{"Absolute",
                                 {{"config/vardeno.ini", "@/dotfiles/vardeno.ini"}},
                                 "dotfiles/vardeno.ini",
                                 true},
                      LinkLayout{"LinkToALink",
                                 {{"config/vardeno.ini", "../dotfiles/current"},
                                  {"dotfiles/current", "vardeno.ini"}},
                                 "dotfiles/vardeno.ini",
                                 true},
                      LinkLayout{"ToAFileNotYetThere",
                                 {{"config/vardeno.ini", "../dotfiles/vardeno.ini"}},
                                 "dotfiles/vardeno.ini",
                                 false}),
    [](const auto& info) { return info.param.label; });

// A link to something that is no file, a FIFO here as a device would be: saving must leave it
// as it is rather than put a file in its place.
TEST_F(SaveKeepsSetup, LeavesALinkedFifoAlone) {
  fs::create_directory(Base() / "dotfiles");
  ASSERT_EQ(::mkfifo((Base() / "dotfiles" / "fifo").c_str(), 0600), 0);
  fs::create_symlink("../dotfiles/fifo", folder.SettingsFile());
  EXPECT_FALSE(Save().ok);
  EXPECT_TRUE(fs::is_fifo(Base() / "dotfiles" / "fifo"));
  EXPECT_EQ(EntriesOf(Base() / "dotfiles"), std::set<std::string>{"fifo"});
}

class SaveKeepsMode : public SaveKeepsSetup, public ::testing::WithParamInterface<mode_t> {};

// The file was replaced by one of mode 0600, whatever the user had given it.
TEST_P(SaveKeepsMode, OfTheFileThatWasThere) {
  std::ofstream(folder.SettingsFile(), std::ios::binary) << kOldSettings;
  ASSERT_EQ(::chmod(folder.SettingsFile().c_str(), GetParam()), 0);
  ASSERT_TRUE(Save().ok);
  EXPECT_EQ(ModeOf(folder.SettingsFile()), GetParam());
  EXPECT_EQ(folder.ReadFile(folder.SettingsFile()), kNewSettings);
}

std::string Octal(const ::testing::TestParamInfo<mode_t>& info) {
  char name[8];
  std::snprintf(name, sizeof name, "0%03o", static_cast<unsigned>(info.param));
  return name;
}

// A read-only file is not replaced at all (LeavesAFileThatTheUserMadeReadOnly).
INSTANTIATE_TEST_SUITE_P(Robustness, SaveKeepsMode, ::testing::Values(0640, 0664, 0604), Octal);

class NewFileMode : public SaveKeepsSetup, public ::testing::WithParamInterface<mode_t> {
 protected:
  void SetUp() override { previous_ = ::umask(GetParam()); }
  void TearDown() override { ::umask(previous_); }

 private:
  mode_t previous_ = 0;
};

// A new file was made with mode 0600 instead of the user's ordinary mode.
TEST_P(NewFileMode, IsTheOrdinaryModeLessTheUmask) {
  ASSERT_TRUE(Save().ok);
  EXPECT_EQ(ModeOf(folder.SettingsFile()), 0666 & ~GetParam());
}

INSTANTIATE_TEST_SUITE_P(Robustness, NewFileMode, ::testing::Values(002, 022), Octal);

// A save that the system ends half-way, as a crash would: the file size limit stops the write
// and SIGXFSZ ends the process. Its temporary once stayed beside the file for good.
TEST_F(SaveKeepsSetup, CrashLeavesNoTemporaryForGood) {
  std::ofstream(folder.SettingsFile(), std::ios::binary) << kOldSettings;
  EXPECT_EXIT(
      {
        ::signal(SIGXFSZ, SIG_DFL);
        rlimit small{};
        small.rlim_cur = small.rlim_max = kFileSizeLimit;
        ::setrlimit(RLIMIT_FSIZE, &small);
        Save();
        std::_Exit(0);
      },
      ::testing::KilledBySignal(SIGXFSZ), "");
  EXPECT_EQ(folder.ReadFile(folder.SettingsFile()), kOldSettings);

  ASSERT_TRUE(Save().ok);
  EXPECT_EQ(EntriesOf(folder.SettingsFolder()), std::set<std::string>{kSettingsFileName});
  EXPECT_EQ(folder.ReadFile(folder.SettingsFile()), kNewSettings);
}

pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) {
    std::_Exit(0);
  }
  ::waitpid(child, nullptr, 0);
  return child;
}

void PutTemporary(const fs::path& path, std::chrono::seconds age) {
  std::ofstream(path, std::ios::binary) << "half";
  fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}

// What a crash leaves where the file system has no unnamed files: the next save removes it, and
// only it. The one fixed name that every launcher once used let one launcher remove another's
// temporary while that one was saving.
TEST_F(SaveKeepsSetup, RemovesOnlyTheTemporariesThatEndedSavesLeft) {
  using std::chrono::seconds;
  const fs::path& settings = folder.SettingsFolder();
  const seconds old(2 * kStaleTemporarySeconds);
  const pid_t ended = EndedProcess();
  const std::string stale = TemporaryName(kSettingsFileName, ended, 0xabcd);
  const std::string justWritten = TemporaryName(kSettingsFileName, ended, 0x1234);
  const std::string ownerRuns = TemporaryName(kSettingsFileName, ::getppid(), 0xabcd);
  PutTemporary(settings / stale, old);
  PutTemporary(settings / justWritten, seconds(0));
  PutTemporary(settings / ownerRuns, old);
  PutTemporary(settings / ".vardeno.ini.tmp", old);
  PutTemporary(settings / TemporaryName("other.ini", ended, 0xabcd), old);
  std::set<std::string> kept = EntriesOf(settings);
  kept.erase(stale);
  kept.insert(kSettingsFileName);

  ASSERT_TRUE(Save().ok);

  EXPECT_EQ(EntriesOf(settings), kept);
}

// Saves as an ordinary user, since root writes into any folder and any file; the file gets
// `fileMode` and its folder `folderMode`, both owned by that user.
void SaveAsOrdinaryUser(const EmulatorFolder& folder, mode_t fileMode, mode_t folderMode,
                        bool saved) {
  std::ofstream(folder.SettingsFile(), std::ios::binary) << kOldSettings;
  GiveToOrdinaryUser(folder.SettingsFolder());
  GiveToOrdinaryUser(folder.SettingsFile());
  EXPECT_EQ(::chmod(folder.SettingsFile().c_str(), fileMode), 0);
  EXPECT_EQ(::chmod(folder.SettingsFolder().c_str(), folderMode), 0);
  AsOrdinaryUser([&folder, saved] {
    const WriteResult result =
        CreateSystemPlatform()->WriteLines(folder.SettingsFile().string(), ChangedLines());
    EXPECT_EQ(result.ok, saved) << result.reason;
  });
  ::chmod(folder.SettingsFolder().c_str(), 0755);
}

// A read-only folder once lost the save although the file itself could be written.
TEST_F(SaveKeepsSetup, RewritesAWritableFileInAReadOnlyFolderInPlace) {
  SaveAsOrdinaryUser(folder, 0644, 0555, true);
  EXPECT_EQ(folder.ReadFile(folder.SettingsFile()), kNewSettings);
  EXPECT_EQ(EntriesOf(folder.SettingsFolder()), std::set<std::string>{kSettingsFileName});
}

TEST_F(SaveKeepsSetup, FailsOnlyWhenTheFileIsReadOnlyToo) {
  SaveAsOrdinaryUser(folder, 0444, 0555, false);
  EXPECT_EQ(folder.ReadFile(folder.SettingsFile()), kOldSettings);
}

// A file that the user made read-only was replaced by a new one with its mode put back.
TEST_F(SaveKeepsSetup, LeavesAFileThatTheUserMadeReadOnly) {
  SaveAsOrdinaryUser(folder, 0444, 0755, false);
  EXPECT_EQ(folder.ReadFile(folder.SettingsFile()), kOldSettings);
  EXPECT_EQ(ModeOf(folder.SettingsFile()), 0444);
  EXPECT_EQ(EntriesOf(folder.SettingsFolder()), std::set<std::string>{kSettingsFileName});
}

}  // namespace
}  // namespace vardeno::testing
