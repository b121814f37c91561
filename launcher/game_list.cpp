#include "game_list.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <future>
#include <span>
#include <utility>

#include "text/ascii_case.h"

namespace vardeno {
namespace {

// A name's bucket at `depth`: 0 past its end, else one more than the byte's upper-case form, so
// that names are distributed as the list orders them.
std::size_t Bucket(const std::string& name, std::size_t depth) {
  return depth < name.size() ? 1 + static_cast<unsigned char>(UpperCaseAscii(name[depth])) : 0;
}

constexpr std::size_t kBuckets = 1 + 256;
// Fewer names than this are sorted by comparisons, which cost less than a pass over 257 buckets.
constexpr std::size_t kFewestNamesInBuckets = 64;
// Names that share long beginnings and split again and again are sorted by comparisons beyond
// this many levels, which keeps the stack small on every thread.
constexpr int kMostLevels = 32;
// From this many names on, a second thread sorts part of the buckets: the thread costs far less
// than it saves, and the start's reading thread ends sooner.
constexpr std::size_t kFewestNamesSortedInTwo = 20000;

using Counts = std::array<std::uint32_t, kBuckets>;

// Counts the names of each bucket at `depth`, going deeper while they all fall in one bucket.
// Returns false when they all end there: they are equal without case.
bool CountFromFirstSplit(std::span<const std::string> names, std::size_t& depth, Counts& counts) {
  for (;;) {
    counts.fill(0);
    for (const std::string& name : names) {
      ++counts[Bucket(name, depth)];
    }
    if (counts[0] == names.size()) {
      return false;
    }
    if (std::find(counts.begin(), counts.end(), names.size()) == counts.end()) {
      return true;
    }
    ++depth;
  }
}

// Orders names whose first `depth` bytes are alike without case.
bool LessFrom(const std::string& a, const std::string& b, std::size_t depth) {
  const int order =
      CompareUpperCaseForms(std::string_view(a).substr(depth), std::string_view(b).substr(depth));
  return order != 0 ? order < 0 : a < b;
}

// Few names, alike in their first `depth` bytes: their places are sorted, then each name is moved
// once into its place, along the cycles of the order.
void SortFew(std::span<std::string> names, std::size_t depth) {
  std::array<std::uint16_t, kFewestNamesInBuckets> order{};
  const auto places = std::span(order).first(names.size());
  for (std::size_t i = 0; i < places.size(); ++i) {
    places[i] = static_cast<std::uint16_t>(i);
  }
  std::sort(places.begin(), places.end(),
            [&](std::uint16_t a, std::uint16_t b) { return LessFrom(names[a], names[b], depth); });
  for (std::size_t start = 0; start < places.size(); ++start) {
    if (places[start] == start) {
      continue;
    }
    std::string held = std::move(names[start]);
    for (std::size_t to = start;;) {
      const std::size_t from = std::exchange(places[to], static_cast<std::uint16_t>(to));
      if (from == start) {
        names[to] = std::move(held);
        break;
      }
      names[to] = std::move(names[from]);
      to = from;
    }
  }
}

// Moves every name into its bucket, in place: each name that is out of its bucket is swapped to
// the next free place of the bucket that it belongs in.
void Distribute(std::span<std::string> names, std::size_t depth, const Counts& counts,
                Counts& starts) {
  Counts next{};
  std::uint32_t start = 0;
  for (std::size_t b = 0; b < kBuckets; ++b) {
    starts[b] = next[b] = start;
    start += counts[b];
  }
  for (std::size_t b = 0; b < kBuckets; ++b) {
    const std::uint32_t end = starts[b] + counts[b];
    while (next[b] < end) {
      const std::size_t to = Bucket(names[next[b]], depth);
      if (to == b) {
        ++next[b];
      } else {
        std::swap(names[next[b]], names[next[to]++]);
      }
    }
  }
}

// Sorts names that share the upper-case forms of their first `depth` bytes: a byte at a time, by
// buckets (most names differ in their first bytes), then by comparisons once few names share a
// bucket. Nothing is held beside the names themselves.
void SortByBuckets(std::span<std::string> names, std::size_t depth, int level, bool twoThreads) {
  if (names.size() < kFewestNamesInBuckets) {
    SortFew(names, depth);
    return;
  }
  if (level > kMostLevels) {
    std::sort(names.begin(), names.end(), NameOrderLess);
    return;
  }
  Counts counts{};
  if (!CountFromFirstSplit(names, depth, counts)) {
    std::sort(names.begin(), names.end());
    return;
  }
  Counts starts{};
  Distribute(names, depth, counts, starts);
  // The names that end here are equal without case: byte order.
  std::sort(names.begin(), names.begin() + counts[0]);
  const auto sortBuckets = [&](std::size_t first, std::size_t end) {
    for (std::size_t b = first; b < end; ++b) {
      if (counts[b] > 1) {
        SortByBuckets(names.subspan(starts[b], counts[b]), depth + 1, level + 1, false);
      }
    }
  };
  if (!twoThreads || names.size() < kFewestNamesSortedInTwo) {
    sortBuckets(1, kBuckets);
    return;
  }
  // The buckets below the bound nearest the middle go to the second thread.
  const std::size_t half = names.size() / 2;
  std::size_t middle = 1;
  while (starts[middle] + counts[middle] <= half) {
    ++middle;
  }
  if (starts[middle] + counts[middle] - half < half - starts[middle]) {
    ++middle;
  }
  std::future<void> lowerSorted = std::async(std::launch::async | std::launch::deferred,
                                             [&sortBuckets, middle] { sortBuckets(1, middle); });
  sortBuckets(middle, kBuckets);
  lowerSorted.get();
}

}  // namespace

SortedGameNames::SortedGameNames(std::vector<std::string> names) : names_(std::move(names)) {
  SortByBuckets(names_, 0, 0, true);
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
  // Names that are equal stand together in the list's order.
  const auto after = std::upper_bound(names_->begin(), names_->end(), name, NameOrderLess);
  if (after == names_->begin() || *(after - 1) != name) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(after - names_->begin() - 1);
}

}  // namespace vardeno
