#pragma once

#include <optional>
#include <string>

namespace vardeno {

// Why this system has no graphical session for the program's windows, when it has none.
std::optional<std::string> MissingGraphicalSession();

// The session's display as the environment names it, for telling that it could not be opened:
// `the display ":0"` on POSIX.
std::string NamedGraphicalSession();

// A windowed program started from a console writes its answers (--help) there, where a console
// program would: on Windows it has no standard output of its own unless one was redirected.
void ConnectStandardOutputToConsole();

}  // namespace vardeno
