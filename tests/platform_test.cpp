// The contracts of the platform interface, each checked on every implementation: the system's
// own (POSIX, or Win32 and its VirtualStore layer) and the test platform over it.

#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "emulator_folder.h"
#include "platform/read_lines.h"
#include "test_platform.h"
#ifdef _WIN32
#include "platform/win32_platform.h"
#else
#include "platform/posix_platform.h"
#endif

namespace vardeno {
namespace {

namespace fs = std::filesystem;
using testing::EmulatorFolder;
using testing::WaitForTheFileClockToPass;

struct Implementation {
  const char* name;
  std::unique_ptr<Platform> (*make)(const EmulatorFolder& folder);
};

void PrintTo(const Implementation& implementation, std::ostream* out) {
  *out << implementation.name;
}

const Implementation kImplementations[] = {
#ifdef _WIN32
    {"Win32",
     [](const EmulatorFolder& folder) {
       return CreateWin32Platform(folder.SettingsFolder().string());
     }},
    {"VirtualStore",
     [](const EmulatorFolder& folder) {
       return CreateVirtualStorePlatform(CreateWin32Platform(folder.SettingsFolder().string()),
                                         folder.LocalAppData().string());
     }},
#else
    {"Posix", [](const EmulatorFolder&) { return CreatePosixPlatform(PosixWriteCalls::System()); }},
#endif
    {"TestPlatform",
     [](const EmulatorFolder&) -> std::unique_ptr<Platform> {
       return std::make_unique<testing::TestPlatform>();
     }},
};

class PlatformTest : public ::testing::TestWithParam<Implementation> {
 protected:
  EmulatorFolder folder;
  std::unique_ptr<Platform> platform = GetParam().make(folder);

  std::vector<std::string> Lines(const std::string& bytes) {
    folder.AddFile("file.txt", bytes);
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadLines(*platform, "file.txt", [&](std::string_view line) {
      lines.emplace_back(line);
      return true;
    }));
    return lines;
  }
};

INSTANTIATE_TEST_SUITE_P(Implementations, PlatformTest, ::testing::ValuesIn(kImplementations),
                         [](const auto& info) { return std::string(info.param.name); });

// A program's output handed on as it comes: the stand-in plays MAME, printing its answer file.
class StreamedOutput : public PlatformTest {
 protected:
  ~StreamedOutput() override {
    for (const char* name : {"VARDENO_STAND_IN_LISTXML", "VARDENO_STAND_IN_STATUS",
                             "VARDENO_STAND_IN_VERSION", "VARDENO_STAND_IN_VERIFY"}) {
      testing::SetEnvironment(name, "");
    }
  }
  // The stand-in as "mame.exe", answering "-listxml" with `answer` and then ending as `end` says.
  void AddAnswer(const std::string& answer, const std::string& end) {
    folder.AddStandInEmulator("mame.exe");
    folder.AddFile("answer.txt", answer);
    testing::SetEnvironment("VARDENO_STAND_IN_LISTXML", (folder.Root() / "answer.txt").string());
    testing::SetEnvironment("VARDENO_STAND_IN_STATUS", end);
  }
  std::optional<int> Stream(const std::vector<std::string>& arguments,
                            std::chrono::milliseconds limit, const OutputTaker& take) {
    return platform->StreamProgramOutput("mame.exe", arguments, limit, take, OutputStreams::Output);
  }
};

INSTANTIATE_TEST_SUITE_P(Implementations, StreamedOutput, ::testing::ValuesIn(kImplementations),
                         [](const auto& info) { return std::string(info.param.name); });

std::string Numbers(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += std::to_string(i) + '\n';
  }
  return text;
}

TEST_P(StreamedOutput, ComesInPiecesThatMakeItWholeWithTheStatus) {
  const std::string answer = Numbers(200000);
  AddAnswer(answer, "5");
  std::string taken;
  int pieces = 0;
  const std::optional<int> status =
      Stream({"-listxml", "pacman"}, std::chrono::seconds(20), [&](std::string_view piece) {
        taken += piece;
        ++pieces;
        return true;
      });
  EXPECT_EQ(status, 5);
  ASSERT_EQ(taken.size(), answer.size());
  EXPECT_TRUE(taken == answer);
  EXPECT_GT(pieces, 1);
}

// On POSIX no status at all; Windows gives the status that the killer chose.
TEST_P(StreamedOutput, AKilledProgramGivesNoStatusOfItsOwnButWhatItWrote) {
  AddAnswer("half an answer", "killed");
  std::string taken;
  const std::optional<int> status =
      Stream({"-listxml"}, std::chrono::seconds(20), [&](std::string_view piece) {
        taken += piece;
        return true;
      });
#ifdef _WIN32
  EXPECT_EQ(status, 9);
#else
  EXPECT_EQ(status, std::nullopt);
#endif
  EXPECT_EQ(taken, "half an answer");
}

TEST_P(StreamedOutput, EndsTheProgramWhenNothingMoreIsWanted) {
  AddAnswer(Numbers(2000000), "0");
  std::size_t taken = 0;
  EXPECT_EQ(Stream({"-listxml"}, std::chrono::seconds(20),
                   [&](std::string_view piece) {
                     taken += piece.size();
                     return false;
                   }),
            std::nullopt);
  EXPECT_LT(taken, Numbers(2000000).size());
}

TEST_P(StreamedOutput, EndsAProgramStillRunningAtTheLimit) {
  AddAnswer("", "0");
  testing::SetEnvironment("VARDENO_STAND_IN_VERSION", "hang");
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(
      Stream({"-version"}, std::chrono::milliseconds(300), [](std::string_view) { return true; }),
      std::nullopt);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

// Today's MAME tells of a ZIP that it cannot read on its standard error.
TEST_P(StreamedOutput, StandardErrorComesInTheSameStreamOnlyWhenAsked) {
  AddAnswer("", "0");
  folder.AddFile("roms/dkong.zip", "PK");
  folder.AddFile("roms/galaga.zip", "no zip");
  const std::vector<std::string> verify = {"-rompath", "roms", "-verifyroms", "dkong", "galaga"};
  for (const OutputStreams streams : {OutputStreams::Output, OutputStreams::OutputAndError}) {
    std::string taken;
    EXPECT_EQ(platform->StreamProgramOutput(
                  "mame.exe", verify, std::chrono::seconds(20),
                  [&](std::string_view piece) {
                    taken += piece;
                    return true;
                  },
                  streams),
              0);
    EXPECT_NE(taken.find("romset dkong is good"), std::string::npos) << taken;
    EXPECT_EQ(taken.find("galaga.zip couldn't find ECD") != std::string::npos,
              streams == OutputStreams::OutputAndError)
        << taken;
  }
}

TEST_P(StreamedOutput, ASilentProgramIsEndedWhenItsTakerWantsNoMore) {
  AddAnswer("", "0");
  testing::SetEnvironment("VARDENO_STAND_IN_VERIFY", "hang");
  bool askedWithNothing = false;
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(Stream({"-rompath", "roms", "-verifyroms", "pacman"}, std::chrono::seconds(60),
                   [&](std::string_view piece) {
                     askedWithNothing = piece.empty();
                     return !askedWithNothing;
                   }),
            std::nullopt);
  EXPECT_TRUE(askedWithNothing);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
}

TEST_P(StreamedOutput, AMissingProgramGivesNoOutput) {
  bool taken = false;
  const std::optional<int> status = platform->StreamProgramOutput(
      "missing.exe", {"-listxml"}, std::chrono::seconds(20),
      [&](std::string_view) { return taken = true; }, OutputStreams::Output);
  EXPECT_NE(status, 0);
  EXPECT_FALSE(taken);
}

TEST_P(PlatformTest, ProbeCallsOnlyAFileAbsentFromAnExistingFolderMissing) {
  folder.AddFile("bmp/PACMAN.BMP");
  folder.AddFile("plain-file");
  EXPECT_FALSE(platform->ProbeFile("bmp\\PACMAN.BMP", CaseMatch::Exact).missing);
  EXPECT_TRUE(platform->ProbeFile("bmp\\GALAGA.BMP", CaseMatch::Exact).missing);
  EXPECT_TRUE(platform->ProbeFile("MAME.exe", CaseMatch::AnyCase).missing);
  EXPECT_FALSE(platform->ProbeFile("nofolder\\GALAGA.BMP", CaseMatch::Exact).missing);
  EXPECT_FALSE(platform->ProbeFile("plain-file\\GALAGA.BMP", CaseMatch::Exact).missing);
}

// Case-blind where the file system tells case apart, in every part of the name; the folder it
// starts from as it is.
TEST_P(PlatformTest, FindingAFileCallsAMissingFolderNotFound) {
  folder.AddFile("snap/pacman/0000.png");
  folder.AddFile("snap/galaga.png");
  folder.AddFolder("snap/dkong.png");
#ifndef _WIN32
  folder.AddFile("snap/Galaga.png");
#endif
  const auto found = [&](const std::string& name) {
    return platform->FindFile("snap", name).value_or("none");
  };
  EXPECT_EQ(found("pacman\\0000.png"), "snap\\pacman\\0000.png");
  EXPECT_EQ(found("galaga.png"), "snap\\galaga.png");
  EXPECT_EQ(found("dkong.png"), "none");
  EXPECT_EQ(found("pacman"), "none");
  EXPECT_EQ(found("galaga.png\\0000.png"), "none");
  EXPECT_EQ(found("mspacman\\0000.png"), "none");
  EXPECT_EQ(found("\\0000.png"), "none");
  EXPECT_EQ(found(".\\galaga.png"), "none");
  EXPECT_EQ(found(".."), "none");
  EXPECT_EQ(platform->FindFile("nofolder", "galaga.png"), std::nullopt);
#ifdef _WIN32
  EXPECT_EQ(found("PACMAN\\0000.PNG"), "snap\\PACMAN\\0000.PNG");
#else
  EXPECT_EQ(found("PACMAN\\0000.PNG"), "snap\\pacman\\0000.png");
  EXPECT_EQ(found("GALAGA.PNG"), "snap\\Galaga.png");
  EXPECT_EQ(platform->FindFile("SNAP", "galaga.png"), std::nullopt);
#endif
}

TEST_P(PlatformTest, ListingTellsFoldersAndLeavesHiddenEntriesOut) {
  folder.AddFolder("galaga");
  folder.AddFile("pacman.zip");
  folder.AddHiddenEntries(".hidden-file", ".hidden-folder");
  std::map<std::string, bool> entries;
  ASSERT_TRUE(platform->ListFolder(
      ".\\", [&](std::string_view name, bool isFolder) { entries.emplace(name, isFolder); }));
  entries.erase(".");
  entries.erase("..");
  EXPECT_EQ(entries, (std::map<std::string, bool>{{"galaga", true}, {"pacman.zip", false}}));
  EXPECT_FALSE(platform->ListFolder("missing\\", [](std::string_view, bool) {}));
}

TEST_P(PlatformTest, ReadsLinesEndedByCrLfOrLf) {
  using namespace std::string_literals;
  EXPECT_EQ(Lines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Lines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(Lines("x\0y\rz\r\n"s), (std::vector<std::string>{"x\0y\rz"s}));
  EXPECT_EQ(Lines(""), std::vector<std::string>{});
  EXPECT_EQ(Lines(std::string(200000, 'q')).at(0).size(), 200000u);
}

TEST_P(PlatformTest, WritesCrLfLinesAndKeepsTheOldFileWhenTheWriteFails) {
  ASSERT_TRUE(platform->WriteLines("out.ini", {"one", "two "}).ok);
  EXPECT_EQ(folder.ReadFile("out.ini"), "one\r\ntwo \r\n");
  ASSERT_TRUE(platform->WriteLines("out.ini", {"three"}).ok);
  EXPECT_EQ(folder.ReadFile("out.ini"), "three\r\n");

  folder.AddFolder("a-folder");
  const WriteResult failed = platform->WriteLines("a-folder", {"x"});
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.path, "a-folder");
  EXPECT_FALSE(failed.reason.empty());
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder.Root())) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"a-folder", "out.ini"}));
}

TEST_P(PlatformTest, ReadRegularFileReadsAtMostTheLimit) {
  folder.AddFile("bmp/A.BMP", "abcdef");
  EXPECT_EQ(platform->ReadRegularFile("bmp\\A.BMP", 4), "abcd");
  EXPECT_EQ(platform->ReadRegularFile("bmp\\A.BMP", 6), "abcdef");
  EXPECT_EQ(platform->ReadRegularFile("bmp\\A.BMP", 1 << 20), "abcdef");
  EXPECT_EQ(platform->ReadRegularFile("bmp\\A.BMP", 0), "");
  folder.AddFile("empty");
  EXPECT_EQ(platform->ReadRegularFile("empty", 10), "");
}

// A program rewritten in place with the same size and modification time was taken for the one
// that had been asked.
TEST_P(PlatformTest, AProgramRewrittenWithTheSameSizeAndTimeIsAnotherProgram) {
  folder.AddFile("mame", "old program");
  const fs::path file = folder.Root() / "mame";
  const auto modified = fs::last_write_time(file);
  const std::optional<std::string> asked = platform->ProgramIdentity("mame");
  ASSERT_TRUE(asked.has_value());
  EXPECT_EQ(platform->ProgramIdentity("mame"), asked);

  WaitForTheFileClockToPass(file);
  std::fstream(file, std::ios::in | std::ios::out | std::ios::binary) << "new program";
  fs::last_write_time(file, modified);
  ASSERT_EQ(fs::file_size(file), std::string("old program").size());
  EXPECT_NE(platform->ProgramIdentity("mame"), asked);

  const std::optional<std::string> rewritten = platform->ProgramIdentity("mame");
  WaitForTheFileClockToPass(file);
  folder.AddFile("other", "old program");
  fs::last_write_time(folder.Root() / "other", modified);
  fs::rename(folder.Root() / "other", file);
  EXPECT_NE(platform->ProgramIdentity("mame"), rewritten);
}

TEST_P(PlatformTest, ReadRegularFileGivesNothingForWhatIsNoFile) {
  folder.AddFolder("bmp/FOLDER.BMP");
  EXPECT_EQ(platform->ReadRegularFile("bmp\\MISSING.BMP", 10), std::nullopt);
  EXPECT_EQ(platform->ReadRegularFile("bmp\\FOLDER.BMP", 10), std::nullopt);
  // A device on Windows, a missing file elsewhere.
  EXPECT_EQ(platform->ReadRegularFile("NUL", 10), std::nullopt);
}

// A settings file is read only as far as the limit: a row past it stays unread.
TEST_P(PlatformTest, LinesPastTheReadLimitAreNotRead) {
  folder.AddFile("file.txt", "a\r\n" + std::string(kReadLinesLimit, 'x') + "\r\nb\r\n");
  std::vector<std::string> lines;
  EXPECT_TRUE(ReadLines(*platform, "file.txt", [&](std::string_view line) {
    lines.emplace_back(line);
    return true;
  }));
  EXPECT_EQ(lines, std::vector<std::string>{"a"});
}

TEST_P(PlatformTest, ANamedSettingsFileFolderIsThere) {
  const SettingsFileFolderAnswer answer = platform->SettingsFileFolder();
  ASSERT_TRUE(answer.kind == SettingsFileFolderAnswer::Kind::Named ||
              answer.kind == SettingsFileFolderAnswer::Kind::Exact);
  EXPECT_TRUE(fs::is_directory(answer.folder)) << answer.folder;
}

#ifndef _WIN32
class PosixPlatformTest : public ::testing::Test {
 protected:
  EmulatorFolder folder;
  std::unique_ptr<Platform> platform = CreateSystemPlatform();
};

TEST_F(PosixPlatformTest, WritingCreatesMissingFolders) {
  ASSERT_TRUE(platform->WriteLines("new\\deeper\\out.ini", {"x"}).ok);
  EXPECT_EQ(folder.ReadFile("new/deeper/out.ini"), "x\r\n");
}

struct ConfigCase {
  const char* xdg;
  const char* home;
  std::string expected;
};

TEST_F(PosixPlatformTest, SettingsFileFolderIsTheConfigurationFolder) {
  const std::string root = folder.Root().string();
  const ConfigCase cases[] = {
      {"/abs/config", "/home/u", "/abs/config/"},
      {"/abs/config/", "/home/u", "/abs/config/"},
      {"relative", "/home/u", "/home/u/.config/"},
      {nullptr, "/home/u", "/home/u/.config/"},
      {nullptr, nullptr, ""},
  };
  const std::string savedXdg = std::getenv("XDG_CONFIG_HOME");
  const char* savedHomeValue = std::getenv("HOME");
  const std::string savedHome = savedHomeValue ? savedHomeValue : "";
  for (const ConfigCase& c : cases) {
    c.xdg ? setenv("XDG_CONFIG_HOME", (root + c.xdg).c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    c.home ? setenv("HOME", (root + c.home).c_str(), 1) : unsetenv("HOME");
    if (c.xdg && c.xdg[0] != '/') {
      setenv("XDG_CONFIG_HOME", c.xdg, 1);
    }
    const SettingsFileFolderAnswer answer = platform->SettingsFileFolder();
    const std::string expected = c.expected.empty() ? "" : root + c.expected;
    EXPECT_EQ(answer.kind, expected.empty() ? SettingsFileFolderAnswer::Kind::Unknown
                                            : SettingsFileFolderAnswer::Kind::Exact);
    EXPECT_EQ(answer.folder, expected);
    if (!expected.empty()) {
      EXPECT_TRUE(fs::is_directory(expected));
    }
  }
  setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
  setenv("HOME", savedHome.c_str(), 1);
}
#endif

// The start lists the games on a thread of its own while the windows' thread reads other files
// through the same platform: each listing stays whole, and so does each read.
TEST_P(PlatformTest, ListingOnAThreadOfItsOwnStaysWholeWhileOtherFilesAreRead) {
  constexpr int kGames = 1000;
  constexpr int kListings = 10;
  std::set<std::string> games;
  for (int i = 0; i < kGames; ++i) {
    const std::string game = "GAME" + std::to_string(i) + ".ZIP";
    folder.AddFile("roms/" + game);
    games.insert(game);
  }
  folder.AddFile("snap/Galaga.png", "picture");
  folder.AddFile("lines.txt", "one\r\ntwo\r\n");

  std::atomic<bool> reading = false;
  std::atomic<bool> listing = true;
  std::future<int> wholeListings = std::async(std::launch::async, [&] {
    while (!reading) {
      std::this_thread::yield();
    }
    int whole = 0;
    for (int round = 0; round < kListings; ++round) {
      std::set<std::string> listed;
      const bool read = platform->ListFolder("roms\\", [&](std::string_view name, bool isFolder) {
        if (!isFolder) {
          listed.emplace(name);
        }
      });
      whole += read && listed == games ? 1 : 0;
    }
    listing = false;
    return whole;
  });
  bool readsRight = true;
  do {
    std::vector<std::string> lines;
    readsRight = readsRight &&
                 !platform->ProbeFile("snap\\GALAGA.PNG", CaseMatch::AnyCase).missing &&
                 platform->FindFile("snap", "GALAGA.PNG").has_value() &&
                 platform->ReadRegularFile("snap\\Galaga.png", 100) == "picture" &&
                 ReadLines(*platform, "lines.txt",
                           [&](std::string_view line) {
                             lines.emplace_back(line);
                             return true;
                           }) &&
                 lines == std::vector<std::string>{"one", "two"};
    reading = true;
  } while (listing);
  EXPECT_EQ(wholeListings.get(), kListings);
  EXPECT_TRUE(readsRight);
}

// The start looks for the emulator's program in any case on another thread while the windows'
// thread looks for screenshots: more folders than the platform keeps listings of, so that the
// two threads' looks replace each other's listings.
TEST_P(PlatformTest, LooksInAnyCaseFromTwoThreadsAtOnce) {
  constexpr int kFolders = 6;
  constexpr int kRounds = 200;
  for (int i = 0; i < kFolders; ++i) {
    folder.AddFile("shots" + std::to_string(i) + "/Game" + std::to_string(i) + ".png");
  }
  const auto looks = [this](int first) {
    int found = 0;
    for (int round = 0; round < kRounds; ++round) {
      const std::string i = std::to_string((first + round) % kFolders);
      const std::string shot = std::string("shots").append(i).append("\\GAME").append(i) + ".PNG";
      found += platform->ProbeFile(shot, CaseMatch::AnyCase).missing ? 0 : 1;
    }
    return found;
  };
  std::future<int> other = std::async(std::launch::async, looks, kFolders / 2);
  EXPECT_EQ(looks(0), kRounds);
  EXPECT_EQ(other.get(), kRounds);
}
}  // namespace
}  // namespace vardeno
