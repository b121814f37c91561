// Debian's own MAME started from the launcher, as a user of Debian 12 would: ROMs in
// FOLDER/roms, "mame" on PATH. Its settings come from a mame.ini of the test's own in
// $HOME/.mame, where Debian's MAME reads first, so that it runs without a display or a sound card
// for two seconds while the launcher's command line stays as it is.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "emulator_folder.h"
#include "launcher/launcher.h"
#include "launcher/rom_check.h"
#include "test_platform.h"

namespace vardeno::testing {
namespace {
namespace fs = std::filesystem;

const fs::path kDebianMame = "/usr/games/mame";

class DebianMame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kDebianMame)) {
      GTEST_SKIP() << "Debian's mame package is not installed";
    }
    if (const char* home = std::getenv("HOME")) {
      previousHome_ = home;
    }
    const fs::path home = folder.Root().parent_path() / "home";
    fs::create_directories(home / ".mame");
    std::ofstream(home / ".mame" / "mame.ini") << "video none\nsound none\nseconds_to_run 2\n";
    setenv("HOME", home.c_str(), 1);
    fs::create_symlink(kDebianMame, folder.ProgramsOnPath() / "mame");
    platform.passStartsOn = true;
  }
  void TearDown() override { setenv("HOME", previousHome_.c_str(), 1); }

  // Starts the launcher, sets the options, presses START and waits for the emulator's end.
  void Start(const std::string& game, const std::function<void(OptionSet&)>& options) {
    folder.AddFile(fs::path("roms") / (game + ".zip"));
    launcher.StartLauncher();
    options(launcher.Options(Emulator::Mame));
    launcher.StartSelectedRom();
  }

  EmulatorFolder folder;
  TestPlatform platform;
  Launcher launcher{platform};
  std::string previousHome_;
};

// pong has no ROM files: an empty pong.zip lists it, and it runs.
TEST_F(DebianMame, RunsPongWithTheOptionsOfThePanelAndEndsWell) {
  Start("pong", [](OptionSet& set) {
    set.SetText(ChoiceField::Resolution, "640x480");
    set.SetCheck(CheckField::Cheat, 1);
  });
  ASSERT_EQ(platform.starts.size(), 1u);
  EXPECT_EQ(
      platform.starts[0].arguments,
      (std::vector<std::string>{"mame", "PONG", "-resolution", "640x480", "-cheat", "-effect",
                                "scanlines", "-rompath", (fs::current_path() / "roms").string(),
                                "-snapshot_directory", (fs::current_path() / "snap").string()}));
  ASSERT_EQ(platform.endsSeen.size(), 1u);
  ASSERT_TRUE(platform.endsSeen[0].has_value()) << "still running after the watch";
  EXPECT_EQ(platform.endsSeen[0]->status, 0) << platform.endsSeen[0]->outputTail;
  EXPECT_FALSE(launcher.ErrorWindowShown()) << launcher.ErrorMessage();
  EXPECT_EQ(launcher.GameTitle("PONG"), "Pong (Rev E) [TTL]");
}

TEST_F(DebianMame, TellsThatPacmansFilesAreMissing) {
  Start("pacman", [](OptionSet&) {});
  ASSERT_TRUE(launcher.ErrorWindowShown());
  const std::string& message = launcher.ErrorMessage();
  EXPECT_TRUE(message.starts_with("PACMAN did not run: mame ended with status 2.\n")) << message;
  EXPECT_NE(message.find("pacman.6e NOT FOUND"), std::string::npos) << message;
  EXPECT_TRUE(message.ends_with("Required files are missing, the machine cannot be run."))
      << message;
}

// The facts that the launcher shows, from Debian's MAME's own -listxml.
TEST_F(DebianMame, TellsTheFactsOfTheListedGames) {
  for (const char* game : {"pacman", "puckman", "dkong", "galaga", "mspacman", "notamachine"}) {
    folder.AddFile(fs::path("roms") / (std::string(game) + ".zip"));
  }
  launcher.StartLauncher();
  const MachineFacts* pacman = launcher.Facts("PACMAN");
  ASSERT_NE(pacman, nullptr);
  EXPECT_EQ(pacman->title, "Pac-Man (Midway)");
  EXPECT_EQ(pacman->cloneOf, "puckman");
  EXPECT_EQ(pacman->romOf, "puckman");
  const MachineFacts* puckman = launcher.Facts("PUCKMAN");
  ASSERT_NE(puckman, nullptr);
  EXPECT_EQ(puckman->cloneOf, "");
  const MachineFacts* dkong = launcher.Facts("DKONG");
  ASSERT_NE(dkong, nullptr);
  EXPECT_EQ(dkong->year, "1981");
  EXPECT_EQ(dkong->maker, "Nintendo of America");
  EXPECT_TRUE(dkong->runnable);
  EXPECT_FALSE(dkong->isBios || dkong->isDevice || dkong->isMechanical);
  EXPECT_NE(dkong->status, DriverStatus::Unknown);
  ASSERT_NE(launcher.Facts("GALAGA"), nullptr);
  EXPECT_EQ(launcher.Facts("GALAGA")->title, "Galaga (Namco rev. B)");
  ASSERT_NE(launcher.Facts("MSPACMAN"), nullptr);
  EXPECT_EQ(launcher.Facts("MSPACMAN")->year, "1981");
  ASSERT_NE(launcher.Facts("NOTAMACHINE"), nullptr);
  EXPECT_FALSE(launcher.Facts("NOTAMACHINE")->known);
}

std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out += static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}

// A ZIP that holds one file, stored.
std::string StoredZip(const std::string& name, const std::string& data) {
  const std::uint32_t crc = Crc32(data);
  const auto size = static_cast<std::uint32_t>(data.size());
  const auto nameSize = static_cast<std::uint32_t>(name.size());
  std::string zip;
  PutLittleEndian(zip, 0x04034b50, 4);
  for (const std::uint32_t field : {20u, 0u, 0u, 0u, 0u}) {
    PutLittleEndian(zip, field, 2);
  }
  for (const std::uint32_t field : {crc, size, size}) {
    PutLittleEndian(zip, field, 4);
  }
  PutLittleEndian(zip, nameSize, 2);
  PutLittleEndian(zip, 0, 2);
  zip += name + data;
  const auto directoryStart = static_cast<std::uint32_t>(zip.size());
  PutLittleEndian(zip, 0x02014b50, 4);
  for (const std::uint32_t field : {20u, 20u, 0u, 0u, 0u, 0u}) {
    PutLittleEndian(zip, field, 2);
  }
  for (const std::uint32_t field : {crc, size, size}) {
    PutLittleEndian(zip, field, 4);
  }
  for (const std::uint32_t field : {nameSize, 0u, 0u, 0u, 0u}) {
    PutLittleEndian(zip, field, 2);
  }
  PutLittleEndian(zip, 0, 4);
  PutLittleEndian(zip, 0, 4);
  zip += name;
  const auto directorySize = static_cast<std::uint32_t>(zip.size()) - directoryStart;
  PutLittleEndian(zip, 0x06054b50, 4);
  for (const std::uint32_t field : {0u, 0u, 1u, 1u}) {
    PutLittleEndian(zip, field, 2);
  }
  PutLittleEndian(zip, directorySize, 4);
  PutLittleEndian(zip, directoryStart, 4);
  PutLittleEndian(zip, 0, 2);
  return zip;
}

// A ZIP that is none, one that holds a file of the set with other bytes, and a set that needs no
// ROM files, which MAME calls best available (it has no dumps to compare); MAME's own lines tell
// why the others are bad.
TEST_F(DebianMame, ChecksTheRomSetsAndNeverCallsACorruptZipGood) {
  folder.AddFile("roms/pacman.zip", "not a zip");
  folder.AddFile("roms/dkong.zip", StoredZip("c_5et_g.bin", std::string(4096, '\0')));
  folder.AddFile("roms/pong.zip", StoredZip("readme.txt", "pong needs no ROM files"));
  launcher.StartLauncher();
  launcher.CheckRomSets();
  EXPECT_FALSE(launcher.RomCheckRunning());
  const RomSetResult* pacman = launcher.RomVerdict("PACMAN");
  ASSERT_NE(pacman, nullptr);
  EXPECT_EQ(pacman->verdict, RomSetVerdict::Bad);
  EXPECT_NE(launcher.GameTooltip("PACMAN").find("couldn't find ECD"), std::string::npos);
  const RomSetResult* dkong = launcher.RomVerdict("DKONG");
  ASSERT_NE(dkong, nullptr);
  EXPECT_EQ(dkong->verdict, RomSetVerdict::Bad);
  EXPECT_NE(launcher.GameTooltip("DKONG").find("c_5et_g.bin (4096 bytes) - INCORRECT CHECKSUM"),
            std::string::npos)
      << launcher.GameTooltip("DKONG");
  ASSERT_NE(launcher.RomVerdict("PONG"), nullptr);
  EXPECT_EQ(launcher.RomVerdict("PONG")->verdict, RomSetVerdict::BestAvailable);
}

}  // namespace
}  // namespace vardeno::testing
