#include <QMdiSubWindow>
#include <QTest>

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

}  // namespace
}  // namespace vardeno::testing
