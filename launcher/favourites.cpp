#include "favourites.h"

#include <algorithm>

#include "text/ascii_case.h"

namespace vardeno {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  return CompareUpperCaseForms(a, b) == 0;
}

}  // namespace

Favourites::Favourites(const std::optional<std::string>& fileText) {
  if (!fileText)
    return;
  std::string_view text = *fileText;
  if (text.size() > kFavouritesByteLimit) {
    mayBeWritten_ = false;
    text = text.substr(0, kFavouritesByteLimit);
  }
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    if (!line.empty())
      lines_.emplace_back(line);
  }
  RebuildIndex();
}

void Favourites::RebuildIndex() {
  upperCaseNames_.clear();
  upperCaseNames_.reserve(lines_.size());
  for (const std::string& line : lines_)
    upperCaseNames_.push_back(UpperCaseAscii(line));
  std::sort(upperCaseNames_.begin(), upperCaseNames_.end());
  upperCaseNames_.erase(std::unique(upperCaseNames_.begin(), upperCaseNames_.end()),
                        upperCaseNames_.end());
}

bool Favourites::Contains(std::string_view game) const {
  return std::binary_search(upperCaseNames_.begin(), upperCaseNames_.end(), UpperCaseAscii(game));
}

bool Favourites::Toggle(std::string_view game) {
  if (game.empty())
    return false;
  const bool nowFavourite = !Contains(game);
  if (nowFavourite) {
    lines_.emplace_back(game);
  } else {
    std::erase_if(lines_, [game](const std::string& line) { return SameName(line, game); });
  }
  RebuildIndex();
  return nowFavourite;
}

}  // namespace vardeno
