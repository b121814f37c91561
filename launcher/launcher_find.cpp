// The find and the filters that narrow the game list's rows, and the favourites.
#include <string>
#include <vector>

#include "launcher.h"

namespace vardeno {
namespace {

// A list longer than any MAME's own: its index takes longer than a frame to make (half a second at
// a million games) and each narrowing nearly one, where MAME's 45,000 sets take 12 to 17 ms and
// under a millisecond, made at once so that a remembered filter holds from the first paint.
constexpr std::size_t kFewestGamesNarrowedInTheBackground = 100000;

}  // namespace

std::string Launcher::FavouritesPath() {
  const std::string folder = platform_.UserSettingsFolder();
  return folder.empty() ? folder : folder + std::string(kFavouritesFileName);
}

void Launcher::LoadFavourites() {
  const std::string path = FavouritesPath();
  if (path.empty()) {
    favouritesWritable_ = false;
    return;
  }
  const std::optional<std::string> text = platform_.ReadRegularFile(path, kFavouritesByteLimit + 1);
  favourites_ = Favourites(text);
  // A file that is there but cannot be read holds favourites that a rewrite would lose.
  favouritesWritable_ =
      favourites_.MayBeWritten() && (text || platform_.ProbeFile(path, CaseMatch::Exact).missing);
  changes_.favourites = true;
}

void Launcher::SaveFavourites() {
  const std::string path = FavouritesPath();
  if (!favouritesWritable_ || path.empty()) {
    return;
  }
  // A failed write is tried again at the next mark and at the end; the marks stay meanwhile.
  favouritesUnsaved_ = !platform_.WriteLines(path, favourites_.Lines()).ok;
}

void Launcher::ToggleFavourite() {
  if (CalledBackWhileNotifying()) {
    return;
  }
  const std::optional<std::size_t> selected = games_.Selected();
  if (!selected) {
    return;
  }
  favourites_.Toggle(games_.At(*selected));
  SaveFavourites();
  changes_.favourites = true;
  if (filters_.onlyFavourites) {
    NarrowGames();
    KeepSelectionShown();
  }
  NotifyNow();
}

void Launcher::FindGames(std::string_view typed) {
  if (CalledBackWhileNotifying()) {
    return;
  }
  std::vector<std::string> words = FindWords(typed);
  if (words == findWords_) {
    return;
  }
  findWords_ = std::move(words);
  NarrowGames();
  KeepSelectionShown();
  NotifyNow();
}

void Launcher::SetFilters(const GameFilters& filters) {
  if (CalledBackWhileNotifying() || filters == filters_) {
    return;
  }
  filters_ = filters;
  onlyFavouritesSetting_.Set(filters.onlyFavourites);
  hideClonesSetting_.Set(filters.hideClones);
  onlyWorkingSetting_.Set(filters.onlyWorking);
  changes_.filters = true;
  NarrowGames();
  KeepSelectionShown();
  NotifyNow();
}

void Launcher::SetCheckedBad(std::function<bool(const std::string& game)> checkedBad) {
  checkedBad_ = std::move(checkedBad);
  checkedBadOfTheRomCheck_ = false;
  if (filters_.onlyWorking) {
    NarrowGames();
    KeepSelectionShown();
    NotifyNow();
  }
}

void Launcher::GamesLearnedAbout() {
  // Every column but the names may move its rows.
  if (sort_.column != GameColumn::Name) {
    ArrangeGames();
  } else if (Narrowing()) {
    NarrowGames();
  }
  KeepSelectionShown();
}

Launcher::TextSources Launcher::CurrentTextSources() const {
  return {.names = games_.SharedNames(), .facts = facts_.Shown(), .titles = identity_.Titles()};
}

std::shared_ptr<const GameFilterIndex> Launcher::MakeFilterIndex(const TextSources& sources) {
  auto index = std::make_shared<GameFilterIndex>();
  index->Build(sources.names->size(), [&sources](std::size_t entry) {
    const std::string& name = (*sources.names)[entry];
    const MachineFacts* facts = sources.facts ? sources.facts->Find(name) : nullptr;
    return GameFilterIndex::Game{
        .name = name, .title = TitleOf(name, facts, sources.titles.get()), .facts = facts};
  });
  return index;
}

void Launcher::NarrowGames() {
  changes_.order = true;
  ++narrowingsAsked_;
  if (!Narrowing()) {
    order_.Narrow(nullptr);
    return;
  }
  TextSources sources = CurrentTextSources();
  const bool inTheBackground = sources.names->size() >= kFewestGamesNarrowedInTheBackground &&
                               background_.RunsInTheBackground();
  if (filterIndexSources_ != sources) {
    if (inTheBackground) {
      MakeFilterIndexInTheBackground(std::move(sources));
      return;
    }
    filterIndex_ = MakeFilterIndex(sources);
    filterIndexSources_ = std::move(sources);
  }
  // The ROM check's verdicts are kept on this thread, and change while it runs; without any, a
  // long list's names need not be turned into machine names one by one.
  const bool verdictsAsked = filters_.onlyWorking && checkedBad_ &&
                             (!checkedBadOfTheRomCheck_ || romChecker_.AnyVerdict());
  if (inTheBackground && !verdictsAsked) {
    NarrowGamesInTheBackground();
    return;
  }
  GameFilterIndex::EntryTest checkedBad;
  if (verdictsAsked) {
    checkedBad = [this](std::size_t entry) { return checkedBad_(games_.At(entry)); };
  }
  const std::vector<bool> shown = filterIndex_->Shown(
      findWords_, filters_,
      [this](std::size_t entry) { return favourites_.Contains(games_.At(entry)); }, checkedBad);
  order_.Narrow(&shown);
}

void Launcher::MakeFilterIndexInTheBackground(TextSources sources) {
  if (filterIndexBeingMade_ == sources) {
    return;
  }
  filterIndexBeingMade_ = sources;
  background_.Run([this, sources = std::move(sources)] {
    std::shared_ptr<const GameFilterIndex> index = MakeFilterIndex(sources);
    return [this, sources, index] { FilterIndexMade(sources, index); };
  });
}

void Launcher::FilterIndexMade(const TextSources& sources,
                               std::shared_ptr<const GameFilterIndex> index) {
  if (filterIndexBeingMade_ == sources) {
    filterIndexBeingMade_.reset();
  }
  // A newer list or newer facts have an index of their own coming.
  if (sources != CurrentTextSources()) {
    return;
  }
  filterIndex_ = std::move(index);
  filterIndexSources_ = sources;
  if (Narrowing()) {
    NarrowGames();
    KeepSelectionShown();
  }
  NotifyNow();
}

void Launcher::NarrowGamesInTheBackground() {
  ++narrowingsBeingMade_;
  background_.Run([this, asked = narrowingsAsked_, index = filterIndex_,
                   arrangement = order_.Arrangement(), names = games_.SharedNames(),
                   words = findWords_, filters = filters_,
                   favourites = filters_.onlyFavourites ? favourites_ : Favourites()] {
    const std::vector<bool> shown = index->Shown(
        words, filters,
        [&names, &favourites](std::size_t entry) { return favourites.Contains((*names)[entry]); },
        {});
    std::shared_ptr<const RowArrangement> narrowed = GameOrder::Narrowed(*arrangement, shown);
    return [this, asked, arrangement, narrowed] { GamesNarrowed(asked, arrangement, narrowed); };
  });
}

void Launcher::GamesNarrowed(std::uint64_t asked,
                             const std::shared_ptr<const RowArrangement>& arrangement,
                             std::shared_ptr<const RowArrangement> narrowed) {
  --narrowingsBeingMade_;
  if (asked != narrowingsAsked_ || arrangement != order_.Arrangement()) {
    return;
  }
  std::vector<std::shared_ptr<const RowArrangement>> replaced = order_.Held();
  order_.TakeNarrowed(std::move(narrowed));
  changes_.order = true;
  KeepSelectionShown();
  NotifyNow();
  FreeInTheBackground(std::move(replaced));
}

std::optional<std::size_t> Launcher::FirstRowEntry() const {
  return ShownCount() == 0 ? std::nullopt : std::optional(order_.EntryAt(0));
}

void Launcher::KeepSelectionShown() {
  const std::optional<std::size_t> selected = games_.Selected();
  if (selected && order_.Shown(*selected)) {
    return;
  }
  if (selected) {
    selectedBeforeNothingShown_ = games_.At(*selected);
  }
  if (ShownCount() == 0) {
    Select(std::nullopt);
    return;
  }
  const std::optional<std::size_t> before = games_.FindLast(selectedBeforeNothingShown_);
  Select(!selected && before && order_.Shown(*before) ? before : FirstRowEntry());
}

}  // namespace vardeno
