#include <QtCore/qt_windows.h>
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>

#include <functional>
#include <memory>
#include <utility>

#include "system_endings.h"

namespace vardeno {
namespace {

// Windows may end the process as soon as WM_ENDSESSION has been answered, so the end runs
// while it is handled rather than after the event loop has been quit.
class SessionEndFilter final : public QAbstractNativeEventFilter, public SystemEndingWatch {
 public:
  explicit SessionEndFilter(std::function<void()> end) : end_(std::move(end)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~SessionEndFilter() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

  SessionEndFilter(const SessionEndFilter&) = delete;
  SessionEndFilter& operator=(const SessionEndFilter&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    const auto* msg = static_cast<const MSG*>(message);
    if (eventType == "windows_generic_MSG" && msg->message == WM_ENDSESSION &&
        msg->wParam != FALSE) {
      end_();
    }
    return false;
  }

 private:
  std::function<void()> end_;
};

}  // namespace

std::unique_ptr<SystemEndingWatch> WatchSystemEndings(std::function<void()> end) {
  return std::make_unique<SessionEndFilter>(std::move(end));
}

}  // namespace vardeno
