// Launchers that end together, as at a logout, all save the same settings file: every save lands
// whole, the file always holds one whole save and at the end the last one, and nothing is left
// beside it. With and without unnamed temporary files (O_TMPFILE), which some file systems lack.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "emulator_folder.h"
#include "platform/posix_platform.h"
#include "text/text_lines.h"

namespace vardeno::testing {
namespace {
namespace fs = std::filesystem;

constexpr int kProcesses = 8;
constexpr int kRounds = 75;
constexpr int kLinesPerSave = 40;

struct SaveWay {
  std::string label;
  std::function<PosixWriteCalls()> calls;
};

void PrintTo(const SaveWay& c, std::ostream* os) {
  *os << c.label;
}

// A file system without unnamed files refuses them, as tmpfs before Linux 3.11 or NFS does.
PosixWriteCalls WithoutUnnamedFiles() {
  PosixWriteCalls calls = PosixWriteCalls::System();
  calls.open = [open = calls.open](const char* path, int flags, mode_t mode) {
#ifdef O_TMPFILE
    if ((flags & O_TMPFILE) == O_TMPFILE) {
      errno = EOPNOTSUPP;
      return -1;
    }
#endif
    return open(path, flags, mode);
  };
  return calls;
}

// What process `process` saves in round `round`: long enough that saves overlap.
std::vector<std::string> SaveOf(int process, int round) {
  std::vector<std::string> lines;
  lines.reserve(kLinesPerSave);
  for (int line = 0; line < kLinesPerSave; ++line) {
    lines.push_back("process " + std::to_string(process) + " round " + std::to_string(round) +
                    " line " + std::to_string(line));
  }
  return lines;
}

// Whether `bytes` are one save's whole file.
bool IsOneWholeSave(const std::string& bytes) {
  int process = 0;
  int round = 0;
  return std::sscanf(bytes.c_str(), "process %d round %d", &process, &round) == 2 &&
         bytes == CrLfLines(SaveOf(process, round));
}

std::set<std::string> EntriesOf(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Saves every round and exits with the number of failed saves, told on stderr.
[[noreturn]] void SaveRounds(const SaveWay& way, const std::string& file, int process,
                             int startPipe) {
  char go = 0;
  // Every process starts at once, when the parent closes the pipe.
  while (::read(startPipe, &go, 1) < 0 && errno == EINTR) {
  }
  const std::unique_ptr<Platform> platform = CreatePosixPlatform(way.calls());
  int failures = 0;
  for (int round = 0; round < kRounds; ++round) {
    const WriteResult result = platform->WriteLines(file, SaveOf(process, round));
    if (!result.ok) {
      ++failures;
      std::fprintf(stderr, "process %d round %d: %s\n", process, round, result.reason.c_str());
    }
  }
  std::_Exit(failures);
}

class ConcurrentSaves : public ::testing::TestWithParam<SaveWay> {
 protected:
  EmulatorFolder folder;
};

// Each instance once took the same temporary name: one removed or took over another's, and a
// save was lost with "No such file or directory".
TEST_P(ConcurrentSaves, EachLandsWholeAndTheLastOneStays) {
  const std::string file = folder.SettingsFile().string();
  const std::unique_ptr<Platform> reader = CreatePosixPlatform(PosixWriteCalls::System());
  ASSERT_TRUE(reader->WriteLines(file, SaveOf(kProcesses, 0)).ok);
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  std::vector<pid_t> children;
  for (int process = 0; process < kProcesses; ++process) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(start[1]);
      SaveRounds(GetParam(), file, process, start[0]);
    }
    children.push_back(child);
  }
  ::close(start[0]);
  ::close(start[1]);

  int partialReads = 0;
  int failures = 0;
  int running = kProcesses;
  while (running > 0) {
    const std::optional<std::string> bytes = reader->ReadRegularFile(file, 1 << 16);
    partialReads += bytes && IsOneWholeSave(*bytes) ? 0 : 1;
    int status = 0;
    const pid_t ended = ::waitpid(-1, &status, WNOHANG);
    if (ended > 0) {
      --running;
      failures += WIFEXITED(status) ? WEXITSTATUS(status) : kRounds;
    }
  }

  RecordProperty("saves", kProcesses * kRounds);
  RecordProperty("failures", failures);
  EXPECT_EQ(failures, 0) << "of " << kProcesses * kRounds << " saves by " << kProcesses
                         << " processes";
  EXPECT_EQ(partialReads, 0);
  const std::string last = folder.ReadFile(file);
  int process = 0;
  int round = 0;
  EXPECT_TRUE(IsOneWholeSave(last));
  EXPECT_EQ(std::sscanf(last.c_str(), "process %d round %d", &process, &round), 2);
  EXPECT_EQ(round, kRounds - 1) << "the file holds an earlier save than a process's last";
  EXPECT_EQ(EntriesOf(folder.SettingsFolder()), std::set<std::string>{"vardeno.ini"});
}

INSTANTIATE_TEST_SUITE_P(Robustness, ConcurrentSaves,
                         ::testing::Values(SaveWay{"WithUnnamedFiles", PosixWriteCalls::System},
                                           SaveWay{"WithoutUnnamedFiles", WithoutUnnamedFiles}),
                         [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace vardeno::testing
