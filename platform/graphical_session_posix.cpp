#include "graphical_session.h"

#include <cstdlib>

namespace vardeno {
namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

std::optional<std::string> MissingGraphicalSession() {
  // An X server or a Wayland compositor is named in the environment of the session's programs.
  if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) {
    return std::nullopt;
  }
  return "neither DISPLAY nor WAYLAND_DISPLAY is set (start it from the desktop, or with ssh -X)";
}

// Standard output is the terminal's, or whatever it was redirected to.
void ConnectStandardOutputToConsole() {}

}  // namespace vardeno
