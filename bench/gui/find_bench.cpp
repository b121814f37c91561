// How long the find takes to narrow the game list per key press, and a filter to toggle, with
// every machine of a MAME as a ZIP game (45,294 for Debian's 0.251), offscreen: from the key (or
// the menu's entry) to the window painted and idle again, the list at the design's size and as a
// table. The titles are the MAME's own (`mame -listfull` of the program given, /usr/games/mame
// unless told), handed to the launcher by a stand-in script as today's MAME would; without that
// program, made-up ones.
//
//   find_bench [MAME]

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/gui/frame_action.h"
#include "bench/gui/mame_listing_folder.h"
#include "bench/median.h"
#include "gui/frame_window.h"
#include "launcher/launcher.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;
using vardeno::bench::ActionOfKey;
using vardeno::bench::Listing;
using vardeno::bench::MakeEmulatorFolder;
using vardeno::bench::Median;

// Typed a key at a time, then taken back a key at a time.
const char* const kTyped[] = {"pac man", "street fighter ii", "galaxian", "world cup 9", "zzz"};
constexpr int kToggles = 10;

void AwaitIdle() {
  QAbstractEventDispatcher* const dispatcher = QAbstractEventDispatcher::instance();
  while (dispatcher->processEvents(QEventLoop::AllEvents)) {
  }
}

double KeyTime(QWidget* field, Qt::Key key, const QString& text) {
  QElapsedTimer clock;
  clock.start();
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(field, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(field, &release);
  AwaitIdle();
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

double TriggerTime(QAction* action) {
  QElapsedTimer clock;
  clock.start();
  action->trigger();
  AwaitIdle();
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

void Report(const char* form, const char* what, const std::vector<double>& times) {
  std::printf("%-6s %-34s median %6.2f ms, longest %6.2f ms (%zu)\n", form, what, Median(times),
              *std::max_element(times.begin(), times.end()), times.size());
}

void MeasureFind(const char* form, const vardeno::FrameWindow& frame) {
  auto* field = frame.findChild<QLineEdit*>(QStringLiteral("FindField"));
  std::vector<double> typing;
  std::vector<double> takingBack;
  std::vector<double> firsts;
  for (const char* typed : kTyped) {
    ActionOfKey(frame, QKeySequence(Qt::CTRL | Qt::Key_F))->trigger();
    AwaitIdle();
    const QString text = QString::fromLatin1(typed);
    for (qsizetype i = 0; i < text.size(); ++i) {
      const QChar c = text[i];
      const double time = KeyTime(field, c == ' ' ? Qt::Key_Space : Qt::Key_A, c);
      (i == 0 ? firsts : typing).push_back(time);
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
      takingBack.push_back(KeyTime(field, Qt::Key_Backspace, {}));
    }
  }
  Report(form, "find, first letter", firsts);
  Report(form, "find, each later letter", typing);
  Report(form, "find, each backspace (the last closes)", takingBack);
}

void MeasureFilters(const char* form, const vardeno::FrameWindow& frame) {
  for (const Qt::Key key : {Qt::Key_D, Qt::Key_C, Qt::Key_W}) {
    QAction* filter = ActionOfKey(frame, QKeySequence(Qt::CTRL | Qt::SHIFT | key));
    std::vector<double> times;
    times.reserve(kToggles);
    for (int i = 0; i < kToggles; ++i) {
      times.push_back(TriggerTime(filter));
    }
    Report(form, filter->text().toLatin1().constData(), times);
  }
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
  fs::create_directories(root / "config" / "vardeno");
  // A favourite in a hundred, so that "Only favourites" shows a list of its own.
  {
    std::ofstream favourites(root / "config" / "vardeno" / "favourites.txt");
    const QByteArray listing = QByteArray::fromStdString(std::string(
        std::istreambuf_iterator<char>(std::ifstream(root / "emulator" / "listfull.txt").rdbuf()),
        {}));
    int line = 0;
    for (const QByteArray& entry : listing.split('\n').mid(1)) {
      if (line++ % 100 == 0 && !entry.isEmpty()) {
        favourites << entry.left(entry.indexOf(' ')).toStdString() << '\n';
      }
    }
  }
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
  if (launcher.GameTitle(launcher.Games().At(0)).empty()) {
    std::fprintf(stderr, "find_bench: the titles did not come\n");
    return 1;
  }
  std::printf("%d games\n", games);
  MeasureFind("list", frame);
  MeasureFilters("list", frame);
  frame.resize(frame.size() + QSize(700, 300));
  AwaitIdle();
  MeasureFind("table", frame);
  MeasureFilters("table", frame);
  return 0;
}
