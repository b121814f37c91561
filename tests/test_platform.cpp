#include "test_platform.h"

#include <utility>

#ifdef _WIN32
#include "emulator_folder.h"
#include "platform/win32_platform.h"
#else
#include "platform/posix_platform.h"
#endif

namespace vardeno::testing {

#ifdef _WIN32
namespace {
// Without an EmulatorFolder there is no Windows folder, and so no VirtualStore either: the
// settings file is then looked for in the current folder.
std::string TestsWindowsFolder() {
  const EmulatorFolder* folder = EmulatorFolder::Current();
  return folder ? folder->SettingsFolder().string() : std::string{};
}
std::string LocalAppData() {
  const EmulatorFolder* folder = EmulatorFolder::Current();
  return folder ? folder->LocalAppData().string() : std::string{};
}
}  // namespace

// Made as the system's platform is, over the test's own folders.
TestPlatform::TestPlatform()
    : TestPlatform(
          CreateVirtualStorePlatform(CreateWin32Platform(TestsWindowsFolder()), LocalAppData())) {}
#else
// The machine's own packaged MAME stays out of the tests' way.
TestPlatform::TestPlatform()
    : TestPlatform(CreatePosixPlatform(PosixWriteCalls::System(), /*packagedMameFolders=*/{})) {}
#endif

TestPlatform::TestPlatform(std::unique_ptr<Platform> system)
    : ForwardingPlatform(std::move(system)) {}

bool TestPlatform::ListFolder(const std::string& folder, const EntryVisitor& visit) {
  const bool listed = ForwardingPlatform::ListFolder(folder, visit);
  if (listed && folder == "roms\\") {
    for (const std::string& name : moreRoms) {
      visit(name, false);
    }
  }
  return listed;
}

std::optional<std::string> TestPlatform::ProgramOutput(const std::string& program,
                                                       const std::vector<std::string>& arguments,
                                                       std::chrono::milliseconds limit,
                                                       std::size_t byteLimit) {
  if (answerPrograms) {
    return answerPrograms(arguments);
  }
  return ForwardingPlatform::ProgramOutput(program, arguments, limit, byteLimit);
}

namespace {

class FinishedProgram final : public StartedProgram {
 public:
  explicit FinishedProgram(std::optional<ProgramEnd> end) : end_(std::move(end)) {}
  std::optional<ProgramEnd> WaitForEnd() override { return end_; }

 private:
  std::optional<ProgramEnd> end_;
};

// Passes the wait on and notes its answer.
class SeenProgram final : public StartedProgram {
 public:
  SeenProgram(std::unique_ptr<StartedProgram> inner, std::vector<std::optional<ProgramEnd>>& seen)
      : inner_(std::move(inner)), seen_(seen) {}
  std::optional<ProgramEnd> WaitForEnd() override {
    std::optional<ProgramEnd> end = inner_->WaitForEnd();
    seen_.push_back(end);
    return end;
  }

 private:
  std::unique_ptr<StartedProgram> inner_;
  std::vector<std::optional<ProgramEnd>>& seen_;
};

}  // namespace

StartResult TestPlatform::StartProgram(const ProgramStart& start) {
  Start& recorded = starts.emplace_back();
  recorded.program = start.program;
  if (const auto* line = std::get_if<CommandLineText>(&start.command)) {
    recorded.commandLine = *line;
  } else {
    recorded.arguments = std::get<ArgumentList>(start.command);
  }
  recorded.outputFile = start.outputFile;
  recorded.consoleProgram = start.consoleProgram;
  if (passStartsOn) {
    StartResult started = ForwardingPlatform::StartProgram(start);
    if (started.program) {
      started.program = std::make_unique<SeenProgram>(std::move(started.program), endsSeen);
    }
    return started;
  }
  if (!startFailure.empty()) {
    return {.program = nullptr, .failure = startFailure};
  }
  return {.program = std::make_unique<FinishedProgram>(endOfStarts), .failure = {}};
}

}  // namespace vardeno::testing
