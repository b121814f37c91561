#include "background_work_pool.h"

#include <utility>

namespace vardeno {

// Each launch's watch holds a thread for up to half a minute: enough threads that a program's
// answer never queues behind them.
constexpr int kMostThreads = 32;

BackgroundWorkPool::BackgroundWorkPool(QObject* parent) : QObject(parent) {
  pool_.setMaxThreadCount(kMostThreads);
}

BackgroundWorkPool::~BackgroundWorkPool() {
  pool_.waitForDone();
}

void BackgroundWorkPool::Run(Job job) {
  pool_.start([this, job = std::move(job)] {
    std::function<void()> then = job();
    QMetaObject::invokeMethod(this, std::move(then), Qt::QueuedConnection);
  });
}

}  // namespace vardeno
