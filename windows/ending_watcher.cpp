/*
 * Runs one callback when the program ends, whether Qt announces it through aboutToQuit or the
 * system does through WatchSystemEndings.
 */
#include "ending_watcher.h"

#include <QCoreApplication>

namespace vardeno {

EndingWatcher::EndingWatcher(std::function<void()> end)
    : end_(std::move(end)),
      quitConnection_(QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                                       [this] { end_(); })),
      systemWatch_(WatchSystemEndings(end_)) {}

EndingWatcher::~EndingWatcher() {
  // The connection names no receiver, so Qt would go on calling into a destroyed watcher.
  QObject::disconnect(quitConnection_);
}

}  // namespace vardeno
