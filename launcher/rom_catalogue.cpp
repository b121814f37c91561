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

std::string Caption(std::size_t count, std::string_view suffix) {
  return " " + std::to_string(count) + std::string(suffix);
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

std::vector<std::string> ZipRomNames(Platform& platform) {
  std::vector<std::string> names;
  platform.ListFolder("roms\\", [&names](std::string_view name, bool isFolder) {
    if (!isFolder && !IsDotEntry(name) && EndsInZip(name)) {
      // Made in its place: this runs for each of tens of thousands of games at the start.
      UpperCaseAsciiInPlace(names.emplace_back(name.substr(0, name.size() - kZipEnding.size())));
    }
  });
  return names;
}

std::vector<std::string> RomFolderNames(Platform& platform) {
  std::vector<std::string> names;
  platform.ListFolder(".\\", [&names](std::string_view name, bool isFolder) {
    if (isFolder && !IsDotEntry(name) && !IsEmulatorFolder(name)) {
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

GameListing ListGames(Platform& platform, Roms romSource) {
  const bool zip = romSource == Roms::ZipArchives;
  SortedGameNames names(zip ? ZipRomNames(platform) : RomFolderNames(platform));
  std::string caption = zip ? ZipCaption(names.Size()) : FolderCaption(names.Size());
  return {.names = std::move(names), .caption = std::move(caption)};
}

}  // namespace vardeno
