#include "game_facts.h"

#include <functional>
#include <utility>

#include "facts_gathering.h"

namespace vardeno {
namespace {

std::vector<std::string> GamesWithoutFacts(const std::vector<std::string>& games,
                                           const MachineFactsTable* facts) {
  std::vector<std::string> missing;
  for (const std::string& game : games) {
    if (facts == nullptr || facts->Find(game) == nullptr) {
      missing.push_back(game);
    }
  }
  return missing;
}

}  // namespace

std::optional<CachedFacts> GameFacts::ReadKept(const FileReader& reader,
                                               const std::string& cacheFolder) {
  return ReadFactsCache(reader, cacheFolder);
}

bool GameFacts::TakeKept(std::optional<CachedFacts> kept) {
  if (!kept) {
    return false;
  }
  key_ = std::move(kept->key);
  facts_ = std::make_shared<const MachineFactsTable>(std::move(kept->facts));
  return true;
}

void GameFacts::GamesListed(std::shared_ptr<const std::vector<std::string>> games) {
  games_ = std::move(games);
  AskWhatIsMissing();
}

bool GameFacts::TodaysMameKnown(const FoundProgram& program, const std::string& versionAnswer) {
  program_ = Program{.path = program.path,
                     .key = FactsCacheKey(program.identity.value_or(""), versionAnswer)};
  const bool changed = Show(true);
  AskWhatIsMissing();
  return changed;
}

bool GameFacts::Show(bool shown) {
  return std::exchange(shown_, shown) != shown;
}

const MachineFacts* GameFacts::Find(const std::string& game) const {
  return shown_ && facts_ ? facts_->Find(game) : nullptr;
}

void GameFacts::AskWhatIsMissing() {
  if (!program_) {
    return;
  }
  if (gathering_) {
    askAgain_ = true;
    return;
  }
  // Facts of another program or version are shown until the new ones have come, never added to.
  std::shared_ptr<const MachineFactsTable> base = program_->key == key_ ? facts_ : nullptr;
  gathering_ = true;
  // Even finding the games without facts is background work: a million names take a second.
  background_.Run([this, &platform = platform_, program = *program_, base = std::move(base),
                   games = games_,
                   cacheFolder = platform_.UserCacheFolder()]() -> std::function<void()> {
    const std::vector<std::string> missing = GamesWithoutFacts(*games, base.get());
    if (base && missing.empty()) {
      return [this] { NothingMissing(); };
    }
    auto facts = std::make_shared<MachineFactsTable>(base ? *base : MachineFactsTable{});
    const MachineFactsTable told = GatherFacts(platform, program.path, missing);
    told.ForEach([&facts](const std::string& game, const MachineFacts& machine) {
      facts->Set(game, machine);
    });
    if (!told.Empty()) {
      WriteFactsCache(platform, cacheFolder, program.key, *facts);
    }
    return [this, key = program.key, facts = std::shared_ptr<const MachineFactsTable>(facts)] {
      Gathered(key, facts);
    };
  });
}

void GameFacts::NothingMissing() {
  gathering_ = false;
  if (std::exchange(askAgain_, false)) {
    AskWhatIsMissing();
  }
}

void GameFacts::Gathered(std::string key, std::shared_ptr<const MachineFactsTable> facts) {
  gathering_ = false;
  key_ = std::move(key);
  facts_ = std::move(facts);
  listener_.FactsChanged();
  if (std::exchange(askAgain_, false)) {
    AskWhatIsMissing();
  }
}

}  // namespace vardeno
