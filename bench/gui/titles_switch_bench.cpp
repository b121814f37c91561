// How long Ctrl+T takes, names to titles and back, with every machine of a MAME as a ZIP game
// (45,294 for Debian's 0.251), offscreen: from the switch to the window painted and idle again,
// the list at the design's size and as a table. The first switch to the titles orders them; the
// later ones take that order again, and are shown apart. The titles are the MAME's own (`mame
// -listfull` of the program given, /usr/games/mame unless told), which a stand-in script in the
// emulator folder hands to the launcher as today's MAME would; without that program, made-up ones.
//
//   titles_switch_bench [MAME]

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/gui/mame_listing_folder.h"
#include "bench/median.h"
#include "gui/frame_window.h"
#include "launcher/launcher.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;
using vardeno::bench::Listing;
using vardeno::bench::MakeEmulatorFolder;
using vardeno::bench::Median;

constexpr int kSwitches = 10;

// From the switch to nothing left to handle, the new rows painted.
double SwitchTime(QAction* titlesSwitch) {
  QAbstractEventDispatcher* const dispatcher = QAbstractEventDispatcher::instance();
  QElapsedTimer clock;
  clock.start();
  titlesSwitch->trigger();
  while (dispatcher->processEvents(QEventLoop::AllEvents)) {
  }
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

QAction* TitlesSwitch(const vardeno::FrameWindow& frame) {
  for (QAction* action : frame.findChildren<QAction*>()) {
    if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_T)) {
      return action;
    }
  }
  return nullptr;
}

void Measure(const char* form, vardeno::Launcher& launcher, QAction* titlesSwitch) {
  if (!launcher.TitlesShown()) {
    std::printf("%-8s first switch to the titles: %6.2f ms\n", form, SwitchTime(titlesSwitch));
  }
  std::vector<double> toTitles;
  std::vector<double> toNames;
  for (int i = 0; i < kSwitches; ++i) {
    QThread::msleep(20);
    (launcher.TitlesShown() ? toNames : toTitles).push_back(SwitchTime(titlesSwitch));
    QThread::msleep(20);
    (launcher.TitlesShown() ? toNames : toTitles).push_back(SwitchTime(titlesSwitch));
  }
  std::printf(
      "%-8s names to titles: median %6.2f ms, longest %6.2f ms; titles to names: median "
      "%6.2f ms, longest %6.2f ms\n",
      form, Median(toTitles), *std::max_element(toTitles.begin(), toTitles.end()), Median(toNames),
      *std::max_element(toNames.begin(), toNames.end()));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QString mame =
      argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/usr/games/mame");
  const QTemporaryDir scratch;
  const fs::path root = fs::path(scratch.path().toStdString());
  const int games = MakeEmulatorFolder(root / "emulator", Listing(mame));
  fs::create_directories(root / "config");
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((root / "config").string()));
  fs::current_path(root / "emulator");

  const std::unique_ptr<vardeno::Platform> platform = vardeno::CreateSystemPlatform();
  vardeno::Launcher launcher(*platform);
  vardeno::FrameWindow frame(launcher, *platform);
  frame.Start();
  QElapsedTimer waited;
  waited.start();
  while (launcher.GameTitle(launcher.Games().At(0)).empty() && waited.elapsed() < 60000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  QAction* titlesSwitch = TitlesSwitch(frame);
  if (launcher.GameTitle(launcher.Games().At(0)).empty() || titlesSwitch == nullptr) {
    std::fprintf(stderr, "titles_switch_bench: the titles did not come\n");
    return 1;
  }
  std::printf("%d games, %d switches each way\n", games, kSwitches);
  Measure("list", launcher, titlesSwitch);
  frame.resize(frame.size() + QSize(700, 300));
  QCoreApplication::processEvents();
  Measure("table", launcher, titlesSwitch);
  return 0;
}
