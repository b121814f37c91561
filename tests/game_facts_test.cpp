// MAME's facts in the launcher: gathered from today's MAME (the stand-in plays it) once it has
// answered, kept in the cache folder, shown from the cache at the next start, asked again only
// for the games not yet known or when the version is new; the old emulators keep names only.

#include "launcher/game_facts.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "launcher/facts_cache.h"
#include "launcher/launcher.h"
#include "launcher_fixture.h"
#include "listxml_fixture.h"

namespace vardeno {
namespace {

namespace fs = std::filesystem;
using testing::LauncherTest;

constexpr const char* kVersion = "0.251 (unknown)";

// The jobs wait until the test runs them.
class HeldWork final : public BackgroundWork {
 public:
  void Run(Job job) override { jobs.push_back(std::move(job)); }
  void RunAll() {
    while (!jobs.empty()) {
      const Job job = std::move(jobs.front());
      jobs.pop_front();
      job()();
    }
  }
  std::deque<Job> jobs;
};

class LauncherFacts : public LauncherTest {
 protected:
  void SetUp() override {
    // No cache folder yet, as on a first run: the facts are kept before any START has made it.
    ASSERT_FALSE(fs::exists(folder.LauncherCacheFolder()));
    folder.AddStandInEmulator("MAME.exe");
    folder.AddFile("answer.xml", std::string(testing::kMachinesXml));
    folder.AddZipRoms({"pacman.zip", "puckman.zip", "neogeo.zip", "mygame.zip"});
    Set("VARDENO_STAND_IN_VERSION", kVersion);
    Set("VARDENO_STAND_IN_LISTXML", (folder.Root() / "answer.xml").string());
  }
  ~LauncherFacts() override {
    for (const char* name :
         {"VARDENO_STAND_IN_VERSION", "VARDENO_STAND_IN_LISTXML", "VARDENO_STAND_IN_STATUS"}) {
      testing::SetEnvironment(name, "");
    }
  }
  static void Set(const char* name, const std::string& value) {
    testing::SetEnvironment(name, value);
  }
  fs::path CacheFile() const { return folder.LauncherCacheFolder() / kFactsCacheFileName; }
  // The runs of -listxml so far, one line each.
  std::string Runs() const {
    return fs::exists("listxml-runs.txt") ? folder.ReadFile("listxml-runs.txt") : std::string{};
  }
  // A first run of the launcher that gathers the facts and keeps them.
  void StartOnce() {
    Launcher first(platform);
    first.StartLauncher();
    ASSERT_TRUE(fs::exists(CacheFile()));
    fs::remove("listxml-runs.txt");
  }
  // A later start, its background work held, the games read ahead as the program does.
  void StartAgain(Launcher& later, HeldWork& work) {
    later.SetBackgroundWork(&work);
    later.ReadGamesAhead();
    later.StartLauncher();
  }
};

TEST_F(LauncherFacts, TodaysMameTellsEachListedGameOnceItHasAnswered) {
  launcher.StartLauncher();
  const MachineFacts* pacman = launcher.Facts("PACMAN");
  ASSERT_NE(pacman, nullptr);
  EXPECT_EQ(pacman->title, "Pac-Man (Midway)");
  EXPECT_EQ(pacman->cloneOf, "puckman");
  EXPECT_TRUE(launcher.Facts("NEOGEO")->isBios);
  ASSERT_NE(launcher.Facts("MYGAME"), nullptr);
  EXPECT_FALSE(launcher.Facts("MYGAME")->known);
  EXPECT_EQ(launcher.GameTitle("PACMAN"), "Pac-Man (Midway)");
  EXPECT_EQ(launcher.GameTooltip("PACMAN"),
            "Pac-Man (Midway)\n1980, Namco (Midway license)\nClone of puckman\nStatus: imperfect");
  EXPECT_EQ(Runs(), "-listxml mygame neogeo pacman puckman\n");
  const std::optional<CachedFacts> kept = ReadFactsCache(platform, platform.UserCacheFolder());
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->facts.Size(), 4u);
}

TEST_F(LauncherFacts, ALaterStartShowsTheKeptFactsAtOnceAndAsksOnlyForNewGames) {
  StartOnce();
  folder.AddZipRoms({"z80.zip"});
  HeldWork work;
  Launcher later(platform);
  StartAgain(later, work);
  ASSERT_NE(later.Facts("PACMAN"), nullptr) << "kept facts shown before MAME answers";
  EXPECT_EQ(later.Facts("Z80"), nullptr);
  work.RunAll();
  EXPECT_EQ(Runs(), "-listxml z80\n");
  ASSERT_NE(later.Facts("Z80"), nullptr);
  EXPECT_TRUE(later.Facts("Z80")->isDevice);
  EXPECT_EQ(ReadFactsCache(platform, platform.UserCacheFolder())->facts.Size(), 5u);
}

TEST_F(LauncherFacts, ANewVersionIsAskedForEverythingWhileTheOldFactsStayShown) {
  StartOnce();
  Set("VARDENO_STAND_IN_VERSION", "0.252 (unknown)");
  folder.AddFile("answer.xml", std::string(testing::kGamesXml));
  HeldWork work;
  Launcher later(platform);
  StartAgain(later, work);
  while (!work.jobs.empty() && Runs().empty()) {
    EXPECT_EQ(later.Facts("PUCKMAN")->title, "Puck Man (Japan set 1)");
    const BackgroundWork::Job job = std::move(work.jobs.front());
    work.jobs.pop_front();
    job()();
  }
  work.RunAll();
  EXPECT_EQ(Runs(), "-listxml mygame neogeo pacman puckman\n");
  EXPECT_EQ(later.Facts("PUCKMAN")->title, "PuckMan (Japan set 1, Probably Bootleg)");
  EXPECT_EQ(ReadFactsCache(platform, platform.UserCacheFolder())->key,
            FactsCacheKey(*platform.ProgramIdentity("MAME.exe"), "0.252 (unknown)"));
}

TEST_F(LauncherFacts, ADamagedCacheIsGatheredAnewAndRewrittenWhole) {
  StartOnce();
  std::string text = folder.ReadFile(CacheFile());
  text.replace(text.find("Midway"), 6, "Midwax");
  folder.AddFile(CacheFile(), text);
  Launcher later(platform);
  later.StartLauncher();
  EXPECT_EQ(later.Facts("PACMAN")->maker, "Namco (Midway license)");
  EXPECT_EQ(Runs(), "-listxml mygame neogeo pacman puckman\n");
  EXPECT_TRUE(ReadFactsCache(platform, platform.UserCacheFolder()));
}

TEST_F(LauncherFacts, TheOldEmulatorsKeepNamesOnly) {
  StartOnce();
  Set("VARDENO_STAND_IN_VERSION", "");  // the MAME.exe of the 1990s
  Launcher later(platform);
  later.StartLauncher();
  EXPECT_EQ(later.Facts("PACMAN"), nullptr);
  EXPECT_EQ(later.GameTooltip("PACMAN"), "");
  EXPECT_EQ(Runs(), "");
}

TEST_F(LauncherFacts, ChoosingMame32HidesTheFactsAndMameShowsThemAgain) {
  launcher.StartLauncher();
  launcher.SelectEmulator(Emulator::Mame32);
  EXPECT_EQ(launcher.Facts("PACMAN"), nullptr);
  launcher.SelectEmulator(Emulator::Mame);
  EXPECT_NE(launcher.Facts("PACMAN"), nullptr);
}

TEST_F(LauncherFacts, AMameKilledHalfWayLeavesTheOtherGamesWithoutFactsAndTheListAsItWas) {
  folder.AddFile("answer.xml", std::string(testing::kMachinesXml.substr(
                                   0, testing::kMachinesXml.find("<machine name=\"neogeo\""))));
  Set("VARDENO_STAND_IN_STATUS", "killed");
  launcher.StartLauncher();
  EXPECT_NE(launcher.Facts("PACMAN"), nullptr);
  EXPECT_EQ(launcher.Facts("NEOGEO"), nullptr);
  EXPECT_EQ(launcher.Facts("MYGAME"), nullptr);
  EXPECT_EQ(GameNames(), (std::vector<std::string>{"MYGAME", "NEOGEO", "PACMAN", "PUCKMAN"}));
}

TEST_F(LauncherFacts, ARefreshAsksForTheGamesThatAppeared) {
  launcher.StartLauncher();
  fs::remove("listxml-runs.txt");
  folder.AddZipRoms({"ballyfrt.zip"});
  launcher.RefreshRomList();
  EXPECT_EQ(Runs(), "-listxml ballyfrt\n");
  EXPECT_TRUE(launcher.Facts("BALLYFRT")->isMechanical);
}

}  // namespace
}  // namespace vardeno
