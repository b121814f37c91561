#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace vardeno::testing {

// Children of this process that have ended but were never waited for.
std::vector<pid_t> ZombieChildren();

// Waits, within a bound, for a file that another process writes whole (by renaming it into place).
bool WaitForFile(const std::filesystem::path& path,
                 std::chrono::milliseconds bound = std::chrono::seconds(20));

// The lines that the stand-in emulator wrote, one argument each.
std::vector<std::string> StandInArguments(const std::filesystem::path& folder);

}  // namespace vardeno::testing
