// From a selection in the game list to the window answering again, for a game whose screenshot
// decodes slowly (a 4096 by 4096 progressive JPEG named SLOW.BMP, 64 MB decoded) beside one with
// a normal screenshot (a 640 by 480 BMP), offscreen. A selection is a key press posted to the
// list; the window has answered when an event posted right behind it is handled. While the
// picture loads, a 1 ms timer measures the longest time the event loop is held, and notes when
// the placeholder and the picture are shown. Prints medians over the rounds, and what decoding
// the slow picture takes by itself (what the window waited for when it decoded on its thread).
//
//   preview_bench [ROUNDS]

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/median.h"
#include "gui/frame_window.h"
#include "gui/picture_loader.h"
#include "launcher/launcher.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;
using vardeno::bench::Median;
constexpr int kDefaultRounds = 9;

double Milliseconds(const QElapsedTimer& clock) {
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

void MakeEmulatorFolder(const fs::path& root) {
  fs::create_directories(root / "roms");
  fs::create_directories(root / "bmp");
  std::ofstream fastGame(root / "roms" / "FAST.ZIP");
  std::ofstream slowGame(root / "roms" / "SLOW.ZIP");
  QImage fast(640, 480, QImage::Format_RGB32);
  fast.fill(Qt::darkGreen);
  fast.save(QString::fromStdString((root / "bmp" / "FAST.BMP").string()), "BMP");
  // Noise compresses badly and decodes slowly, scan after scan.
  QImage slow(4096, 4096, QImage::Format_RGB32);
  QRandomGenerator random(8);
  for (int y = 0; y < slow.height(); ++y) {
    auto* line = reinterpret_cast<quint32*>(slow.scanLine(y));
    for (int x = 0; x < slow.width(); ++x) {
      line[x] = random.generate();
    }
  }
  QImageWriter writer(QString::fromStdString((root / "bmp" / "SLOW.BMP").string()), "jpeg");
  writer.setProgressiveScanWrite(true);
  writer.setQuality(100);
  writer.write(slow);
}

struct Selection {
  double answered = 0;     // the window handles the next event
  double placeholder = 0;  // the placeholder is shown; 0 when it never is
  double shown = 0;        // the picture is shown
  double longestHold = 0;  // the longest the event loop was held meanwhile
};

// Selects the row by a key press and follows the preview until the picture is shown.
Selection Select(vardeno::Launcher& launcher, QAbstractItemView* list, QLabel* placeholder,
                 Qt::Key key) {
  Selection selection;
  QElapsedTimer clock;
  clock.start();
  QCoreApplication::postEvent(list, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
  QCoreApplication::postEvent(list, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
  bool answered = false;
  QTimer::singleShot(0, [&] {
    selection.answered = Milliseconds(clock);
    answered = true;
  });
  while (!answered) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  QTimer ticks;
  double last = Milliseconds(clock);
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    const double now = Milliseconds(clock);
    selection.longestHold = std::max(selection.longestHold, now - last);
    last = now;
    if (selection.placeholder == 0 && placeholder->isVisible()) {
      selection.placeholder = now;
    }
  });
  ticks.start(1);
  while (launcher.PictureAwaited()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  selection.shown = Milliseconds(clock);
  // The picture's first paint holds the loop too: it is scaled into the preview then.
  for (int pass = 0; pass < 5; ++pass) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return selection;
}

void Print(const char* name, const std::vector<Selection>& runs) {
  std::vector<double> answered, placeholder, shown, held;
  for (const Selection& run : runs) {
    answered.push_back(run.answered);
    placeholder.push_back(run.placeholder);
    shown.push_back(run.shown);
    held.push_back(run.longestHold);
  }
  std::printf(
      "%s  answered %6.2f ms  placeholder at %7.1f ms  picture at %7.1f ms  "
      "longest hold %6.1f ms\n",
      name, Median(answered), Median(placeholder), Median(shown), Median(held));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;
  const QTemporaryDir scratch;
  const fs::path root = fs::path(scratch.path().toStdString());
  MakeEmulatorFolder(root / "emulator");
  fs::create_directories(root / "config");
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((root / "config").string()));
  fs::current_path(root / "emulator");

  const std::unique_ptr<vardeno::Platform> platform = vardeno::CreateSystemPlatform();
  QElapsedTimer decodeClock;
  decodeClock.start();
  vardeno::LoadPicture(*platform, "bmp\\SLOW.BMP");
  const double decodeAlone = Milliseconds(decodeClock);

  vardeno::Launcher launcher(*platform);
  vardeno::FrameWindow frame(launcher, *platform);
  frame.Start();
  auto* list = frame.findChild<QAbstractItemView*>(QStringLiteral("List1"));
  auto* placeholder = frame.findChild<QLabel*>(QStringLiteral("Picture1"));
  while (launcher.PictureAwaited()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }

  std::vector<Selection> slow, fast;
  for (int round = 0; round < rounds; ++round) {
    slow.push_back(Select(launcher, list, placeholder, Qt::Key_Down));
    fast.push_back(Select(launcher, list, placeholder, Qt::Key_Up));
  }
  std::printf("%d rounds, medians of each; a placeholder at 0 ms was never shown\n", rounds);
  Print("fast (640x480 BMP)                 ", fast);
  Print("slow (4096x4096 progressive JPEG)  ", slow);
  std::printf("decoding the slow picture alone, on the calling thread: %.1f ms\n", decodeAlone);
  return 0;
}
