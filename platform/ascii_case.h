#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace vardeno {

// Upper-cases the 26 ASCII letters only; every other byte stays as it is, whatever the code page.
constexpr char UpperCaseAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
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
