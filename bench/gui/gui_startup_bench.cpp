// From a program's start to its first painted frame, in an emulator folder with GAMES ZIP
// archives in roms/ or, with "folders", GAMES game folders beside an empty roms/, for each GAMES
// of a table (1,000, 10,000, 100,000 and 1,000,000 unless told), two programs side by side:
//
// - the launcher: vardeno's own start, the one that the program runs (RunProgram), with the
//   settings file that the first run wrote (ROM-DIR ticked in it for folders) and a cache folder
//   of its own, up to its first painted frame;
// - the baseline: the smallest Qt program that lists the same games, on one thread: it reads
//   roms/ (the emulator's folder for folders) with readdir (FindFirstFile on Windows), keeps the
//   games as the launcher does (ZIP names upper-cased without their ending; folders but "." and
//   ".."), sorts them, puts them into a list view's model in a frame whose caption counts them,
//   and shows it, painted once.
//
// Both run in the display that the environment names (a real window under X), offscreen when it
// names none. Every run is a process of its own, started from this one. A round runs both, in an
// order drawn at random each round, so that neither gains from the other's warm caches or from a
// quiet moment; a repeat is ROUNDS rounds (21 unless told), and the whole is done REPEATS times
// (3 unless told). Times are from starting the process to its report of the painted frame; memory
// is the process's peak. For each repeat it prints the medians, the median of the rounds' ratios
// (the figure that the targets are for; the ratio of the two medians beside it) and the median
// difference in peak memory, then for each GAMES the median of the repeats, and at the end the
// table of them.
//
//   gui_startup_bench [GAMES[,GAMES...] [ROUNDS [REPEATS [zip|folders]]]]

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QMainWindow>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QStringListModel>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
// windows.h first: psapi.h needs its types.
#include <psapi.h>
#else
#include <dirent.h>
#include <sys/resource.h>
#endif

#include "app/program.h"
#include "bench/median.h"

namespace {

namespace fs = std::filesystem;
using vardeno::bench::Median;
constexpr int kDefaultRounds = 21;
constexpr int kDefaultRepeats = 3;
const char* const kLauncherMode = "--launcher";
const char* const kBaselineMode = "--baseline";
const char* const kZipGames = "zip";
const char* const kFolderGames = "folders";

long PeakMemoryKilobytes() {
#ifdef _WIN32
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return static_cast<long>(counters.PeakWorkingSetSize / 1024);
#else
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
#endif
}

// Notes the first paint of any widget of a window; the window itself may get none, its children
// covering it whole.
class PaintWatch final : public QObject {
 public:
  explicit PaintWatch(QWidget* window) : window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  bool Painted() const { return painted_; }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && object->isWidgetType() &&
        static_cast<QWidget*>(object)->window() == window_) {
      painted_ = true;
    }
    return false;
  }

 private:
  QWidget* const window_;
  bool painted_ = false;
};

// A window is painted whole within one pass of the event loop, so once a paint has been seen and
// the pass is over, the frame is painted. Then the peak memory goes to the measuring process.
int ReportWhenPainted(QWidget& window) {
  {
    const PaintWatch watch(&window);
    while (!watch.Painted()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
  }
  std::printf("%ld\n", PeakMemoryKilobytes());
  std::fflush(stdout);
  return 0;
}

int RunLauncher(char* program) {
  std::array<char*, 2> arguments = {program, nullptr};
  return vardeno::RunProgram(1, arguments.data(), ReportWhenPainted);
}

// A ZIP game's name: upper-cased, without its ending; false for no ZIP archive.
bool ZipGame(std::string& name) {
  if (name.size() < 4) {
    return false;
  }
  std::transform(name.begin(), name.end(), name.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  if (name.compare(name.size() - 4, 4, ".ZIP") != 0) {
    return false;
  }
  name.resize(name.size() - 4);
  return true;
}

// The games of the folder: its ZIP archives, or its folders.
std::vector<std::string> ListGames(const char* folder, bool folders) {
  std::vector<std::string> names;
  const auto keep = [&](std::string name, bool isFolder) {
    if (folders ? isFolder && name != "." && name != ".." : !isFolder && ZipGame(name)) {
      names.push_back(std::move(name));
    }
  };
#ifdef _WIN32
  WIN32_FIND_DATAA entry{};
  const HANDLE find = FindFirstFileA((std::string(folder) + "\\*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) {
    return names;
  }
  do {
    keep(entry.cFileName, (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
  } while (FindNextFileA(find, &entry));
  FindClose(find);
#else
  DIR* const dir = opendir(folder);
  if (dir == nullptr) {
    return names;
  }
  while (const dirent* entry = readdir(dir)) {
    keep(entry->d_name, entry->d_type == DT_DIR);
  }
  closedir(dir);
#endif
  return names;
}

int RunBaseline(int argc, char** argv) {
  const bool folders = argc > 2 && std::string(argv[2]) == kFolderGames;
  std::vector<std::string> names = ListGames(folders ? "." : "roms", folders);
  std::sort(names.begin(), names.end());
  QApplication application(argc, argv);
  QStringList rows;
  rows.reserve(static_cast<qsizetype>(names.size()));
  for (const std::string& name : names) {
    rows.push_back(QString::fromLocal8Bit(name));
  }
  QMainWindow frame;
  frame.setWindowTitle(QStringLiteral(" %1 Mame Roms-%2")
                           .arg(rows.size())
                           .arg(folders ? QStringLiteral("dir") : QStringLiteral("zip")));
  QStringListModel model(rows);
  auto* list = new QListView;
  list->setUniformItemSizes(true);
  list->setModel(&model);
  frame.setCentralWidget(list);
  frame.resize(517, 355);
  frame.show();
  return ReportWhenPainted(frame);
}

void MakeEmulatorFolder(const fs::path& root, int games, bool folders) {
  fs::create_directories(root / "roms");
  for (int i = 0; i < games; ++i) {
    const std::string game = "GAME" + std::to_string(i);
    if (folders) {
      fs::create_directory(root / game);
    } else {
      std::ofstream(root / "roms" / (game + ".ZIP"));
    }
  }
}

// Ticks ROM-DIR in the settings file that the first run wrote: the MAME32 column of its row.
bool TickRomDir(const fs::path& settingsFile) {
  std::string text;
  {
    std::ifstream in(settingsFile, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string row = " tdir      1        0";
  const std::size_t at = text.find(row);
  if (at == std::string::npos) {
    return false;
  }
  text[at + row.size() - 1] = '1';
  std::ofstream(settingsFile, std::ios::binary | std::ios::trunc) << text;
  return true;
}

struct Run {
  double milliseconds;
  long peakKilobytes;
};

// What every run is started with.
struct Setup {
  QString folder;
  QProcessEnvironment environment;
  const char* games;
};

Run RunOnce(const char* mode, const Setup& setup) {
  QProcess process;
  process.setWorkingDirectory(setup.folder);
  process.setProcessEnvironment(setup.environment);
  QElapsedTimer clock;
  clock.start();
  process.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(mode), QString::fromLatin1(setup.games)});
  process.waitForReadyRead(-1);
  const double milliseconds = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  const long peak = process.readLine().trimmed().toLong();
  process.waitForFinished(-1);
  return {milliseconds, peak};
}

double Megabytes(long kilobytes) {
  return static_cast<double>(kilobytes) / 1024.0;
}

struct RepeatResult {
  double roundsRatio;   // the median of the rounds' ratios, each launcher over its round's baseline
  double mediansRatio;  // the launcher's median time over the baseline's
  double extraMegabytes;
};

RepeatResult Repeat(int rounds, const Setup& setup, std::mt19937& random) {
  std::vector<double> launcherTimes, baselineTimes, ratios;
  std::vector<long> launcherPeaks, baselinePeaks, extraPeaks;
  for (int round = 0; round < rounds; ++round) {
    const bool baselineFirst = std::bernoulli_distribution(0.5)(random);
    Run launcher{}, baseline{};
    if (baselineFirst) {
      baseline = RunOnce(kBaselineMode, setup);
      launcher = RunOnce(kLauncherMode, setup);
    } else {
      launcher = RunOnce(kLauncherMode, setup);
      baseline = RunOnce(kBaselineMode, setup);
    }
    launcherTimes.push_back(launcher.milliseconds);
    baselineTimes.push_back(baseline.milliseconds);
    ratios.push_back(launcher.milliseconds / baseline.milliseconds);
    launcherPeaks.push_back(launcher.peakKilobytes);
    baselinePeaks.push_back(baseline.peakKilobytes);
    extraPeaks.push_back(launcher.peakKilobytes - baseline.peakKilobytes);
  }
  const RepeatResult result{Median(ratios), Median(launcherTimes) / Median(baselineTimes),
                            Megabytes(Median(extraPeaks))};
  std::printf(
      "  baseline %6.1f ms %6.1f MB | launcher %6.1f ms %6.1f MB | ratio %.3f (rounds %.3f to "
      "%.3f; of the medians %.3f) | memory above the baseline %+.1f MB\n",
      Median(baselineTimes), Megabytes(Median(baselinePeaks)), Median(launcherTimes),
      Megabytes(Median(launcherPeaks)), result.roundsRatio,
      *std::min_element(ratios.begin(), ratios.end()),
      *std::max_element(ratios.begin(), ratios.end()), result.mediansRatio, result.extraMegabytes);
  std::fflush(stdout);
  return result;
}

struct SizeResult {
  int games;
  double ratio;  // the median of the repeats
  double lowest;
  double highest;
  double extraMegabytes;
};

std::vector<int> GameCounts(const char* argument) {
  std::vector<int> counts;
  for (const QString& count : QString::fromLatin1(argument).split(QLatin1Char(','))) {
    counts.push_back(std::max(1, count.toInt()));
  }
  return counts;
}

// The display that the environment names, offscreen when it names none.
void ChooseDisplay(QProcessEnvironment& environment) {
  if (!environment.contains(QStringLiteral("DISPLAY")) &&
      !environment.contains(QStringLiteral("WAYLAND_DISPLAY")) &&
      !environment.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  }
}

std::optional<SizeResult> MeasureSize(int games, int rounds, int repeats, bool folders,
                                      std::mt19937& random) {
  const QTemporaryDir scratch;
  const fs::path root = fs::path(scratch.path().toStdString());
  MakeEmulatorFolder(root / "emulator", games, folders);
  fs::create_directories(root / "config");
  fs::create_directories(root / "cache");
  Setup setup{.folder = QString::fromStdString((root / "emulator").string()),
              .environment = QProcessEnvironment::systemEnvironment(),
              .games = folders ? kFolderGames : kZipGames};
  ChooseDisplay(setup.environment);
  setup.environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           QString::fromStdString((root / "config").string()));
  // MAME's facts that an earlier run kept in the user's cache would be read at each start.
  setup.environment.insert(QStringLiteral("XDG_CACHE_HOME"),
                           QString::fromStdString((root / "cache").string()));

  // The first run writes the settings file; both warm the caches.
  RunOnce(kLauncherMode, setup);
  if (folders && !TickRomDir(root / "config" / "vardeno.ini")) {
    std::fputs("gui_startup_bench: no ROM-DIR row in the settings file that the first run wrote\n",
               stderr);
    return std::nullopt;
  }
  RunOnce(kLauncherMode, setup);
  RunOnce(kBaselineMode, setup);
  std::printf("%d %s, %d repeats of %d rounds; medians of the rounds in each repeat\n", games,
              folders ? "game folders" : "games", repeats, rounds);
  std::vector<double> ratios, mediansRatios, extras;
  for (int repeat = 0; repeat < repeats; ++repeat) {
    const RepeatResult result = Repeat(rounds, setup, random);
    ratios.push_back(result.roundsRatio);
    mediansRatios.push_back(result.mediansRatio);
    extras.push_back(result.extraMegabytes);
  }
  const SizeResult result{games, Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                          *std::max_element(ratios.begin(), ratios.end()), Median(extras)};
  std::printf(
      "time ratio, median of the repeats %.3f (repeats %.3f to %.3f; of the medians %.3f)\n"
      "memory above the baseline, median of the repeats %+.1f MB\n",
      result.ratio, result.lowest, result.highest, Median(mediansRatios), result.extraMegabytes);
  std::fflush(stdout);
  return result;
}

int Measure(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const std::vector<int> counts = GameCounts(argc > 1 ? argv[1] : "1000,10000,100000,1000000");
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : kDefaultRounds;
  const int repeats = argc > 3 ? std::max(1, std::atoi(argv[3])) : kDefaultRepeats;
  const bool folders = argc > 4 && std::string(argv[4]) == kFolderGames;
  std::mt19937 random(std::random_device{}());
  std::vector<SizeResult> table;
  for (const int games : counts) {
    const std::optional<SizeResult> result = MeasureSize(games, rounds, repeats, folders, random);
    if (!result) {
      return 1;
    }
    table.push_back(*result);
  }
  std::printf("%s: games | time ratio, median of the repeats (lowest, highest) | memory\n",
              folders ? "game folders" : "ZIP games");
  for (const SizeResult& row : table) {
    std::printf("%9d | %.3f (%.3f, %.3f) | %+.1f MB\n", row.games, row.ratio, row.lowest,
                row.highest, row.extraMegabytes);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == kLauncherMode) {
    return RunLauncher(argv[0]);
  }
  if (argc > 1 && std::string(argv[1]) == kBaselineMode) {
    return RunBaseline(argc, argv);
  }
  return Measure(argc, argv);
}
