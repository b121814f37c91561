// How long the window's thread is kept busy, with GAMES ZIP games in roms/ (1,000,000 unless
// told), offscreen, by what a user does with the list: first letters typed into it, each a new
// search and each continuing one, beside Qt's own search in a plain list over the same names;
// REFRESH; ROM-ZIP ticked again after ROM-DIR; and, once today's MAME (Debian's, where it is
// installed) has told the games' facts, REFRESH and the switch again. On Linux it also prints the
// memory that a REFRESH takes at its peak beyond what the program held before, beside the list's
// own size. While an action runs, the event loop is run pass by pass: the longest stretch of passes
// that each found work is the longest time the window did not answer. An action ends when it is
// done and nothing is left to handle, what changed painted. Prints the longest and the median over
// the actions.
//
//   window_busy_bench [GAMES]

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#ifdef __linux__
#include <malloc.h>
#endif

#include "bench/gui/frame_action.h"
#include "bench/median.h"
#include "gui/frame_window.h"
#include "gui/game_list_view.h"
#include "launcher/launcher.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;
using vardeno::bench::ActionOfKey;
using vardeno::bench::Median;
constexpr int kDefaultGames = 1000000;
constexpr const char* kKnownMachine = "pacman";

double Milliseconds(const QElapsedTimer& clock) {
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Names as MAME's are: a few letters and digits, spread over the alphabet.
void MakeEmulatorFolder(const fs::path& root, int games) {
  fs::create_directories(root / "roms");
  std::mt19937 random(5);
  std::uniform_int_distribution<int> length(3, 8);
  std::uniform_int_distribution<int> letter(0, 35);
  const char* const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int i = 0; i < games; ++i) {
    std::string name(1, alphabet[letter(random) % 26]);
    for (int rest = length(random); rest > 1; --rest) {
      name += alphabet[letter(random)];
    }
    // A number keeps every name apart.
    std::ofstream(root / "roms" / (name + std::to_string(i) + ".ZIP"));
  }
  // A machine of every MAME, whose facts tell when today's MAME has answered.
  std::ofstream(root / "roms" / (std::string(kKnownMachine) + ".zip"));
}

// Runs `action` from the event loop, then the loop until `done` holds and nothing is left to
// handle, and returns the longest stretch in which the window's thread was busy: passes of the
// loop one after another that each found something to handle. Between stretches it looks again
// every 50 microseconds.
double LongestBusy(const std::function<void()>& action, const std::function<bool()>& done) {
  QAbstractEventDispatcher* const dispatcher = QAbstractEventDispatcher::instance();
  QTimer::singleShot(0, action);
  QElapsedTimer stretch;
  double longest = 0;
  bool busy = false;
  for (;;) {
    if (!busy) {
      stretch.start();
    }
    busy = dispatcher->processEvents(QEventLoop::AllEvents);
    if (busy) {
      longest = std::max(longest, Milliseconds(stretch));
    } else if (done()) {
      return longest;
    } else {
      QThread::usleep(50);
    }
  }
}

void PressKey(QWidget* list, char letter) {
  const auto key = static_cast<Qt::Key>(Qt::Key_A + (letter - 'a'));
  const QString text(QChar::fromLatin1(letter));
  QCoreApplication::postEvent(list, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
  QCoreApplication::postEvent(list, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

void Print(const char* name, const std::vector<double>& busy) {
  std::printf("%-58s longest %7.2f ms  median %7.2f ms  (%zu actions)\n", name,
              *std::max_element(busy.begin(), busy.end()), Median(busy), busy.size());
  std::fflush(stdout);
}

// Each letter typed after the key-repeat interval: a new search every time.
std::vector<double> NewLetters(QWidget* list, const std::string& letters) {
  QApplication::setKeyboardInputInterval(0);
  std::vector<double> busy;
  for (const char letter : letters) {
    QThread::msleep(2);
    busy.push_back(LongestBusy([list, letter] { PressKey(list, letter); }, [] { return true; }));
  }
  return busy;
}

// Words typed within the interval, each letter continuing the search.
std::vector<double> ContinuedLetters(QWidget* list, const std::vector<std::string>& words) {
  std::vector<double> busy;
  for (const std::string& word : words) {
    QApplication::setKeyboardInputInterval(0);
    QThread::msleep(2);
    QApplication::setKeyboardInputInterval(60 * 60 * 1000);
    for (const char letter : word) {
      busy.push_back(LongestBusy([list, letter] { PressKey(list, letter); }, [] { return true; }));
    }
  }
  return busy;
}

// Presses the button `times` times, each once the games that the one before had read are shown.
std::vector<double> PressAndAwaitGames(const vardeno::Launcher& launcher, QAbstractButton* button,
                                       int times) {
  std::vector<double> busy;
  busy.reserve(static_cast<std::size_t>(times));
  for (int time = 0; time < times; ++time) {
    busy.push_back(LongestBusy([button] { button->click(); },
                               [&launcher] { return !launcher.GamesBeingRead(); }));
  }
  return busy;
}

// Clicks on the columns' headers, as the table tells them: the names the other way and back, then
// by year, by title and by status.
std::vector<double> SortClicks(vardeno::GameListView* list, const vardeno::Launcher& launcher) {
  std::vector<double> busy;
  for (const vardeno::GameColumn column :
       {vardeno::GameColumn::Name, vardeno::GameColumn::Name, vardeno::GameColumn::Year,
        vardeno::GameColumn::Title, vardeno::GameColumn::Status, vardeno::GameColumn::Name}) {
    busy.push_back(LongestBusy([list, column] { emit list->sortAsked(column); },
                               [&launcher] { return !launcher.GamesBeingSorted(); }));
  }
  return busy;
}

// The find opened, then a word typed into it a key at a time and taken back.
std::vector<double> FindKeys(const QWidget& frame, const vardeno::Launcher& launcher,
                             const std::string& word) {
  ActionOfKey(frame, QKeySequence(Qt::CTRL | Qt::Key_F))->trigger();
  auto* field = frame.findChild<QLineEdit*>(QStringLiteral("FindField"));
  std::vector<double> busy;
  const auto narrowed = [&launcher] { return !launcher.GamesBeingNarrowed(); };
  for (const char letter : word) {
    busy.push_back(LongestBusy([field, letter] { PressKey(field, letter); }, narrowed));
  }
  for (std::size_t i = 0; i < word.size(); ++i) {
    busy.push_back(LongestBusy(
        [field] {
          QCoreApplication::postEvent(
              field, new QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier));
        },
        narrowed));
  }
  return busy;
}

// A filter switched on and off again.
std::vector<double> FilterToggles(const QWidget& frame, const vardeno::Launcher& launcher,
                                  Qt::Key key) {
  QAction* filter = ActionOfKey(frame, QKeySequence(Qt::CTRL | Qt::SHIFT | key));
  std::vector<double> busy;
  constexpr int kToggles = 4;
  busy.reserve(kToggles);
  for (int time = 0; time < kToggles; ++time) {
    busy.push_back(LongestBusy([filter] { filter->trigger(); },
                               [&launcher] { return !launcher.GamesBeingNarrowed(); }));
  }
  return busy;
}

// Ticks ROM-DIR, and once its games are shown, ROM-ZIP again: the ZIP games' reading counts.
std::vector<double> SwitchBackToZip(const vardeno::Launcher& launcher, QAbstractButton* romZip,
                                    QAbstractButton* romDir, int times) {
  std::vector<double> busy;
  busy.reserve(static_cast<std::size_t>(times));
  for (int time = 0; time < times; ++time) {
    PressAndAwaitGames(launcher, romDir, 1);
    busy.push_back(PressAndAwaitGames(launcher, romZip, 1).front());
  }
  return busy;
}

// The bytes that the list's names take: the vector's room and the names too long to be held in
// their strings.
std::size_t ListBytes(const std::vector<std::string>& names) {
  std::size_t bytes = names.capacity() * sizeof(std::string);
  for (const std::string& name : names) {
    if (name.capacity() > std::string().capacity()) {
      bytes += name.capacity() + 1;
    }
  }
  return bytes;
}

// Waits for today's MAME, if the system has one, to have told the facts of the list's games.
constexpr int kFactsWait = 300;
bool AwaitFacts(const vardeno::Launcher& launcher) {
  QElapsedTimer waited;
  waited.start();
  while (launcher.Facts(kKnownMachine) == nullptr) {
    if (waited.elapsed() > qint64{kFactsWait} * 1000) {
      return false;
    }
    QCoreApplication::processEvents();
    QThread::msleep(10);
  }
  return true;
}

#ifdef __linux__
// Kilobytes of a line of /proc/self/status ("VmHWM:", "VmRSS:").
long StatusKilobytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field, 0) == 0) {
      return std::atol(line.c_str() + field.size());
    }
  }
  return 0;
}

// The memory that one REFRESH takes beyond what the program held before it, at its peak, beside
// the list's own size; the peak is counted afresh from the press on.
void PrintRefreshPeak(const vardeno::Launcher& launcher, QAbstractButton* refresh) {
  // Memory freed before, still the program's, would hide what the REFRESH takes.
  malloc_trim(0);
  const long before = StatusKilobytes("VmRSS:");
  std::ofstream("/proc/self/clear_refs") << "5";
  PressAndAwaitGames(launcher, refresh, 1);
  const long peak = StatusKilobytes("VmHWM:");
  const double listMegabytes =
      static_cast<double>(ListBytes(launcher.Games().Names())) / 1024.0 / 1024.0;
  const double extraMegabytes = static_cast<double>(peak - before) / 1024.0;
  std::printf(
      "REFRESH's peak above the memory before it: %.1f MB, the list's own size %.1f MB: %.2fx\n",
      extraMegabytes, listMegabytes, extraMegabytes / listMegabytes);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultGames;
  const QTemporaryDir scratch;
  const fs::path root = fs::path(scratch.path().toStdString());
  MakeEmulatorFolder(root / "emulator", games);
  fs::create_directories(root / "config");
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((root / "config").string()));
  // MAME's facts kept by an earlier run would change what a REFRESH does.
  qputenv("XDG_CACHE_HOME", QByteArray::fromStdString((root / "cache").string()));
  fs::current_path(root / "emulator");

  const std::unique_ptr<vardeno::Platform> platform = vardeno::CreateSystemPlatform();
  vardeno::Launcher launcher(*platform);
  vardeno::FrameWindow frame(launcher, *platform);
  frame.Start();
  auto* list = frame.findChild<QAbstractItemView*>(QStringLiteral("List1"));
  for (int pass = 0; pass < 5; ++pass) {
    QCoreApplication::processEvents();
  }
  std::printf("%d games; the window's thread busy per action\n", games);

  Print("first letters, each a new search (a to z, twice)",
        NewLetters(list, "abcdefghijklmnopqrstuvwxyzmyzabcdefghijklmnopqrstuvwxyz"));
  Print("first letters, each continuing the search (5 words)",
        ContinuedLetters(list, {"mame", "zzyzx", "yak", "street", "galaxy"}));

  vardeno::GameListModel qtsModel(launcher);
  QListView qtsList;
  qtsList.setModel(&qtsModel);
  qtsList.setUniformItemSizes(true);
  qtsList.show();
  Print("Qt's own search in a plain list, each a new search (m y z)", NewLetters(&qtsList, "myz"));
  qtsList.hide();

  auto* refresh = frame.findChild<QAbstractButton*>(QStringLiteral("Command3"));
  auto* romZip = frame.findChild<QAbstractButton*>(QStringLiteral("Check1"));
  auto* romDir = frame.findChild<QAbstractButton*>(QStringLiteral("Check2"));
  Print("REFRESH, from the press to the new list painted",
        PressAndAwaitGames(launcher, refresh, 5));
  Print("ROM-ZIP ticked again after ROM-DIR, to the list painted",
        SwitchBackToZip(launcher, romZip, romDir, 3));
#ifdef __linux__
  PrintRefreshPeak(launcher, refresh);
#endif
  Print("a click on a column's header",
        SortClicks(static_cast<vardeno::GameListView*>(list), launcher));
  Print("find, each key typed and taken back (\"mame\")", FindKeys(frame, launcher, "mame"));
  Print("Hide clones switched on or off", FilterToggles(frame, launcher, Qt::Key_C));
  Print("Only working games switched on or off", FilterToggles(frame, launcher, Qt::Key_W));
  // With facts, a REFRESH also looks for the games still without them, which MAME is then asked.
  if (AwaitFacts(launcher)) {
    Print("REFRESH with MAME's facts shown, to the new list painted",
          PressAndAwaitGames(launcher, refresh, 5));
    Print("ROM-ZIP ticked again after ROM-DIR, with MAME's facts shown",
          SwitchBackToZip(launcher, romZip, romDir, 3));
  } else {
    std::printf("no facts from today's MAME within %d s: REFRESH with facts not measured\n",
                kFactsWait);
  }
  return 0;
}
