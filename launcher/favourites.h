#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vardeno {

// The favourites file's name in the launcher's settings folder.
inline constexpr std::string_view kFavouritesFileName = "favourites.txt";
// A favourites file longer than this is far beyond any collection; it is used but never rewritten,
// so that what could not be read is not lost.
inline constexpr std::size_t kFavouritesByteLimit = std::size_t{16} << 20;

// What marks a favourite in the game list and its tooltip: a star (UTF-8) and a space.
inline constexpr std::string_view kFavouriteStar = "\xE2\x98\x85 ";

// The games the user marked, one name per line of a file that users may edit and copy between
// machines. Names compare as the game list compares them, in any case. A favourite that is no
// game of the folder stays, as do lines that are no game at all.
class Favourites {
 public:
  Favourites() = default;
  // The file's text, as read with a limit of kFavouritesByteLimit + 1 bytes; nothing when there
  // is no file yet. Lines may end in LF or CR LF.
  explicit Favourites(const std::optional<std::string>& fileText);

  bool Contains(std::string_view game) const;
  // Marks the game, or unmarks it (every line that names it, in any case). Returns whether it is
  // a favourite now.
  bool Toggle(std::string_view game);

  // The file's lines: those read, in their order and bytes, less the unmarked, then the marked.
  const std::vector<std::string>& Lines() const { return lines_; }
  // False when the file was too long to be read whole.
  bool MayBeWritten() const { return mayBeWritten_; }
  std::size_t Count() const { return upperCaseNames_.size(); }

 private:
  void RebuildIndex();

  std::vector<std::string> lines_;
  // The lines' upper-case forms, sorted, for a look-up per row of a long list.
  std::vector<std::string> upperCaseNames_;
  bool mayBeWritten_ = true;
};

}  // namespace vardeno
