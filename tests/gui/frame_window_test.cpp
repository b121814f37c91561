#include <QApplication>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QTest>
#include <QTextLayout>

#include <vector>

#include "gui/layout.h"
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
