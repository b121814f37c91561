#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <filesystem>
#include <ostream>

#include "launcher/todays_mame.h"
#include "launcher_fixture.h"
#include "program_fixture.h"

namespace vardeno::testing {
namespace {

namespace fs = std::filesystem;

const QColor kRed(200, 0, 0);
const QColor kBlue(0, 0, 200);
const QColor kGreen(0, 200, 0);

class LauncherWindowTest : public ProgramTest {};

TEST_F(LauncherWindowTest, StartsWithTheZipGamesCountedInTheCaptionAndTheFirstSelected) {
  folder.AddZipRoms({"pacman.zip", "Galaga.Zip", "DKONG.ZIP", "readme.txt"});
  Start();

  EXPECT_EQ(frame->windowTitle(), " 3 Mame Roms-zip");
  EXPECT_EQ(ListedGames(), QStringList({"DKONG", "GALAGA", "PACMAN"}));
  EXPECT_EQ(SelectedGame(), "DKONG");
  EXPECT_TRUE(Find<QCheckBox>("Form1", "Check1")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("Form1", "Check2")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>("Form1", "Option1(0)")->isChecked());
  EXPECT_TRUE(Window("Form1")->isVisible());
  EXPECT_EQ(frame->focusWidget(), Find<QAbstractItemView>("Form1", "List1"));
}

TEST_F(LauncherWindowTest, TheEdgeBarsAreHiddenButStillMeasureTheClientArea) {
  Start();
  auto* topBar = frame->findChild<QWidget*>("Picture1");
  auto* leftBar = frame->findChild<QWidget*>("Picture2");
  ASSERT_NE(topBar, nullptr);
  ASSERT_NE(leftBar, nullptr);

  frame->resize(700, 500);

  EXPECT_FALSE(topBar->isVisible());
  EXPECT_FALSE(leftBar->isVisible());
  EXPECT_EQ(topBar->width(), frame->centralWidget()->width());
  EXPECT_EQ(leftBar->y() + leftBar->height(), frame->centralWidget()->height());
  EXPECT_EQ(SubWindow("Form1")->pos(), QPoint(0, 0));
}

struct ScreenshotCase {
  const char* name;
  bool bmp;
  bool gif;
  const char* png;  // where a green PNG lies, if anywhere
  std::optional<QColor> shown;
};

void PrintTo(const ScreenshotCase& screenshot, std::ostream* out) {
  *out << screenshot.name;
}

class FirstScreenshot : public LauncherWindowTest,
                        public ::testing::WithParamInterface<ScreenshotCase> {};

TEST_P(FirstScreenshot, IsTheGamesPictureOrThePlaceholder) {
  folder.AddZipRoms({"pacman.zip"});
  folder.AddFolder("bmp");
  if (GetParam().bmp) {
    AddScreenshot("PACMAN.BMP", kRed);
  }
  if (GetParam().gif) {
    AddGifScreenshot("PACMAN.GIF", kBlue);
  }
  if (GetParam().png != nullptr) {
    AddPngScreenshot(GetParam().png, kGreen);
  }
  Start();
  EXPECT_EQ(ShownScreenshotColour(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FirstScreenshot,
    ::testing::Values(ScreenshotCase{"Bmp", true, false, nullptr, kRed},
                      ScreenshotCase{"Gif", false, true, nullptr, kBlue},
                      ScreenshotCase{"BmpWinsOverGif", true, true, nullptr, kRed},
                      ScreenshotCase{"PngInBmp", false, false, "bmp/PACMAN.PNG", kGreen},
                      ScreenshotCase{"SnapPng", false, false, "snap/pacman.png", kGreen},
                      ScreenshotCase{"SnapFolderPng", false, false, "snap/pacman/0000.png", kGreen},
                      ScreenshotCase{"BmpWinsOverPng", true, false, "snap/pacman.png", kRed},
                      ScreenshotCase{"None", false, false, nullptr, std::nullopt}),
    [](const auto& info) { return info.param.name; });

struct ShapeCase {
  const char* name;
  const char* file;
  const char* format;
  bool keepsItsShape;
};

void PrintTo(const ShapeCase& c, std::ostream* out) {
  *out << c.name;
}

class AVerticalScreenshot : public LauncherWindowTest,
                            public ::testing::WithParamInterface<ShapeCase> {};

// A vertical game's 224x288 screen is not squashed when it is one of today's snapshots.
TEST_P(AVerticalScreenshot, KeepsItsShapeAsAPngAndFillsTheSquareAsTheDesignsPicture) {
  folder.AddZipRoms({"galaga.zip"});
  folder.AddFolder("bmp");
  const fs::path file = folder.Root() / GetParam().file;
  fs::create_directories(file.parent_path());
  QImage picture(224, 288, QImage::Format_RGB32);
  picture.fill(kRed);
  ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), GetParam().format));
  Start();
  ASSERT_EQ(ShownScreenshotColour(), kRed);

  const QImage shown = Find<QLabel>("Form1", "Image1")->pixmap().toImage();
  const int middle = shown.height() / 2;
  EXPECT_EQ(shown.pixelColor(shown.width() / 2, 1), kRed) << "the height is filled";
  for (const int x : {1, shown.width() - 2}) {
    EXPECT_EQ(shown.pixelColor(x, middle), GetParam().keepsItsShape ? QColor(Qt::black) : kRed)
        << "at " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, AVerticalScreenshot,
                         ::testing::Values(ShapeCase{"NumberedSnapshot", "snap/galaga/0000.png",
                                                     "PNG", true},
                                           ShapeCase{"SnapPng", "snap/galaga.png", "PNG", true},
                                           ShapeCase{"Bmp", "bmp/GALAGA.BMP", "BMP", false}),
                         [](const auto& info) { return info.param.name; });

// The emulator took the focus; when it has ended, the frame is active again and shows the
// snapshot taken in the game, however long the game ran.
TEST_F(LauncherWindowTest, TheFrameActiveAgainAfterPlayShowsTheNewSnapshot) {
  folder.AddFile("MAME.exe");
  folder.AddZipRoms({"pacman.zip"});
  folder.AddFolder("bmp");
  Start();
  ASSERT_EQ(ShownScreenshotColour(), std::nullopt);
  platform.endOfStarts.reset();
  Click("Form1", "Command1");
  ASSERT_TRUE(PollProcessingEvents([this] { return platform.starts.size() == 1; }));

  QWidget emulator;
  emulator.show();
  emulator.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&emulator));
  AddPngScreenshot("snap/pacman/0000.png", kGreen);
  emulator.close();
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));

  EXPECT_EQ(ShownScreenshotColour(), kGreen);
}

struct KeyCase {
  const char* name;
  Qt::Key key;
  QString game;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class KeyboardSelection : public LauncherWindowTest,
                          public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyboardSelection, ChangesTheScreenshotLikeAClick) {
  folder.AddZipRoms({"dkong.zip", "galaga.zip", "pacman.zip"});
  AddScreenshot("DKONG.BMP", kRed);
  AddScreenshot("GALAGA.BMP", kBlue);
  AddScreenshot("PACMAN.BMP", kGreen);
  Start();

  QTest::keyClick(Find<QAbstractItemView>("Form1", "List1"), GetParam().key);

  EXPECT_EQ(SelectedGame(), GetParam().game);
  EXPECT_EQ(launcher.SelectedRomName(), GetParam().game.toStdString());
  const QColor expected = GetParam().game == "GALAGA" ? kBlue : kGreen;
  EXPECT_EQ(ShownScreenshotColour(), expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardSelection,
                         ::testing::Values(KeyCase{"Down", Qt::Key_Down, "GALAGA"},
                                           KeyCase{"FirstLetter", Qt::Key_P, "PACMAN"},
                                           KeyCase{"End", Qt::Key_End, "PACMAN"}),
                         [](const auto& info) { return info.param.name; });

struct StartCase {
  const char* name;
  void (*ask)(QAbstractItemView* list, const QRect& game);
};

void PrintTo(const StartCase& c, std::ostream* os) {
  *os << c.name;
}

class StartFromTheList : public LauncherWindowTest,
                         public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartFromTheList, StartsTheGameAsStartDoes) {
  folder.AddZipRoms({"dkong.zip", "galaga.zip"});
  folder.AddStandInEmulator("MAME.exe");
  Start();
  auto* list = Find<QAbstractItemView>("Form1", "List1");
  SelectRow(1);
  Click("Form1", "Command1");
  ASSERT_TRUE(PollProcessingEvents([this] { return platform.starts.size() == 1; }));
  list->setFocus();
  // Within a moment of the first START, the game's start would still be under way.
  platform.later = kRunningMoment;

  GetParam().ask(list, list->visualRect(list->model()->index(1, 0)));
  AwaitReadings();

  ASSERT_EQ(platform.starts.size(), 2u);
  EXPECT_EQ(platform.starts[1].program, platform.starts[0].program);
  EXPECT_EQ(platform.starts[1].commandLine, platform.starts[0].commandLine);
  EXPECT_EQ(SelectedGame(), "GALAGA");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StartFromTheList,
    ::testing::Values(StartCase{"DoubleClick",
                                [](QAbstractItemView* list, const QRect& game) {
                                  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                                                     game.center());
                                }},
                      StartCase{"Enter",
                                [](QAbstractItemView* list, const QRect&) {
                                  QTest::keyClick(list, Qt::Key_Return);
                                }},
                      StartCase{"KeypadEnter",
                                [](QAbstractItemView* list, const QRect&) {
                                  QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
                                }}),
    [](const auto& info) { return info.param.name; });

TEST_F(LauncherWindowTest, ADoubleClickBelowTheGamesStartsNothing) {
  folder.AddZipRoms({"dkong.zip"});
  folder.AddStandInEmulator("MAME.exe");
  Start();
  auto* list = Find<QAbstractItemView>("Form1", "List1");

  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                     QPoint(list->viewport()->width() / 2, list->viewport()->height() - 2));

  EXPECT_TRUE(platform.starts.empty());
}

struct ShrunkFrameCase {
  const char* name;
  const char* opener;  // the launcher window's button that shows the child, or none
  const char* child;
  const char* farthestControl;
};

void PrintTo(const ShrunkFrameCase& c, std::ostream* os) {
  *os << c.name;
}

class ShrunkFrame : public LauncherWindowTest,
                    public ::testing::WithParamInterface<ShrunkFrameCase> {
 protected:
  QMdiArea* Area() const { return frame->findChild<QMdiArea*>(); }
  bool Scrolls() const {
    return Area()->horizontalScrollBar()->isVisible() || Area()->verticalScrollBar()->isVisible();
  }
  // Whether the control lies wholly within the part of the client area on screen.
  bool InView(const char* control) const {
    return Area()->viewport()->rect().contains(Place(control));
  }
  // Whether the control's bottom right corner does, the farthest point to scroll to.
  bool EndInView(const char* control) const {
    return Area()->viewport()->rect().contains(Place(control).bottomRight());
  }
  QRect Place(const char* control) const {
    auto* widget = Find<QWidget>(GetParam().child, control);
    return {widget->mapTo(Area()->viewport(), QPoint(0, 0)), widget->size()};
  }
  void ScrollToTheEnd() const {
    Area()->horizontalScrollBar()->setValue(Area()->horizontalScrollBar()->maximum());
    Area()->verticalScrollBar()->setValue(Area()->verticalScrollBar()->maximum());
  }
};

// A shrunk frame hid START, REFRESH, HELP and QUIT with no way to reach them.
TEST_P(ShrunkFrame, ScrollsToTheChildsFarthestControl) {
  Start();
  if (GetParam().opener != nullptr) {
    Click("Form1", GetParam().opener);
  }
  const QSize designSize = frame->size();
  ASSERT_FALSE(Scrolls());
  ASSERT_TRUE(InView(GetParam().farthestControl));

  frame->resize(300, 200);
  QApplication::processEvents();
  ASSERT_TRUE(Scrolls());
  EXPECT_FALSE(EndInView(GetParam().farthestControl));
  ScrollToTheEnd();
  EXPECT_TRUE(EndInView(GetParam().farthestControl))
      << Place(GetParam().farthestControl).x() << "," << Place(GetParam().farthestControl).y()
      << " in " << Area()->viewport()->width() << "x" << Area()->viewport()->height();

  frame->resize(designSize);
  QApplication::processEvents();
  EXPECT_FALSE(Scrolls());
  EXPECT_TRUE(InView(GetParam().farthestControl));
  EXPECT_TRUE(InView(GetParam().child == std::string("Form2") ? "Command1" : "Label1"));

  frame->resize(300, 200);
  QApplication::processEvents();
  ScrollToTheEnd();
  EXPECT_TRUE(EndInView(GetParam().farthestControl));
}

INSTANTIATE_TEST_SUITE_P(
    Children, ShrunkFrame,
    ::testing::Values(ShrunkFrameCase{"LauncherWindow", nullptr, "Form1", "Command2"},
                      ShrunkFrameCase{"MamePanel", "Command5", "Form3", "Command1"},
                      ShrunkFrameCase{"AuthorWindow", "Command4", "Form2", "Command1"}),
    [](const auto& info) { return info.param.name; });

// A plain black line around the preview was lost against the black of most screenshots.
TEST_F(LauncherWindowTest, ThePreviewIsFramedAsTheGameList) {
  Start();
  auto* preview = Find<QLabel>("Form1", "Image1");

  EXPECT_EQ(preview->frameShadow(), QFrame::Sunken);
  EXPECT_EQ(preview->frameStyle(), Find<QAbstractItemView>("Form1", "List1")->frameStyle());
}

TEST_F(LauncherWindowTest, ControlClickOnTheSelectedGameLeavesItSelected) {
  folder.AddZipRoms({"dkong.zip", "galaga.zip"});
  Start();
  auto* list = Find<QAbstractItemView>("Form1", "List1");

  const QRect first = list->visualRect(list->model()->index(0, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, first.center());

  EXPECT_EQ(SelectedGame(), "DKONG");
  EXPECT_EQ(launcher.SelectedRomName(), "DKONG");
}

TEST_F(LauncherWindowTest, AGameWithoutScreenshotShowsThePlaceholderAndTheOtherGameItsOwnAgain) {
  folder.AddZipRoms({"dkong.zip", "galaga.zip"});
  AddScreenshot("DKONG.BMP", kRed);
  Start();

  SelectRow(1);
  EXPECT_EQ(SelectedGame(), "GALAGA");
  EXPECT_EQ(ShownScreenshotColour(), std::nullopt);

  SelectRow(0);
  EXPECT_EQ(ShownScreenshotColour(), kRed);
}

// Not the previous game's picture beside the selected name.
TEST_F(LauncherWindowTest, AScreenshotThatFailsToLoadShowsThePlaceholder) {
  folder.AddZipRoms({"dkong.zip", "galaga.zip"});
  AddScreenshot("DKONG.BMP", kRed);
  folder.AddFile("bmp/GALAGA.BMP", "BM not a picture");
  Start();

  EXPECT_EQ(ShownScreenshotColour(), kRed);
  SelectRow(1);

  EXPECT_EQ(SelectedGame(), "GALAGA");
  EXPECT_EQ(ShownScreenshotColour(), std::nullopt);
}

TEST_F(LauncherWindowTest, TheRomSourcePairSwitchesTheListAndKeepsOneBoxTicked) {
  folder.AddZipRoms({"pacman.zip"});
  folder.AddFolder("mspacman");
  folder.AddFolder("Frogger");
  folder.AddFolder("bmp");
  Start();
  auto* zipBox = Find<QCheckBox>("Form1", "Check1");
  auto* dirBox = Find<QCheckBox>("Form1", "Check2");

  Click("Form1", "Check2");
  EXPECT_FALSE(zipBox->isChecked());
  EXPECT_TRUE(dirBox->isChecked());
  EXPECT_EQ(ListedGames(), QStringList({"Frogger", "mspacman"}));
  EXPECT_EQ(SelectedGame(), "Frogger");
  EXPECT_EQ(frame->windowTitle(), " 2 Mame Roms-dir");

  Click("Form1", "Check2");
  EXPECT_FALSE(zipBox->isChecked());
  EXPECT_TRUE(dirBox->isChecked());
  EXPECT_EQ(ListedGames(), QStringList({"Frogger", "mspacman"}));

  Click("Form1", "Check1");
  EXPECT_TRUE(zipBox->isChecked());
  EXPECT_FALSE(dirBox->isChecked());
  EXPECT_EQ(ListedGames(), QStringList({"PACMAN"}));
  EXPECT_EQ(frame->windowTitle(), " 1 Mame Roms-zip");
}

TEST_F(LauncherWindowTest, RefreshShowsNewGamesAndKeepsTheSelection) {
  folder.AddZipRoms({"dkong.zip", "galaga.zip"});
  Start();
  SelectRow(1);
  folder.AddZipRoms({"1942.zip"});

  Click("Form1", "Command3");

  EXPECT_EQ(ListedGames(), QStringList({"1942", "DKONG", "GALAGA"}));
  EXPECT_EQ(SelectedGame(), "GALAGA");
  EXPECT_EQ(frame->windowTitle(), " 3 Mame Roms-zip");
}

// REFRESH selects the first game on the way to the kept one, so the preview is asked for both
// pictures in that order: tried front to back, the first game's would be shown.
TEST_F(LauncherWindowTest, RefreshKeepingTheSelectionShowsThatGamesScreenshot) {
  folder.AddZipRoms({"dkong.zip", "galaga.zip"});
  AddScreenshot("DKONG.BMP", kRed);
  AddScreenshot("GALAGA.BMP", kBlue);
  Start();
  SelectRow(1);
  ASSERT_EQ(ShownScreenshotColour(), kBlue);

  Click("Form1", "Command3");

  EXPECT_EQ(SelectedGame(), "GALAGA");
  EXPECT_EQ(ShownScreenshotColour(), kBlue);
}

TEST_F(LauncherWindowTest, RefreshAfterTheSelectedGameWentAwaySelectsTheFirst) {
  folder.AddZipRoms({"dkong.zip", "galaga.zip"});
  Start();
  SelectRow(1);
  std::filesystem::remove(folder.Root() / "roms" / "galaga.zip");

  Click("Form1", "Command3");

  EXPECT_EQ(ListedGames(), QStringList({"DKONG"}));
  EXPECT_EQ(SelectedGame(), "DKONG");
}

TEST_F(LauncherWindowTest, ABuiltInPictureIsOnEveryPictureControl) {
  Start();
  OpenOptionPanel("Option1(0)");
  Click("Form3", "Command1");
  OpenOptionPanel("Option1(1)");
  Click("Form4", "Command1");
  Click("Form1", "Command6");
  const std::pair<const char*, const char*> pictures[] = {
      {"Form1", "Image1"}, {"Form1", "Image2"}, {"Form1", "Picture1"},
      {"Form3", "Image1"}, {"Form4", "Image1"}, {"Form5", "Image1"}};
  for (const auto& [form, control] : pictures) {
    EXPECT_FALSE(Find<QLabel>(form, control)->pixmap().isNull()) << form << " " << control;
  }
}

TEST_F(LauncherWindowTest, TabFollowsTheKeyboardOrder) {
  folder.AddZipRoms({"pacman.zip"});
  Start();
  ASSERT_EQ(QApplication::focusWidget(), Find<QAbstractItemView>("Form1", "List1"));

  QStringList order;
  for (int press = 0; press < 10; ++press) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order << QApplication::focusWidget()->objectName();
  }
  // The option buttons are one stop, at the selected one; the arrow keys move inside the group.
  EXPECT_EQ(order, QStringList({"Command1", "Command2", "Command3", "Option1(0)", "Command4",
                                "Command5", "Command6", "Check1", "Check2", "List1"}));
}

// The keyboard alone, as a user without a mouse goes: down the list to a game, Tab to START, Tab on
// to QUIT. The game starts with the options of the settings file, which QUIT saves as it read it.
TEST_F(LauncherWindowTest, TheKeysAloneStartTheSelectedGameWithItsOptionsAndQuitSaves) {
  folder.AddZipRoms({"1942.zip", "dkong.zip", "galaga.zip", "pacman.zip"});
  folder.AddStandInEmulator("MAME.exe");
  std::vector<std::string> settings = kDefaultSettingsLines;
  settings[5] = " video     640x480  Best    ";
  folder.AddFile(folder.SettingsFile(), CrLfText(settings));
  Start();

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(SelectedGame(), "GALAGA");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  ASSERT_TRUE(PollProcessingEvents([this] { return platform.starts.size() == 1; }));
  EXPECT_EQ(platform.starts[0].commandLine, "MAME GALAGA -640x480 ");

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(platform.endCount, 1);
  EXPECT_EQ(folder.ReadFile(folder.SettingsFile()), CrLfText(settings));
}

}  // namespace
}  // namespace vardeno::testing
