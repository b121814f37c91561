#include "ending_watcher.h"

#include <QCoreApplication>

namespace vardeno {

EndingWatcher::EndingWatcher(std::function<void()> end)
    : end_(std::move(end)),
      quitConnection_(QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                                       [this] { EndOnce(); })),
      systemWatch_(WatchSystemEndings([this] { EndOnce(); })) {}

EndingWatcher::~EndingWatcher() {
  QObject::disconnect(quitConnection_);
}

// Qt on Windows emits aboutToQuit while it hands WM_ENDSESSION to the windows, right after the
// system watch has seen the same message: one end for both.
void EndingWatcher::EndOnce() {
  if (!ended_) {
    ended_ = true;
    end_();
  }
}

}  // namespace vardeno
