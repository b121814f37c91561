#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vardeno::fuzz {

// Reads `bytes` as a -listxml answer whole and again in pieces of sizes taken from the bytes: both
// readings must tell the same machines and agree whether it was whole; each machine has a name
// and texts within their bounds; and its facts come back unchanged through the cache's file.
// Returns what went wrong, or nothing.
std::optional<std::string> ListXmlFault(std::string_view bytes);

}  // namespace vardeno::fuzz
