#include <QApplication>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QTest>
#include <QTextLayout>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

#include "gui/layout.h"
#include "gui/picture_loader.h"
#include "launcher_fixture.h"
#include "program_fixture.h"

namespace vardeno::testing {
namespace {

struct ExitCase {
  const char* name;
  void (*exit)(ProgramTest&);
};

void PrintTo(const ExitCase& c, std::ostream* os) {
  *os << c.name;
}

class Exit : public ProgramTest, public ::testing::WithParamInterface<ExitCase> {
 protected:
  void ExitTheProgram() { GetParam().exit(*this); }
};

TEST_P(Exit, SavesTheChoicesAndTheOptionsOnce) {
  folder.AddZipRoms({"pacman.zip"});
  folder.AddFolder("frogger");
  Start();
  Click("Form1", "Option1(1)");
  Click("Form1", "Check2");
  Click("Form1", "Command5");
  TypeInto("Form4", "Combo2", "800x600");
  Click("Form4", "Command1");

  ExitTheProgram();

  EXPECT_EQ(platform.endCount, 1);
  std::vector<std::string> expected = kDefaultSettingsLines;
  expected[5] = " video     Best     800x600 ";
  expected[13] = " tmame     0        1       ";
  expected[14] = " tdir      0        1       ";
  EXPECT_EQ(folder.ReadFile(folder.SettingsFile()), CrLfText(expected));
  EXPECT_TRUE(settingsReports.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Exit,
    ::testing::Values(ExitCase{"Quit", [](ProgramTest& test) { test.Click("Form1", "Command2"); }},
                      ExitCase{"CtrlQ",
                               [](ProgramTest& /*test*/) {
                                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q,
                                                 Qt::ControlModifier);
                               }},
                      ExitCase{"FrameClosed", [](ProgramTest& test) { test.frame->close(); }},
                      ExitCase{"LauncherWindowClosed",
                               [](ProgramTest& test) { test.SubWindow("Form1")->close(); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(ProgramTest, ASettingsFileThatCannotBeWrittenIsReportedWithItsNameAndTheReason) {
  Start();
  folder.PutFolderInPlaceOfSettingsFile();

  Click("Form1", "Command2");

  EXPECT_EQ(platform.endCount, 1);
  ASSERT_EQ(settingsReports.size(), 1);
  EXPECT_TRUE(
      settingsReports.first().contains(QString::fromStdString(folder.SettingsFile().string())))
      << settingsReports.first().toStdString();
}

TEST(SettingsNotSavedMessage, NamesTheFileAndTheReason) {
  const QString message = SettingsNotSavedMessage({false, "/etc/vardeno.ini", "Permission denied"});
  EXPECT_TRUE(message.contains("/etc/vardeno.ini"));
  EXPECT_TRUE(message.contains("Permission denied"));
}

// Where a line of the text laid out at this width begins, after the first, as a label that wraps
// anywhere when it must lays it out.
std::vector<qsizetype> LineStarts(QString text, int width) {
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(text, WindowFont());
  QTextOption wrapping;
  wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(wrapping);
  std::vector<qsizetype> starts;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    if (line.textStart() > 0) {
      starts.push_back(line.textStart());
    }
  }
  layout.endLayout();
  return starts;
}

TEST(SettingsNotSavedMessage, ALongPathBreaksAtItsSeparatorsNotInsideAName) {
  const std::string folder = "/home/someone/emulators/a-rather-long-folder-name/.config";
  const QString message = BreakableAtSeparators(SettingsNotSavedMessage(
      {false, folder + "/vardeno/vardeno.ini", "Not a directory: " + folder}));
  const int width = QFontMetrics(WindowFont()).horizontalAdvance(QStringLiteral("x")) * 36;

  const std::vector<qsizetype> starts = LineStarts(message, width);

  ASSERT_GE(starts.size(), 3u) << "the text fits the width: nothing to break";
  for (const qsizetype start : starts) {
    const QChar before = message[start - 1];
    EXPECT_TRUE(before == QChar(0x200B) || before.isSpace())
        << "a line begins inside a name: " << message.mid(start, 12).toStdString();
  }
}

}  // namespace
}  // namespace vardeno::testing

namespace vardeno::testing {
namespace {

// Holds the threads that pass it until it is opened, or until their stop is asked.
class Gate {
 public:
  void Pass(const std::stop_token& stop = {}) {
    std::unique_lock lock(mutex_);
    ++waiting_;
    opened_.wait(lock, stop, [this] { return open_; });
  }
  void Open() {
    {
      const std::lock_guard lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }
  int Waiting() {
    const std::lock_guard lock(mutex_);
    return waiting_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable_any opened_;
  int waiting_ = 0;
  bool open_ = false;
};

// Which of the window's background work is in flight as the window closes.
struct InFlight {
  const char* name;
  const char* heldQuestion;  // the argument of the program's question that is held, or none
};

void PrintTo(const InFlight& entry, std::ostream* out) {
  *out << entry.name;
}

class ClosingWhileInFlight : public ProgramTest, public ::testing::WithParamInterface<InFlight> {
 protected:
  void SetUp() override {
    // The design's name, which both systems find and ask for its version.
    folder.AddStandInEmulator("MAME.exe");
    folder.AddZipRoms({"pacman.zip"});
    AddScreenshot("PACMAN.BMP", QColor(200, 0, 0));
    platform.answerPrograms = [this](const std::vector<std::string>& arguments) {
      const std::string question = arguments.empty() ? std::string{} : arguments[0];
      if (holding && GetParam().heldQuestion != nullptr && question == GetParam().heldQuestion) {
        gate.Pass();
      }
      return std::optional<std::string>(question == "-version" ? "0.251 (unknown)"
                                                               : "pacman  \"Pac-Man\"\n");
    };
    if (GetParam().heldQuestion == nullptr) {
      previewLoading.decoder = [this](const std::string&, const std::stop_token& stop) {
        gate.Pass(stop);
        return QImage();
      };
    }
  }
  void TearDown() override {
    gate.Open();
    frame.reset();
  }

  Gate gate;
  std::atomic<bool> holding{true};
};

TEST_P(ClosingWhileInFlight, DropsTheAnswerAndTheNextWindowAsksAgain) {
  Start();
  ASSERT_TRUE(PollProcessingEvents([this] { return gate.Waiting() == 1; }));
  frame->close();
  holding = false;
  gate.Open();
  // Destroyed before the event loop could hand the answer back: the answer has nowhere to go.
  frame.reset();
  QTest::qWait(20);
  if (GetParam().heldQuestion != nullptr) {
    EXPECT_EQ(launcher.GameTitle("PACMAN"), "");
  }

  previewLoading.decoder = {};
  Start();
  EXPECT_TRUE(PollProcessingEvents([this] { return launcher.GameTitle("PACMAN") == "Pac-Man"; }));
  EXPECT_EQ(ShownScreenshotColour(), QColor(200, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Work, ClosingWhileInFlight,
                         ::testing::Values(InFlight{"AProbe", "-version"},
                                           InFlight{"ATitleRead", "-listfull"},
                                           InFlight{"APictureDecode", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vardeno::testing
