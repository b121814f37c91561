#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vardeno::fuzz {

// Takes a fuzz input apart into small values and texts; past its end it gives zeros and empty
// texts, so every input is a whole case.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  std::uint8_t Byte() {
    if (bytes_.empty()) {
      return 0;
    }
    const auto byte = static_cast<std::uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return byte;
  }

  // A length byte, then that many bytes (fewer at the end of the input).
  std::string Text() {
    const std::size_t wanted = Byte();
    const std::size_t length = std::min(wanted, bytes_.size());
    std::string text(bytes_.substr(0, length));
    bytes_.remove_prefix(length);
    return text;
  }

 private:
  std::string_view bytes_;
};

// A list entry (chosen by an even byte) or a typed text (an odd byte, then the text).
inline std::string ChoiceText(ByteReader& input, std::span<const std::string_view> entries) {
  const std::uint8_t selector = input.Byte();
  if (selector % 2 == 0) {
    return std::string(entries[(selector / 2) % entries.size()]);
  }
  return input.Text();
}

}  // namespace vardeno::fuzz
