#include "game_list.h"

#include <algorithm>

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

bool AnyByte(const std::vector<std::string>& names, bool (*test)(unsigned char)) {
  return std::any_of(names.begin(), names.end(), [test](const std::string& name) {
    return std::any_of(name.begin(), name.end(),
                       [test](char c) { return test(static_cast<unsigned char>(c)); });
  });
}

// True when comparing the bytes orders the names as comparing them without case does: no
// lower-case letters at all (every ZIP list), or no upper-case letters and nothing between the
// alphabets (most folder lists). Byte order is much cheaper to sort by.
bool SortsLikeBytes(const std::vector<std::string>& names) {
  return !AnyByte(names, IsLower) ||
         (!AnyByte(names, IsUpper) && !AnyByte(names, LiesBetweenTheAlphabets));
}

}  // namespace

bool GameNameLess(const std::string& a, const std::string& b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Most bytes are equal, and equal bytes fold equal: only the others are folded.
    if (a[i] == b[i]) {
      continue;
    }
    const auto x = static_cast<unsigned char>(UpperCaseAscii(a[i]));
    const auto y = static_cast<unsigned char>(UpperCaseAscii(b[i]));
    if (x != y) {
      return x < y;
    }
  }
  if (a.size() != b.size()) {
    return a.size() < b.size();
  }
  return a < b;
}

void GameList::Fill(std::vector<std::string> names) {
  if (SortsLikeBytes(names)) {
    std::sort(names.begin(), names.end());
  } else {
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return GameNameLess(a, b); });
  }
  names_ = std::make_shared<const std::vector<std::string>>(std::move(names));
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

std::optional<std::size_t> GameList::FindLast(const std::string& name) const {
  const auto found = std::find(names_->rbegin(), names_->rend(), name);
  if (found == names_->rend()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(names_->rend() - found - 1);
}

}  // namespace vardeno
