#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vardeno {

// The name of a save's temporary beside the file `fileName`: the saving process's id and a
// random part, so that launchers saving at once never share one, and a later save can tell a
// temporary whose owner is gone from one that is being written.
std::string TemporaryName(std::string_view fileName, std::uint64_t processId, std::uint32_t random);

// The process id in `entry` when it is a temporary of `fileName`'s, as TemporaryName makes them.
std::optional<std::uint64_t> TemporaryOwner(std::string_view entry, std::string_view fileName);

// A temporary whose owner has not written it for this long is no save in progress.
inline constexpr int kStaleTemporarySeconds = 60;

}  // namespace vardeno
