#pragma once

#include <QObject>

#include <functional>
#include <memory>

#include "platform/system_endings.h"

namespace vardeno {

// Calls `end`, which is to end the program, when the program is ended from outside its windows:
// by the system or the session (SIGTERM, SIGHUP or SIGINT on POSIX, WM_ENDSESSION on Windows, a
// session manager quitting the event loop) or by the loss of the display connection, which Qt's
// X11 layer answers by calling exit(): `end` then runs on the way out. Otherwise it runs on the GUI
// thread, never inside a signal handler.
class EndingWatcher {
 public:
  explicit EndingWatcher(std::function<void()> end);
  ~EndingWatcher();
  EndingWatcher(const EndingWatcher&) = delete;
  EndingWatcher& operator=(const EndingWatcher&) = delete;

 private:
  void EndOnce();

  std::function<void()> end_;
  bool ended_ = false;
  QMetaObject::Connection quitConnection_;
  std::unique_ptr<SystemEndingWatch> systemWatch_;
};

}  // namespace vardeno
