#include <QApplication>
#include <QIcon>

#include "launcher/launcher.h"
#include "platform/platform.h"
#include "windows/frame_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/vardeno/icon.png")));
  // The program ends only through the launcher, which saves the settings first.
  QApplication::setQuitOnLastWindowClosed(false);

  const std::unique_ptr<vardeno::Platform> platform = vardeno::CreateSystemPlatform();
  vardeno::Launcher launcher(*platform);
  vardeno::FrameWindow frame(launcher, *platform);
  // The system ending the session quits the event loop: the settings are saved then too.
  QObject::connect(&application, &QCoreApplication::aboutToQuit,
                   [&launcher] { launcher.ExitLauncher(vardeno::ExitWay::WindowDestroyed); });
  frame.Start();
  return QApplication::exec();
}
