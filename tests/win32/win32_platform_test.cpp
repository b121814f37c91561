// What only Windows shows: its own Windows folder, the error codes behind the probe, file
// attributes, replacing a file, and how a program is started.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "launcher/launcher.h"
#include "launcher/settings_file.h"
#include "platform/platform.h"
#include "platform/win32_platform.h"
#include "tests/emulator_folder.h"
#include "tests/polling.h"
#include "tests/test_platform.h"
#include "text/temporary_names.h"

namespace vardeno {
namespace {

namespace fs = std::filesystem;
using testing::CrLfText;
using testing::EmulatorFolder;
using testing::TestPlatform;

class Win32Test : public ::testing::Test {
 protected:
  EmulatorFolder folder;
  std::unique_ptr<Platform> platform = CreateSystemPlatform();

  std::vector<std::string> FolderContents() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Root())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

std::string SystemWindowsFolder() {
  char buffer[MAX_PATH] = {};
  const UINT length = ::GetWindowsDirectoryA(buffer, MAX_PATH);
  return std::string(buffer, length);
}

// The one test that looks at the system's own Windows folder; it writes nothing there.
TEST_F(Win32Test, SettingsFileLiesInTheSystemsWindowsFolder) {
  Launcher launcher(*platform);
  const std::string windows = SystemWindowsFolder();
  ASSERT_FALSE(windows.empty());
  EXPECT_EQ(launcher.SettingsFileFolderPath(), windows + "\\");
  EXPECT_EQ(launcher.SettingsFilePath(), windows + "\\vardeno.ini");
}

TEST_F(Win32Test, TestsKeepTheSettingsInAWindowsFolderOfTheirOwn) {
  const fs::path real = SystemWindowsFolder() + "\\vardeno.ini";
  const bool realThere = fs::exists(real);
  TestPlatform system;
  Launcher launcher(system);
  EXPECT_EQ(launcher.SettingsFilePath(), folder.SettingsFile().string());

  launcher.StartLauncher();
  EXPECT_EQ(folder.ReadFile(folder.SettingsFile()), CrLfText(DefaultSettingsLines()));
  EXPECT_EQ(fs::exists(real), realThere);
}

// 254 characters and the NUL fill the system's buffer.
TEST_F(Win32Test, AWindowsFolderOf255CharactersIsTooLong) {
  using Kind = SettingsFileFolderAnswer::Kind;
  const std::string longest = "C:\\" + std::string(251, 'x');
  EXPECT_EQ(CreateWin32Platform(longest)->SettingsFileFolder().kind, Kind::Named);
  EXPECT_EQ(CreateWin32Platform(longest + "x")->SettingsFileFolder().kind, Kind::TooLong);
  EXPECT_EQ(CreateWin32Platform("")->SettingsFileFolder().kind, Kind::Unknown);
  EXPECT_EQ(CreateVirtualStorePlatform(CreateWin32Platform(longest + "x"), "C:\\Users\\u")
                ->SettingsFileFolder()
                .kind,
            Kind::TooLong);
}

struct ProbeCase {
  const char* name;
  const char* path;
  DWORD systemError;  // what opening the file for reading reports, 0 when it opens
  bool missing;
};

void PrintTo(const ProbeCase& probeCase, std::ostream* out) {
  *out << probeCase.name;
}

class ProbeTest : public Win32Test, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeTest, OnlyAFileAbsentFromAnExistingFolderIsMissing) {
  folder.AddFile("bmp/PACMAN.BMP", "BM");
  folder.AddFile("locked.bmp", "BM");
  // Held open without sharing for the whole test: every other open meets a sharing conflict.
  const HANDLE lock = ::CreateFileA("locked.bmp", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);

  const HANDLE file = ::CreateFileA(GetParam().path, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  const DWORD error = file == INVALID_HANDLE_VALUE ? ::GetLastError() : 0;
  if (file != INVALID_HANDLE_VALUE) {
    ::CloseHandle(file);
  }
  EXPECT_EQ(error, GetParam().systemError);

  const ProbeResult probe = platform->ProbeFile(GetParam().path, CaseMatch::AnyCase);
  EXPECT_EQ(probe.missing, GetParam().missing);
  EXPECT_EQ(probe.path, GetParam().path);
  ::CloseHandle(lock);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProbeTest,
    ::testing::Values(
        ProbeCase{"Present", "bmp\\PACMAN.BMP", 0, false},
        ProbeCase{"OtherCaseIsTheSameFile", "BMP\\pacman.bmp", 0, false},
        ProbeCase{"AbsentFromAnExistingFolder", "bmp\\GALAGA.BMP", ERROR_FILE_NOT_FOUND, true},
        ProbeCase{"FolderOnTheWayMissing", "nobmp\\GALAGA.BMP", ERROR_PATH_NOT_FOUND, false},
        ProbeCase{"FileInPlaceOfTheFolder", "locked.bmp\\GALAGA.BMP", ERROR_PATH_NOT_FOUND, false},
        ProbeCase{"AFolder", "bmp", ERROR_ACCESS_DENIED, false},
        ProbeCase{"SharingConflict", "locked.bmp", ERROR_SHARING_VIOLATION, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Win32Test, ListingLeavesHiddenAndSystemEntriesOut) {
  for (const char* name : {"galaga", "hidden-game", "system-game"}) {
    folder.AddFolder(name);
  }
  for (const char* name : {"pacman.zip", "hidden.zip", "system.zip", "readonly.zip"}) {
    folder.AddFile(name, "PK");
  }
  for (const char* name : {"hidden-game", "hidden.zip"}) {
    ASSERT_TRUE(::SetFileAttributesA(name, FILE_ATTRIBUTE_HIDDEN));
  }
  for (const char* name : {"system-game", "system.zip"}) {
    ASSERT_TRUE(::SetFileAttributesA(name, FILE_ATTRIBUTE_SYSTEM));
  }
  ASSERT_TRUE(::SetFileAttributesA("readonly.zip", FILE_ATTRIBUTE_READONLY));

  std::map<std::string, bool> entries;
  ASSERT_TRUE(platform->ListFolder(
      ".\\", [&](std::string_view name, bool isFolder) { entries.emplace(name, isFolder); }));
  entries.erase(".");
  entries.erase("..");
  EXPECT_EQ(entries, (std::map<std::string, bool>{
                         {"galaga", true}, {"pacman.zip", false}, {"readonly.zip", false}}));
  ::SetFileAttributesA("readonly.zip", FILE_ATTRIBUTE_NORMAL);
}

TEST_F(Win32Test, ListingAFileOrAMissingFolderFails) {
  folder.AddFile("roms", "not a folder");
  EXPECT_FALSE(platform->ListFolder("roms\\", [](std::string_view, bool) {}));
  EXPECT_FALSE(platform->ListFolder("missing\\", [](std::string_view, bool) {}));
}

TEST_F(Win32Test, SettingsFileHeldOpenByAnotherProgramIsKeptWithTheSystemsReason) {
  folder.AddFile("vardeno.ini", "old\r\n");
  // An editor that has the file open and lets others read it, but not replace it.
  const HANDLE editor = ::CreateFileA("vardeno.ini", GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(editor, INVALID_HANDLE_VALUE);

  const WriteResult result = platform->WriteLines("vardeno.ini", {"new"});
  ::CloseHandle(editor);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.path, "vardeno.ini");
  EXPECT_FALSE(result.reason.empty());
  EXPECT_FALSE(result.reason.ends_with('\n'));
  EXPECT_EQ(folder.ReadFile("vardeno.ini"), "old\r\n");
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"vardeno.ini"});
}

TEST_F(Win32Test, WritingIntoAMissingFolderFails) {
  const WriteResult result = platform->WriteLines("missing\\vardeno.ini", {"new"});
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.path, "missing\\vardeno.ini");
  EXPECT_FALSE(result.reason.empty());
  EXPECT_TRUE(FolderContents().empty());
}

void PutTemporary(const fs::path& path, std::chrono::seconds age) {
  std::ofstream(path, std::ios::binary) << "half";
  fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}

// Each save once took a name of GetTempFileNameA's that nothing removed after a crash; now only
// the temporaries of saves that ended are removed, those being written stay.
TEST_F(Win32Test, SaveRemovesOnlyTheTemporariesThatEndedSavesLeft) {
  using std::chrono::seconds;
  const seconds old(2 * kStaleTemporarySeconds);
  // Process ids are multiples of four.
  constexpr std::uint64_t kNoProcess = 0xfffffffd;
  const std::string stale = TemporaryName("vardeno.ini", kNoProcess, 0xabcd);
  PutTemporary(stale, old);
  PutTemporary(TemporaryName("vardeno.ini", kNoProcess, 0x1234), seconds(0));
  PutTemporary(TemporaryName("vardeno.ini", ::GetCurrentProcessId(), 0xabcd), old);
  PutTemporary(TemporaryName("other.ini", kNoProcess, 0xabcd), old);
  std::vector<std::string> kept = FolderContents();
  kept.erase(std::find(kept.begin(), kept.end(), stale));
  kept.push_back("vardeno.ini");
  std::sort(kept.begin(), kept.end());

  ASSERT_TRUE(platform->WriteLines("vardeno.ini", {"new"}).ok);

  EXPECT_EQ(FolderContents(), kept);
  EXPECT_EQ(folder.ReadFile("vardeno.ini"), "new\r\n");
}

// Launchers that end together all save the same file (tests/win32/save_rounds.cpp): each save
// lands whole, and the file ends as one launcher's last save, with nothing beside it.
TEST_F(Win32Test, ConcurrentSavesEachLandWholeAndTheLastOneStays) {
  constexpr int kProcesses = 4;
  constexpr int kRounds = 50;
  std::vector<PROCESS_INFORMATION> savers;
  for (int process = 0; process < kProcesses; ++process) {
    std::string line =
        "save_rounds vardeno.ini " + std::to_string(process) + " " + std::to_string(kRounds);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION saver{};
    ASSERT_TRUE(::CreateProcessA(VARDENO_SAVE_ROUNDS, line.data(), nullptr, nullptr, FALSE, 0,
                                 nullptr, nullptr, &startup, &saver));
    ::CloseHandle(saver.hThread);
    savers.push_back(saver);
  }
  DWORD failures = 0;
  for (const PROCESS_INFORMATION& saver : savers) {
    ::WaitForSingleObject(saver.hProcess, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(saver.hProcess, &code);
    ::CloseHandle(saver.hProcess);
    failures += code;
  }

  EXPECT_EQ(failures, 0u) << "of " << kProcesses * kRounds << " saves";
  const std::string last = folder.ReadFile("vardeno.ini");
  int process = -1;
  int round = -1;
  ASSERT_EQ(std::sscanf(last.c_str(), "process %d round %d", &process, &round), 2);
  EXPECT_EQ(round, kRounds - 1);
  std::vector<std::string> lines;
  for (int line = 0; line < 40; ++line) {
    lines.push_back("process " + std::to_string(process) + " round " + std::to_string(round) +
                    " line " + std::to_string(line));
  }
  EXPECT_EQ(last, CrLfText(lines));
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"vardeno.ini"});
}

// A stand-in emulator that was started, as it reported itself; ended with the test so that its
// program file can be removed.
struct StartedEmulator {
  std::string commandLine;
  std::string windowState;
  std::string programFile;
  std::string console;
  std::vector<std::string> arguments;  // as CommandLineToArgvW reads the command line
  HANDLE process = nullptr;

  ~StartedEmulator() {
    if (process != nullptr) {
      ::TerminateProcess(process, 0);
      ::WaitForSingleObject(process, INFINITE);
      ::CloseHandle(process);
    }
  }

  bool Running() const {
    DWORD code = 0;
    return process != nullptr && ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  }
};

// Waits for the stand-in's record; a program start under Wine can take a while on a busy machine.
std::unique_ptr<StartedEmulator> WaitForEmulator(const fs::path& folder) {
  const fs::path record = folder / "emulator-start.txt";
  testing::PollUntil([&record] { return fs::exists(record); });
  std::ifstream in(record, std::ios::binary);
  auto emulator = std::make_unique<StartedEmulator>();
  std::string processId;
  if (!std::getline(in, emulator->commandLine) || !std::getline(in, emulator->windowState) ||
      !std::getline(in, emulator->programFile) || !std::getline(in, processId)) {
    return nullptr;
  }
  emulator->process =
      ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                    static_cast<DWORD>(std::stoul(processId)));
  std::getline(in, emulator->console);
  for (std::string argument; std::getline(in, argument);) {
    emulator->arguments.push_back(argument);
  }
  return emulator;
}

bool SameFile(const std::string& a, const fs::path& b) {
  std::error_code ignored;
  return fs::equivalent(a, b, ignored);
}

// The old emulators' start: one command line, handed on as it is.
bool StartDesigns(Platform& platform, const std::string& program, const std::string& line) {
  ProgramStart start;
  start.program = program;
  start.command = line;
  return platform.StartProgram(start).program != nullptr;
}

class StartTest : public Win32Test {
 protected:
  void AddEmulator(const fs::path& where) const {
    fs::create_directories(where.parent_path());
    fs::copy_file(VARDENO_WIN32_STAND_IN, where, fs::copy_options::overwrite_existing);
  }
};

class CommandLineTest : public StartTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CommandLineTest, EmulatorGetsTheCommandLineExactlyAndStartsMaximised) {
  AddEmulator(folder.Root() / "MAME32.exe");
  ASSERT_TRUE(StartDesigns(*platform, "MAME32.exe", GetParam()));

  const auto emulator = WaitForEmulator(folder.Root());
  ASSERT_NE(emulator, nullptr);
  EXPECT_EQ(emulator->commandLine, GetParam());
  EXPECT_EQ(emulator->windowState, std::to_string(SW_SHOWMAXIMIZED));
  EXPECT_TRUE(SameFile(emulator->programFile, folder.Root() / "MAME32.exe"))
      << emulator->programFile;
}

// Today's MAME is a console program: started without a console window, each argument whole.
TEST_F(StartTest, TodaysMameGetsEachArgumentWholeAndNoConsoleWindow) {
  AddEmulator(folder.Root() / "mame64.exe");
  const std::vector<std::string> arguments = {
      "mame64.exe",    "PACMAN", "-rompath",    "C:\\Program Files\\MAME 0.264\\roms\\",
      "-x \"q\" \\\"", "",       "trailing\\\\"};
  ProgramStart start;
  start.program = "mame64.exe";
  start.command = arguments;
  start.outputFile = (folder.Root() / "last-launch.txt").string();
  start.watchFor = std::chrono::seconds(30);
  start.consoleProgram = true;
  const std::unique_ptr<StartedProgram> started = platform->StartProgram(start).program;
  ASSERT_NE(started, nullptr);

  const auto emulator = WaitForEmulator(folder.Root());
  ASSERT_NE(emulator, nullptr);
  EXPECT_EQ(emulator->arguments, arguments);
  EXPECT_EQ(emulator->windowState, "none");
  EXPECT_EQ(emulator->console, "no console");
  const std::optional<ProgramEnd> end = started->WaitForEnd();
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->status, 0);
}

// A START that the system refuses is told in the system's words, which name the program.
TEST_F(StartTest, AProgramThatIsNoProgramIsRefusedInTheSystemsWords) {
  { std::ofstream(folder.Root() / "MAME32.exe") << "not a program"; }
  ProgramStart start;
  start.program = "MAME32.exe";
  start.command = std::string("MAME32 PACMAN");
  const StartResult result = platform->StartProgram(start);
  EXPECT_EQ(result.program, nullptr);
  EXPECT_NE(result.failure.find("MAME32.exe"), std::string::npos) << result.failure;
  EXPECT_EQ(result.failure.find("%1"), std::string::npos) << result.failure;
}

// An environment variable that the programs started meanwhile inherit.
class ScopedVariable {
 public:
  ScopedVariable(const wchar_t* name, const wchar_t* value) : name_(name) {
    ::SetEnvironmentVariableW(name, value);
  }
  ~ScopedVariable() { ::SetEnvironmentVariableW(name_, nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const wchar_t* name_;
};

ProgramStart TodaysMameStart(const fs::path& outputFile) {
  ProgramStart start;
  start.program = "mame64.exe";
  start.command = std::vector<std::string>{"mame64.exe", "pacman"};
  start.outputFile = outputFile.string();
  start.watchFor = std::chrono::seconds(30);
  start.consoleProgram = true;
  return start;
}

std::string Twice(const std::string& line) {
  return line + "\r\n" + line + "\r\n";
}

// An emulator that still runs keeps writing into its own output file, and its watcher reads its
// own lines, whatever the starts after it do.
TEST_F(StartTest, ALaterStartLeavesTheOutputOfAnEmulatorStillRunningWhole) {
  AddEmulator(folder.Root() / "mame64.exe");
  const ProgramStart start = TodaysMameStart(folder.Root() / "cache" / "last-launch.txt");
  std::unique_ptr<StartedProgram> first;
  {
    const ScopedVariable says(L"VARDENO_STAND_IN_SAYS", L"first");
    const ScopedVariable seconds(L"VARDENO_STAND_IN_SECONDS", L"5");
    first = platform->StartProgram(start).program;
  }
  ASSERT_NE(first, nullptr);
  const auto running = WaitForEmulator(folder.Root());
  ASSERT_NE(running, nullptr);
  fs::remove(folder.Root() / "emulator-start.txt");

  std::unique_ptr<StartedProgram> second;
  {
    const ScopedVariable says(L"VARDENO_STAND_IN_SAYS", L"second");
    second = platform->StartProgram(start).program;
  }
  ASSERT_NE(second, nullptr);
  const std::optional<ProgramEnd> secondEnd = second->WaitForEnd();
  ASSERT_TRUE(secondEnd.has_value());
  EXPECT_TRUE(running->Running());
  EXPECT_EQ(secondEnd->outputTail, Twice("second"));

  const std::optional<ProgramEnd> firstEnd = first->WaitForEnd();
  ASSERT_TRUE(firstEnd.has_value());
  EXPECT_EQ(firstEnd->outputTail, Twice("first"));
  EXPECT_EQ(folder.ReadFile(folder.Root() / "cache" / "last-launch.txt"), Twice("second"));
}

std::string SystemText(const std::wstring& text) {
  const int size = ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
  return bytes;
}

// Today's MAME writes UTF-8; the error window shows the tail in the system code page, as it shows
// every text of the launcher's.
TEST_F(StartTest, TodaysMamesLastLinesAreToldInTheSystemCodePage) {
  AddEmulator(folder.Root() / "mame64.exe");
  const std::wstring line =
      L"pacman: ROM \u00abpacman.6e\u00bb introuvable, d\u00e9marrage "
      L"annul\u00e9";
  std::unique_ptr<StartedProgram> started;
  {
    const ScopedVariable says(L"VARDENO_STAND_IN_SAYS", line.c_str());
    started = platform->StartProgram(TodaysMameStart(folder.Root() / "last-launch.txt")).program;
  }
  ASSERT_NE(started, nullptr);
  const std::optional<ProgramEnd> end = started->WaitForEnd();
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->outputTail, Twice(SystemText(line)));
}

enum class StartWay { Emulator, Question };

const char* WayName(StartWay way) {
  return way == StartWay::Emulator ? "Emulator" : "Question";
}

void PrintTo(StartWay way, std::ostream* os) {
  *os << WayName(way);
}

class InheritanceTest : public StartTest, public ::testing::WithParamInterface<StartWay> {};

// The launcher makes inheritable handles on more than one thread: a child started meanwhile never
// holds another's.
TEST_P(InheritanceTest, AChildHoldsNoInheritableHandleButItsOwn) {
  AddEmulator(folder.Root() / "mame64.exe");
  SECURITY_ATTRIBUTES inheritable{};
  inheritable.nLength = sizeof inheritable;
  inheritable.bInheritHandle = TRUE;
  const fs::path probe = folder.Root() / "another-start.txt";
  const HANDLE another =
      ::CreateFileA(probe.string().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inheritable, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(another, INVALID_HANDLE_VALUE);
  {
    const std::wstring number = std::to_wstring(reinterpret_cast<std::uintptr_t>(another));
    const ScopedVariable writesTo(L"VARDENO_STAND_IN_WRITES_TO", number.c_str());
    if (GetParam() == StartWay::Emulator) {
      const auto started =
          platform->StartProgram(TodaysMameStart(folder.Root() / "out.txt")).program;
      ASSERT_NE(started, nullptr);
      EXPECT_TRUE(started->WaitForEnd().has_value());
    } else {
      EXPECT_TRUE(
          platform->ProgramOutput("mame64.exe", {"-version"}, std::chrono::seconds(30), 1024)
              .has_value());
    }
  }
  ::CloseHandle(another);
  EXPECT_EQ(folder.ReadFile(probe), "");
}

INSTANTIATE_TEST_SUITE_P(BothWays, InheritanceTest,
                         ::testing::Values(StartWay::Emulator, StartWay::Question),
                         [](const ::testing::TestParamInfo<StartWay>& info) {
                           return std::string(WayName(info.param));
                         });

TEST_F(StartTest, TheOlder64BitNameIsTodaysMameToo) {
  EXPECT_FALSE(platform->FindMameProgram().has_value());
  AddEmulator(folder.Root() / "MAME64.EXE");
  EXPECT_EQ(platform->FindMameProgram(), "mame64.exe");
}

INSTANTIATE_TEST_SUITE_P(Launches, CommandLineTest,
                         ::testing::Values("MAME32 PACMAN", "MAME32 PACMAN -640x480 -cheat ",
                                           "MAME32 PACMAN -double  -Nosound  ",
                                           "MAME32 PACMAN -Ensoniq Soundscape ",
                                           "MAME32 a b; `id` $(x) %PATH% ~ ^&"));

TEST_F(StartTest, AnEmulatorFolderWithSpacesIsNotCutAtTheFirstSpace) {
  const fs::path emulatorFolder = folder.Root() / "Program Files" / "MAME 0.36";
  AddEmulator(emulatorFolder / "MAME.exe");
  fs::current_path(emulatorFolder);
  ASSERT_TRUE(StartDesigns(*platform, "MAME.exe", "MAME PACMAN"));

  const auto emulator = WaitForEmulator(emulatorFolder);
  ASSERT_NE(emulator, nullptr);
  EXPECT_EQ(emulator->commandLine, "MAME PACMAN");
  EXPECT_TRUE(SameFile(emulator->programFile, emulatorFolder / "MAME.exe"))
      << emulator->programFile;
}

TEST_F(StartTest, EmulatorOutlivesTheProcessThatStartedIt) {
  AddEmulator(folder.Root() / "MAME.exe");
  ::SetEnvironmentVariableA("VARDENO_STAND_IN_SECONDS", "60");
  std::string line = "win32_start_and_end MAME.exe \"MAME GALAGA\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION starter{};
  const bool started = ::CreateProcessA(VARDENO_START_AND_END, line.data(), nullptr, nullptr, FALSE,
                                        0, nullptr, nullptr, &startup, &starter);
  ::SetEnvironmentVariableA("VARDENO_STAND_IN_SECONDS", nullptr);
  ASSERT_TRUE(started);
  ::WaitForSingleObject(starter.hProcess, INFINITE);
  DWORD starterCode = 1;
  ::GetExitCodeProcess(starter.hProcess, &starterCode);
  ::CloseHandle(starter.hThread);
  ::CloseHandle(starter.hProcess);
  EXPECT_EQ(starterCode, 0u);

  const auto emulator = WaitForEmulator(folder.Root());
  ASSERT_NE(emulator, nullptr);
  EXPECT_EQ(emulator->commandLine, "MAME GALAGA");
  EXPECT_TRUE(emulator->Running());
}

// A question to a program ends with the launcher, however the launcher ends.
TEST_F(StartTest, AQuestionToAProgramEndsWithTheLauncher) {
  AddEmulator(folder.Root() / "MAME.exe");
  ::SetEnvironmentVariableA("VARDENO_STAND_IN_SECONDS", "60");
  std::string line = "win32_start_and_end --ask MAME.exe";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION asker{};
  const bool started = ::CreateProcessA(VARDENO_START_AND_END, line.data(), nullptr, nullptr, FALSE,
                                        0, nullptr, nullptr, &startup, &asker);
  ::SetEnvironmentVariableA("VARDENO_STAND_IN_SECONDS", nullptr);
  ASSERT_TRUE(started);
  ::CloseHandle(asker.hThread);
  const auto asked = WaitForEmulator(folder.Root());

  ::TerminateProcess(asker.hProcess, 1);
  ::WaitForSingleObject(asker.hProcess, INFINITE);
  ::CloseHandle(asker.hProcess);

  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(::WaitForSingleObject(asked->process, 5000), WAIT_OBJECT_0)
      << "the question outlives the launcher";
}

TEST_F(StartTest, AnEmulatorOnThePathIsNeverStarted) {
  const fs::path elsewhere = folder.Root().parent_path() / "on-path";
  AddEmulator(elsewhere / "MAME.exe");
  char saved[32767] = {};
  ::GetEnvironmentVariableA("PATH", saved, sizeof saved);
  ::SetEnvironmentVariableA("PATH", (elsewhere.string() + ";" + saved).c_str());

  EXPECT_FALSE(StartDesigns(*platform, "MAME.exe", "MAME PACMAN"));
  ::SetEnvironmentVariableA("PATH", saved);
  EXPECT_TRUE(FolderContents().empty());
}

}  // namespace
}  // namespace vardeno
