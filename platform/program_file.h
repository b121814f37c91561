#pragma once

#include <string>

namespace vardeno {

// The one rule for "this entry is the program", wherever a program is looked for: a regular file
// that may be run (on POSIX, executable by this user), never a folder. `path` in the system's form.
bool IsProgramFile(const std::string& path);

}  // namespace vardeno
