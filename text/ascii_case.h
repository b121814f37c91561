#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace vardeno {

// Upper-cases the 26 ASCII letters only; every other byte stays as it is, whatever the code page.
constexpr char UpperCaseAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

// Compares the upper-case forms of the names, byte by byte, the shorter first when one is where
// the other begins: negative, zero or positive.
inline int CompareUpperCaseForms(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Most bytes are equal, and equal bytes fold equal: only the others are folded.
    if (a[i] == b[i]) {
      continue;
    }
    const auto x = static_cast<unsigned char>(UpperCaseAscii(a[i]));
    const auto y = static_cast<unsigned char>(UpperCaseAscii(b[i]));
    if (x != y) {
      return x < y ? -1 : 1;
    }
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The order of names wherever the launcher sorts them, the game list and a folder's index: the
// upper-case forms first, then the bytes, so that names that differ only in case keep one order.
inline bool NameOrderLess(std::string_view a, std::string_view b) {
  const int order = CompareUpperCaseForms(a, b);
  return order != 0 ? order < 0 : a < b;
}

inline void UpperCaseAsciiInPlace(std::string& text) {
  std::transform(text.begin(), text.end(), text.begin(), [](char c) { return UpperCaseAscii(c); });
}

inline std::string UpperCaseAscii(std::string_view text) {
  std::string upper(text);
  UpperCaseAsciiInPlace(upper);
  return upper;
}

}  // namespace vardeno
