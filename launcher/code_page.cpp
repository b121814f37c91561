#include "code_page.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

namespace vardeno {
namespace {

// The characters of the bytes 0x80 to 0x9F; the others are their own code points.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t CharacterOf(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

char ByteOf(char32_t character) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
    return static_cast<char>(character);
  }
  const auto found = std::find(kHighControls.begin(), kHighControls.end(), character);
  return found == kHighControls.end() ? '?'
                                      : static_cast<char>(0x80 + (found - kHighControls.begin()));
}

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The character that starts `text`, and its length in bytes; nothing for a byte that starts no
// well-formed sequence (overlong forms and surrogates included).
std::optional<char32_t> NextCharacter(std::string_view text, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[0]);
  length = 1;
  if (lead < 0x80) {
    return lead;
  }
  struct Form {
    unsigned char mask;
    unsigned char lead;
    std::size_t count;
    char32_t smallest;
  };
  constexpr Form kForms[] = {
      {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
  const Form* form = std::find_if(std::begin(kForms), std::end(kForms),
                                  [lead](const Form& f) { return (lead & f.mask) == f.lead; });
  if (form == std::end(kForms)) {
    return std::nullopt;
  }
  const std::size_t count = form->count;
  char32_t character = lead & static_cast<unsigned char>(~form->mask);
  if (text.size() < count) {
    return std::nullopt;
  }
  for (std::size_t i = 1; i < count; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!IsContinuation(byte)) {
      return std::nullopt;
    }
    character = (character << 6) | (byte & 0x3F);
  }
  if (character < form->smallest || character > 0x10FFFF ||
      (character >= 0xD800 && character < 0xE000)) {
    return std::nullopt;
  }
  length = count;
  return character;
}

void AppendUtf8(std::string& text, char32_t character) {
  if (character < 0x80) {
    text += static_cast<char>(character);
  } else if (character < 0x800) {
    text += static_cast<char>(0xC0 | (character >> 6));
    text += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (character >> 12));
    text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (character & 0x3F));
  }
}

}  // namespace

std::string Windows1252FromUtf8(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  while (!utf8.empty()) {
    std::size_t length = 1;
    const auto character = NextCharacter(utf8, length);
    bytes += character ? ByteOf(*character) : '?';
    utf8.remove_prefix(length);
  }
  return bytes;
}

std::string Utf8FromWindows1252(std::string_view bytes) {
  std::string utf8;
  utf8.reserve(bytes.size());
  for (const char byte : bytes) {
    AppendUtf8(utf8, CharacterOf(static_cast<unsigned char>(byte)));
  }
  return utf8;
}

}  // namespace vardeno
