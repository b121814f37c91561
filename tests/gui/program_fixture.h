#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "emulator_folder.h"
#include "gui/frame_window.h"
#include "launcher/launcher.h"
#include "test_platform.h"

class QMdiSubWindow;

namespace vardeno::testing {

// The program's windows over the launcher, in a temporary emulator folder. Ending the program
// only counts (TestPlatform), so the windows can be looked at afterwards. Its parts are public,
// so that tables of cases can drive them.
class ProgramTest : public ::testing::Test {
 public:
  void Start();

  // A window inside the frame (Form1 to Form4, Form2) or a free-standing one (Form5, Form6).
  QWidget* Window(const char* name) const;
  QMdiSubWindow* SubWindow(const char* form) const;
  // The one visible free-standing window of that name; fails the test when there are more.
  QWidget* OnlyVisibleWindow(const char* name) const;

  template <typename Control>
  Control* Find(const char* form, const char* name) const {
    QWidget* window = Window(form);
    if (window == nullptr) {
      return nullptr;
    }
    auto* control = window->findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << form << " has no " << name;
    return control;
  }

  // A click is done when what it has the launcher look for in the background (the games, the
  // emulator's program) has been found and shown.
  void Click(const char* form, const char* button) const;
  void TypeInto(const char* form, const char* combo, const QString& text) const;
  // CONFIGURE with that option button selected, the panel left open.
  void OpenOptionPanel(const char* optionButton) const;

  // The list's games once the games being read are shown.
  QStringList ListedGames() const;
  // What the list shows now, while games may be being read.
  QStringList ShownGames() const;
  void AwaitReadings() const;
  QString SelectedGame() const;
  void SelectRow(int row) const;
  // Once the picture asked for last has loaded: the colour of the preview image's picture, or
  // none when the placeholder covers it.
  std::optional<QColor> ShownScreenshotColour() const;

  void AddScreenshot(const std::string& file, const QColor& colour) const;
  void AddGifScreenshot(const std::string& file, const QColor& colour) const;
  // A PNG anywhere in the emulator's folder ("snap/pacman/0000.png").
  void AddPngScreenshot(const std::string& path, const QColor& colour) const;

  EmulatorFolder folder;
  TestPlatform platform;
  Launcher launcher{platform};
  PreviewLoading previewLoading;
  std::unique_ptr<FrameWindow> frame;
  QStringList settingsReports;
};

// PollUntil with the events processed between the asks.
bool PollProcessingEvents(const std::function<bool()>& done);

}  // namespace vardeno::testing
