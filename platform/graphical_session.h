#pragma once

#include <optional>
#include <string>

namespace vardeno {

// Why this system has no graphical session for the program's windows, when it has none.
std::optional<std::string> MissingGraphicalSession();

}  // namespace vardeno
