#include "graphical_session.h"

#include <windows.h>

#include <cstdio>

namespace vardeno {

// A Windows program always runs on a desktop.
std::optional<std::string> MissingGraphicalSession() {
  return std::nullopt;
}

std::string NamedGraphicalSession() {
  return "the desktop";
}

void ConnectStandardOutputToConsole() {
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (output != nullptr && output != INVALID_HANDLE_VALUE &&
      ::GetFileType(output) != FILE_TYPE_UNKNOWN) {
    return;  // redirected to a file or a pipe, or a console already
  }
  if (::AttachConsole(ATTACH_PARENT_PROCESS) && std::freopen("CONOUT$", "w", stdout) != nullptr) {
    // The console's prompt came back when the program started; the answer begins on a line of
    // its own.
    std::fputs("\n", stdout);
  }
}

}  // namespace vardeno
