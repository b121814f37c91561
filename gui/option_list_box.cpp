#include "option_list_box.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace vardeno {

OptionListBox::OptionListBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  // The entries are fixed; a typed text is the field's text, exactly as typed.
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  // Clicks and Tab give the focus, the wheel does not.
  setFocusPolicy(Qt::StrongFocus);
  // At their own widths the narrow boxes are a few pixels short of "1024x768" and "No double ";
  // the line edit's padding of two pixels a side goes, so that the entries read in full.
  lineEdit()->setTextMargins(-2, 0, -2, 0);
  // A picked entry is read from its start, as one the program sets.
  connect(this, &QComboBox::currentIndexChanged, this, [this] { ShowFromFirstCharacter(); });
  view()->installEventFilter(this);
}

bool OptionListBox::eventFilter(QObject* watched, QEvent* event) {
  // Esc in the dropped-down list is the list's own, which closes it, not the panel's key.
  if (watched == view() && event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    event->accept();
  }
  return QComboBox::eventFilter(watched, event);
}

void OptionListBox::ShowText(const QString& text) {
  const QSignalBlocker blocker(this);
  setCurrentIndex(findText(text));
  setEditText(text);
  ShowFromFirstCharacter();
}

void OptionListBox::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  // The list dropping down, or another program's window, does not end the user's typing.
  if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
    ShowFromFirstCharacter();
  }
}

void OptionListBox::wheelEvent(QWheelEvent* event) {
  if (hasFocus()) {
    QComboBox::wheelEvent(event);
  } else {
    // Left to the window underneath, which may scroll.
    event->ignore();
  }
}

void OptionListBox::ShowFromFirstCharacter() {
  // A line edit keeps its cursor in view: at the end of a text wider than the box, the text's
  // front is scrolled out.
  lineEdit()->setCursorPosition(0);
}

}  // namespace vardeno
