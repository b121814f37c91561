#include "game_order.h"

#include <algorithm>
#include <future>
#include <numeric>

#include "text/ascii_case.h"

namespace vardeno {
namespace {

// The plain letters of U+00C0 to U+017F, one a code point; '*' marks the ones written with two
// letters, '-' the signs that are no letters.
constexpr std::string_view kPlainLatin =
    "AAAAAA*CEEEEIIIIDNOOOOO-OUUUUY**"
    "AAAAAA*CEEEEIIIIDNOOOOO-OUUUUY*Y"
    "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIII**JJKKKLLLLLLLLLL"
    "NNNNNNNNNOOOOOO**RRRRRRSSSSSSSSTTTTTTUUUUUUUUUUUUWWYYYZZZZZZS";
constexpr char32_t kFirstPlainLatin = 0xC0;

constexpr std::size_t kFewestKeysMadeInTwo = 10000;

std::string_view TwoLetterForm(char32_t code) {
  switch (code) {
    case 0xC6:
    case 0xE6:
      return "AE";
    case 0xDE:
    case 0xFE:
      return "TH";
    case 0xDF:
      return "SS";
    case 0x132:
    case 0x133:
      return "IJ";
    default:
      return "OE";
  }
}

// An entry without a text, which the view shows empty, comes after every entry with one.
bool KeyLess(std::string_view a, std::string_view b) {
  if (a.empty() != b.empty()) {
    return b.empty();
  }
  return a < b;
}

}  // namespace

bool YearLess(std::string_view a, std::string_view b) {
  // In ASCII '?' comes after the digits already.
  return KeyLess(a, b);
}

std::string OrderForm(std::string_view utf8) {
  std::string form;
  form.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // Two-byte sequences cover the Latin letters of kPlainLatin.
    if ((lead & 0xE0) == 0xC0 && i + 1 < utf8.size() &&
        (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
      const char32_t code =
          (char32_t{lead} & 0x1F) << 6 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
      if (code >= kFirstPlainLatin && code - kFirstPlainLatin < kPlainLatin.size()) {
        const char plain = kPlainLatin[code - kFirstPlainLatin];
        if (plain == '*') {
          form += TwoLetterForm(code);
          ++i;
          continue;
        }
        if (plain != '-') {
          form += plain;
          ++i;
          continue;
        }
      }
    }
    form += UpperCaseAscii(utf8[i]);
  }
  return form;
}

void GameOrder::Arrange(std::size_t entries, const GameSort& sort, std::uint64_t texts,
                        const TextOf& textOf) {
  if (Keeps(sort, texts)) {
    arrangement_ = kept_.arrangement;
    shown_ = arrangement_;
    return;
  }
  Take(sort, texts, Arranged(entries, sort, textOf));
}

bool GameOrder::Keeps(const GameSort& sort, std::uint64_t texts) const {
  return kept_.arrangement && kept_.sort == sort && kept_.texts == texts;
}

std::shared_ptr<const RowArrangement> GameOrder::Arranged(std::size_t entries, const GameSort& sort,
                                                          const TextOf& textOf) {
  auto arrangement = std::make_shared<RowArrangement>();
  std::vector<std::uint32_t> rows;
  if (sort.column != GameColumn::Name) {
    std::vector<std::string> keys(entries);
    const auto makeKeys = [&keys, &textOf, year = sort.column == GameColumn::Year](std::size_t from,
                                                                                   std::size_t to) {
      for (std::size_t entry = from; entry < to; ++entry) {
        keys[entry] = year ? textOf(entry) : OrderForm(textOf(entry));
      }
    };
    // Looking up a long list's texts is mostly waiting for memory: two threads share it.
    if (entries >= kFewestKeysMadeInTwo) {
      std::future<void> firstHalf =
          std::async(std::launch::async | std::launch::deferred, makeKeys, 0, entries / 2);
      makeKeys(entries / 2, entries);
      firstHalf.get();
    } else {
      makeKeys(0, entries);
    }
    rows.resize(entries);
    std::iota(rows.begin(), rows.end(), std::uint32_t{0});
    std::stable_sort(rows.begin(), rows.end(), [&](std::uint32_t a, std::uint32_t b) {
      return sort.descending ? KeyLess(keys[b], keys[a]) : KeyLess(keys[a], keys[b]);
    });
    if (!sort.descending) {
      arrangement->keys.reserve(entries);
      for (const std::uint32_t entry : rows) {
        arrangement->keys.push_back(std::move(keys[entry]));
      }
    }
  } else if (sort.descending) {
    rows.resize(entries);
    std::iota(rows.rbegin(), rows.rend(), std::uint32_t{0});
  }
  arrangement->rows.resize(rows.size());
  for (std::size_t row = 0; row < rows.size(); ++row) {
    arrangement->rows[rows[row]] = static_cast<std::uint32_t>(row);
  }
  arrangement->entries = std::move(rows);
  return arrangement;
}

void GameOrder::Take(const GameSort& sort, std::uint64_t texts,
                     std::shared_ptr<const RowArrangement> arrangement, bool keepShown) {
  arrangement_ = std::move(arrangement);
  if (!keepShown) {
    shown_ = arrangement_;
  }
  if (sort.column != GameColumn::Name) {
    kept_ = {.sort = sort, .texts = texts, .arrangement = arrangement_};
  }
}

void GameOrder::Narrow(const std::vector<bool>* shown) {
  shown_ = shown == nullptr ? arrangement_ : Narrowed(*arrangement_, *shown);
}

std::shared_ptr<const RowArrangement> GameOrder::Narrowed(const RowArrangement& arrangement,
                                                          const std::vector<bool>& shown) {
  auto narrowed = std::make_shared<RowArrangement>();
  narrowed->narrowed = true;
  narrowed->rows.assign(shown.size(), RowArrangement::kNoRow);
  for (std::size_t row = 0; row < shown.size(); ++row) {
    const std::size_t entry = arrangement.EntryAt(row);
    if (shown[entry]) {
      narrowed->rows[entry] = static_cast<std::uint32_t>(narrowed->entries.size());
      narrowed->entries.push_back(static_cast<std::uint32_t>(entry));
      if (!arrangement.keys.empty()) {
        narrowed->keys.push_back(arrangement.keys[row]);
      }
    }
  }
  return narrowed;
}

}  // namespace vardeno
