#include "launcher_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>
#include <vector>

#include "find_field.h"
#include "folder_chooser.h"
#include "game_list_view.h"
#include "layout.h"
#include "push_button.h"
#include "raw_pictures.h"

namespace vardeno {
namespace {

// A game list this wide, in twips, has room for the table's columns.
constexpr int kNarrowestTable = 7500;

std::vector<int> TwipsToPixels(std::vector<int> widths) {
  for (int& width : widths) {
    width = Pixels(width);
  }
  return widths;
}

std::vector<int> PixelsToTwips(std::vector<int> widths) {
  for (int& width : widths) {
    width = Twips(width);
  }
  return widths;
}

// The picture fills the place, stretched on screens that its own sizes do not fit.
QLabel* MakeStretchedPicture(QWidget* parent, const char* name, const QRect& place,
                             const QPixmap& picture) {
  auto* label = MakeControl<QLabel>(parent, name, place);
  label->setPixmap(picture);
  label->setScaledContents(true);
  return label;
}

}  // namespace

LauncherWindow::LauncherWindow(Launcher& launcher, const FileReader& files,
                               PreviewLoading previewLoading, QWidget* parent)
    : QWidget(parent),
      launcher_(launcher),
      columnWidths_(launcher.View(), "table.widths", {1200, 3000, 600, 1650, 1050}),
      columnOrder_(launcher.View(), "table.order", {}) {
  if (!previewLoading.decoder) {
    previewLoading.decoder = [&files](const std::string& path, const std::stop_token& stop) {
      return LoadPicture(files, path, stop);
    };
  }
  previewLoader_ = new PreviewLoader(std::move(previewLoading), this);
  setObjectName(QStringLiteral("Form1"));
  setMinimumSize(TwipsSize(kWidth, kHeight));
  resize(minimumSize());
  CreateControls();
  PlaceControls();
  SetKeyboardOrder();
  ConnectEvents();
  CreateListMenu();
  CreateListActions();
  ShowPreviewOrPlaceholder();
  ShowChoices();
}

void LauncherWindow::CreateControls() {
  gamesCaption_ = MakeCentredLabel(this, "Label1", {}, QStringLiteral("ROM disponibili"));
  gameList_ = MakeControl<GameListView>(this, "List1", {});
  gameListModel_ = new GameListModel(launcher_, this);
  gameList_->SetGames(gameListModel_);
  gameList_->ShowSorting(launcher_.Sorting());
  findField_ = MakeControl<FindField>(this, "FindField", {}, gameList_);
  findField_->hide();
  mameButton_ = MakeControl<QRadioButton>(this, "Option1(0)", {}, QStringLiteral(" MAME"));
  mame32Button_ = MakeControl<QRadioButton>(this, "Option1(1)", {}, QStringLiteral(" MAME 32"));
  romZipBox_ = MakeControl<QCheckBox>(this, "Check1", {}, QStringLiteral("ROM-ZIP"));
  romDirBox_ = MakeControl<QCheckBox>(this, "Check2", {}, QStringLiteral("ROM-DIR"));
  configureButton_ = MakeControl<PushButton>(this, "Command5", {}, QStringLiteral("CONFIGURE"));
  const qreal scale = devicePixelRatioF();
  logo_ = MakeStretchedPicture(this, "Image2", {}, RawPicture(QStringLiteral("logo"), scale));
  authorButton_ = MakeControl<PushButton>(this, "Command4", {}, QStringLiteral("AUTOR-INFO"));
  previewCaption_ = MakeCentredLabel(this, "Label2", {}, QStringLiteral("SCREENSHOOT"));
  const QPixmap noPreview = RawPicture(QStringLiteral("no_preview"), scale);
  previewImage_ = MakeStretchedPicture(this, "Image1", {}, noPreview);
  // Sunken as the game list is: a plain black line was lost against the black of most screens.
  previewImage_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  // Created after the preview image, so that it covers it while shown.
  placeholder_ = MakeStretchedPicture(this, "Picture1", {}, noPreview);
  startButton_ = MakeControl<PushButton>(this, "Command1", {}, QStringLiteral("START"));
  refreshButton_ = MakeControl<PushButton>(this, "Command3", {}, QStringLiteral("REFRESH"));
  helpButton_ = MakeControl<PushButton>(this, "Command6", {}, QStringLiteral("HELP"));
  quitButton_ = MakeControl<PushButton>(this, "Command2", {}, QStringLiteral("QUIT"));
  romCheckProgress_ = MakeControl<QLabel>(this, "RomCheckProgress", {});
}

void LauncherWindow::SetKeyboardOrder() {
  QWidget* const order[] = {gameList_,   startButton_,  quitButton_,   refreshButton_,
                            mameButton_, mame32Button_, authorButton_, configureButton_,
                            helpButton_, romZipBox_,    romDirBox_};
  for (std::size_t i = 1; i < std::size(order); ++i) {
    setTabOrder(order[i - 1], order[i]);
  }
}

void LauncherWindow::ConnectEvents() {
  connect(previewLoader_, &PreviewLoader::Loaded, this, &LauncherWindow::ShowLoadedPicture);
  connect(previewLoader_, &PreviewLoader::StillLoading, this,
          [this] { launcher_.PictureStillLoading(); });
  connect(gameList_, &GameListView::rowSelected, this, [this](int row) {
    launcher_.SelectRow(row < 0 ? std::nullopt : std::optional<std::size_t>(row));
  });
  connect(gameList_, &GameListView::sortAsked, this,
          [this](GameColumn column) { launcher_.SortGames(column); });
  connect(gameList_, &GameListView::columnsChanged, this, &LauncherWindow::RememberColumns);
  connect(findField_, &QLineEdit::textEdited, this,
          [this](const QString& text) { launcher_.FindGames(text.toStdString()); });
  connect(findField_, &FindField::closeAsked, this, &LauncherWindow::CloseFind);
  connect(findField_, &FindField::startAsked, this, [this] { launcher_.StartSelectedRom(); });
  connect(mameButton_, &QRadioButton::toggled, this, [this](bool selected) {
    if (selected) {
      launcher_.SelectEmulator(Emulator::Mame);
    }
  });
  connect(mame32Button_, &QRadioButton::toggled, this, [this](bool selected) {
    if (selected) {
      launcher_.SelectEmulator(Emulator::Mame32);
    }
  });
  connect(romZipBox_, &QCheckBox::toggled, this,
          [this](bool ticked) { launcher_.SetRomSourceBox(RomSourceBox::RomZip, ticked); });
  connect(romDirBox_, &QCheckBox::toggled, this,
          [this](bool ticked) { launcher_.SetRomSourceBox(RomSourceBox::RomDir, ticked); });
  connect(gameList_, &GameListView::startAsked, this, [this] { launcher_.StartSelectedRom(); });
  connect(startButton_, &QPushButton::clicked, this, [this] { launcher_.StartSelectedRom(); });
  connect(refreshButton_, &QPushButton::clicked, this,
          [this] { launcher_.RefreshKeepingSelection(); });
  connect(quitButton_, &QPushButton::clicked, this,
          [this] { launcher_.ExitLauncher(ExitWay::QuitButton); });
  connect(configureButton_, &QPushButton::clicked, this, [this] { launcher_.OpenOptionPanel(); });
  connect(authorButton_, &QPushButton::clicked, this, [this] { launcher_.ShowAuthorWindow(); });
  connect(helpButton_, &QPushButton::clicked, this, [this] { launcher_.ShowHelpWindow(); });
}

void LauncherWindow::CreateListMenu() {
  listMenu_ = new QMenu(this);
  gameList_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(gameList_, &QWidget::customContextMenuRequested, this, &LauncherWindow::ShowListMenu);
  // Where the system gives no menu for these keys, the list gives one at its selected game.
  auto* menuKeys = new QAction(gameList_);
  menuKeys->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
  menuKeys->setShortcutContext(Qt::WidgetShortcut);
  gameList_->addAction(menuKeys);
  connect(menuKeys, &QAction::triggered, this,
          [this] { ShowListMenu(gameList_->visualRect(gameList_->currentIndex()).center()); });
}

// One line per action of the game list: its entry in the context menu, its key, and what the help
// says of it.
void LauncherWindow::CreateListActions() {
  AddButtonAction(refreshButton_, QKeySequence(Qt::Key_F5), QStringLiteral("Read the games again"));
  AddButtonAction(helpButton_, QKeySequence(Qt::Key_F1), QStringLiteral("Show the help"));
  AddButtonAction(quitButton_, QKeySequence(Qt::CTRL | Qt::Key_Q),
                  QStringLiteral("Save the settings and end"));
  AddListAction(QStringLiteral("Choose the emulator folder"), QKeySequence(Qt::CTRL | Qt::Key_O),
                [this] { ChooseEmulatorFolder(); });
  titlesAction_ = AddListAction(QStringLiteral("MAME's titles"), QKeySequence(Qt::CTRL | Qt::Key_T),
                                [this] { launcher_.SwitchNamesAndTitles(); });
  titlesAction_->setCheckable(true);
  titlesAction_->setChecked(launcher_.TitlesShown());
  AddListAction(QStringLiteral("Find by name or title (Esc ends)"),
                QKeySequence(Qt::CTRL | Qt::Key_F), [this] { OpenFind(); });
  AddListAction(QStringLiteral("Mark or unmark as favourite"), QKeySequence(Qt::CTRL | Qt::Key_D),
                [this] { launcher_.ToggleFavourite(); });
  struct FilterEntry {
    const char* text;
    Qt::Key key;  // with Ctrl+Shift
    bool GameFilters::*filter;
  };
  const FilterEntry filters[] = {{"Only favourites", Qt::Key_D, &GameFilters::onlyFavourites},
                                 {"Hide clones", Qt::Key_C, &GameFilters::hideClones},
                                 {"Only working games", Qt::Key_W, &GameFilters::onlyWorking}};
  for (const FilterEntry& entry : filters) {
    QAction* action = AddListAction(QString::fromLatin1(entry.text),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | entry.key),
                                    [this, filter = entry.filter] { FlipFilter(filter); });
    action->setCheckable(true);
    filterActions_.append({action, entry.filter});
  }
  ShowFilters();
  AddListAction(QStringLiteral("Check ROM sets"), QKeySequence(Qt::CTRL | Qt::Key_R),
                [this] { launcher_.CheckRomSets(); });
  // Enabled only while a check runs, so that Esc keeps its other uses the rest of the time.
  stopRomCheckAction_ =
      AddListAction(QStringLiteral("Stop the ROM check"), QKeySequence(Qt::Key_Escape),
                    [this] { launcher_.StopRomCheck(); });
  ShowRomCheck();
}

void LauncherWindow::FlipFilter(bool GameFilters::*filter) {
  GameFilters filters = launcher_.Filters();
  filters.*filter = !(filters.*filter);
  launcher_.SetFilters(filters);
}

void LauncherWindow::ShowFilters() {
  for (const auto& [action, filter] : filterActions_) {
    action->setChecked(launcher_.Filters().*filter);
  }
}

void LauncherWindow::OpenFind() {
  gamesCaption_->hide();
  findField_->show();
  findField_->setFocus();
  findField_->selectAll();
}

void LauncherWindow::CloseFind() {
  const bool hadFocus = findField_->hasFocus();
  findField_->hide();
  findField_->clear();
  gamesCaption_->show();
  launcher_.FindGames({});
  if (hadFocus) {
    gameList_->setFocus();
  }
}

void LauncherWindow::ShowShownCount() {
  const std::size_t all = launcher_.Games().Size();
  const std::size_t shown = launcher_.ShownCount();
  const QString count = QString::fromStdString(ShownCountText(shown, all));
  findField_->ShowCount(count);
  const QString caption = QStringLiteral("ROM disponibili");
  if (shown == all) {
    gamesCaption_->setText(caption);
    return;
  }
  const QString both = QStringLiteral("%1: %2").arg(caption, count);
  const bool fits = gamesCaption_->fontMetrics().horizontalAdvance(both) <= gamesCaption_->width();
  gamesCaption_->setText(fits ? both : count);
}

QAction* LauncherWindow::AddListAction(const QString& text, const QKeySequence& key,
                                       std::function<void()> run) {
  auto* action = new QAction(text, this);
  action->setShortcut(key);
  connect(action, &QAction::triggered, this, std::move(run));
  addAction(action);
  listMenu_->addAction(action);
  listActions_.append(action);
  return action;
}

void LauncherWindow::AddButtonAction(QPushButton* button, const QKeySequence& key,
                                     const QString& does) {
  AddListAction(button->text(), key, [button] { button->click(); });
  button->setToolTip(QStringLiteral("%1 (%2)").arg(does, key.toString(QKeySequence::NativeText)));
}

void LauncherWindow::ChooseEmulatorFolder() {
  if (const std::optional<std::string> folder = AskForEmulatorFolder(this)) {
    launcher_.EnterEmulatorFolder(*folder);
  }
}

void LauncherWindow::ShowListMenu(const QPoint& viewportPlace) {
  listMenu_->popup(gameList_->viewport()->mapToGlobal(viewportPlace));
}

// At the design's size every control is where the design puts it. Larger, the game list takes the
// new width and height, the preview grows as a square as far as the height and the list's own
// width allow, the controls between them move with the list's right edge, and the buttons follow
// the bottom edge.
void LauncherWindow::PlaceControls() {
  const int grownWidth = std::max(0, width() - Pixels(kWidth));
  const int grownHeight = std::max(0, height() - Pixels(kHeight));
  const int previewGrowth = std::min(grownWidth, grownHeight);
  const int listGrowth = grownWidth - previewGrowth;
  gamesCaption_->setGeometry(TwipsRect(120, 360, 2175, 255).adjusted(0, 0, listGrowth, 0));
  findField_->setGeometry(gamesCaption_->geometry());
  ShowShownCount();
  gameList_->setGeometry(TwipsRect(120, 600, 2175, 3765).adjusted(0, 0, listGrowth, grownHeight));
  const std::pair<QWidget*, QRect> middle[] = {{mameButton_, TwipsRect(2640, 600, 1215, 495)},
                                               {mame32Button_, TwipsRect(2640, 1080, 1215, 495)},
                                               {romZipBox_, TwipsRect(2640, 1560, 1095, 495)},
                                               {romDirBox_, TwipsRect(2640, 2040, 1095, 495)},
                                               {configureButton_, TwipsRect(2400, 2640, 1335, 375)},
                                               {logo_, TwipsRect(2400, 3120, 1365, 975)},
                                               {authorButton_, TwipsRect(2400, 4080, 1335, 375)}};
  for (const auto& [control, place] : middle) {
    control->setGeometry(place.translated(listGrowth, 0));
  }
  previewCaption_->setGeometry(
      TwipsRect(3840, 360, 3855, 255).translated(listGrowth, 0).adjusted(0, 0, previewGrowth, 0));
  const QRect preview = TwipsRect(3840, 600, 3855, 3855)
                            .translated(listGrowth, 0)
                            .adjusted(0, 0, previewGrowth, previewGrowth);
  previewImage_->setGeometry(preview);
  placeholder_->setGeometry(preview);
  const std::pair<QWidget*, QRect> bottom[] = {{startButton_, TwipsRect(120, 4680, 1335, 495)},
                                               {refreshButton_, TwipsRect(2040, 4680, 1335, 495)},
                                               {helpButton_, TwipsRect(4080, 4680, 1335, 495)},
                                               {quitButton_, TwipsRect(6120, 4680, 1335, 495)}};
  for (const auto& [button, place] : bottom) {
    button->setGeometry(place.translated(0, grownHeight));
  }
  // In the gap between the game list and the buttons.
  romCheckProgress_->setGeometry(
      TwipsRect(120, 4380, 2175, 285).translated(0, grownHeight).adjusted(0, 0, listGrowth, 0));
  ShowListForm();
}

void LauncherWindow::ShowListForm() {
  if (gameList_->width() >= Pixels(kNarrowestTable)) {
    gameList_->ShowAsTable(TwipsToPixels(columnWidths_.Get()), columnOrder_.Get());
  } else {
    gameList_->ShowAsList(launcher_.TitlesShown() ? GameColumn::Title : GameColumn::Name);
  }
}

void LauncherWindow::RememberColumns() {
  columnWidths_.Set(PixelsToTwips(gameList_->ColumnWidths()));
  columnOrder_.Set(gameList_->ColumnOrder());
}

void LauncherWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceControls();
}

void LauncherWindow::closeEvent(QCloseEvent* event) {
  ExitOnClose(launcher_, event);
}

void LauncherWindow::FocusGameList() {
  gameList_->setFocus();
}

void LauncherWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  activeControl_ = focusWidget();
}

void LauncherWindow::ReturnFocus() {
  (activeControl_ != nullptr ? activeControl_.data() : gameList_)->setFocus();
}

void LauncherWindow::ShowChanges(const LauncherChanges& changes) {
  if (changes.gameList || changes.order) {
    ShowGames();
    ShowShownCount();
  } else if (changes.titles || changes.facts || changes.favourites) {
    gameListModel_->ShowNewTexts();
  }
  if (changes.filters) {
    ShowFilters();
  }
  if (changes.gameList || changes.order || changes.selection) {
    ShowSelection();
  }
  if (changes.preview) {
    ShowPreviewOrPlaceholder();
  }
  if (changes.pictureToLoad) {
    previewLoader_->Load(changes.pictureToLoad->ticket, changes.pictureToLoad->path,
                         previewImage_->contentsRect().size() * previewImage_->devicePixelRatioF(),
                         changes.pictureToLoad->keepAspectRatio);
  }
  if (changes.choices) {
    ShowChoices();
  }
  if (changes.romCheck) {
    ShowRomCheck();
    if (!changes.gameList && !changes.order) {
      gameListModel_->ShowNewTexts();
    }
  }
}

void LauncherWindow::ShowRomCheck() {
  const QString progress = QString::fromUtf8(launcher_.RomCheckProgress());
  romCheckProgress_->setText(progress);
  romCheckProgress_->setVisible(!progress.isEmpty());
  stopRomCheckAction_->setEnabled(launcher_.RomCheckRunning());
}

void LauncherWindow::ShowGames() {
  {
    // Rows removed under the selection move it; the launcher's own selection follows.
    const QSignalBlocker quiet(gameList_);
    gameListModel_->Reload();
  }
  gameList_->ShowSorting(launcher_.Sorting());
  ShowListForm();
  titlesAction_->setChecked(launcher_.TitlesShown());
}

void LauncherWindow::ShowSelection() {
  const std::optional<std::size_t> selected = launcher_.SelectedRow();
  gameList_->ShowSelectedRow(selected ? static_cast<int>(*selected) : -1);
}

void LauncherWindow::ShowPreviewOrPlaceholder() {
  previewImage_->setVisible(launcher_.PreviewImageShown());
  placeholder_->setVisible(launcher_.PlaceholderShown());
}

void LauncherWindow::ShowLoadedPicture(std::uint64_t ticket, const QImage& image) {
  if (launcher_.PictureLoaded(ticket, !image.isNull())) {
    previewImage_->setPixmap(QPixmap::fromImage(image));
  }
}

void LauncherWindow::ShowChoices() {
  if (const std::optional<Emulator> chosen = launcher_.SelectedOptionButton()) {
    const QSignalBlocker blockMame(mameButton_);
    const QSignalBlocker blockMame32(mame32Button_);
    (*chosen == Emulator::Mame32 ? mame32Button_ : mameButton_)->setChecked(true);
  }
  const QSignalBlocker blockZip(romZipBox_);
  const QSignalBlocker blockDir(romDirBox_);
  romZipBox_->setChecked(launcher_.RomSourceBoxTicked(RomSourceBox::RomZip));
  romDirBox_->setChecked(launcher_.RomSourceBoxTicked(RomSourceBox::RomDir));
}

QString KeysHelp(const QList<QAction*>& actions) {
  QStringList keys;
  for (const QAction* action : actions) {
    keys << QStringLiteral("%1 %2").arg(action->shortcut().toString(QKeySequence::NativeText),
                                        action->text());
  }
  return keys.join(QStringLiteral(", "));
}

void ExitOnClose(Launcher& launcher, QCloseEvent* event) {
  launcher.ExitLauncher(ExitWay::WindowClosed);
  // The program has ended by now, unless its platform keeps it running (tests).
  event->ignore();
}

}  // namespace vardeno
