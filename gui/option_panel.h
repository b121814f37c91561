#pragma once

#include <QWidget>

#include <array>

#include "launcher/launcher.h"

class QLabel;
class QPushButton;

namespace vardeno {

class CheckValueBox;
class OptionListBox;

// Form3 (MAME) and Form4 (MAME32): the fields are the emulator's option set, so every edit, pick
// or tick is handed to the launcher as it happens.
class OptionPanel final : public QWidget {
  Q_OBJECT

 public:
  OptionPanel(Launcher& launcher, Emulator emulator, QWidget* parent = nullptr);

  // The launcher has set the options itself (the settings, "Apply").
  void ShowOptions();
  // A panel opens on its first list, so that Space cannot reset it unasked.
  void FocusFirstList();

 private:
  void CreateControls();
  OptionListBox* MakeChoiceField(const char* name, const QRect& place, ChoiceField field);
  CheckValueBox* MakeCheckField(const char* name, const QRect& place, CheckField field);

  Launcher& launcher_;
  const Emulator emulator_;

  QLabel* heading_ = nullptr;
  QLabel* resetCaption_ = nullptr;
  QPushButton* applyButton_ = nullptr;
  // By field: the editable list of a choice field, the box of a check field.
  std::array<OptionListBox*, kChoiceFieldCount> choiceFields_{};
  std::array<CheckValueBox*, kOptionFieldCount - kChoiceFieldCount> checkFields_{};
  QPushButton* exitButton_ = nullptr;
};

}  // namespace vardeno
