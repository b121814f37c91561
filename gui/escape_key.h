#pragma once

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace vardeno {

// Esc closes a free-standing window, as its close box does.
inline void CloseOnEscape(QWidget* window) {
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
  QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

}  // namespace vardeno
