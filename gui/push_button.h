#pragma once

#include <QPushButton>

namespace vardeno {

// A command button that Enter presses as well as Space, as buttons do on Windows and on most
// Linux desktops.
class PushButton final : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vardeno
