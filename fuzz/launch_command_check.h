#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vardeno::fuzz {

// Takes the emulator choice, both option sets and the names in the game folder from `bytes`,
// starts the selected game through the launcher on a platform that only records, and checks the
// command line that it would run. Returns what went wrong, or nothing.
std::optional<std::string> LaunchCommandFault(std::string_view bytes);

}  // namespace vardeno::fuzz
