/*
 * Declares the launcher's main window, a Qt widget that works on a Launcher owned elsewhere and
 * takes that launcher's changes through a public call.
 */
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "launcher/launcher.h"

// Forward declarations are enough here because the class holds only pointers to these types; code
// that calls into them must include their headers.
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vardeno {

class GameListModel;
class GameListView;

// Form1: the game list, the screenshot, the emulator choice, the ROM-source pair and the
// command buttons. Each control's event is one operation of the launcher.
class LauncherWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit LauncherWindow(Launcher& launcher, QWidget* parent = nullptr);

  void ShowChanges(const LauncherChanges& changes);
  void FocusGameList();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void SetKeyboardOrder();
  void ConnectEvents();

  void ShowGames();
  void ShowSelection();
  void ShowPreviewOrPlaceholder();
  void LoadPreview(const std::vector<std::string>& pictures);
  void ShowChoices();

  // Held by reference and not owned, so the launcher must outlive this window.
  Launcher& launcher_;
  GameListModel* games_ = nullptr;

  // The control pointers start null, so nothing may use one before it has been assigned.
  QLabel* Label1 = nullptr;
  GameListView* List1 = nullptr;
  QRadioButton* Option1_0 = nullptr;
  QRadioButton* Option1_1 = nullptr;
  QCheckBox* Check1 = nullptr;
  QCheckBox* Check2 = nullptr;
  QPushButton* Command5 = nullptr;
  QLabel* Image2 = nullptr;
  QPushButton* Command4 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Picture1 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* Command2 = nullptr;
};

}  // namespace vardeno
