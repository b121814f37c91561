#pragma once

#include <QWidget>

#include "launcher/launcher.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace vardeno {

class CheckValueBox;

// Form3 (MAME) and Form4 (MAME32): the fields are the emulator's option set, so every edit, pick
// or tick is handed to the launcher as it happens.
class OptionPanel final : public QWidget {
  Q_OBJECT

 public:
  OptionPanel(Launcher& launcher, Emulator emulator, QWidget* parent = nullptr);

  // The launcher has set the options itself (the settings, "Apply").
  void ShowOptions();

 private:
  void CreateControls();
  QComboBox* MakeChoiceField(const char* name, const QRect& place, TextOption option);
  CheckValueBox* MakeCheckField(const char* name, const QRect& place, const QString& caption,
                                CheckOption option);

  Launcher& launcher_;
  const Emulator emulator_;

  QLabel* Image1 = nullptr;
  QLabel* Label3_2 = nullptr;
  QPushButton* Command2 = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* Combo2 = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* Combo1 = nullptr;
  QLabel* Label3_1 = nullptr;
  QComboBox* Combo4 = nullptr;
  QLabel* Label3_0 = nullptr;
  QComboBox* Combo3 = nullptr;
  CheckValueBox* Check2 = nullptr;
  CheckValueBox* Check3 = nullptr;
  CheckValueBox* Check4 = nullptr;
  CheckValueBox* Check1 = nullptr;
  QPushButton* Command1 = nullptr;
};

}  // namespace vardeno
