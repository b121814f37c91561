#include "rom_catalogue.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace vardeno {
namespace {

constexpr std::string_view kZipEnding = ".ZIP";
constexpr std::array<std::string_view, 7> kEmulatorFolders = {"bmp", "pcx", "roms",   "hi",
                                                              "cfg", "inp", "samples"};

bool IsDotEntry(std::string_view name) {
  return name == "." || name == "..";
}

char UpperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

bool EndsInZip(std::string_view name) {
  if (name.size() < kZipEnding.size()) {
    return false;
  }
  const std::string_view ending = name.substr(name.size() - kZipEnding.size());
  return std::equal(ending.begin(), ending.end(), kZipEnding.begin(),
                    [](char a, char b) { return UpperCase(a) == b; });
}

std::string UpperCaseGameName(std::string_view fileName) {
  std::string name(fileName.substr(0, fileName.size() - kZipEnding.size()));
  std::transform(name.begin(), name.end(), name.begin(), UpperCase);
  return name;
}

bool IsEmulatorFolder(std::string_view name) {
  return std::find(kEmulatorFolders.begin(), kEmulatorFolders.end(), name) !=
         kEmulatorFolders.end();
}

std::string Caption(std::size_t count, std::string_view suffix) {
  return " " + std::to_string(count) + std::string(suffix);
}

}  // namespace

std::vector<std::string> ZipRomNames(Platform& platform) {
  std::vector<std::string> names;
  platform.ListFolder("roms\\", [&names](std::string_view name, bool isFolder) {
    if (!isFolder && !IsDotEntry(name) && EndsInZip(name)) {
      names.push_back(UpperCaseGameName(name));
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

}  // namespace vardeno
