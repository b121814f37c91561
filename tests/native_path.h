#pragma once

#include <algorithm>
#include <string>

namespace vardeno::testing {

// The system's form of a path in the launcher's form, for tests that open files themselves.
inline std::string NativePath(std::string path) {
#ifndef _WIN32
  // An absolute path, the settings file's, is in the system's form already.
  if (!path.starts_with('/')) {
    std::replace(path.begin(), path.end(), '\\', '/');
  }
#endif
  return path;
}

}  // namespace vardeno::testing
