#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vardeno::testing {

// Children of this process that have ended but were never waited for.
std::vector<pid_t> ZombieChildren();

constexpr std::chrono::milliseconds kWaitBound = std::chrono::seconds(20);

// Asks `done` until it says yes, within a bound; false when the bound passed first.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = kWaitBound);

// Waits, within a bound, for a file that another process writes whole (by renaming it into place).
bool WaitForFile(const std::filesystem::path& path, std::chrono::milliseconds bound = kWaitBound);

// The lines that the stand-in emulator wrote, one argument each.
std::vector<std::string> StandInArguments(const std::filesystem::path& folder);

}  // namespace vardeno::testing
