#include "find_field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace vardeno {

FindField::FindField(QWidget* list, QWidget* parent)
    : QLineEdit(parent), list_(list), count_(new QLabel(this)) {
  count_->setObjectName(QStringLiteral("FindCount"));
  count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  count_->setAttribute(Qt::WA_TransparentForMouseEvents);
  count_->setForegroundRole(QPalette::PlaceholderText);
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (text.isEmpty()) {
      emit closeAsked();
    }
  });
}

void FindField::ShowCount(const QString& count) {
  count_->setText(count);
  PlaceCount();
}

// A hidden field places its count when it is shown: every change of the list tells it the count,
// the start's first among them, and the hidden field need not measure it.
void FindField::PlaceCount() {
  if (!isVisible()) {
    return;
  }
  const int width = count_->fontMetrics().horizontalAdvance(count_->text()) + 4;
  count_->setGeometry(rect().width() - width - 2, 0, width, rect().height());
  setTextMargins(0, 0, width, 0);
}

void FindField::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  PlaceCount();
}

void FindField::showEvent(QShowEvent* event) {
  QLineEdit::showEvent(event);
  PlaceCount();
}

void FindField::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      QApplication::sendEvent(list_, event);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      emit startAsked();
      return;
    case Qt::Key_Escape:
      emit closeAsked();
      return;
    default:
      QLineEdit::keyPressEvent(event);
  }
}

}  // namespace vardeno
