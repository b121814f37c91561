#include "program.h"

#include <QApplication>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/display_failure.h"
#include "gui/ending_watcher.h"
#include "gui/folder_chooser.h"
#include "gui/frame_window.h"
#include "gui/program_style.h"
#include "gui/raw_pictures.h"
#include "launcher/launcher.h"
#include "launcher/start_folder.h"
#include "platform/platform.h"
#include "platform/program_arguments.h"
#include "platform/start_folders.h"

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
  const std::unique_ptr<Platform> platform = CreateSystemPlatform();
  std::optional<FolderArgumentFollowed> followed;
  if (const std::vector<std::string> arguments = ProgramArguments(argc, argv);
      !HoldsOptions(arguments)) {
    followed = EnterEmulatorFolderArgument(arguments, *platform);
    if (followed->failure) {
      return *followed->failure;
    }
  }
  Launcher launcher(*platform);
  // The folder chooser needs Qt first.
  if (followed && !followed->folderToBeChosen) {
    launcher.ReadGamesAhead();
  }

  std::optional<DisplayFailureReport> displayFailure(std::in_place);
  QApplication application(argc, argv);
  displayFailure.reset();
  if (!followed) {
    followed = EnterEmulatorFolderArgument(ApplicationArguments(argc, argv), *platform);
    if (followed->failure) {
      return *followed->failure;
    }
  }
  if (followed->folderToBeChosen) {
    if (const std::optional<std::string> chosen = AskForEmulatorFolder(nullptr)) {
      EnterFolder(*chosen);
    }
  }
  RememberEmulatorFolder(*platform);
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
