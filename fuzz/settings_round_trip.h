#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace vardeno::fuzz {

// Puts `fileBytes` in place as the settings file, reads it as a start does, saves the state and
// reads that back in a fresh launcher. Returns what went wrong, or nothing when the state came back
// as the file format can hold it.
std::optional<std::string> SettingsRoundTripFault(std::string_view fileBytes, Platform& platform);

}  // namespace vardeno::fuzz
