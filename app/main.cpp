#include <QApplication>
#include <QIcon>

#include "app/command_line.h"
#include "gui/ending_watcher.h"
#include "gui/frame_window.h"
#include "launcher/launcher.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  if (const std::optional<int> answered = vardeno::AnswerHelpOrVersion(argc, argv)) {
    return *answered;
  }
  if (const std::optional<int> refused = vardeno::RefuseWithoutGraphicalSession(argc, argv)) {
    return *refused;
  }
  QApplication application(argc, argv);
  if (const std::optional<int> failure =
          vardeno::EnterEmulatorFolderArgument(QApplication::arguments())) {
    return *failure;
  }
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/vardeno/icon.png")));
  // The program ends only through the launcher, which saves the settings first.
  QApplication::setQuitOnLastWindowClosed(false);

  const std::unique_ptr<vardeno::Platform> platform = vardeno::CreateSystemPlatform();
  vardeno::Launcher launcher(*platform);
  vardeno::FrameWindow frame(launcher, *platform);
  // The session or the system ending the program, and the display going away, save the
  // settings as the launcher window's destruction does.
  const vardeno::EndingWatcher endings(
      [&launcher] { launcher.ExitLauncher(vardeno::ExitWay::WindowDestroyed); });
  frame.Start();
  return QApplication::exec();
}
