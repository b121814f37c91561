// From the program's start to its first painted frame, with 50,000 ZIP games in roms/, offscreen:
// the launcher beside a baseline that only shows an empty frame around an MDI area and lists and
// sorts the same folder. Each run is a process of its own, started from this one, alternating
// between the two; the times are from the start of the process to the painted frame, the memory
// is the process's peak. Prints the medians, their ratio and the difference in memory.
//
//   gui_startup_bench [ROUNDS]

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QIcon>
#include <QMainWindow>
#include <QMdiArea>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
// windows.h first: psapi.h needs its types.
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

#include "bench/median.h"
#include "gui/frame_window.h"
#include "launcher/launcher.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;
using vardeno::bench::Median;
constexpr int kGames = 50000;
constexpr int kDefaultRounds = 15;
const char* const kLauncherMode = "--launcher";
const char* const kBaselineMode = "--baseline";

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
// the pass is over, the frame is painted.
void WaitUntilPainted(QWidget* window) {
  const PaintWatch watch(window);
  while (!watch.Painted()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

void ReportPaintedFrame() {
  std::printf("%ld\n", PeakMemoryKilobytes());
  std::fflush(stdout);
}

int RunLauncher(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/vardeno/icon.png")));
  const std::unique_ptr<vardeno::Platform> platform = vardeno::CreateSystemPlatform();
  vardeno::Launcher launcher(*platform);
  vardeno::FrameWindow frame(launcher, *platform);
  frame.Start();
  WaitUntilPainted(&frame);
  ReportPaintedFrame();
  return 0;
}

std::vector<std::string> ListAndSort(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

int RunBaseline(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow frame;
  frame.setCentralWidget(new QMdiArea);
  frame.resize(517, 355);
  const std::vector<std::string> names = ListAndSort("roms");
  frame.show();
  WaitUntilPainted(&frame);
  ReportPaintedFrame();
  return names.empty() ? 1 : 0;
}

void MakeEmulatorFolder(const fs::path& root) {
  fs::create_directories(root / "roms");
  for (int i = 0; i < kGames; ++i) {
    std::ofstream(root / "roms" / ("GAME" + std::to_string(i) + ".ZIP"));
  }
}

struct Run {
  double milliseconds;
  long peakKilobytes;
};

Run RunOnce(const char* mode, const QString& folder, const QProcessEnvironment& environment) {
  QProcess process;
  process.setWorkingDirectory(folder);
  process.setProcessEnvironment(environment);
  QElapsedTimer clock;
  clock.start();
  process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)});
  process.waitForReadyRead(-1);
  const double milliseconds = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  const long peak = process.readLine().trimmed().toLong();
  process.waitForFinished(-1);
  return {milliseconds, peak};
}

int Measure(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;
  const QTemporaryDir scratch;
  const fs::path root = fs::path(scratch.path().toStdString());
  MakeEmulatorFolder(root / "emulator");
  fs::create_directories(root / "config");
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                     QString::fromStdString((root / "config").string()));
  const QString folder = QString::fromStdString((root / "emulator").string());

  std::vector<double> launcherTimes, baselineTimes;
  std::vector<long> launcherPeaks, baselinePeaks;
  RunOnce(kLauncherMode, folder, environment);  // writes the settings file, warms the caches
  for (int round = 0; round < rounds; ++round) {
    const Run baseline = RunOnce(kBaselineMode, folder, environment);
    const Run launcher = RunOnce(kLauncherMode, folder, environment);
    baselineTimes.push_back(baseline.milliseconds);
    baselinePeaks.push_back(baseline.peakKilobytes);
    launcherTimes.push_back(launcher.milliseconds);
    launcherPeaks.push_back(launcher.peakKilobytes);
  }
  const double ratio = Median(launcherTimes) / Median(baselineTimes);
  const double extraMegabytes =
      static_cast<double>(Median(launcherPeaks) - Median(baselinePeaks)) / 1024.0;
  std::printf("%d games, %d rounds, medians of each\n", kGames, rounds);
  std::printf("baseline (empty frame, folder listed and sorted): %7.1f ms  peak %6.1f MB\n",
              Median(baselineTimes), static_cast<double>(Median(baselinePeaks)) / 1024.0);
  std::printf("launcher (first painted frame):                   %7.1f ms  peak %6.1f MB\n",
              Median(launcherTimes), static_cast<double>(Median(launcherPeaks)) / 1024.0);
  std::printf(
      "time ratio %.2f (target at most 1.20), memory above the baseline %.1f MB "
      "(target at most 8.0)\n",
      ratio, extraMegabytes);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == kLauncherMode) {
    return RunLauncher(argc, argv);
  }
  if (argc > 1 && std::string(argv[1]) == kBaselineMode) {
    return RunBaseline(argc, argv);
  }
  return Measure(argc, argv);
}
