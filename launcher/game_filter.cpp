#include "game_filter.h"

#include <algorithm>
#include <unordered_map>

#include "game_order.h"

namespace vardeno {
namespace {

bool IsWordBreak(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::vector<std::string> SplitWords(std::string_view folded) {
  std::vector<std::string> words;
  std::size_t begin = 0;
  while (begin < folded.size()) {
    if (IsWordBreak(folded[begin])) {
      ++begin;
      continue;
    }
    std::size_t end = begin;
    while (end < folded.size() && !IsWordBreak(folded[end])) {
      ++end;
    }
    words.emplace_back(folded.substr(begin, end - begin));
    begin = end;
  }
  return words;
}

}  // namespace

std::vector<std::string> FindWords(std::string_view typed) {
  std::vector<std::string> words = SplitWords(OrderForm(typed));
  // The longest first: it fails soonest, and it holds the shorter words that it makes useless.
  std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() > b.size() : a < b;
  });
  std::vector<std::string> kept;
  for (std::string& word : words) {
    const bool held = std::any_of(kept.begin(), kept.end(), [&word](const std::string& longer) {
      return longer.find(word) != std::string::npos;
    });
    if (!held) {
      kept.push_back(std::move(word));
    }
  }
  return kept;
}

bool WorkingGame(const MachineFacts* facts) {
  if (facts == nullptr) {
    return true;
  }
  return facts->known && facts->status != DriverStatus::Preliminary && !facts->isBios &&
         !facts->isDevice && !facts->isMechanical && facts->runnable;
}

std::string ShownCountText(std::size_t shown, std::size_t all) {
  const auto grouped = [](std::size_t count) {
    std::string digits = std::to_string(count);
    for (std::size_t at = digits.size(); at > 3; at -= 3) {
      digits.insert(at - 3, 1, ',');
    }
    return digits;
  };
  return grouped(shown) + " of " + grouped(all);
}

void GameFilterIndex::Build(std::size_t entries, const GameAt& gameAt) {
  forms_.clear();
  formEnds_.clear();
  formEnds_.reserve(entries);
  working_.assign(entries, true);
  parents_.assign(entries, kNoParent);
  std::vector<std::string> names(entries);
  std::vector<std::string> parentNames(entries);
  bool anyClone = false;
  for (std::size_t entry = 0; entry < entries; ++entry) {
    Game game = gameAt(entry);
    // A line break never comes in a name or a title, so no word spans both.
    forms_ += OrderForm(game.name);
    forms_ += '\n';
    forms_ += OrderForm(game.title);
    formEnds_.push_back(forms_.size());
    working_[entry] = WorkingGame(game.facts);
    if (game.facts != nullptr && !game.facts->cloneOf.empty()) {
      parentNames[entry] = game.facts->cloneOf;
      anyClone = true;
    }
    names[entry] = std::move(game.name);
  }
  if (anyClone) {
    FindParents(names, parentNames);
  }
}

void GameFilterIndex::FindParents(const std::vector<std::string>& names,
                                  const std::vector<std::string>& parentNames) {
  std::unordered_map<std::string, std::uint32_t> entryOfName;
  entryOfName.reserve(names.size());
  for (std::size_t entry = 0; entry < names.size(); ++entry) {
    entryOfName.try_emplace(FactsKey(names[entry]), static_cast<std::uint32_t>(entry));
  }
  for (std::size_t entry = 0; entry < names.size(); ++entry) {
    if (parentNames[entry].empty()) {
      continue;
    }
    const auto parent = entryOfName.find(FactsKey(parentNames[entry]));
    if (parent != entryOfName.end() && parent->second != entry) {
      parents_[entry] = parent->second;
    }
  }
}

std::string_view GameFilterIndex::FormOf(std::size_t entry) const {
  const std::size_t begin = entry == 0 ? 0 : formEnds_[entry - 1];
  return std::string_view(forms_).substr(begin, formEnds_[entry] - begin);
}

bool GameFilterIndex::HoldsEveryWord(std::size_t entry,
                                     const std::vector<std::string>& words) const {
  const std::string_view form = FormOf(entry);
  return std::all_of(words.begin(), words.end(), [form](const std::string& word) {
    return form.find(word) != std::string_view::npos;
  });
}

std::vector<bool> GameFilterIndex::Shown(const std::vector<std::string>& words,
                                         const GameFilters& filters, const EntryTest& favourite,
                                         const EntryTest& checkedBad) const {
  const std::size_t entries = Size();
  std::vector<bool> shown(entries);
  for (std::size_t entry = 0; entry < entries; ++entry) {
    shown[entry] =
        HoldsEveryWord(entry, words) && (!filters.onlyFavourites || favourite(entry)) &&
        (!filters.onlyWorking || (working_[entry] && !(checkedBad && checkedBad(entry))));
  }
  if (filters.hideClones) {
    // A parent counts as the other tests left it, whatever this pass does to other entries.
    const std::vector<bool> beforeClones = shown;
    for (std::size_t entry = 0; entry < entries; ++entry) {
      if (parents_[entry] != kNoParent && beforeClones[parents_[entry]]) {
        shown[entry] = false;
      }
    }
  }
  return shown;
}

}  // namespace vardeno
