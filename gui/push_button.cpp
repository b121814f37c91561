#include "push_button.h"

#include <QKeyEvent>

namespace vardeno {

void PushButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    QPushButton::keyPressEvent(event);
    return;
  }
  // A held Enter presses once: START must not start the emulator again and again.
  if (!event->isAutoRepeat()) {
    click();
  }
  event->accept();
}

}  // namespace vardeno
