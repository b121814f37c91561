#pragma once

#include <QWidget>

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
  OptionListBox* MakeChoiceField(const char* name, const QRect& place, TextOption option);
  CheckValueBox* MakeCheckField(const char* name, const QRect& place, const QString& caption,
                                CheckOption option);

  Launcher& launcher_;
  const Emulator emulator_;

  QLabel* heading_ = nullptr;
  QLabel* resetCaption_ = nullptr;
  QPushButton* applyButton_ = nullptr;
  QLabel* resolutionCaption_ = nullptr;
  OptionListBox* resolutionBox_ = nullptr;
  QLabel* vgaFreqCaption_ = nullptr;
  OptionListBox* vgaFreqBox_ = nullptr;
  QLabel* pixelDoublingCaption_ = nullptr;
  OptionListBox* pixelDoublingBox_ = nullptr;
  QLabel* soundCaption_ = nullptr;
  OptionListBox* soundBox_ = nullptr;
  CheckValueBox* scanlinesBox_ = nullptr;
  CheckValueBox* vesaBox_ = nullptr;
  CheckValueBox* ntscBox_ = nullptr;
  CheckValueBox* cheatBox_ = nullptr;
  QPushButton* exitButton_ = nullptr;
};

}  // namespace vardeno
