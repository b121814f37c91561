#include "text_lines.h"

namespace vardeno {
namespace {

std::string_view WithoutCarriageReturn(std::string_view line) {
  if (line.ends_with('\r')) {
    line.remove_suffix(1);
  }
  return line;
}

}  // namespace

bool ReadLines(Platform& platform, const std::string& path, const LineVisitor& visit) {
  // A row that ends at the limit counts with its line end, CR LF or LF, just past it.
  constexpr std::size_t kLongestLineEnd = 2;
  const auto bytes = platform.ReadRegularFile(path, kReadLinesLimit + kLongestLineEnd);
  if (!bytes) {
    return false;
  }
  const std::string_view all(*bytes);
  std::size_t start = 0;
  for (auto end = all.find('\n'); end != std::string_view::npos; end = all.find('\n', start)) {
    const std::string_view line = WithoutCarriageReturn(all.substr(start, end - start));
    if (start + line.size() > kReadLinesLimit || !visit(line)) {
      return true;
    }
    start = end + 1;
  }
  // The last line of a cut file may be the first part of a row that would read otherwise.
  if (start < all.size() && all.size() <= kReadLinesLimit) {
    visit(WithoutCarriageReturn(all.substr(start)));
  }
  return true;
}

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace vardeno
