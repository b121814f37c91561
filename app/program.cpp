#include "program.h"

#include <QApplication>

#include <memory>
#include <optional>

#include "app/command_line.h"
#include "app/display_failure.h"
#include "gui/ending_watcher.h"
#include "gui/frame_window.h"
#include "gui/program_style.h"
#include "gui/raw_pictures.h"
#include "launcher/launcher.h"
#include "platform/platform.h"
#include "platform/program_arguments.h"

namespace vardeno {

int RunProgram(int argc, char** argv, const EventLoop& eventLoop) {
  if (const std::optional<int> answered = AnswerHelpOrVersion(argc, argv)) {
    return *answered;
  }
  if (const std::optional<int> refused = RefuseWithoutGraphicalSession(argc, argv)) {
    return *refused;
  }
  // A command line without options (the usual one) is followed before Qt starts, so that the
  // games are read from the emulator's folder on their own thread while Qt starts, sets up the
  // fonts and builds the windows. Options, Qt's own among them, wait for Qt to take out its own.
  const QStringList arguments = ProgramArguments(argc, argv);
  bool readAhead = !HoldsOptions(arguments);
  if (readAhead) {
    if (const std::optional<int> failure = EnterEmulatorFolderArgument(arguments)) {
      return *failure;
    }
    // The folder chooser needs Qt first.
    readAhead = !EmulatorFolderToBeChosen(arguments);
  }
  const std::unique_ptr<Platform> platform = CreateSystemPlatform();
  Launcher launcher(*platform);
  if (readAhead) {
    launcher.ReadGamesAhead();
  }

  std::optional<DisplayFailureReport> displayFailure(std::in_place);
  QApplication application(argc, argv);
  displayFailure.reset();
  if (!readAhead) {
    if (const std::optional<int> failure = EnterEmulatorFolderArgument(QApplication::arguments())) {
      return *failure;
    }
    if (EmulatorFolderToBeChosen(QApplication::arguments())) {
      ChooseEmulatorFolder();
    }
  }
  RememberEmulatorFolder();
  QApplication::setStyle(new ProgramStyle);
  QApplication::setWindowIcon(RawWindowIcon());
  // The program ends only through the launcher, which saves the settings first.
  QApplication::setQuitOnLastWindowClosed(false);
  FrameWindow frame(launcher, *platform);
  // The session or the system ending the program, and the display going away, save the
  // settings as the launcher window's destruction does.
  const EndingWatcher endings([&launcher] { launcher.ExitLauncher(ExitWay::WindowDestroyed); });
  frame.Start();
  return eventLoop(frame);
}

}  // namespace vardeno
