#include "frame_window.h"

#include <utility>

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>

#include <vector>

#include "author_window.h"
#include "background_work_pool.h"
#include "error_window.h"
#include "help_window.h"
#include "launcher_window.h"
#include "layout.h"
#include "option_panel.h"
#include "texts.h"

namespace vardeno {
namespace {

constexpr int kEdgeBarTwips = 375;
const WindowPlace kFirstPlace{.rect = {.left = 1125, .top = 1335, .width = 7755, .height = 5325}};

std::vector<ScreenRect> ScreensInTwips() {
  std::vector<ScreenRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->availableGeometry();
    screens.push_back({.left = Twips(area.x()),
                       .top = Twips(area.y()),
                       .width = Twips(area.width()),
                       .height = Twips(area.height())});
  }
  return screens;
}

QMdiSubWindow* SubWindowHolding(QWidget* child) {
  return qobject_cast<QMdiSubWindow*>(child->parentWidget());
}

// What of a child window has to stay within reach. The frameless children are a few pixels larger
// than the frame's first client area, with nothing in that margin: of them only the controls count.
QSize ReachableSize(const QMdiSubWindow* window) {
  if (!window->windowFlags().testFlag(Qt::FramelessWindowHint)) {
    return window->size();
  }
  // Measured from the child's own corner, so the space before the first control is included.
  // QRect::right() is the last pixel inside: controls ending at pixel 499 need a width of 500.
  const QRect controls = window->widget()->childrenRect();
  return {controls.right() + 1, controls.bottom() + 1};
}

}  // namespace

// The client area: the edge bars docked to its top and left, and the area of the child windows.
// Hidden bars still follow the client's size, so that they keep measuring it.
class FrameWindow::Client final : public QWidget {
 public:
  explicit Client(QWidget* parent)
      : QWidget(parent),
        topBar(MakeEdgeBar("Picture1")),
        leftBar(MakeEdgeBar("Picture2")),
        childArea(new QMdiArea(this)) {
    childArea->setFrameShape(QFrame::NoFrame);
  }

  // Hiding the bars does not resize the client, so no resizeEvent would follow; the explicit
  // layout gives their space to the child area.
  void HideEdgeBars() {
    topBar->hide();
    leftBar->hide();
    LayOut();
  }

  QFrame* const topBar;
  QFrame* const leftBar;
  QMdiArea* const childArea;

 protected:
  void resizeEvent(QResizeEvent*) override { LayOut(); }

 private:
  QFrame* MakeEdgeBar(const char* name) {
    auto* bar = MakeControl<QFrame>(this, name, {});
    bar->setFrameShape(QFrame::StyledPanel);
    return bar;
  }

  void LayOut() {
    const int bar = Pixels(kEdgeBarTwips);
    topBar->setGeometry(0, 0, width(), bar);
    leftBar->setGeometry(0, bar, bar, height() - bar);
    // isHidden() tells of an explicit hide, not of a frame that is not on screen yet. With bars of
    // 25 pixels in a client of 500 by 350, the area is 475 by 325 at (25, 25), and the full 500 by
    // 350 once they are hidden.
    childArea->setGeometry(topBar->isHidden() ? rect()
                                              : QRect(bar, bar, width() - bar, height() - bar));
  }
};

FrameWindow::FrameWindow(Launcher& launcher, Platform& platform, PreviewLoading previewLoading)
    : launcher_(launcher),
      settingsReport_([this](const QString& message) {
        QMessageBox::warning(this, QStringLiteral("vardeno"), BreakableAtSeparators(message));
      }),
      place_(launcher.View(), "frame.place", kFirstPlace) {
  setObjectName(QStringLiteral("MDIForm1"));
  setFont(WindowFont());
  Place(kFirstPlace.rect);
  client_ = new Client(this);
  setCentralWidget(client_);
  topBar_ = client_->topBar;
  leftBar_ = client_->leftBar;
  mdiArea_ = client_->childArea;
  mdiArea_->setBackground(palette().button());
  mdiArea_->installEventFilter(this);

  // Made inside the frame, so that its controls have the frame's font from the start instead of
  // Qt's own, which the game list would have set up for nothing. The fonts are set up while the
  // controls are made, while the start's games may still be being read on their thread.
  launcherWindow_ = new LauncherWindow(launcher_, platform, std::move(previewLoading), client_);
  AddChild(launcherWindow_, Qt::FramelessWindowHint);

  setWindowTitle(FromSystemText(launcher_.FrameCaption()));
  ShowVisibleChild();
  launcher_.SetObserver(this);
  backgroundWork_ = std::make_unique<BackgroundWorkPool>(launcherWindow_);
  launcher_.SetBackgroundWork(backgroundWork_.get());
}

FrameWindow::~FrameWindow() {
  // Detached first, so that the launcher keeps no pointer to the frame or the pool. The reset then
  // waits for running work while the frame's windows still exist.
  launcher_.SetObserver(nullptr);
  launcher_.SetBackgroundWork(nullptr);
  backgroundWork_.reset();
}

// The sub-window is in the frame before its child comes, so that the child keeps the frame's font
// instead of taking Qt's own on the way, each of its controls twice.
void FrameWindow::AddChild(QWidget* child, Qt::WindowFlags flags) {
  auto* window = new QMdiSubWindow(nullptr, flags);
  mdiArea_->addSubWindow(window);
  window->setWidget(child);
  window->adjustSize();
  window->hide();
}

OptionPanel* FrameWindow::OptionPanelFor(Emulator emulator) {
  OptionPanel*& panel = emulator == Emulator::Mame ? mamePanel_ : mame32Panel_;
  if (panel == nullptr) {
    panel = new OptionPanel(launcher_, emulator);
    AddChild(panel, Qt::FramelessWindowHint);
  }
  return panel;
}

AuthorWindow* FrameWindow::TheAuthorWindow() {
  if (authorWindow_ == nullptr) {
    authorWindow_ = new AuthorWindow(launcher_);
    AddChild(authorWindow_, Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  }
  return authorWindow_;
}

HelpWindow* FrameWindow::TheHelpWindow() {
  if (!helpWindow_) {
    helpWindow_ = std::make_unique<HelpWindow>(launcher_, KeysHelp(launcherWindow_->ListActions()));
  }
  return helpWindow_.get();
}

ErrorWindow* FrameWindow::TheErrorWindow() {
  if (!errorWindow_) {
    errorWindow_ = std::make_unique<ErrorWindow>(launcher_);
  }
  return errorWindow_.get();
}

void FrameWindow::Start() {
  launcher_.StartLauncher();
  client_->HideEdgeBars();
  const WindowPlace place = KeptOnScreens(place_.Get(), ScreensInTwips(), kFirstPlace);
  Place(place.rect);
  if (place.maximised) {
    showMaximized();
  } else {
    show();
  }
  placeShown_ = true;
  launcherWindow_->FocusGameList();
}

void FrameWindow::Place(const ScreenRect& rect) {
  move(Pixels(rect.left), Pixels(rect.top));
  resize(TwipsSize(rect.width, rect.height));
}

void FrameWindow::RememberPlace() {
  if (!placeShown_ || isMinimized() || isFullScreen()) {
    return;
  }
  WindowPlace place = place_.Get();
  place.maximised = isMaximized();
  // A maximised window keeps the place that it comes back to.
  if (!place.maximised) {
    place.rect = {
        .left = Twips(x()), .top = Twips(y()), .width = Twips(width()), .height = Twips(height())};
  }
  place_.Set(place);
}

void FrameWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  RememberPlace();
}

void FrameWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  RememberPlace();
}

void FrameWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    launcher_.FrameActivated();
  }
  if (event->type() == QEvent::WindowStateChange) {
    RememberPlace();
  }
}

void FrameWindow::closeEvent(QCloseEvent* event) {
  ExitOnClose(launcher_, event);
}

// Contents are brought up to date before the windows are switched, so a panel that appears does so
// with current options.
void FrameWindow::LauncherChanged(const LauncherChanges& changes) {
  if (changes.caption) {
    setWindowTitle(FromSystemText(launcher_.FrameCaption()));
  }
  launcherWindow_->ShowChanges(changes);
  // A panel not made yet shows the options as it comes up.
  if (changes.mameOptions && mamePanel_ != nullptr) {
    mamePanel_->ShowOptions();
  }
  if (changes.mame32Options && mame32Panel_ != nullptr) {
    mame32Panel_->ShowOptions();
  }
  if (changes.windows) {
    ShowVisibleChild();
    ShowFreeStandingWindows(changes.helpToScreenCorner);
  }
}

QMdiSubWindow* FrameWindow::SubWindowOf(ChildWindow child) {
  switch (child) {
    case ChildWindow::Launcher:
      return SubWindowHolding(launcherWindow_);
    case ChildWindow::MamePanel:
      return SubWindowHolding(OptionPanelFor(Emulator::Mame));
    case ChildWindow::Mame32Panel:
      return SubWindowHolding(OptionPanelFor(Emulator::Mame32));
    case ChildWindow::Author:
      return SubWindowHolding(TheAuthorWindow());
    case ChildWindow::None:
      break;
  }
  return nullptr;
}

void FrameWindow::ShowVisibleChild() {
  QMdiSubWindow* const shown = SubWindowOf(launcher_.VisibleChild());
  for (QMdiSubWindow* window : mdiArea_->subWindowList()) {
    if (window != shown) {
      window->hide();
    }
  }
  if (shown == nullptr) {
    return;
  }
  PlaceChild(shown);
  // Read before show(), which clears it. A child that was already up is not given its starting
  // focus again.
  const bool appearing = shown->isHidden();
  shown->show();
  mdiArea_->setActiveSubWindow(shown);
  ShowScrollBarsIfNeeded();
  if (appearing) {
    FocusAppearingChild(launcher_.VisibleChild());
  }
}

void FrameWindow::PlaceChild(QMdiSubWindow* window) {
  if (launcher_.VisibleChild() == ChildWindow::Author) {
    CentreInClient(window);
  } else {
    window->move(0, 0);
  }
}

bool FrameWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mdiArea_ && event->type() == QEvent::Resize) {
    FitLauncherWindow();
    ShowScrollBarsIfNeeded();
  }
  return QMainWindow::eventFilter(watched, event);
}

// The launcher window grows with the frame beyond the design's size, never below it. Where one
// direction does not fit, the scroll bar that it brings takes room from the other.
void FrameWindow::FitLauncherWindow() {
  QSize room = mdiArea_->size();
  const QSize design = launcherWindow_->minimumSize();
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  if (room.height() < design.height()) {
    room.rwidth() -= scrollBar;
  }
  if (room.width() < design.width()) {
    room.rheight() -= scrollBar;
  }
  SubWindowHolding(launcherWindow_)->resize(room.expandedTo(design));
}

void FrameWindow::ShowScrollBarsIfNeeded() {
  QMdiSubWindow* const shown = SubWindowOf(launcher_.VisibleChild());
  // expandedTo takes the larger width and the larger height, so the result equals the area only if
  // the child exceeds it in neither. A child of 510 by 340 in an area of 500 by 350 gives 510 by
  // 350 and does not fit.
  const bool fits =
      shown == nullptr || mdiArea_->size().expandedTo(ReachableSize(shown)) == mdiArea_->size();
  const bool scrolling = mdiArea_->horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
  if (fits != scrolling) {
    return;
  }
  const Qt::ScrollBarPolicy policy = fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
  mdiArea_->setHorizontalScrollBarPolicy(policy);
  mdiArea_->setVerticalScrollBarPolicy(policy);
  if (fits && shown != nullptr) {
    // Scrolled away, the child comes back to its place.
    PlaceChild(shown);
  }
}

// The panels are used without a null check: SubWindowOf has made the one shown before the focus is
// given.
void FrameWindow::FocusAppearingChild(ChildWindow child) {
  switch (child) {
    case ChildWindow::Launcher:
      launcherWindow_->ReturnFocus();
      break;
    case ChildWindow::MamePanel:
      mamePanel_->FocusFirstList();
      break;
    case ChildWindow::Mame32Panel:
      mame32Panel_->FocusFirstList();
      break;
    case ChildWindow::Author:
    case ChildWindow::None:
      break;
  }
}

// The top bar spans the client's full width and the left bar ends at its bottom, so the two give
// its size. A window 500 wide in a client of 600 goes to x = 300 - 250 = 50.
void FrameWindow::CentreInClient(QMdiSubWindow* window) const {
  const int clientWidth = topBar_->width();
  const int clientHeight = leftBar_->y() + leftBar_->height();
  window->move(clientWidth / 2 - window->width() / 2, clientHeight / 2 - window->height() / 2);
}

void FrameWindow::ShowFreeStandingWindows(bool helpToScreenCorner) {
  if (launcher_.HelpWindowShown()) {
    HelpWindow* help = TheHelpWindow();
    if (helpToScreenCorner) {
      help->move(screen()->geometry().topLeft());
    }
    help->show();
  } else if (helpWindow_) {
    helpWindow_->hide();
  }
  if (launcher_.ErrorWindowShown()) {
    ErrorWindow* error = TheErrorWindow();
    error->ShowMessage(FromSystemText(launcher_.ErrorMessage()));
    error->show();
    error->raise();
  } else if (errorWindow_) {
    errorWindow_->hide();
  }
}

void FrameWindow::SettingsNotSaved(const WriteResult& result) {
  settingsReport_(SettingsNotSavedMessage(result));
}

QString BreakableAtSeparators(QString text) {
  constexpr QChar kZeroWidthSpace(0x200B);
  // A hyphen would be a place to break too, inside a name.
  constexpr QChar kWordJoiner(0x2060);
  // Goes backwards, so an insertion shifts only characters already looked at, and no inserted one
  // is looked at. In "a/b-c" the joiner goes in at 4, then the space at 2; an empty text stays
  // empty.
  for (qsizetype i = text.size() - 1; i >= 0; --i) {
    if (text[i] == QLatin1Char('/') || text[i] == QLatin1Char('\\')) {
      text.insert(i + 1, kZeroWidthSpace);
    } else if (text[i] == QLatin1Char('-')) {
      text.insert(i + 1, kWordJoiner);
    }
  }
  return text;
}

QString SettingsNotSavedMessage(const WriteResult& result) {
  return FromSystemText(SettingsNotSavedText(result));
}

}  // namespace vardeno
