#include "game_list.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <future>
#include <span>
#include <utility>

#include "platform/ascii_case.h"

namespace vardeno {
namespace {

bool IsLower(unsigned char c) {
  return c >= 'a' && c <= 'z';
}
bool IsUpper(unsigned char c) {
  return c >= 'A' && c <= 'Z';
}
// The bytes between the two alphabets: folding puts the lower-case letters below them.
bool LiesBetweenTheAlphabets(unsigned char c) {
  return c > 'Z' && c < 'a';
}

// The test is inlined: it runs for every byte of every name.
template <typename Test>
bool AnyByte(const std::vector<std::string>& names, Test test) {
  return std::any_of(names.begin(), names.end(), [test](const std::string& name) {
    return std::any_of(name.begin(), name.end(),
                       [test](char c) { return test(static_cast<unsigned char>(c)); });
  });
}

// True when comparing the bytes orders the names as comparing them without case does: no
// lower-case letters at all (every ZIP list), or no upper-case letters and nothing between the
// alphabets (most folder lists). Byte order is much cheaper to sort by.
bool SortsLikeBytes(const std::vector<std::string>& names) {
  return !AnyByte(names, [](unsigned char c) { return IsLower(c); }) ||
         (!AnyByte(names, [](unsigned char c) { return IsUpper(c); }) &&
          !AnyByte(names, [](unsigned char c) { return LiesBetweenTheAlphabets(c); }));
}

// The first bytes of a name as one number that orders as the bytes do (folded when `fold`), zeros
// past its end.
std::uint64_t PrefixKey(const std::string& name, bool fold) {
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < sizeof key; ++i) {
    const char c = i < name.size() ? name[i] : '\0';
    key = key << CHAR_BIT | static_cast<unsigned char>(fold ? UpperCaseAscii(c) : c);
  }
  return key;
}

// Up to about this many names, sorting their prefix keys first is faster (50,000 ZIP names: 9 ms
// instead of 13); beyond, the names no longer stay in the processor's caches, their scattered
// moves cost more than the cheaper comparisons save, and the keys' 16 bytes a name count.
constexpr std::size_t kMostNamesSortedByKeys = std::size_t{1} << 16;

// Sorts by `less`, which the prefix keys agree with: most names differ in their first bytes, so
// numbers are sorted, and only names that share those bytes are compared whole. Then every name
// is moved once into its place, along the cycles of the order.
template <typename Less>
void SortByPrefixes(std::span<std::string> names, bool fold, Less less) {
  if (names.size() > kMostNamesSortedByKeys) {
    std::sort(names.begin(), names.end(), less);
    return;
  }
  struct Entry {
    std::uint64_t key;
    std::size_t index;
  };
  std::vector<Entry> order(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    order[i] = {PrefixKey(names[i], fold), i};
  }
  std::sort(order.begin(), order.end(),
            [](const Entry& a, const Entry& b) { return a.key < b.key; });
  for (auto run = order.begin(); run != order.end();) {
    const auto end =
        std::find_if(run, order.end(), [key = run->key](const Entry& e) { return e.key != key; });
    if (end - run > 1) {
      std::sort(run, end, [&](const Entry& a, const Entry& b) {
        return less(names[a.index], names[b.index]);
      });
    }
    run = end;
  }
  for (std::size_t start = 0; start < names.size(); ++start) {
    if (order[start].index == start) {
      continue;
    }
    std::string held = std::move(names[start]);
    for (std::size_t to = start;;) {
      const std::size_t from = std::exchange(order[to].index, to);
      if (from == start) {
        names[to] = std::move(held);
        break;
      }
      names[to] = std::move(names[from]);
      to = from;
    }
  }
}

// From this many names on, a second thread sorts half of them: the thread costs far less than it
// saves, and the start's reading thread ends sooner.
constexpr std::size_t kFewestNamesSortedInTwo = 20000;
constexpr std::size_t kPivotSampleSize = 63;

// The median of names spread evenly over the list, so close to the median of all of them.
template <typename Less>
std::string SampledMedian(const std::vector<std::string>& names, Less less) {
  std::array<const std::string*, kPivotSampleSize> sample{};
  for (std::size_t i = 0; i < sample.size(); ++i) {
    sample[i] = &names[i * names.size() / sample.size()];
  }
  const auto middle = sample.begin() + sample.size() / 2;
  std::nth_element(sample.begin(), middle, sample.end(),
                   [&less](const std::string* a, const std::string* b) { return less(*a, *b); });
  return **middle;
}

// The names below a pivot and the others are sorted on two threads, each part in its own place,
// so nothing is merged afterwards. Without a second thread both parts are sorted here.
template <typename Less>
void Sort(std::vector<std::string>& names, bool fold, Less less) {
  if (names.size() < kFewestNamesSortedInTwo) {
    SortByPrefixes(names, fold, less);
    return;
  }
  const std::string pivot = SampledMedian(names, less);
  const auto upper = std::partition(names.begin(), names.end(),
                                    [&](const std::string& name) { return less(name, pivot); });
  const std::span<std::string> lowerPart(names.begin(), upper);
  const std::span<std::string> upperPart(upper, names.end());
  std::future<void> lowerSorted =
      std::async(std::launch::async | std::launch::deferred,
                 [lowerPart, fold, less] { SortByPrefixes(lowerPart, fold, less); });
  SortByPrefixes(upperPart, fold, less);
  lowerSorted.get();
}

}  // namespace

bool GameNameLess(const std::string& a, const std::string& b) {
  const int order = CompareUpperCaseForms(a, b);
  return order != 0 ? order < 0 : a < b;
}

SortedGameNames::SortedGameNames(std::vector<std::string> names) : names_(std::move(names)) {
  if (SortsLikeBytes(names_)) {
    Sort(names_, false, std::less<>());
  } else {
    Sort(names_, true,
         [](const std::string& a, const std::string& b) { return GameNameLess(a, b); });
  }
}

void GameList::Fill(std::vector<std::string> names) {
  Fill(SortedGameNames(std::move(names)));
}

void GameList::Fill(SortedGameNames names) {
  names_ = std::make_shared<const std::vector<std::string>>(std::move(names.names_));
  selected_.reset();
}

bool GameList::Select(std::optional<std::size_t> index) {
  if (index && *index >= names_->size()) {
    index.reset();
  }
  if (index == selected_) {
    return false;
  }
  selected_ = index;
  return true;
}

std::optional<std::size_t> FindStartingWith(const std::vector<std::string>& names,
                                            std::string_view prefix, std::size_t from) {
  const auto beginning = [&prefix](const std::string& name) {
    return CompareUpperCaseForms(std::string_view(name).substr(0, prefix.size()), prefix);
  };
  const auto first = std::partition_point(
      names.begin(), names.end(), [&](const std::string& name) { return beginning(name) < 0; });
  const auto end = std::partition_point(
      first, names.end(), [&](const std::string& name) { return beginning(name) == 0; });
  if (first == end) {
    return std::nullopt;
  }
  const auto fromOn = names.begin() + static_cast<std::ptrdiff_t>(std::min(from, names.size()));
  const auto found = fromOn >= end ? first : std::max(fromOn, first);
  return static_cast<std::size_t>(found - names.begin());
}

std::optional<std::size_t> TypeAhead::Type(const std::vector<std::string>& names,
                                           std::optional<std::size_t> current,
                                           std::string_view text,
                                           std::optional<std::chrono::milliseconds> sinceLastKey,
                                           std::chrono::milliseconds interval) {
  // A new search starts after the entry that the list is at, a continued one at it.
  bool pastCurrent = false;
  if (text.empty() || !sinceLastKey || *sinceLastKey > interval) {
    typed_ = text;
    pastCurrent = current.has_value();
  } else {
    typed_ += text;
  }
  std::string_view prefix = typed_;
  if (typed_.size() > 1 && typed_.find_first_not_of(typed_.back()) == std::string::npos) {
    prefix = prefix.substr(0, 1);
    pastCurrent = true;
  }
  if (names.empty() || prefix.empty()) {
    return std::nullopt;
  }
  std::size_t from = current.value_or(0) + (pastCurrent ? 1 : 0);
  if (from >= names.size()) {
    from = 0;
  }
  return FindStartingWith(names, prefix, from);
}

std::optional<std::size_t> GameList::FindLast(const std::string& name) const {
  const auto found = std::find(names_->rbegin(), names_->rend(), name);
  if (found == names_->rend()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(names_->rend() - found - 1);
}

}  // namespace vardeno
