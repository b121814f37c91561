#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rom_check.h"

namespace vardeno {

// A set's verdict together with what its file was when it was checked (size and time of change,
// as the platform tells a file apart from its older versions).
struct CheckedRomSet {
  std::string fileIdentity;
  RomSetResult result;

  bool operator==(const CheckedRomSet&) const = default;
};

// The verdicts that one program gave, by machine name in lower case.
struct RomCheckRecord {
  std::string programIdentity;
  std::map<std::string, CheckedRomSet> sets;

  bool operator==(const RomCheckRecord&) const = default;
};

// The cache file's name in the user's cache folder.
inline constexpr std::string_view kRomCheckCacheFileName = "rom-check.txt";

// The record as the cache file's lines; any byte of a name, an identity or MAME's lines comes back
// whole.
std::vector<std::string> RomCheckCacheLines(const RomCheckRecord& record);
// The record of a cache file; nothing when the file is not one that RomCheckCacheLines wrote
// whole (damaged, cut short or someone else's), so that it is never trusted.
std::optional<RomCheckRecord> ReadRomCheckCache(std::string_view text);

// What a check still has to ask: the sets whose verdict is unknown for `programIdentity`, or whose
// file changed since.
std::vector<std::string> SetsToCheck(const RomCheckRecord& record,
                                     const std::string& programIdentity,
                                     const std::map<std::string, std::string>& fileIdentities);

}  // namespace vardeno
