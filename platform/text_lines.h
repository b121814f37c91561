#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform.h"

namespace vardeno {

// Called once per line, line end removed; returning false stops the reading.
using LineVisitor = std::function<bool(std::string_view line)>;

// A settings file is a few hundred bytes; what lies past this is never read.
inline constexpr std::size_t kReadLinesLimit = std::size_t{1} << 20;

// Reads a text file line by line through the platform's ReadRegularFile, so that a layer over
// it reads the same file; lines end in CR LF or LF, the last one may have no line end. Only the
// lines within the first kReadLinesLimit bytes count, their line ends may lie just past it; a
// line cut by the limit is dropped. Returns false when the file cannot be opened or read, or is
// not a regular file.
bool ReadLines(Platform& platform, const std::string& path, const LineVisitor& visit);

// The bytes of a text file: each line followed by CR LF.
std::string CrLfLines(const std::vector<std::string>& lines);

}  // namespace vardeno
