#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vardeno {

// Names in the game list's order, sorted where they are made: the start sorts them on the thread
// that reads the folder, a long list with the help of one more.
class SortedGameNames {
 public:
  explicit SortedGameNames(std::vector<std::string> names);
  std::size_t Size() const { return names_.size(); }

 private:
  friend class GameList;
  std::vector<std::string> names_;
};

// The sorted game list with at most one selected entry. Names are the bytes that the folder
// listing gave, in NameOrderLess's order.
class GameList {
 public:
  // Takes names in any order and places them.
  void Fill(std::vector<std::string> names);
  void Fill(SortedGameNames names);

  std::size_t Size() const { return names_->size(); }
  bool Empty() const { return names_->empty(); }
  const std::string& At(std::size_t index) const { return (*names_)[index]; }
  const std::vector<std::string>& Names() const { return *names_; }
  // The names as they stand; a new Fill leaves these as they are, so a view can keep showing them
  // until it takes the new ones.
  std::shared_ptr<const std::vector<std::string>> SharedNames() const { return names_; }

  std::optional<std::size_t> Selected() const { return selected_; }
  // Returns true when the selection changed.
  bool Select(std::optional<std::size_t> index);
  // The last entry equal to `name`, if any.
  std::optional<std::size_t> FindLast(const std::string& name) const;

 private:
  std::shared_ptr<const std::vector<std::string>> names_ =
      std::make_shared<const std::vector<std::string>>();
  std::optional<std::size_t> selected_;
};

// The first of the sorted names, from `from` on and then from the top, that begins with `prefix`
// when ASCII letters are compared without case. The names that begin so stand together in the
// list's order, so they are found by halving.
std::optional<std::size_t> FindStartingWith(const std::vector<std::string>& names,
                                            std::string_view prefix, std::size_t from);

// The list's first letters: keys typed within the key-repeat interval of the one before spell the
// beginning of a name, a later key starts over, and one letter typed again and again goes on to
// the next name that begins with it.
class TypeAhead {
 public:
  // `text` typed `sinceLastKey` after the key before (none for the first); `current` is the
  // entry that the list is at. Returns the entry to go to, if any.
  std::optional<std::size_t> Type(const std::vector<std::string>& names,
                                  std::optional<std::size_t> current, std::string_view text,
                                  std::optional<std::chrono::milliseconds> sinceLastKey,
                                  std::chrono::milliseconds interval);

 private:
  std::string typed_;
};

}  // namespace vardeno
