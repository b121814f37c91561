#include <cstdlib>
#include <string>

#include "start_folders.h"

namespace vardeno {

std::string LastFolderFile() {
  const char* roaming = std::getenv("APPDATA");
  if (roaming == nullptr || roaming[0] == '\0') {
    return {};
  }
  return std::string(roaming) + "\\vardeno\\last-folder.txt";
}

std::optional<std::string> UsualEmulatorFolder() {
  return std::nullopt;
}

}  // namespace vardeno
