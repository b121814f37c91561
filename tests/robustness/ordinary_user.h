#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>

namespace vardeno::testing {

// The user that root's tests run their permission probes as.
inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNoGroup = 65534;

// Runs `probe` as an ordinary user, for whom file permissions hold: here when this process is
// one, else in a child that drops root for user nobody first. The child prints the failures of
// the probe's expectations, and they fail the test here.
void AsOrdinaryUser(const std::function<void()>& probe);

// Gives `path` to the user that AsOrdinaryUser runs as, when running as root.
void GiveToOrdinaryUser(const std::filesystem::path& path);

}  // namespace vardeno::testing
