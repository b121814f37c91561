#include "background_work_pool.h"

#include <QEvent>
#include <QTimer>

#include <chrono>
#include <utility>

namespace vardeno {

// Each launch's watch holds a thread for up to half a minute: enough threads that a program's
// answer never queues behind them.
constexpr int kMostThreads = 32;
// A window that the system does not show (another desktop, a locked screen) gets no frame: the
// work waits no longer than this.
constexpr std::chrono::milliseconds kMostHeld{500};

BackgroundWorkPool::BackgroundWorkPool(QWidget* firstPainted, QObject* parent)
    : QObject(parent), firstPainted_(firstPainted) {
  pool_.setMaxThreadCount(kMostThreads);
  firstPainted->installEventFilter(this);
  QTimer::singleShot(kMostHeld, this, &BackgroundWorkPool::StartHeldWork);
}

BackgroundWorkPool::~BackgroundWorkPool() {
  pool_.waitForDone();
}

void BackgroundWorkPool::Run(Job job) {
  if (holding_) {
    held_.push_back(std::move(job));
    return;
  }
  pool_.start([this, job = std::move(job)] {
    std::function<void()> then = job();
    QMetaObject::invokeMethod(this, std::move(then), Qt::QueuedConnection);
  });
}

// Queued: the rest of the window is painted in the same pass of the event loop.
bool BackgroundWorkPool::eventFilter(QObject* watched, QEvent* event) {
  if (watched == firstPainted_ && event->type() == QEvent::Paint) {
    firstPainted_->removeEventFilter(this);
    QMetaObject::invokeMethod(this, &BackgroundWorkPool::StartHeldWork, Qt::QueuedConnection);
  }
  return false;
}

void BackgroundWorkPool::StartHeldWork() {
  if (!holding_) {
    return;
  }
  holding_ = false;
  if (firstPainted_ != nullptr) {
    firstPainted_->removeEventFilter(this);
  }
  for (Job& job : std::exchange(held_, {})) {
    Run(std::move(job));
  }
}

}  // namespace vardeno
