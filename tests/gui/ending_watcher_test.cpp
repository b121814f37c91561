// The watcher of the ends that come from outside the windows: it calls the end on the GUI thread,
// once per ending, and leaves the system as it found it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include "gui/ending_watcher.h"

#ifdef _WIN32
#include <QtCore/qt_windows.h>
#include <QGuiApplication>
#include <QWidget>
#else
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace vardeno::testing {
namespace {

// A session manager's quit reaches the program this way.
TEST(EndingWatcher, QuittingTheEventLoopEnds) {
  int ends = 0;
  {
    const EndingWatcher watcher([&ends] { ++ends; });
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
  }
  EXPECT_EQ(ends, 1);
}

TEST(EndingWatcher, NothingEndsOnceItIsGone) {
  int ends = 0;
  {
    const EndingWatcher watcher([&ends] { ++ends; });
  }
  QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
  QCoreApplication::exec();
  EXPECT_EQ(ends, 0);
}

#ifdef _WIN32

TEST(EndingWatcher, TheSessionsEndEndsWhileTheMessageIsHandled) {
  if (QGuiApplication::platformName() != QLatin1String("windows")) {
    GTEST_SKIP() << "only the windows platform's windows take messages from the system";
  }
  int ends = 0;
  const EndingWatcher watcher([&ends] { ++ends; });
  QWidget window;
  window.show();
  const auto handle = reinterpret_cast<HWND>(window.winId());

  ::SendMessageW(handle, WM_ENDSESSION, FALSE, 0);  // the session goes on after all
  EXPECT_EQ(ends, 0);
  ::SendMessageW(handle, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  EXPECT_EQ(ends, 1);
}

#else

class SignalCase : public ::testing::TestWithParam<int> {};

TEST_P(SignalCase, EndsOnTheEventLoopNotInTheHandler) {
  int ends = 0;
  const EndingWatcher watcher([&ends] { ++ends; });

  ASSERT_EQ(::raise(GetParam()), 0);

  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(QTest::qWaitFor([&ends] { return ends > 0; }));
  EXPECT_EQ(ends, 1);
}

INSTANTIATE_TEST_SUITE_P(EndingWatcher, SignalCase, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// Qt on Windows emits aboutToQuit right after WM_ENDSESSION has reached the system watch; that
// ended the program twice.
TEST(EndingWatcher, EndsOnceWhenTheSessionQuitsTooAfterTheSystemsEnd) {
  int ends = 0;
  const EndingWatcher watcher([&ends] { ++ends; });
  ASSERT_EQ(::raise(SIGTERM), 0);
  ASSERT_TRUE(QTest::qWaitFor([&ends] { return ends > 0; }));

  ASSERT_TRUE(
      QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));

  EXPECT_EQ(ends, 1);
}

// The display's loss kills the program otherwise, when it comes in the middle of a write.
TEST(EndingWatcher, AWriteToABrokenConnectionFailsInsteadOfKilling) {
  const EndingWatcher watcher([] {});
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  const char byte = 0;

  EXPECT_EQ(::write(ends[1], &byte, 1), -1);
  EXPECT_EQ(errno, EPIPE);
  ::close(ends[1]);
}

void (*Disposition(int signal))(int) {
  struct sigaction current {};
  ::sigaction(signal, nullptr, &current);
  return current.sa_handler;
}

// nohup and background jobs start a program with signals ignored, and they must stay so.
TEST(EndingWatcher, LeavesIgnoredSignalsIgnoredAndPutsTheOthersBack) {
  ASSERT_EQ(Disposition(SIGTERM), SIG_DFL);
  ASSERT_EQ(Disposition(SIGPIPE), SIG_DFL);
  const auto hangUp = ::signal(SIGHUP, SIG_IGN);
  {
    const EndingWatcher watcher([] {});
    EXPECT_EQ(Disposition(SIGHUP), SIG_IGN);
    EXPECT_NE(Disposition(SIGTERM), SIG_DFL);
  }
  EXPECT_EQ(Disposition(SIGHUP), SIG_IGN);
  EXPECT_EQ(Disposition(SIGTERM), SIG_DFL);
  EXPECT_EQ(Disposition(SIGPIPE), SIG_DFL);
  ::signal(SIGHUP, hangUp);
}

#endif

}  // namespace
}  // namespace vardeno::testing
