#include "graphical_session.h"

namespace vardeno {

// A Windows program always runs on a desktop.
std::optional<std::string> MissingGraphicalSession() {
  return std::nullopt;
}

}  // namespace vardeno
