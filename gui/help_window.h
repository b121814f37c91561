#pragma once

#include <QWidget>

#include "launcher/launcher.h"

class QLabel;

namespace vardeno {

// Form5: the help text, a free-standing window beside the frame; below the picture's text, the
// keys of the launcher window.
class HelpWindow final : public QWidget {
  Q_OBJECT

 public:
  HelpWindow(Launcher& launcher, const QString& keys);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Launcher& launcher_;
  QLabel* helpPicture_ = nullptr;
  QLabel* keys_ = nullptr;
};

}  // namespace vardeno
