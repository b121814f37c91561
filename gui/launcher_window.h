#pragma once

#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "launcher/launcher.h"
#include "preview_loader.h"

class QAction;
class QCheckBox;
class QCloseEvent;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

namespace vardeno {

class FindField;
class GameListModel;
class GameListView;

// Form1: the game list, the screenshot, the emulator choice, the ROM-source pair and the
// command buttons. Each control's event is one operation of the launcher.
class LauncherWindow final : public QWidget {
  Q_OBJECT

 public:
  // The design's size, in twips.
  static constexpr int kWidth = 7800;
  static constexpr int kHeight = 5370;

  LauncherWindow(Launcher& launcher, const FileReader& files, PreviewLoading previewLoading,
                 QWidget* parent = nullptr);

  void ShowChanges(const LauncherChanges& changes);
  void FocusGameList();
  // Back from a panel or the author window: the focus returns to the control that had it when
  // this window gave way, as a form keeps its active control.
  void ReturnFocus();
  // The entries of the game list's context menu, in its order.
  const QList<QAction*>& ListActions() const { return listActions_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateControls();
  void SetKeyboardOrder();
  void ConnectEvents();
  void CreateListMenu();
  void CreateListActions();
  // An entry of the game list's context menu whose key works anywhere in this window.
  QAction* AddListAction(const QString& text, const QKeySequence& key, std::function<void()> run);
  // The entry presses the button, whose tooltip says what it does and names the key.
  void AddButtonAction(QPushButton* button, const QKeySequence& key, const QString& does);
  void ShowListMenu(const QPoint& viewportPlace);
  // The folder chooser at any time, for a start whose chooser was cancelled too.
  void ChooseEmulatorFolder();
  void PlaceControls();
  void ShowListForm();
  void RememberColumns();
  // The find field takes the place of the list's caption while it is open.
  void OpenFind();
  void CloseFind();
  void FlipFilter(bool GameFilters::*filter);
  void ShowFilters();
  void ShowShownCount();

  void ShowGames();
  void ShowSelection();
  void ShowPreviewOrPlaceholder();
  void ShowLoadedPicture(std::uint64_t ticket, const QImage& image);
  void ShowChoices();
  void ShowRomCheck();

  Launcher& launcher_;
  // In twips, by column; and the columns from the left.
  ViewSetting<std::vector<int>> columnWidths_;
  ViewSetting<std::vector<int>> columnOrder_;
  GameListModel* gameListModel_ = nullptr;
  PreviewLoader* previewLoader_ = nullptr;
  QPointer<QWidget> activeControl_;
  QList<QAction*> listActions_;
  QAction* titlesAction_ = nullptr;
  QAction* stopRomCheckAction_ = nullptr;
  QMenu* listMenu_ = nullptr;

  QLabel* gamesCaption_ = nullptr;
  FindField* findField_ = nullptr;
  // Ticked as the launcher's filters are, by member of GameFilters.
  QList<std::pair<QAction*, bool GameFilters::*>> filterActions_;
  GameListView* gameList_ = nullptr;
  QRadioButton* mameButton_ = nullptr;
  QRadioButton* mame32Button_ = nullptr;
  QCheckBox* romZipBox_ = nullptr;
  QCheckBox* romDirBox_ = nullptr;
  QPushButton* configureButton_ = nullptr;
  QLabel* logo_ = nullptr;
  QPushButton* authorButton_ = nullptr;
  QLabel* previewCaption_ = nullptr;
  QLabel* previewImage_ = nullptr;
  QLabel* placeholder_ = nullptr;
  QPushButton* startButton_ = nullptr;
  QPushButton* refreshButton_ = nullptr;
  QPushButton* helpButton_ = nullptr;
  QPushButton* quitButton_ = nullptr;
  QLabel* romCheckProgress_ = nullptr;
};

// What the help says of the keys: each action's key and name.
QString KeysHelp(const QList<QAction*>& actions);

// Closing the launcher window, or the frame around it, ends the program.
void ExitOnClose(Launcher& launcher, QCloseEvent* event);

}  // namespace vardeno
