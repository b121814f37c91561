/*
 * Maps check values to Qt's check states and back: ShowValue brings a value to the box silently,
 * while nextCheckState turns a user's click into a new value and announces it.
 */
#include "check_value_box.h"

#include <QSignalBlocker>

namespace vardeno {
namespace {

Qt::CheckState ToCheckState(CheckValue value) {
  switch (value) {
    case 1:
      return Qt::Checked;
    case 2:
      return Qt::PartiallyChecked;
    default:
      return Qt::Unchecked;
  }
}

CheckValue ToCheckValue(Qt::CheckState state) {
  switch (state) {
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

CheckValueBox::CheckValueBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent) {}

void CheckValueBox::ShowValue(CheckValue value) {
  const QSignalBlocker blocker(this);
  setCheckState(ToCheckState(value));
}

// Every change by the user comes through here, and each one changes the value.
void CheckValueBox::nextCheckState() {
  // From greyed a click ticks, so 2 becomes 1; the step never leads to greyed.
  setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  emit valueChanged(ToCheckValue(checkState()));
}

}  // namespace vardeno
