#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "background_work.h"
#include "emulator_identity.h"
#include "facts_cache.h"
#include "machine_facts.h"
#include "platform/platform.h"

namespace vardeno {

// MAME's facts about the listed games: the ones kept from the last run shown from the start, and
// those of today's MAME brought up to date in the background once it has answered, asking only
// for the games not yet known, or for all of them when the program or its version is new. The
// old facts stay shown meanwhile; the new ones are kept in the cache folder.
class GameFacts {
 public:
  class Listener {
   public:
    virtual ~Listener() = default;
    // Told on the windows' thread when facts gathered in the background are shown.
    virtual void FactsChanged() = 0;
  };

  GameFacts(Platform& platform, BackgroundRunner& background, Listener& listener)
      : platform_(platform), background_(background), listener_(listener) {}
  GameFacts(const GameFacts&) = delete;
  GameFacts& operator=(const GameFacts&) = delete;

  // The facts kept from the last run; uses the platform's file reading only, so that it may run
  // on the thread that reads ahead.
  static std::optional<CachedFacts> ReadKept(const FileReader& reader,
                                             const std::string& cacheFolder);
  // Shows the kept facts until today's MAME has told its own. Returns whether any were kept.
  bool TakeKept(std::optional<CachedFacts> kept);

  // The games listed now: those without facts are asked for once today's MAME is known.
  void GamesListed(std::shared_ptr<const std::vector<std::string>> games);
  // Today's MAME, with its "-version" answer, is the chosen emulator's program: its facts are
  // shown. Returns whether that changed what is shown.
  bool TodaysMameKnown(const FoundProgram& program, const std::string& versionAnswer);
  // Whether the facts are shown at all: the old emulators keep names only. Returns whether that
  // changed.
  bool Show(bool shown);

  // Nothing when the game has no facts, or they are not shown.
  const MachineFacts* Find(const std::string& game) const;
  // The facts shown, never changed once made; none when they are not shown.
  std::shared_ptr<const MachineFactsTable> Shown() const { return shown_ ? facts_ : nullptr; }

 private:
  struct Program {
    std::string path;
    std::string key;
  };
  void AskWhatIsMissing();
  void Gathered(std::string key, std::shared_ptr<const MachineFactsTable> facts);
  void NothingMissing();

  Platform& platform_;
  BackgroundRunner& background_;
  Listener& listener_;
  std::shared_ptr<const std::vector<std::string>> games_ =
      std::make_shared<const std::vector<std::string>>();
  std::optional<Program> program_;
  // The facts held and the key of the program that gave them.
  std::string key_;
  std::shared_ptr<const MachineFactsTable> facts_;
  bool shown_ = true;
  // One gathering at a time; a change meanwhile asks again when it ends.
  bool gathering_ = false;
  bool askAgain_ = false;
};

}  // namespace vardeno
