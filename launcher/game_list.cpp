#include "game_list.h"

#include <algorithm>

namespace vardeno {
namespace {

unsigned char FoldCase(unsigned char c) {
  return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
}

bool AllUpperCase(const std::vector<std::string>& names) {
  return std::none_of(names.begin(), names.end(), [](const std::string& name) {
    return std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  });
}

}  // namespace

bool GameNameLess(const std::string& a, const std::string& b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const unsigned char x = FoldCase(static_cast<unsigned char>(a[i]));
    const unsigned char y = FoldCase(static_cast<unsigned char>(b[i]));
    if (x != y) {
      return x < y;
    }
  }
  if (a.size() != b.size()) {
    return a.size() < b.size();
  }
  return a < b;
}

void GameList::Clear() {
  names_.clear();
  selected_.reset();
}

void GameList::Fill(std::vector<std::string> names) {
  // Upper-case names (every ZIP list) sort the same by bytes, which is much cheaper.
  if (AllUpperCase(names)) {
    std::sort(names.begin(), names.end());
  } else {
    std::sort(names.begin(), names.end(), GameNameLess);
  }
  names_ = std::move(names);
  selected_.reset();
}

bool GameList::Select(std::optional<std::size_t> index) {
  if (index && *index >= names_.size()) {
    index.reset();
  }
  if (index == selected_) {
    return false;
  }
  selected_ = index;
  return true;
}

std::optional<std::size_t> GameList::FindLast(const std::string& name) const {
  const auto found = std::find(names_.rbegin(), names_.rend(), name);
  if (found == names_.rend()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(names_.rend() - found - 1);
}

}  // namespace vardeno
