#pragma once

#include <QWidget>

#include "launcher/launcher.h"

class QLabel;

namespace vardeno {

// Form6: tells that the emulator's program is missing; free-standing and not modal.
class ErrorWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit ErrorWindow(Launcher& launcher);

  void ShowMessage(const QString& message);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Launcher& launcher_;
  QLabel* message_ = nullptr;
};

}  // namespace vardeno
