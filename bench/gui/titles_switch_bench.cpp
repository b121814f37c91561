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
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/median.h"
#include "gui/frame_window.h"
#include "launcher/launcher.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;
using vardeno::bench::Median;

constexpr int kMadeUpMachines = 45294;
constexpr int kSwitches = 10;

// MAME's -listfull, or as long a made-up one.
QByteArray Listing(const QString& mame) {
  QProcess process;
  process.start(mame, {QStringLiteral("-listfull")});
  if (process.waitForFinished(60000) && process.exitCode() == 0) {
    return process.readAllStandardOutput();
  }
  std::printf("no %s: made-up titles\n", mame.toLocal8Bit().constData());
  QByteArray listing = "Name:             Description:\n";
  for (int i = 0; i < kMadeUpMachines; ++i) {
    listing += "game" + QByteArray::number(i) + " \"Game " + QByteArray::number(i * 7919 % 100003) +
               " (World, set " + QByteArray::number(i % 3) + ")\"\n";
  }
  return listing;
}

// A ZIP for every machine listed, and a "mame" that answers as today's MAME with the listing.
int MakeEmulatorFolder(const fs::path& root, const QByteArray& listing) {
  fs::create_directories(root / "roms");
  std::ofstream(root / "listfull.txt", std::ios::binary) << listing.toStdString();
  {
    std::ofstream script(root / "mame");
    script << "#!/bin/sh\ncase \"$1\" in\n  -version) echo \"0.251 (bench)\" ;;\n"
              "  -listfull) exec /bin/cat '"
           << (root / "listfull.txt").string() << "' ;;\nesac\n";
  }
  fs::permissions(root / "mame", fs::perms::owner_all);
  int games = 0;
  for (const QByteArray& line : listing.split('\n').mid(1)) {
    const QByteArray name = line.left(line.indexOf(' '));
    if (!name.isEmpty()) {
      const std::ofstream zip(root / "roms" / (name.toStdString() + ".zip"));
      ++games;
    }
  }
  return games;
}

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
