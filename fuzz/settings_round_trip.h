#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace vardeno::fuzz {

// Takes `bytes` twice: as a settings file, read as a start reads it, and as the recipe of a state
// (option texts, check values, the choices). Each state is saved and read back in a fresh
// launcher. Returns what went wrong, or nothing when both came back as the file format holds them.
std::optional<std::string> SettingsRoundTripFault(std::string_view bytes, Platform& platform);

}  // namespace vardeno::fuzz
