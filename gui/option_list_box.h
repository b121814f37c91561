#pragma once

#include <QComboBox>

namespace vardeno {

// An editable drop-down list of an option's entries. Whatever the program puts in it, or the user
// leaves in it, is read from its first character, and the wheel turns it only once it has the
// focus, so that scrolling over a panel changes no option.
class OptionListBox final : public QComboBox {
  Q_OBJECT

 public:
  explicit OptionListBox(QWidget* parent = nullptr);

  // The program's own text; not reported back.
  void ShowText(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void ShowFromFirstCharacter();
};

}  // namespace vardeno
