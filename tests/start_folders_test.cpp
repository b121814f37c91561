// What the start takes for an emulator folder: a "roms" folder, or a program, which is a regular
// file that may be run; a folder named after a program is none.

#include "platform/start_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "emulator_folder.h"
#ifdef _WIN32
#include <windows.h>
#endif

namespace vardeno {
namespace {

namespace fs = std::filesystem;
using testing::EmulatorFolder;

struct FolderCase {
  const char* name;
  // Fills the folder "candidate" of the fixture.
  std::function<void(const EmulatorFolder&)> make;
  bool emulatorFolder;
};

void PrintTo(const FolderCase& c, std::ostream* os) {
  *os << c.name;
}

class EmulatorFolders : public ::testing::TestWithParam<FolderCase> {
 protected:
  EmulatorFolder folder;
};

TEST_P(EmulatorFolders, AreThoseWithARomsFolderOrAProgramFile) {
  GetParam().make(folder);
  EXPECT_EQ(IsEmulatorFolder((folder.Root() / "candidate").string()), GetParam().emulatorFolder);
}

void AddProgram(const EmulatorFolder& f, const char* name) {
  f.AddFile(fs::path("candidate") / name, "program");
  fs::permissions(f.Root() / "candidate" / name, fs::perms::owner_all);
}

const FolderCase kFolderCases[] = {
    {"RomsFolder", [](const EmulatorFolder& f) { f.AddFolder("candidate/roms"); }, true},
    {"MameExe", [](const EmulatorFolder& f) { AddProgram(f, "MAME.exe"); }, true},
    {"Mame32InAnotherCase", [](const EmulatorFolder& f) { AddProgram(f, "mame32.EXE"); }, true},
    {"TodaysMame", [](const EmulatorFolder& f) { AddProgram(f, "mame"); }, true},
    {"Mame64", [](const EmulatorFolder& f) { AddProgram(f, "MAME64.EXE"); }, true},
    // The home folder, where ~/mame holds the games (the README's layout).
    {"FolderNamedMame", [](const EmulatorFolder& f) { f.AddFolder("candidate/mame/roms"); }, false},
    {"FolderNamedMameExe", [](const EmulatorFolder& f) { f.AddFolder("candidate/MAME.exe"); },
     false},
    {"RomsAsAFile", [](const EmulatorFolder& f) { f.AddFile("candidate/roms"); }, false},
    {"OtherProgramsOnly", [](const EmulatorFolder& f) { AddProgram(f, "mamedev.exe"); }, false},
    {"EmptyFolder", [](const EmulatorFolder& f) { f.AddFolder("candidate"); }, false},
    {"AFileInsteadOfAFolder", [](const EmulatorFolder& f) { f.AddFile("candidate", "MAME.exe"); },
     false},
    {"NothingThere", [](const EmulatorFolder&) {}, false},
#ifndef _WIN32
    // A program is a file that may be run.
    {"MameNotExecutable", [](const EmulatorFolder& f) { f.AddFile("candidate/mame", "text"); },
     false},
    {"LinkToAProgram",
     [](const EmulatorFolder& f) {
       AddProgram(f, "real");
       fs::create_symlink("real", f.Root() / "candidate" / "mame");
     },
     true},
#endif
};

INSTANTIATE_TEST_SUITE_P(Cases, EmulatorFolders, ::testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

#ifdef _WIN32
// On Windows the names are UTF-8, which holds more than the code page; those that older launchers
// remembered in the code page are still found.
TEST(WindowsStartFolders, AreNamedInUtf8OrInTheCodePage) {
  const EmulatorFolder folder;
  fs::create_directories(folder.Root() / L"caf\u00e9" / "roms");
  const std::string root = folder.Root().string() + "\\";

  EXPECT_TRUE(IsEmulatorFolder(root + "caf\xc3\xa9"));
  if (::GetACP() == 1252) {
    EXPECT_TRUE(IsEmulatorFolder(root + "caf\xe9"));
  }
  EXPECT_EQ(EnterFolder(root + "caf\xc3\xa9"), std::nullopt);
  EXPECT_EQ(CurrentFolder(), root + "caf\xc3\xa9");
}
#endif

}  // namespace
}  // namespace vardeno
