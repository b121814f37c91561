#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace vardeno::testing {

// How long a test waits for another process: enough for a program start under Wine on a busy
// machine. Every wait of the tests has this one bound.
inline constexpr std::chrono::milliseconds kWaitBound = std::chrono::seconds(30);

// Asks `done` until it holds (true) or `bound` has passed (false). Between the asks it runs
// `between`, by default a sleep of a few milliseconds; the GUI tests process events there.
bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = kWaitBound,
               const std::function<void()>& between = {});

// The bytes of a file that another process writes whole (by renaming it into place), once it is
// there; empty when it never comes.
std::string ReadWhenWritten(const std::filesystem::path& path);

}  // namespace vardeno::testing
