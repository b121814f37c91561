#pragma once

#include <QWidget>

#include "launcher/launcher.h"

class QLabel;

namespace vardeno {

// Form5: the help text, a free-standing window beside the frame.
class HelpWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(Launcher& launcher);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Launcher& launcher_;
  QLabel* helpPicture_ = nullptr;
};

}  // namespace vardeno
