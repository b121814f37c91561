#pragma once

#include <functional>
#include <memory>

namespace vardeno {

// Watches the system's own ways of ending the program, outside its windows: SIGTERM, SIGHUP,
// SIGINT and the exit() that Qt's X11 layer calls when the display connection breaks on POSIX,
// WM_ENDSESSION on Windows. `end` runs on the GUI thread, or on the way out of exit(), never
// inside a signal handler. Needs the Qt application; the watch lasts as long as this object.
class SystemEndingWatch {
 public:
  virtual ~SystemEndingWatch() = default;
};

std::unique_ptr<SystemEndingWatch> WatchSystemEndings(std::function<void()> end);

}  // namespace vardeno
