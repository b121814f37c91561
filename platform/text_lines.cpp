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

bool ReadLinesOf(Platform& platform, const std::string& path, const LineVisitor& visit) {
  // One byte past the limit tells a file that ends at the limit from one that goes on.
  const auto bytes = platform.ReadRegularFile(path, kReadLinesLimit + 1);
  if (!bytes) {
    return false;
  }
  std::string_view rest(*bytes);
  const bool cut = rest.size() > kReadLinesLimit;
  if (cut) {
    rest = rest.substr(0, kReadLinesLimit);
  }
  for (auto end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
    if (!visit(WithoutCarriageReturn(rest.substr(0, end)))) {
      return true;
    }
    rest.remove_prefix(end + 1);
  }
  // The last line of a cut file may be the first part of a row that would read otherwise.
  if (!rest.empty() && !cut) {
    visit(WithoutCarriageReturn(rest));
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
