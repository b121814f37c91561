#include "temporary_names.h"

#include <charconv>
#include <cstdio>

namespace vardeno {
namespace {

constexpr std::string_view kEnd = ".tmp";
constexpr std::size_t kRandomDigits = 8;

std::string Prefix(std::string_view fileName) {
  return "." + std::string(fileName) + ".";
}

bool HexDigits(std::string_view text) {
  return text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

std::string TemporaryName(std::string_view fileName, std::uint64_t processId,
                          std::uint32_t random) {
  char randomPart[kRandomDigits + 1];
  std::snprintf(randomPart, sizeof randomPart, "%08x", static_cast<unsigned>(random));
  return Prefix(fileName) + std::to_string(processId) + "-" + randomPart + std::string(kEnd);
}

std::optional<std::uint64_t> TemporaryOwner(std::string_view entry, std::string_view fileName) {
  const std::string prefix = Prefix(fileName);
  // The old program's fixed name ".NAME.tmp" starts with the prefix and ends with the end, which
  // overlap in it.
  if (entry.size() < prefix.size() + kEnd.size() || !entry.starts_with(prefix) ||
      !entry.ends_with(kEnd)) {
    return std::nullopt;
  }
  entry.remove_prefix(prefix.size());
  entry.remove_suffix(kEnd.size());
  const auto dash = entry.find('-');
  if (dash == std::string_view::npos || entry.size() - dash - 1 != kRandomDigits ||
      !HexDigits(entry.substr(dash + 1))) {
    return std::nullopt;
  }
  std::uint64_t processId = 0;
  const char* const end = entry.data() + dash;
  const auto [parsed, error] = std::from_chars(entry.data(), end, processId);
  if (error != std::errc{} || parsed != end || dash == 0) {
    return std::nullopt;
  }
  return processId;
}

}  // namespace vardeno
