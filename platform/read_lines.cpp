#include "read_lines.h"

namespace vardeno {

bool ReadLines(Platform& platform, const std::string& path, const LineVisitor& visit) {
  const auto bytes = platform.ReadRegularFile(path, kReadLinesLimit + kLongestLineEnd);
  if (!bytes) {
    return false;
  }
  VisitLines(*bytes, visit);
  return true;
}

}  // namespace vardeno
