#include "preview.h"

namespace vardeno {

PreviewDecision DecidePreview(Platform& platform, const std::string& gameName) {
  const std::string base = "bmp\\" + gameName;
  ProbeResult probe = platform.ProbeFile(base + ".BMP", CaseMatch::AnyCase);
  if (probe.missing) {
    probe = platform.ProbeFile(base + ".GIF", CaseMatch::AnyCase);
  }
  if (probe.missing) {
    return {.showPlaceholder = true, .picture = std::nullopt};
  }
  return {.showPlaceholder = false, .picture = std::move(probe.path)};
}

}  // namespace vardeno
