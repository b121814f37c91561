/*
 * Shows the launcher's main window and passes what the user does there to the Launcher, which
 * holds the state. Clicks, ticks and row changes go out through the connections; what has changed
 * comes back in ShowChanges, which redraws only the parts marked. The window reads the games, the
 * selection and the choices from the Launcher each time, so the two must not echo each other:
 * ShowChoices blocks the signals of the controls it sets. The controls must exist before anything
 * else in the constructor runs.
 */
#include "launcher_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "game_list_view.h"
#include "layout.h"
#include "picture_loader.h"

namespace vardeno {
namespace {

QLabel* MakeStretchedPicture(QWidget* parent, const char* name, const QRect& place,
                             const char* picture) {
  auto* label = MakeControl<QLabel>(parent, name, place);
  label->setPixmap(QPixmap(QString::fromLatin1(picture)));
  // The picture is stretched to the label's place, whatever its own size or proportions.
  label->setScaledContents(true);
  return label;
}

constexpr char kNoPreviewPicture[] = ":/vardeno/no_preview.png";

}  // namespace

LauncherWindow::LauncherWindow(Launcher& launcher, QWidget* parent)
    : QWidget(parent), launcher_(launcher) {
  setObjectName(QStringLiteral("Form1"));
  setFixedSize(TwipsSize(7800, 5370));
  CreateControls();
  SetKeyboardOrder();
  ConnectEvents();
  // Nothing has been reported as changed yet, so the first state is fetched here.
  ShowPreviewOrPlaceholder();
  ShowChoices();
}

void LauncherWindow::CreateControls() {
  Label1 = MakeCentredLabel(this, "Label1", TwipsRect(120, 360, 2175, 255),
                            QStringLiteral("ROM disponibili"));
  List1 = MakeControl<GameListView>(this, "List1", TwipsRect(120, 600, 2175, 3765));
  // The model reads the launcher's own list, so ShowGames has only to reload it. The window owns
  // the model as its parent.
  games_ = new GameListModel(launcher_.Games(), this);
  List1->setModel(games_);
  Option1_0 = MakeControl<QRadioButton>(this, "Option1(0)", TwipsRect(2640, 600, 1215, 495),
                                        QStringLiteral(" MAME"));
  Option1_1 = MakeControl<QRadioButton>(this, "Option1(1)", TwipsRect(2640, 1080, 1215, 495),
                                        QStringLiteral(" MAME 32"));
  Check1 = MakeControl<QCheckBox>(this, "Check1", TwipsRect(2640, 1560, 1095, 495),
                                  QStringLiteral("ROM-ZIP"));
  Check2 = MakeControl<QCheckBox>(this, "Check2", TwipsRect(2640, 2040, 1095, 495),
                                  QStringLiteral("ROM-DIR"));
  Command5 = MakeControl<QPushButton>(this, "Command5", TwipsRect(2400, 2640, 1335, 375),
                                      QStringLiteral("CONFIGURE"));
  Image2 =
      MakeStretchedPicture(this, "Image2", TwipsRect(2400, 3120, 1365, 975), ":/vardeno/logo.png");
  Command4 = MakeControl<QPushButton>(this, "Command4", TwipsRect(2400, 4080, 1335, 375),
                                      QStringLiteral("AUTOR-INFO"));
  Label2 = MakeCentredLabel(this, "Label2", TwipsRect(3840, 360, 3855, 255),
                            QStringLiteral("SCREENSHOOT"));
  Image1 =
      MakeStretchedPicture(this, "Image1", TwipsRect(3840, 600, 3855, 3855), kNoPreviewPicture);
  Image1->setFrameShape(QFrame::Box);
  // Created after the preview image, so that it covers it while shown.
  Picture1 =
      MakeStretchedPicture(this, "Picture1", TwipsRect(3840, 600, 3855, 3855), kNoPreviewPicture);
  Command1 = MakeControl<QPushButton>(this, "Command1", TwipsRect(120, 4680, 1335, 495),
                                      QStringLiteral("START"));
  Command3 = MakeControl<QPushButton>(this, "Command3", TwipsRect(2040, 4680, 1335, 495),
                                      QStringLiteral("REFRESH"));
  Command6 = MakeControl<QPushButton>(this, "Command6", TwipsRect(4080, 4680, 1335, 495),
                                      QStringLiteral("HELP"));
  Command2 = MakeControl<QPushButton>(this, "Command2", TwipsRect(6120, 4680, 1335, 495),
                                      QStringLiteral("QUIT"));
}

void LauncherWindow::SetKeyboardOrder() {
  // setTabOrder links one pair at a time, so each pair must start with the control that ended the
  // one before.
  QWidget* const order[] = {List1,    Command1, Command2, Command3, Option1_0, Option1_1,
                            Command4, Command5, Command6, Check1,   Check2};
  for (std::size_t i = 1; i < std::size(order); ++i) {
    setTabOrder(order[i - 1], order[i]);
  }
}

void LauncherWindow::ConnectEvents() {
  connect(List1, &GameListView::rowSelected, this, [this](int row) {
    // A negative row means that no row is selected; it must not reach the conversion, where -1
    // would become a huge index.
    launcher_.SelectGame(row < 0 ? std::nullopt : std::optional<std::size_t>(row));
  });
  // Choosing one button switches the other off, and both report it. Only the one switched on is
  // passed on, so a click selects an emulator once.
  connect(Option1_0, &QRadioButton::toggled, this, [this](bool selected) {
    if (selected) {
      launcher_.SelectEmulator(Emulator::Mame);
    }
  });
  connect(Option1_1, &QRadioButton::toggled, this, [this](bool selected) {
    if (selected) {
      launcher_.SelectEmulator(Emulator::Mame32);
    }
  });
  connect(Check1, &QCheckBox::toggled, this,
          [this](bool ticked) { launcher_.SetRomSourceBox(RomSourceBox::RomZip, ticked); });
  connect(Check2, &QCheckBox::toggled, this,
          [this](bool ticked) { launcher_.SetRomSourceBox(RomSourceBox::RomDir, ticked); });
  connect(Command1, &QPushButton::clicked, this, [this] { launcher_.StartSelectedRom(); });
  connect(Command3, &QPushButton::clicked, this, [this] { launcher_.RefreshKeepingSelection(); });
  connect(Command2, &QPushButton::clicked, this,
          [this] { launcher_.ExitLauncher(ExitWay::QuitButton); });
  connect(Command5, &QPushButton::clicked, this, [this] { launcher_.OpenOptionPanel(); });
  connect(Command4, &QPushButton::clicked, this, [this] { launcher_.ShowAuthorWindow(); });
  connect(Command6, &QPushButton::clicked, this, [this] { launcher_.ShowHelpWindow(); });
}

void LauncherWindow::closeEvent(QCloseEvent* event) {
  // Closing by the title bar takes the same way out as QUIT, with its own ExitWay.
  launcher_.ExitLauncher(ExitWay::WindowClosed);
  // The program has ended by now, unless its platform keeps it running (tests).
  event->ignore();
}

void LauncherWindow::FocusGameList() {
  List1->setFocus();
}

// The order matters: the list is reloaded before the selection is shown, since the selected row
// refers to the new list.
void LauncherWindow::ShowChanges(const LauncherChanges& changes) {
  if (changes.gameList) {
    ShowGames();
  }
  // A reloaded list needs its selection shown again even when the selection itself did not change.
  if (changes.gameList || changes.selection) {
    ShowSelection();
  }
  if (changes.preview) {
    ShowPreviewOrPlaceholder();
  }
  // This needs no flag, as an empty list of pictures leaves the image alone.
  LoadPreview(changes.picturesToLoad);
  if (changes.choices) {
    ShowChoices();
  }
}

void LauncherWindow::ShowGames() {
  games_->Reload();
}

void LauncherWindow::ShowSelection() {
  const std::optional<std::size_t> selected = launcher_.Games().Selected();
  // The view takes -1 for no selection, the same value it is understood to report in rowSelected.
  List1->ShowSelectedRow(selected ? static_cast<int>(*selected) : -1);
}

void LauncherWindow::ShowPreviewOrPlaceholder() {
  Image1->setVisible(launcher_.PreviewImageShown());
  Picture1->setVisible(launcher_.PlaceholderShown());
}

void LauncherWindow::LoadPreview(const std::vector<std::string>& pictures) {
  // Of the pictures asked for, the last one that loads is the one the image keeps.
  for (auto picture = pictures.rbegin(); picture != pictures.rend(); ++picture) {
    // Paths are kept as bytes, and decodeName turns them into a QString by the system's file name
    // encoding. If no picture loads, the image keeps the one it had.
    const QImage image = LoadPicture(QFile::decodeName(QByteArray::fromStdString(*picture)));
    if (!image.isNull()) {
      Image1->setPixmap(QPixmap::fromImage(image));
      return;
    }
  }
}

void LauncherWindow::ShowChoices() {
  // Without a chosen emulator, both buttons stay as they are.
  if (const std::optional<Emulator> chosen = launcher_.SelectedOptionButton()) {
    // setChecked would emit toggled and send the choice back to the launcher as if the user had
    // made it. Both buttons are blocked, because checking one unchecks the other.
    const QSignalBlocker blockMame(Option1_0);
    const QSignalBlocker blockMame32(Option1_1);
    (*chosen == Emulator::Mame32 ? Option1_1 : Option1_0)->setChecked(true);
  }
  // The blockers last until the function returns, so both boxes are set in silence.
  const QSignalBlocker blockZip(Check1);
  const QSignalBlocker blockDir(Check2);
  Check1->setChecked(launcher_.RomSourceBoxTicked(RomSourceBox::RomZip));
  Check2->setChecked(launcher_.RomSourceBoxTicked(RomSourceBox::RomDir));
}

}  // namespace vardeno
