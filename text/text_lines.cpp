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

void VisitLines(std::string_view bytes, const LineVisitor& visit) {
  std::size_t start = 0;
  for (auto end = bytes.find('\n'); end != std::string_view::npos; end = bytes.find('\n', start)) {
    const std::string_view line = WithoutCarriageReturn(bytes.substr(start, end - start));
    if (start + line.size() > kReadLinesLimit || !visit(line)) {
      return;
    }
    start = end + 1;
  }
  // The last line of a cut file may be the first part of a row that would read otherwise.
  if (start < bytes.size() && bytes.size() <= kReadLinesLimit) {
    visit(WithoutCarriageReturn(bytes.substr(start)));
  }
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
