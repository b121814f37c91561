#include <cstdlib>
#include <string>

#include "start_folders.h"

namespace vardeno {
namespace {

// An absolute folder of the environment's, or nothing.
std::optional<std::string> AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') {
    return std::nullopt;
  }
  return std::string(value);
}

}  // namespace

std::string LastFolderFile() {
  if (const auto config = AbsoluteVariable("XDG_CONFIG_HOME")) {
    return *config + "/vardeno/last-folder";
  }
  if (const auto home = AbsoluteVariable("HOME")) {
    return *home + "/.config/vardeno/last-folder";
  }
  return {};
}

std::optional<std::string> UsualEmulatorFolder() {
  if (const auto home = AbsoluteVariable("HOME")) {
    return *home + "/mame";
  }
  return std::nullopt;
}

}  // namespace vardeno
