// What the windows remember of how they show the launcher, and the game list's rows in the order
// of a column.
#include <string>
#include <vector>

#include "launcher.h"
#include "platform/read_lines.h"

namespace vardeno {
namespace {

// A list longer than any MAME's own: ordering it otherwise than by its names takes longer than a
// frame (two thirds of a second at a million games by their titles, 10 ms the names the other
// way).
constexpr std::size_t kFewestGamesSortedInTheBackground = 100000;

}  // namespace

std::string Launcher::ViewSettingsPath() {
  const std::string folder = platform_.UserSettingsFolder();
  return folder.empty() ? folder : folder + std::string(kViewSettingsFileName);
}

void Launcher::LoadViewSettings() {
  const std::string path = ViewSettingsPath();
  std::vector<std::string> lines;
  if (!path.empty()) {
    ReadLines(platform_, path, [&lines](std::string_view line) {
      lines.emplace_back(line);
      return true;
    });
  }
  view_.Read(lines);
  titlesShown_ = titlesSetting_.Get();
  const std::vector<int> sort = sortSetting_.Get();
  if (sort.size() == 2 && sort[0] >= 0 && sort[0] < kGameColumnCount) {
    sort_ = {.column = static_cast<GameColumn>(sort[0]), .descending = sort[1] != 0};
  }
  filters_ = {.onlyFavourites = onlyFavouritesSetting_.Get(),
              .hideClones = hideClonesSetting_.Get(),
              .onlyWorking = onlyWorkingSetting_.Get()};
  changes_.filters = true;
}

// Not the design's file: a failure to write it costs only the look, and is not told.
void Launcher::SaveViewSettings() {
  const std::string path = ViewSettingsPath();
  if (!path.empty() && view_.Changed() && platform_.WriteLines(path, view_.Lines()).ok) {
    view_.Saved();
  }
}

void Launcher::ArrangeGames(bool newList) {
  const bool namesOwnOrder = sort_ == GameSort{};
  // The ROM check's verdicts, which the Status column shows, are kept on this thread.
  const bool verdictsRead = sort_.column == GameColumn::Status && romChecker_.AnyVerdict();
  const bool slow = games_.Size() >= kFewestGamesSortedInTheBackground && !namesOwnOrder &&
                    !verdictsRead && !order_.Keeps(sort_, textsSeen_);
  if (slow && background_.RunsInTheBackground()) {
    ArrangeGamesInTheBackground(newList);
    return;
  }
  order_.Arrange(games_.Size(), sort_, textsSeen_,
                 [this](std::size_t entry) { return GameText(games_.At(entry), sort_.column); });
  NarrowGames();
}

void Launcher::ArrangeGamesInTheBackground(bool newList) {
  if (newList) {
    // The rows before were another list's: the names' order stands in until the sort comes.
    order_.Arrange(games_.Size(), GameSort{}, textsSeen_, {});
    NarrowGames();
  }
  ++sortsBeingMade_;
  background_.Run([this, sort = sort_, sources = CurrentTextSources()] {
    std::shared_ptr<const RowArrangement> arrangement =
        GameOrder::Arranged(sources.names->size(), sort, [&sources, &sort](std::size_t entry) {
          const std::string& name = (*sources.names)[entry];
          return TextOf(name, sort.column, sources.facts ? sources.facts->Find(name) : nullptr,
                        sources.titles.get(), nullptr);
        });
    return [this, sort, sources, arrangement] { GamesArranged(sort, sources, arrangement); };
  });
}

void Launcher::GamesArranged(const GameSort& sort, const TextSources& sources,
                             std::shared_ptr<const RowArrangement> arrangement) {
  --sortsBeingMade_;
  // Another sort, or another list or its texts, has an order of its own coming.
  if (sort != sort_ || sources != CurrentTextSources()) {
    return;
  }
  std::vector<std::shared_ptr<const RowArrangement>> replaced = order_.Held();
  // Under the find or a filter the rows shown stay until the new order's narrowed rows come.
  order_.Take(sort, textsSeen_, std::move(arrangement), Narrowing());
  NarrowGames();
  KeepSelectionShown();
  NotifyNow();
  FreeInTheBackground(std::move(replaced));
}

void Launcher::SortGames(GameColumn column) {
  SortBy({.column = column, .descending = sort_.column == column && !sort_.descending});
  NotifyNow();
}

void Launcher::SwitchNamesAndTitles() {
  titlesShown_ = !titlesShown_;
  titlesSetting_.Set(titlesShown_);
  SortBy({.column = titlesShown_ ? GameColumn::Title : GameColumn::Name});
  NotifyNow();
}

void Launcher::SortBy(const GameSort& sort) {
  sort_ = sort;
  sortSetting_.Set({static_cast<int>(sort_.column), sort_.descending ? 1 : 0});
  ArrangeGames();
}

void Launcher::SelectRow(std::optional<std::size_t> row) {
  Select(row && *row < ShownCount() ? std::optional(order_.EntryAt(*row)) : std::nullopt);
  NotifyNow();
}

std::optional<std::size_t> Launcher::SelectedRow() const {
  const std::optional<std::size_t> selected = games_.Selected();
  return selected && order_.Shown(*selected) ? std::optional(order_.RowOf(*selected))
                                             : std::nullopt;
}

std::string Launcher::GameText(const std::string& game, GameColumn column) const {
  return TextOf(game, column, Facts(game), identity_.Titles().get(), RomVerdict(game));
}

std::string Launcher::TextOf(const std::string& game, GameColumn column, const MachineFacts* facts,
                             const GameTitles* titles, const RomSetResult* verdict) {
  if (column == GameColumn::Name) {
    return game;
  }
  if (column == GameColumn::Title) {
    std::string title = TitleOf(game, facts, titles);
    return title.empty() ? game : title;
  }
  if (column == GameColumn::Status) {
    return GameStatusText(facts, verdict);
  }
  if (facts == nullptr || !facts->known) {
    return {};
  }
  return column == GameColumn::Year ? facts->year : facts->maker;
}

}  // namespace vardeno
