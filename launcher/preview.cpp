#include "preview.h"

#include <array>
#include <utility>

namespace vardeno {
namespace {

struct PngPlace {
  const char* folder;
  const char* nameEnd;
};

constexpr std::array<PngPlace, 3> kPngPlaces = {{
    {"bmp", ".PNG"},
    {"snap", ".png"},
    {"snap", "\\0000.png"},
}};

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
      return {.showPlaceholder = false, .picture = std::move(png)};
    }
  }
  if (probe.missing) {
    return {.showPlaceholder = true, .picture = std::nullopt};
  }
  return {.showPlaceholder = false, .picture = std::move(probe.path)};
}

}  // namespace vardeno
