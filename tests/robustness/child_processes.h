#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vardeno::testing {

// Children of this process that have ended but were never waited for.
std::vector<pid_t> ZombieChildren();

// The processes of this user that run `program` (an absolute path), whoever started them.
std::vector<pid_t> ProcessesRunning(const std::filesystem::path& program);

// The program file that the parent of the process runs; empty when it cannot be told.
std::filesystem::path ParentsProgram(pid_t pid);

// The lines that the stand-in emulator wrote, one argument each.
std::vector<std::string> StandInArguments(const std::filesystem::path& folder);

}  // namespace vardeno::testing
