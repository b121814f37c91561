// The ROM check through the launcher, against the stand-in emulator playing today's MAME.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "emulator_folder.h"
#include "held_work.h"
#include "launcher/launcher.h"
#include "launcher/rom_checker.h"
#include "launcher_fixture.h"
#include "polling.h"

namespace vardeno {
namespace {
namespace fs = std::filesystem;

constexpr const char* kVersion = "0.251 (unknown)";

class RomCheckTest : public testing::LauncherTest {
 protected:
  void SetUp() override {
    folder.AddStandInEmulator("MAME.exe");
    testing::SetEnvironment("VARDENO_STAND_IN_VERSION", kVersion);
  }
  void TearDown() override {
    testing::SetEnvironment("VARDENO_STAND_IN_VERSION", "");
    testing::SetEnvironment("VARDENO_STAND_IN_VERIFY", "");
  }
  // Each set's file as the stand-in reads it: "PK..." good, "best", "bad", anything else no ZIP.
  void AddSets(const std::vector<std::pair<std::string, std::string>>& sets) const {
    for (const auto& [file, text] : sets) {
      folder.AddFile(fs::path("roms") / file, text);
    }
  }
  std::vector<std::string> Runs() const {
    std::vector<std::string> runs;
    const fs::path file = folder.Root() / "verifyroms-runs.txt";
    if (!fs::exists(file)) {
      return runs;
    }
    const std::string text = folder.ReadFile(file);
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find('\n', start);
      runs.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return runs;
  }
  std::optional<RomSetVerdict> VerdictOf(const std::string& game) const {
    const RomSetResult* result = launcher.RomVerdict(game);
    return result ? std::optional(result->verdict) : std::nullopt;
  }
};

TEST_F(RomCheckTest, EachListedSetGetsMamesVerdictAndACorruptZipIsBad) {
  AddSets({{"pacman.zip", "PK good"},
           {"mspacman.zip", "best"},
           {"dkong.zip", "bad"},
           {"galaga.zip", "no zip at all"},
           {"nosuch1.zip", "PK"},
           {"my-game.zip", "PK"}});
  launcher.StartLauncher();
  launcher.CheckRomSets();

  EXPECT_FALSE(launcher.RomCheckRunning());
  EXPECT_EQ(VerdictOf("PACMAN"), RomSetVerdict::Good);
  EXPECT_EQ(VerdictOf("MSPACMAN"), RomSetVerdict::BestAvailable);
  EXPECT_EQ(VerdictOf("DKONG"), RomSetVerdict::Bad);
  EXPECT_EQ(VerdictOf("GALAGA"), RomSetVerdict::Bad);
  // MAME does not know it: asked again without it, and not found.
  EXPECT_EQ(VerdictOf("NOSUCH1"), RomSetVerdict::NotFound);
  // A name that MAME would take for an option or a pattern is never asked.
  EXPECT_EQ(VerdictOf("MY-GAME"), std::nullopt);
  EXPECT_EQ(launcher.RomCheckProgress(), "ROM sets checked: 5 of 5");

  const std::string dkong = launcher.GameTooltip("DKONG");
  EXPECT_NE(dkong.find("ROM set: bad\ndkong       : dkong.1 (16 bytes) - NOT FOUND"),
            std::string::npos)
      << dkong;
  const std::string galaga = launcher.GameTooltip("GALAGA");
  EXPECT_NE(galaga.find("ROM set: bad\nunzip: "), std::string::npos) << galaga;
  EXPECT_NE(galaga.find("galaga.zip couldn't find ECD"), std::string::npos) << galaga;
  EXPECT_EQ(launcher.GameText("PACMAN", GameColumn::Status), "ROM set good");
}

TEST_F(RomCheckTest, ALaterCheckAsksOnlyAboutTheSetsThatChanged) {
  AddSets({{"pacman.zip", "PK good"}, {"dkong.zip", "bad"}, {"galaga.zip", "PK good"}});
  launcher.StartLauncher();
  launcher.CheckRomSets();
  ASSERT_EQ(Runs(), (std::vector<std::string>{"dkong galaga pacman"}));

  launcher.CheckRomSets();
  EXPECT_EQ(Runs().size(), 1u) << "nothing changed, nothing asked";

  AddSets({{"dkong.zip", "PK repaired"}});
  // A launcher of the next start finds the verdicts in the cache folder.
  Launcher next(platform);
  next.StartLauncher();
  next.CheckRomSets();
  EXPECT_EQ(Runs(), (std::vector<std::string>{"dkong galaga pacman", "dkong"}));
  ASSERT_NE(next.RomVerdict("DKONG"), nullptr);
  EXPECT_EQ(next.RomVerdict("DKONG")->verdict, RomSetVerdict::Good);
  ASSERT_NE(next.RomVerdict("GALAGA"), nullptr);
  EXPECT_EQ(next.RomVerdict("GALAGA")->verdict, RomSetVerdict::Good);
}

struct FaultyMame {
  const char* name;
  const char* mode;
};

void PrintTo(const FaultyMame& mame, std::ostream* out) {
  *out << mame.name;
}

class FaultyMameTest : public RomCheckTest, public ::testing::WithParamInterface<FaultyMame> {};

// Whatever MAME does, the check ends, and a ZIP that is no ZIP is never called good.
TEST_P(FaultyMameTest, NeverCallsACorruptZipGoodAndEnds) {
  AddSets({{"galaga.zip", "no zip"}, {"pacman.zip", "PK good"}});
  testing::SetEnvironment("VARDENO_STAND_IN_VERIFY", GetParam().mode);
  launcher.StartLauncher();
  launcher.CheckRomSets();
  EXPECT_FALSE(launcher.RomCheckRunning());
  EXPECT_NE(VerdictOf("GALAGA"), RomSetVerdict::Good);
  EXPECT_NE(VerdictOf("GALAGA"), RomSetVerdict::BestAvailable);
}

INSTANTIATE_TEST_SUITE_P(Ends, FaultyMameTest,
                         ::testing::Values(FaultyMame{"KilledMidCheck", "killed"},
                                           FaultyMame{"WritesNothing", "silent"},
                                           FaultyMame{"AnswersAsIs", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RomCheckTest, AMameKilledMidCheckLeavesNoVerdictOfItsBatch) {
  AddSets({{"dkong.zip", "PK good"}, {"pacman.zip", "PK good"}});
  testing::SetEnvironment("VARDENO_STAND_IN_VERIFY", "killed");
  launcher.StartLauncher();
  launcher.CheckRomSets();
  EXPECT_EQ(VerdictOf("DKONG"), std::nullopt);
  EXPECT_EQ(VerdictOf("PACMAN"), std::nullopt);
}

TEST_F(RomCheckTest, EscStopsTheCheckAndKeepsWhatWasFound) {
  AddSets({{"pacman.zip", "PK good"}});
  testing::HeldWork work;
  launcher.SetBackgroundWork(&work);
  launcher.StartLauncher();
  work.RunAll();
  launcher.CheckRomSets();
  work.RunNext();  // MAME looked for
  EXPECT_TRUE(launcher.RomCheckRunning());
  EXPECT_EQ(launcher.RomCheckProgress(), "Checking ROM sets");
  work.RunNext();  // the plan: which sets to ask
  EXPECT_EQ(launcher.RomCheckProgress(), "Checking ROM sets: 0 of 1");
  launcher.StopRomCheck();
  work.RunAll();
  EXPECT_FALSE(launcher.RomCheckRunning());
  EXPECT_EQ(VerdictOf("PACMAN"), std::nullopt);
  EXPECT_TRUE(Runs().empty());
}

// Each job on a thread of its own; the answers wait for the test's thread.
class ThreadedWork final : public BackgroundWork {
 public:
  ~ThreadedWork() override {
    for (std::thread& thread : threads_) {
      thread.join();
    }
  }
  void Run(Job job) override {
    threads_.emplace_back([this, job = std::move(job)] {
      std::function<void()> then = job();
      const std::lock_guard lock(mutex_);
      answers_.push_back(std::move(then));
    });
  }
  void TakeAnswers() {
    std::deque<std::function<void()>> answers;
    {
      const std::lock_guard lock(mutex_);
      answers.swap(answers_);
    }
    for (const auto& then : answers) {
      then();
    }
  }

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> answers_;
  std::vector<std::thread> threads_;
};

TEST_F(RomCheckTest, EscEndsAMameThatHangsWithoutAWord) {
  AddSets({{"pacman.zip", "PK good"}});
  launcher.StartLauncher();
  ThreadedWork work;
  launcher.SetBackgroundWork(&work);
  testing::SetEnvironment("VARDENO_STAND_IN_VERIFY", "hang");
  launcher.CheckRomSets();
  ASSERT_TRUE(testing::PollUntil([&] {
    work.TakeAnswers();
    return !Runs().empty();
  }));
  launcher.StopRomCheck();
  EXPECT_TRUE(testing::PollUntil([&] {
    work.TakeAnswers();
    return !launcher.RomCheckRunning();
  }));
  EXPECT_EQ(VerdictOf("PACMAN"), std::nullopt);
  launcher.SetBackgroundWork(nullptr);
}

TEST_F(RomCheckTest, AnotherEmulatorFoldersGamesHaveNoVerdictOfThisOnes) {
  AddSets({{"pacman.zip", "PK good"}});
  folder.AddFile("other/roms/pacman.zip", "bad");
  launcher.StartLauncher();
  launcher.CheckRomSets();
  ASSERT_EQ(VerdictOf("PACMAN"), RomSetVerdict::Good);

  ASSERT_TRUE(launcher.EnterEmulatorFolder((folder.Root() / "other").string()));

  EXPECT_EQ(VerdictOf("PACMAN"), std::nullopt);
  EXPECT_EQ(launcher.RomCheckProgress(), "");
}

TEST_F(RomCheckTest, OnlyWorkingGamesHidesTheSetsThatTheCheckFindsBad) {
  AddSets({{"dkong.zip", "bad"}, {"galaga.zip", "no zip"}, {"pacman.zip", "PK good"}});
  launcher.StartLauncher();
  launcher.SetFilters({.onlyWorking = true});
  ASSERT_EQ(launcher.ShownCount(), 3u);

  launcher.CheckRomSets();

  EXPECT_EQ(launcher.ShownCount(), 1u);
  EXPECT_EQ(launcher.GameText(launcher.Games().At(launcher.Order().EntryAt(0)), GameColumn::Name),
            "PACMAN");
}

TEST_F(RomCheckTest, TheOldEmulatorsHaveNoRomCheck) {
  AddSets({{"pacman.zip", "PK good"}});
  launcher.StartLauncher();
  launcher.SelectEmulator(Emulator::Mame32);
  launcher.CheckRomSets();
  EXPECT_FALSE(launcher.RomCheckRunning());
  EXPECT_TRUE(Runs().empty());
  EXPECT_EQ(launcher.RomCheckProgress(), "");
}

TEST_F(RomCheckTest, FoldersModeChecksTheGameFoldersOfTheCurrentFolder) {
  folder.AddFolder("pacman");
  launcher.StartLauncher();
  launcher.SetRomSourceBox(RomSourceBox::RomDir, true);
  launcher.CheckRomSets();
  EXPECT_EQ(Runs(), (std::vector<std::string>{"pacman"}));
}

}  // namespace
}  // namespace vardeno
