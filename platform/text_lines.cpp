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

bool LineSplitter::Feed(std::string_view chunk) {
  pending_.append(chunk);
  std::size_t start = 0;
  for (auto end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n', start)) {
    if (!visit_(WithoutCarriageReturn(std::string_view(pending_).substr(start, end - start)))) {
      pending_.clear();
      return false;
    }
    start = end + 1;
  }
  pending_.erase(0, start);
  return true;
}

void LineSplitter::Finish() {
  if (!pending_.empty()) {
    visit_(WithoutCarriageReturn(pending_));
    pending_.clear();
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
