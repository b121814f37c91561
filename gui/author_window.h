#pragma once

#include <QPixmap>
#include <QWidget>

#include "launcher/launcher.h"

class QPushButton;

namespace vardeno {

// Form2: the credits, a child of the frame that takes the launcher window's place while shown.
class AuthorWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit AuthorWindow(Launcher& launcher, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  Launcher& launcher_;
  QPixmap credits_;
  QPushButton* closeButton_ = nullptr;
};

}  // namespace vardeno
