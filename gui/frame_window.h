#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>

#include "launcher/launcher.h"
#include "preview_loader.h"

class QMdiArea;
class QMdiSubWindow;

namespace vardeno {

class AuthorWindow;
class BackgroundWorkPool;
class ErrorWindow;
class HelpWindow;
class LauncherWindow;
class OptionPanel;

// MDIForm1: the program's main window. It holds the child windows and the free-standing ones,
// and shows whatever the launcher reports as changed.
class FrameWindow final : public QMainWindow, public LauncherObserver {
  Q_OBJECT

 public:
  // The platform is the launcher's; the preview reads its pictures through it.
  FrameWindow(Launcher& launcher, Platform& platform, PreviewLoading previewLoading = {});
  ~FrameWindow() override;

  // The launcher window's load: the launcher starts, then the frame comes up with the focus on
  // the game list.
  void Start();

  // Tells the user of settings that could not be saved; a message box unless replaced.
  using SettingsReport = std::function<void(const QString& message)>;
  void SetSettingsReport(SettingsReport report) { settingsReport_ = std::move(report); }

  void LauncherChanged(const LauncherChanges& changes) override;
  void SettingsNotSaved(const WriteResult& result) override;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Client;

  void AddChild(QWidget* child, Qt::WindowFlags flags);
  // The windows hidden at start are made when first shown: the launcher holds what they show,
  // and the program starts sooner and smaller without them.
  OptionPanel* OptionPanelFor(Emulator emulator);
  AuthorWindow* TheAuthorWindow();
  HelpWindow* TheHelpWindow();
  ErrorWindow* TheErrorWindow();
  QMdiSubWindow* SubWindowOf(ChildWindow child);
  void ShowVisibleChild();
  void PlaceChild(QMdiSubWindow* window);
  void FitLauncherWindow();
  // The frame's place and size, its client area's in twips.
  void Place(const ScreenRect& rect);
  void RememberPlace();
  // As a multiple-document frame does, the client area scrolls while the visible child does not
  // fit it.
  void ShowScrollBarsIfNeeded();
  void FocusAppearingChild(ChildWindow child);
  void CentreInClient(QMdiSubWindow* window) const;
  void ShowFreeStandingWindows(bool helpToScreenCorner);

  Launcher& launcher_;
  SettingsReport settingsReport_;
  ViewSetting<WindowPlace> place_;
  bool placeShown_ = false;
  std::unique_ptr<BackgroundWorkPool> backgroundWork_;

  Client* client_ = nullptr;
  QWidget* topBar_ = nullptr;
  QWidget* leftBar_ = nullptr;
  QMdiArea* mdiArea_ = nullptr;

  LauncherWindow* launcherWindow_ = nullptr;
  AuthorWindow* authorWindow_ = nullptr;
  OptionPanel* mamePanel_ = nullptr;
  OptionPanel* mame32Panel_ = nullptr;
  std::unique_ptr<HelpWindow> helpWindow_;
  std::unique_ptr<ErrorWindow> errorWindow_;
};

// What the user is told when the settings file could not be written.
QString SettingsNotSavedMessage(const WriteResult& result);

// The text with a place to break, which shows nothing, after each path separator, and none after
// a hyphen: a message box that wraps a long path then breaks it between its names, not inside one.
QString BreakableAtSeparators(QString text);

}  // namespace vardeno
