#include "preview.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "text/ascii_case.h"

namespace vardeno {
namespace {

struct PngPlace {
  const char* folder;
  const char* nameEnd;
};

constexpr std::array<PngPlace, 2> kPngPlaces = {{
    {"bmp", ".PNG"},
    {"snap", ".png"},
}};

// The number of a numbered snapshot's name ("0012.png" is 12), in any case; none for another name.
std::optional<std::uint64_t> SnapshotNumber(std::string_view name) {
  constexpr std::string_view kEnding = ".PNG";
  // Far more than any game's snapshots, and within the number's range.
  constexpr std::size_t kMostDigits = 9;
  if (name.size() <= kEnding.size() || name.size() > kMostDigits + kEnding.size() ||
      UpperCaseAscii(name.substr(name.size() - kEnding.size())) != kEnding) {
    return std::nullopt;
  }
  std::uint64_t number = 0;
  for (const char digit : name.substr(0, name.size() - kEnding.size())) {
    if (digit < '0' || digit > '9') {
      return std::nullopt;
    }
    number = number * 10 + static_cast<std::uint64_t>(digit - '0');
  }
  return number;
}

// MAME names the folder after the game in lower case.
std::string MameFolderName(const std::string& gameName) {
  std::string name = gameName;
  std::transform(name.begin(), name.end(), name.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
  });
  return name;
}

// The highest-numbered snapshot of the folder; false when the folder cannot be listed.
bool FindNewestSnapshot(Platform& platform, const std::string& folder,
                        std::optional<std::string>& newest) {
  std::optional<std::uint64_t> newestNumber;
  std::string newestName;
  const bool listed = platform.ListFolder(folder, [&](std::string_view name, bool isFolder) {
    const std::optional<std::uint64_t> number = isFolder ? std::nullopt : SnapshotNumber(name);
    if (number && (!newestNumber || *number > *newestNumber)) {
      newestNumber = number;
      newestName = name;
    }
  });
  newest = newestNumber ? platform.FindFile(folder, newestName) : std::nullopt;
  return listed;
}

// Today's MAME numbers each game's snapshots in a folder of its own, snap\NAME\0000.png,
// 0001.png, ..., each new one after the others. The folder in the game's case or in MAME's lower
// case; else in any case, as its first snapshot finds it.
std::optional<std::string> NewestNumberedSnapshot(Platform& platform, const std::string& gameName) {
  std::optional<std::string> newest;
  if (FindNewestSnapshot(platform, "snap\\" + gameName, newest)) {
    return newest;
  }
  const std::string lowerCase = MameFolderName(gameName);
  if (lowerCase != gameName && FindNewestSnapshot(platform, "snap\\" + lowerCase, newest)) {
    return newest;
  }
  const std::optional<std::string> first = platform.FindFile("snap", gameName + "\\0000.png");
  if (first) {
    FindNewestSnapshot(platform, first->substr(0, first->rfind('\\')), newest);
  }
  return newest;
}

PreviewDecision FoundPng(std::string path) {
  return {.showPlaceholder = false, .picture = std::move(path), .keepAspectRatio = true};
}

}  // namespace

PreviewDecision DecidePreview(Platform& platform, const std::string& gameName) {
  std::string file = gameName + ".BMP";
  ProbeResult probe = platform.ProbeFile("bmp\\" + file, CaseMatch::AnyCase);
  if (probe.missing) {
    file = gameName + ".GIF";
    probe = platform.ProbeFile("bmp\\" + file, CaseMatch::AnyCase);
  }
  // Present can also mean that the folder is missing or unreadable; only a file that is really
  // there keeps the PNGs out.
  if (!probe.missing && platform.FindFile("bmp", file)) {
    return {.showPlaceholder = false, .picture = std::move(probe.path)};
  }
  for (const PngPlace& place : kPngPlaces) {
    if (std::optional<std::string> png =
            platform.FindFile(place.folder, gameName + place.nameEnd)) {
      return FoundPng(std::move(*png));
    }
  }
  if (std::optional<std::string> png = NewestNumberedSnapshot(platform, gameName)) {
    return FoundPng(std::move(*png));
  }
  if (probe.missing) {
    return {.showPlaceholder = true, .picture = std::nullopt};
  }
  return {.showPlaceholder = false, .picture = std::move(probe.path)};
}

}  // namespace vardeno
