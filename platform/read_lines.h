#pragma once

#include <string>

#include "platform.h"
#include "text/text_lines.h"

namespace vardeno {

// Reads a text file line by line, as VisitLines cuts it, through the platform's ReadRegularFile,
// so that a layer over it reads the same file. Returns false when the file cannot be opened or
// read, or is not a regular file.
bool ReadLines(Platform& platform, const std::string& path, const LineVisitor& visit);

}  // namespace vardeno
