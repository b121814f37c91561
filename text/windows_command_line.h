#pragma once

#include <string>
#include <vector>

namespace vardeno {

// One command line that CommandLineToArgvW, and the C runtime's own reading, turn back into
// exactly these arguments: each one whole, whatever spaces, quotes and backslashes it holds.
std::string WindowsCommandLine(const std::vector<std::string>& arguments);

}  // namespace vardeno
