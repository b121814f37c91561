#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vardeno {

// Called once per line, line end removed; returning false stops the reading.
using LineVisitor = std::function<bool(std::string_view line)>;

// A settings file is a few hundred bytes; what lies past this is never read.
inline constexpr std::size_t kReadLinesLimit = std::size_t{1} << 20;
// A line that ends at the limit counts with its line end, CR LF or LF, just past it.
inline constexpr std::size_t kLongestLineEnd = 2;

// Visits the lines of a text file's first bytes, at most kReadLinesLimit + kLongestLineEnd of
// them: lines end in CR LF or LF, the last one may have no line end. Only the lines within the
// first kReadLinesLimit bytes count, their line ends may lie just past it; a line cut by the limit
// is dropped.
void VisitLines(std::string_view bytes, const LineVisitor& visit);

// The bytes of a text file: each line followed by CR LF.
std::string CrLfLines(const std::vector<std::string>& lines);

}  // namespace vardeno
