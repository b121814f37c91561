#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>

#include <filesystem>
#include <ostream>

#include "polling.h"
#include "program_fixture.h"

namespace vardeno::testing {
namespace {

class SmallWindowsTest : public ProgramTest {};

struct StartCase {
  const char* name;
  const char* optionButton;
  const char* panel;
  const char* combo;
  const char* typed;
  std::string arguments;
};

void PrintTo(const StartCase& c, std::ostream* os) {
  *os << c.name;
}

class StartButton : public SmallWindowsTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartButton, TheEmulatorGetsTheGameAndTheOptionsOfItsPanel) {
  folder.AddZipRoms({"pacman.zip"});
  folder.AddStandInEmulator("MAME.exe");
  folder.AddStandInEmulator("MAME32.exe");
  platform.passStartsOn = true;
  ProgramTest::Start();
  Click("Form1", GetParam().optionButton);
  Click("Form1", "Command5");
  TypeInto(GetParam().panel, GetParam().combo, QString::fromLatin1(GetParam().typed));
  Click(GetParam().panel, "Command1");

  Click("Form1", "Command1");

  // MAME is started once it has answered which MAME it is.
  const auto arguments = folder.Root() / "emulator-args.txt";
  ASSERT_TRUE(PollProcessingEvents([&arguments] { return std::filesystem::exists(arguments); }));
  EXPECT_EQ(ReadWhenWritten(arguments), GetParam().arguments);
  EXPECT_TRUE(Window("Form1")->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Emulators, StartButton,
                         ::testing::Values(StartCase{"Mame", "Option1(0)", "Form3", "Combo2",
                                                     "1280x1024", "MAME\nPACMAN\n-1280x1024\n"},
                                           StartCase{"Mame32", "Option1(1)", "Form4", "Combo3",
                                                     "Ensoniq Soundscape",
                                                     "MAME32\nPACMAN\n-Ensoniq\nSoundscape\n"}),
                         [](const auto& info) { return info.param.name; });

struct MissingCase {
  const char* name;
  const char* optionButton;
  QString message;
};

void PrintTo(const MissingCase& c, std::ostream* os) {
  *os << c.name;
}

class MissingEmulator : public SmallWindowsTest,
                        public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingEmulator, TwoStartsLeaveOneErrorWindowWithTheMessage) {
  folder.AddZipRoms({"pacman.zip"});
  ProgramTest::Start();
  Click("Form1", GetParam().optionButton);

  Click("Form1", "Command1");
  Click("Form1", "Command1");

  QWidget* error = OnlyVisibleWindow("Form6");
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->windowTitle(), "ERRORE");
  auto* message = error->findChild<QLabel*>("Label1");
  // The design's text, and for MAME after it the places where today's MAME was looked for.
  EXPECT_EQ(message->text().section(QLatin1Char('\n'), 0, 0), GetParam().message);
  EXPECT_EQ(message->text().contains(QLatin1Char('\n')), GetParam().message.contains("MAME.exe"));
  EXPECT_LE(message->geometry().right(), error->width());
  EXPECT_TRUE(platform.starts.empty());
  EXPECT_TRUE(Window("Form1")->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Emulators, MissingEmulator,
                         ::testing::Values(MissingCase{"Mame", "Option1(0)",
                                                       "File eseguibile MAME.exe non trovato"},
                                           MissingCase{"Mame32", "Option1(1)",
                                                       "File eseguibile MAME32.exe non trovato"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SmallWindowsTest, AGameThatFailedIsToldWithTheEmulatorsLastLines) {
  folder.AddZipRoms({"pacman.zip"});
  folder.AddFile("MAME.exe");
  platform.endOfStarts = ProgramEnd{
      .status = 2,
      .signalled = false,
      .outputTail = "pacman.6e NOT FOUND (tried in pacman puckman)\n" + std::string(400, 'x') +
                    "\nFatal error: Required files are missing, "
                    "the machine cannot be run.\n"};
  ProgramTest::Start();
  Click("Form1", "Command1");

  ASSERT_TRUE(PollProcessingEvents([this] { return OnlyVisibleWindow("Form6") != nullptr; }));
  QWidget* error = OnlyVisibleWindow("Form6");
  const QStringList lines = error->findChild<QLabel*>("Label1")->text().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], "PACMAN did not run: MAME ended with status 2.");
  EXPECT_TRUE(lines[2].startsWith("xxx") && lines[2].size() < 400) << lines[2].toStdString();
  EXPECT_EQ(lines[3], "Fatal error: Required files are missing, the machine cannot be run.");
  const QRect text = error->findChild<QLabel*>("Label1")->geometry();
  EXPECT_LE(text.right(), error->width());
  EXPECT_LE(text.bottom(), error->height());
}

// The program is asked which MAME it is on a thread of its own: the window goes on answering.
TEST_F(SmallWindowsTest, AProgramThatDoesNotAnswerLeavesTheWindowAnswering) {
  folder.AddZipRoms({"pacman.zip"});
  folder.AddStandInEmulator("MAME.exe");
#ifdef _WIN32
  _putenv_s("VARDENO_STAND_IN_VERSION", "hang");
#else
  setenv("VARDENO_STAND_IN_VERSION", "hang", 1);
#endif
  ProgramTest::Start();
  Click("Form1", "Command1");
  Click("Form1", "Command6");
  const bool helpShown = OnlyVisibleWindow("Form5") != nullptr;
  const bool startedAtOnce = !platform.starts.empty();
  const bool started = PollProcessingEvents([this] { return !platform.starts.empty(); });
#ifdef _WIN32
  _putenv_s("VARDENO_STAND_IN_VERSION", "");
#else
  unsetenv("VARDENO_STAND_IN_VERSION");
#endif
  EXPECT_TRUE(helpShown);
  EXPECT_FALSE(startedAtOnce);
  ASSERT_TRUE(started);
  EXPECT_EQ(platform.starts[0].commandLine, "MAME PACMAN");
}

TEST_F(SmallWindowsTest, AClosedErrorWindowComesBackAtTheNextError) {
  folder.AddZipRoms({"pacman.zip"});
  ProgramTest::Start();
  Click("Form1", "Command1");
  ASSERT_NE(OnlyVisibleWindow("Form6"), nullptr);

  Window("Form6")->close();
  EXPECT_EQ(OnlyVisibleWindow("Form6"), nullptr);

  Click("Form1", "Command1");
  EXPECT_NE(OnlyVisibleWindow("Form6"), nullptr);
}

TEST_F(SmallWindowsTest, TheErrorWindowStandsAtItsPlace) {
  folder.AddZipRoms({"pacman.zip"});
  ProgramTest::Start();
  Click("Form1", "Command1");
  EXPECT_EQ(Window("Form6")->pos(), QPoint(195, 209));
}

TEST_F(SmallWindowsTest, HelpTwiceShowsOneHelpWindowLeftWhereItWas) {
  ProgramTest::Start();
  Click("Form1", "Command6");
  QWidget* help = OnlyVisibleWindow("Form5");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->windowTitle(), "Help Vardeno  ");
  EXPECT_EQ(help->pos(), frame->screen()->geometry().topLeft());
  help->move(300, 200);

  Click("Form1", "Command6");

  EXPECT_EQ(OnlyVisibleWindow("Form5"), help);
  EXPECT_EQ(help->pos(), QPoint(300, 200));
  EXPECT_TRUE(Window("Form1")->isVisible());
}

TEST_F(SmallWindowsTest, AClosedHelpWindowOpensAgainInTheScreensCorner) {
  ProgramTest::Start();
  Click("Form1", "Command6");
  QWidget* help = OnlyVisibleWindow("Form5");
  ASSERT_NE(help, nullptr);
  help->move(300, 200);

  help->close();
  EXPECT_EQ(OnlyVisibleWindow("Form5"), nullptr);
  Click("Form1", "Command6");

  EXPECT_EQ(OnlyVisibleWindow("Form5"), help);
  EXPECT_EQ(help->pos(), frame->screen()->geometry().topLeft());
}

struct AuthorCloseCase {
  const char* name;
  void (*close)(ProgramTest&, QWidget* author);
};

void PrintTo(const AuthorCloseCase& c, std::ostream* os) {
  *os << c.name;
}

class AuthorWindowClosing : public SmallWindowsTest,
                            public ::testing::WithParamInterface<AuthorCloseCase> {
 protected:
  void CloseAuthorWindow(QWidget* author) { GetParam().close(*this, author); }
};

TEST_P(AuthorWindowClosing, ReturnsToTheLauncherWindowWithTheSameGameSelected) {
  folder.AddZipRoms({"dkong.zip", "galaga.zip", "pacman.zip"});
  ProgramTest::Start();
  SelectRow(1);

  Click("Form1", "Command4");
  QWidget* author = Window("Form2");
  ASSERT_TRUE(author->isVisible());
  EXPECT_FALSE(Window("Form1")->isVisible());
  EXPECT_EQ(SubWindow("Form2")->windowTitle(), "VARDENO Autor info ....");

  CloseAuthorWindow(author);

  EXPECT_FALSE(author->isVisible());
  EXPECT_TRUE(Window("Form1")->isVisible());
  EXPECT_EQ(SelectedGame(), "GALAGA");
}

// After the author window closed, the focus sat on CONFIGURE.
TEST_P(AuthorWindowClosing, GivesTheFocusBackToAutorInfo) {
  ProgramTest::Start();
  Click("Form1", "Command4");
  QWidget* author = Window("Form2");
  ASSERT_TRUE(author->isVisible());

  CloseAuthorWindow(author);

  EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("Form1", "Command4"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AuthorWindowClosing,
    ::testing::Values(
        AuthorCloseCase{"CloseButton",
                        [](ProgramTest&, QWidget* author) {
                          QTest::mouseClick(author->findChild<QWidget*>("Command1"),
                                            Qt::LeftButton);
                        }},
        AuthorCloseCase{"CloseBox",
                        [](ProgramTest&, QWidget* author) { author->parentWidget()->close(); }},
        AuthorCloseCase{"Escape",
                        [](ProgramTest&, QWidget* author) {
                          ASSERT_TRUE(author->isAncestorOf(QApplication::focusWidget()));
                          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                        }},
        AuthorCloseCase{"Enter",
                        [](ProgramTest&, QWidget* author) {
                          ASSERT_TRUE(author->isAncestorOf(QApplication::focusWidget()));
                          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                        }}),
    [](const auto& info) { return info.param.name; });

TEST_F(SmallWindowsTest, TheAuthorWindowIsCentredInTheClientArea) {
  ProgramTest::Start();
  Click("Form1", "Command4");

  const QRect author = SubWindow("Form2")->geometry();
  const QRect client = frame->centralWidget()->rect();
  EXPECT_LE(std::abs(author.center().x() - client.center().x()), 1);
  EXPECT_LE(std::abs(author.center().y() - client.center().y()), 1);
}

}  // namespace
}  // namespace vardeno::testing
