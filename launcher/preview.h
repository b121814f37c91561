#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace vardeno {

struct PreviewDecision {
  bool showPlaceholder = false;
  // The screenshot to load into the preview image, in the launcher's path form; none when the
  // file is known to be missing.
  std::optional<std::string> picture;
  // Today's PNG snapshots keep their shape in the preview's square; the design's BMP and GIF
  // pictures are stretched to fill it.
  bool keepAspectRatio = false;
};

// "bmp\NAME.BMP" wins over "bmp\NAME.GIF", probed as ever, so that a missing "bmp" folder counts
// as a screenshot present. A game with neither file then gets the first PNG that exists of
// "bmp\NAME.PNG", "snap\NAME.png" and the newest of "snap\NAME\0000.png", "0001.png", ...,
// where today's emulator saves its snapshots. The placeholder only when none of them is there.
PreviewDecision DecidePreview(Platform& platform, const std::string& gameName);

// How long the previous picture may stay while the next one loads before the placeholder takes
// its place. A screenshot loads in about a millisecond, well within it.
inline constexpr std::chrono::milliseconds kPlaceholderDelay{100};

}  // namespace vardeno
