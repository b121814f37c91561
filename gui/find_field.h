#pragma once

#include <QLineEdit>

class QLabel;

namespace vardeno {

// The find over the game list: what is typed narrows the list, and the field tells how many games
// are left. Up, Down and the page keys move in the list, Enter starts its selected game, Esc (or
// emptying the field) closes the find.
class FindField final : public QLineEdit {
  Q_OBJECT

 public:
  FindField(QWidget* list, QWidget* parent);

  void ShowCount(const QString& count);

 signals:
  void closeAsked();
  void startAsked();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void PlaceCount();

  QWidget* list_;
  QLabel* count_;
};

}  // namespace vardeno
