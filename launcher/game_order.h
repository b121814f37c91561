#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vardeno {

// The columns that the game list shows once it is wide enough to be a table.
enum class GameColumn { Name, Title, Year, Maker, Status };
inline constexpr int kGameColumnCount = 5;

struct GameSort {
  GameColumn column = GameColumn::Name;
  bool descending = false;

  bool operator==(const GameSort&) const = default;
};

// Years as MAME gives them: digits, with '?' for the ones it does not know. A '?' comes after
// every digit in its place ("198?" after 1989, "????" after every year), and an unknown year,
// empty, after all of them.
bool YearLess(std::string_view a, std::string_view b);

// A text in the form that orders it without case and accents: ASCII letters in upper case, the
// accented Latin letters of UTF-8 as their plain letters ("é" as "E", "ß" as "SS"); every other
// byte as it is.
std::string OrderForm(std::string_view utf8);

// The rows' entries and the entries' rows; both empty for the names' own order.
struct RowArrangement {
  // The row of an entry that the find or a filter leaves out.
  static constexpr std::uint32_t kNoRow = UINT32_MAX;

  std::vector<std::uint32_t> entries;  // by row
  std::vector<std::uint32_t> rows;     // by entry
  // By row, sorted: the texts that the rows were ordered by (OrderForm, years as they are), while
  // ascending by a column other than the names, so that first letters can find them by halving.
  std::vector<std::string> keys;
  // Some entries have no row: `entries` holds only the shown ones.
  bool narrowed = false;

  std::size_t EntryAt(std::size_t row) const { return entries.empty() ? row : entries[row]; }
  std::size_t RowOf(std::size_t entry) const { return rows.empty() ? entry : rows[entry]; }
  std::size_t RowCount(std::size_t allEntries) const {
    return narrowed ? entries.size() : allEntries;
  }
};

// The order in which the game list's entries are shown: row to entry and back. The entries are
// the game list's, in its own order (by name), which is also the rows' order when sorted by name.
class GameOrder {
 public:
  // The text of an entry in the sorted column; for a long list called from two threads at once,
  // so it only reads.
  using TextOf = std::function<std::string(std::size_t entry)>;

  // Ties keep the order of the names, ascending or descending alike. `texts` tells one state of
  // the entries and their texts from another: the last order by a column other than the names is
  // kept, and taken again for the same sort of the same texts, so that switching back costs
  // nothing.
  // Every entry has a row then.
  void Arrange(std::size_t entries, const GameSort& sort, std::uint64_t texts,
               const TextOf& textOf);
  // Whether the last order by this column, of these texts, is kept: Arrange takes it at once.
  bool Keeps(const GameSort& sort, std::uint64_t texts) const;
  // The rows of `entries` in the order of `sort`, from the texts of its column: Arrange's work
  // alone, which keeps nothing, so that it may run on another thread for Take.
  static std::shared_ptr<const RowArrangement> Arranged(std::size_t entries, const GameSort& sort,
                                                        const TextOf& textOf);
  // An arrangement made by Arranged for `sort` of the entries' texts `texts`. With `keepShown`
  // the rows shown stay until TakeNarrowed brings the new arrangement's.
  void Take(const GameSort& sort, std::uint64_t texts,
            std::shared_ptr<const RowArrangement> arrangement, bool keepShown = false);
  // Only the entries shown (by entry) keep rows, in the order arranged; without `shown` all do.
  void Narrow(const std::vector<bool>* shown);
  // The rows of `arrangement` that `shown` (by entry) keeps: Narrow's work alone, which keeps
  // nothing, so that it may run on another thread for TakeNarrowed.
  static std::shared_ptr<const RowArrangement> Narrowed(const RowArrangement& arrangement,
                                                        const std::vector<bool>& shown);
  // Rows made by Narrowed of Arrangement() as it is now.
  void TakeNarrowed(std::shared_ptr<const RowArrangement> narrowed) {
    shown_ = std::move(narrowed);
  }
  // The rows arranged, before the find and the filters leave some out.
  std::shared_ptr<const RowArrangement> Arrangement() const { return arrangement_; }
  // What this holds: a long list's take milliseconds to free.
  std::vector<std::shared_ptr<const RowArrangement>> Held() const {
    return {arrangement_, kept_.arrangement, shown_};
  }

  std::size_t EntryAt(std::size_t row) const { return shown_->EntryAt(row); }
  std::size_t RowOf(std::size_t entry) const { return shown_->RowOf(entry); }
  bool Shown(std::size_t entry) const { return RowOf(entry) != RowArrangement::kNoRow; }
  std::size_t RowCount(std::size_t allEntries) const { return shown_->RowCount(allEntries); }
  // A new Arrange or Narrow leaves this as it is, so a view can keep showing its rows until it
  // takes the new ones.
  std::shared_ptr<const RowArrangement> Shared() const { return shown_; }

 private:
  std::shared_ptr<const RowArrangement> arrangement_ = std::make_shared<const RowArrangement>();
  struct Kept {
    GameSort sort;
    std::uint64_t texts = 0;
    std::shared_ptr<const RowArrangement> arrangement;
  };
  Kept kept_;
  // The arrangement, or the part of it that the find and the filters leave.
  std::shared_ptr<const RowArrangement> shown_ = arrangement_;
};

}  // namespace vardeno
