#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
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
// listing gave. Order: ASCII letters compared without case, then byte order.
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

bool GameNameLess(const std::string& a, const std::string& b);

}  // namespace vardeno
