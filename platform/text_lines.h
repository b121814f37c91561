#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform.h"

namespace vardeno {

// ReadLines of every system, on the platform's ReadRegularFile.
bool ReadLinesOf(Platform& platform, const std::string& path, const LineVisitor& visit);

// The bytes of a text file: each line followed by CR LF.
std::string CrLfLines(const std::vector<std::string>& lines);

}  // namespace vardeno
