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

std::string NamedGraphicalSession() {
  std::string named;
  if (IsSet("WAYLAND_DISPLAY")) {
    named = std::string("the Wayland display \"") + std::getenv("WAYLAND_DISPLAY") + '"';
  }
  if (IsSet("DISPLAY")) {
    named += (named.empty() ? "the display \"" : " or the display \"");
    named += std::getenv("DISPLAY");
    named += '"';
  }
  return named.empty() ? "a display" : named;
}

// Standard output is the terminal's, or whatever it was redirected to.
void ConnectStandardOutputToConsole() {}

}  // namespace vardeno
