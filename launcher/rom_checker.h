#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "background_work.h"
#include "choices.h"
#include "machine_facts.h"
#include "platform/platform.h"
#include "rom_check.h"
#include "rom_check_cache.h"

namespace vardeno {

// How long one "-verifyroms" batch may take: 2,000 sets take under a second, the room is for a
// loaded machine and a slow disk.
inline constexpr std::chrono::milliseconds kRomCheckLimit{180000};
// Windows takes a command line of at most 32,767 characters; the program's path, the options and
// the rom path come out of this.
inline constexpr std::size_t kRomCheckCommandRoom = 32767;
// A cache file larger than this is no file of ours.
inline constexpr std::size_t kRomCheckCacheByteLimit = std::size_t{64} << 20;

// What one check is about: today's MAME, where it finds the games, and the games listed.
struct RomCheckRequest {
  std::string program;
  std::string programIdentity;
  // The -rompath that START gives.
  std::string romPath;
  Roms source = Roms::ZipArchives;
  std::vector<std::string> games;
  // The cache file in the system's form; empty: nothing is cached.
  std::string cacheFile;
};

// The ROM check of the listed games: today's MAME asked "-verifyroms" with their names in batches,
// in the background, only about the sets whose file or program changed since the verdicts kept in
// the cache. Verdicts stay until the next check replaces them.
class RomChecker {
 public:
  // Told on the windows' thread when the progress or the verdicts changed.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void RomCheckChanged() = 0;
  };

  RomChecker(Platform& platform, BackgroundRunner& background, Listener& listener)
      : platform_(platform), background_(background), listener_(listener) {}
  RomChecker(const RomChecker&) = delete;
  RomChecker& operator=(const RomChecker&) = delete;

  // Starts a check unless one runs.
  void Start(RomCheckRequest request);
  // Ends the check that runs: the MAME asked ends at once, and the verdicts found so far are kept.
  void Stop();
  // The check ends where it is, its answers dropped, the MAME asked ending with it.
  void Abandon();
  // Abandons it and drops the verdicts too: they were another emulator folder's.
  void Forget();
  bool Running() const { return running_; }
  // How many of the sets to ask have been asked: while it runs, and for the last check.
  std::size_t Checked() const { return checked_; }
  std::size_t Total() const { return total_; }
  // The game's verdict; nothing when it has none.
  const RomSetResult* Verdict(const std::string& game) const;
  bool AnyVerdict() const { return !record_.sets.empty(); }

 private:
  struct Plan {
    RomCheckRecord known;
    std::map<std::string, std::string> fileIdentities;
    std::vector<std::vector<std::string>> batches;
  };
  // Uses the platform only, so that it may run away from the windows' thread.
  static Plan MakePlan(Platform& platform, const RomCheckRequest& request);
  void Planned(std::uint64_t check, Plan plan);
  void RunBatch(std::size_t batch);
  void BatchChecked(std::uint64_t check, std::size_t batch, RomCheckResults&& results);
  void Finish();

  Platform& platform_;
  BackgroundRunner& background_;
  Listener& listener_;
  RomCheckRequest request_;
  // Set by Stop; shared with the batch that runs.
  std::shared_ptr<std::atomic<bool>> stopped_;
  bool running_ = false;
  // Tells the answers of the check that runs from those of one abandoned.
  std::uint64_t check_ = 0;
  std::size_t checked_ = 0;
  std::size_t total_ = 0;
  RomCheckRecord record_;
  std::map<std::string, std::string> fileIdentities_;
  std::vector<std::vector<std::string>> batches_;
};

// "Checking ROM sets: 12 of 2,000" while it runs, "ROM sets checked: 2,000 of 2,000" after;
// empty before the first check, and after a check of nothing.
std::string RomCheckProgressText(bool running, std::size_t checked, std::size_t total);

// The verdict's lines in a game's tooltip: "ROM set: bad" and MAME's own lines for a bad set.
std::string RomVerdictTooltipText(const RomSetResult& result);

// The Status column: the driver's status as today's MAME gives it, and the ROM check's verdict
// ("good, ROM set bad"). Either may be missing.
std::string GameStatusText(const MachineFacts* facts, const RomSetResult* verdict);

// The arguments of one batch: the rom path, then the names.
std::vector<std::string> VerifyRomsArguments(const std::string& romPath,
                                             const std::vector<std::string>& batch);

}  // namespace vardeno
