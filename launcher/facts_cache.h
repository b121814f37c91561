#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine_facts.h"
#include "platform/platform.h"

namespace vardeno {

// The facts that one program gave, kept between starts in the launcher's cache folder. They hold
// for the program whose identity and "-version" answer make the key.
struct CachedFacts {
  std::string key;
  MachineFactsTable facts;

  bool operator==(const CachedFacts&) const = default;
};

inline constexpr std::string_view kFactsCacheFileName = "machine-facts.txt";
// Far beyond the 6 MB of every machine of 0.251: a larger file is no cache of ours.
inline constexpr std::size_t kFactsCacheByteLimit = std::size_t{64} << 20;

// The identity and the first line of the "-version" answer, whatever its line end.
std::string FactsCacheKey(std::string_view identity, std::string_view versionAnswer);

// The file's lines: a heading, the key, one line per game, and an end that counts and sums them,
// so that a file cut short or changed is told from a whole one.
std::vector<std::string> FactsCacheLines(std::string_view key, const MachineFactsTable& facts);
// Nothing unless the text is such a file, whole and unchanged.
std::optional<CachedFacts> ParseFactsCache(std::string_view text);

// The file in `cacheFolder` (the platform's UserCacheFolder); nothing when the folder is unnamed
// or the file is missing, damaged or not ours.
std::optional<CachedFacts> ReadFactsCache(const FileReader& reader, const std::string& cacheFolder);
// Replaces the file whole through the platform's atomic save.
WriteResult WriteFactsCache(Platform& platform, const std::string& cacheFolder,
                            std::string_view key, const MachineFactsTable& facts);

}  // namespace vardeno
