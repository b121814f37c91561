#include "error_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

#include "layout.h"

namespace vardeno {

ErrorWindow::ErrorWindow(Launcher& launcher) : QWidget(nullptr, Qt::Window), launcher_(launcher) {
  setObjectName(QStringLiteral("Form6"));
  setFont(WindowFont());
  setWindowTitle(QStringLiteral("ERRORE"));
  move(Pixels(2925), Pixels(3135));
  resize(TwipsSize(3615, 810));
  message_ = MakeCentredLabel(this, "Label1", TwipsRect(585, 240, 2565, 375),
                              QString::fromLocal8Bit(launcher_.ErrorMessage()));
}

void ErrorWindow::ShowMessage(const QString& message) {
  message_->setText(message);
  message_->adjustSize();
  // The label grows with its text; the window grows with it, so that the message is never cut.
  const int neededWidth = message_->x() + message_->width() + message_->x();
  if (width() < neededWidth) {
    resize(neededWidth, height());
  }
}

void ErrorWindow::closeEvent(QCloseEvent* event) {
  launcher_.ErrorWindowClosed();
  event->accept();
}

void ErrorWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace vardeno
