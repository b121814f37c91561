#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"

namespace vardeno {

struct PreviewDecision {
  bool showPlaceholder = false;
  // The screenshot to load into the preview image, in the launcher's path form; none when the
  // file is known to be missing.
  std::optional<std::string> picture;
};

// "bmp\NAME.BMP" wins over "bmp\NAME.GIF"; the placeholder only when the last probe found the
// file missing from an existing folder.
PreviewDecision DecidePreview(Platform& platform, const std::string& gameName);

}  // namespace vardeno
