// What the real program answers on its command line before any window: --help and --version on
// standard output, a missing graphical session and unknown options on standard error.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "emulator_folder.h"
#include "program_process.h"

namespace vardeno::testing {
namespace {
namespace fs = std::filesystem;

const std::vector<std::string> kOffscreen = {"QT_QPA_PLATFORM=offscreen"};
// A terminal without a desktop: a console login, ssh without -X, a service.
const std::vector<std::string> kNoSession = {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="};
// DISPLAY names an X server that is not there (no test starts one with so high a number).
const std::vector<std::string> kAbsentDisplay = {"QT_QPA_PLATFORM=", "DISPLAY=:8649",
                                                 "WAYLAND_DISPLAY=", "XDG_SESSION_TYPE="};

struct Answer {
  const char* name;
  std::vector<std::string> words;
  std::vector<std::string> environment;
  int exitStatus;
  const char* output;  // the beginning of standard output
  const char* error;   // a part of standard error, or nothing said there
};

void PrintTo(const Answer& c, std::ostream* os) {
  *os << c.name;
}

class CommandLine : public ::testing::TestWithParam<Answer> {
 protected:
  EmulatorFolder folder;
};

TEST_P(CommandLine, IsAnsweredWithoutAWindowOrTheSettings) {
  fs::remove(folder.SettingsFile());
  ProgramProcess program(folder.Root(), GetParam().words, GetParam().environment);
  ASSERT_TRUE(program.Started());

  const std::optional<int> status = program.WaitForEnd();
  ASSERT_TRUE(status) << "the program runs on";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == GetParam().exitStatus)
      << DescribeWaitStatus(*status) << "\n"
      << program.StandardError();
  EXPECT_TRUE(program.StandardOutput().starts_with(GetParam().output)) << program.StandardOutput();
  const std::string error = program.StandardError();
  if (*GetParam().error == '\0') {
    EXPECT_EQ(error, "");
  } else {
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
  }
  EXPECT_FALSE(fs::exists(folder.SettingsFile())) << "the launcher started";
}

INSTANTIATE_TEST_SUITE_P(
    Robustness, CommandLine,
    ::testing::Values(
        Answer{"Help", {"--help"}, kOffscreen, 0, "usage: vardeno [FOLDER]\n", ""},
        Answer{"ShortHelp", {"-h"}, kOffscreen, 0, "usage: vardeno [FOLDER]\n", ""},
        Answer{"HelpWithoutADisplay", {"--help"}, kNoSession, 0, "usage: vardeno [FOLDER]\n", ""},
        Answer{"Version", {"--version"}, kNoSession, 0, "vardeno 1.", ""},
        Answer{"NoGraphicalSession",
               {},
               kNoSession,
               1,
               "",
               "needs a graphical session to show its window: neither DISPLAY nor WAYLAND_DISPLAY"},
        Answer{"AnAbsentDisplay",
               {},
               kAbsentDisplay,
               1,
               "",
               "vardeno: cannot open the display \":8649\" to show its window\n"},
        Answer{"UnknownOption", {"-x"}, kOffscreen, 2, "", "unknown option -x\nusage: vardeno"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vardeno::testing
