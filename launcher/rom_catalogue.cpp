#include "rom_catalogue.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "text/ascii_case.h"

namespace vardeno {
namespace {

constexpr std::string_view kZipEnding = ".ZIP";

bool IsDotEntry(std::string_view name) {
  return name == "." || name == "..";
}

bool EndsInZip(std::string_view name) {
  if (name.size() < kZipEnding.size()) {
    return false;
  }
  return CompareUpperCaseForms(name.substr(name.size() - kZipEnding.size()), kZipEnding) == 0;
}

bool Wanted(const GameReading& reading) {
  return reading.wanted == nullptr || reading.wanted->load(std::memory_order_relaxed);
}

// Built by appending: GCC 12's -Wrestrict takes " " + std::string for an overlapping copy.
std::string Caption(std::size_t count, std::string_view suffix) {
  std::string caption = " ";
  caption += std::to_string(count);
  caption += suffix;
  return caption;
}

}  // namespace

bool IsEmulatorFolder(std::string_view name) {
  // Asked for each of tens of thousands of game folders at the start.
  static constexpr auto kSorted = [] {
    auto names = kEmulatorFolders;
    std::sort(names.begin(), names.end());
    return names;
  }();
  return std::binary_search(kSorted.begin(), kSorted.end(), name);
}

std::vector<std::string> ZipRomNames(Platform& platform, const GameReading& reading) {
  std::vector<std::string> names;
  names.reserve(reading.expected);
  platform.ListFolder("roms\\", [&names, &reading](std::string_view name, bool isFolder) {
    if (!isFolder && !IsDotEntry(name) && EndsInZip(name) && Wanted(reading)) {
      // Made in its place: this runs for each of tens of thousands of games at the start.
      UpperCaseAsciiInPlace(names.emplace_back(name.substr(0, name.size() - kZipEnding.size())));
    }
  });
  return names;
}

std::vector<std::string> RomFolderNames(Platform& platform, const GameReading& reading) {
  std::vector<std::string> names;
  names.reserve(reading.expected);
  platform.ListFolder(".\\", [&names, &reading](std::string_view name, bool isFolder) {
    if (isFolder && !IsDotEntry(name) && !IsEmulatorFolder(name) && Wanted(reading)) {
      names.emplace_back(name);
    }
  });
  return names;
}

std::string ZipCaption(std::size_t count) {
  return Caption(count, " Mame Roms-zip");
}
std::string FolderCaption(std::size_t count) {
  return Caption(count, " Mame Roms-dir");
}

GameListing ListGames(Platform& platform, Roms romSource, const GameReading& reading) {
  const bool zip = romSource == Roms::ZipArchives;
  std::vector<std::string> read =
      zip ? ZipRomNames(platform, reading) : RomFolderNames(platform, reading);
  if (!Wanted(reading)) {
    // Replaced: what was read is not sorted, only dropped.
    return {.names = SortedGameNames({}), .caption = {}, .source = romSource};
  }
  SortedGameNames names(std::move(read));
  std::string caption = zip ? ZipCaption(names.Size()) : FolderCaption(names.Size());
  return {.names = std::move(names), .caption = std::move(caption), .source = romSource};
}

}  // namespace vardeno
