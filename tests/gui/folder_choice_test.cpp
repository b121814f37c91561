// The emulator folder chosen while the program runs (Ctrl+O, the game list's menu): the games,
// the preview and the remembered folder follow it; the settings, which are the user's, stay.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>

#include "gui/raw_pictures.h"
#include "program_fixture.h"

namespace vardeno::testing {
namespace {

namespace fs = std::filesystem;

const QColor kOtherFoldersBlue(0, 0, 200);

class FolderChoiceTest : public ProgramTest {
 protected:
  // Once the chooser is open, `answer` answers it; the chooser is kept for a look afterwards.
  void WhenTheChooserOpens(std::function<void(QFileDialog&)> answer) {
    QTimer::singleShot(0, [this, answer = std::move(answer)] { Answer(answer); });
  }

  static void ChooseFolder(QFileDialog& chooser, const fs::path& folder) {
    chooser.setDirectory(QString::fromStdString(folder.parent_path().string()));
    chooser.selectFile(QString::fromStdString(folder.string()));
    // QFileDialog keeps its own accept() protected; QDialog's reaches it.
    static_cast<QDialog&>(chooser).accept();
  }

  fs::path OtherFolder() const {
    fs::path other = folder.Root().parent_path() / "other mame";
    fs::create_directories(other / "roms");
    std::ofstream(other / "roms" / "galaga.zip") << "zip";
    fs::create_directories(other / "bmp");
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(kOtherFoldersBlue);
    EXPECT_TRUE(picture.save(QString::fromStdString((other / "bmp" / "GALAGA.BMP").string())));
    return other;
  }

  std::string LastFolderFile() const { return folder.ReadFile(folder.LastFolderFile()); }

  bool chooserOpened = false;
  QIcon chooserIcon;

 private:
  void Answer(const std::function<void(QFileDialog&)>& answer) {
    auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (chooser == nullptr) {
      QTimer::singleShot(10, [this, answer] { Answer(answer); });
      return;
    }
    chooserOpened = true;
    chooserIcon = chooser->windowIcon();
    answer(*chooser);
  }
};

struct AskCase {
  const char* name;
  std::function<void(const ProgramTest&)> ask;
};

void PrintTo(const AskCase& c, std::ostream* os) {
  *os << c.name;
}

class AChosenFolder : public FolderChoiceTest, public ::testing::WithParamInterface<AskCase> {};

TEST_P(AChosenFolder, ShowsItsGamesAndIsRemembered) {
  folder.AddZipRoms({"pacman.zip"});
  AddScreenshot("PACMAN.BMP", QColor(200, 0, 0));
  Start();
  const fs::path other = OtherFolder();
  WhenTheChooserOpens([&other](QFileDialog& chooser) { ChooseFolder(chooser, other); });

  GetParam().ask(*this);

  EXPECT_TRUE(chooserOpened);
  EXPECT_EQ(ListedGames(), QStringList({"GALAGA"}));
  EXPECT_EQ(ShownScreenshotColour(), kOtherFoldersBlue);
  EXPECT_EQ(fs::current_path(), other);
  EXPECT_EQ(LastFolderFile(), other.string() + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AChosenFolder,
    ::testing::Values(AskCase{"CtrlOInTheList",
                              [](const ProgramTest& test) {
                                QTest::keyClick(test.Find<QAbstractItemView>("Form1", "List1"),
                                                Qt::Key_O, Qt::ControlModifier);
                              }},
                      AskCase{"CtrlOOnAButton",
                              [](const ProgramTest& test) {
                                QTest::keyClick(test.Find<QWidget>("Form1", "Command1"), Qt::Key_O,
                                                Qt::ControlModifier);
                              }},
                      AskCase{"TheGameListsMenu",
                              [](const ProgramTest& test) {
                                QTest::keyClick(test.Find<QAbstractItemView>("Form1", "List1"),
                                                Qt::Key_F10, Qt::ShiftModifier);
                                auto* menu =
                                    qobject_cast<QMenu*>(QApplication::activePopupWidget());
                                ASSERT_NE(menu, nullptr);
                                for (QAction* action : menu->actions()) {
                                  if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_O)) {
                                    menu->close();
                                    action->trigger();
                                    return;
                                  }
                                }
                                ADD_FAILURE() << "no entry with Ctrl+O";
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FolderChoiceTest, CancelledLeavesTheFolderAndItsGames) {
  folder.AddZipRoms({"pacman.zip"});
  Start();
  WhenTheChooserOpens([](QFileDialog& chooser) { chooser.reject(); });

  QTest::keyClick(Find<QAbstractItemView>("Form1", "List1"), Qt::Key_O, Qt::ControlModifier);

  EXPECT_TRUE(chooserOpened);
  EXPECT_EQ(ListedGames(), QStringList({"PACMAN"}));
  EXPECT_EQ(fs::current_path(), folder.Root());
}

TEST_F(FolderChoiceTest, TheSettingsStayTheUsersWhenTheFolderChanges) {
  folder.AddZipRoms({"pacman.zip"});
  Start();
  Find<QRadioButton>("Form1", "Option1(1)")->click();
  const fs::path other = OtherFolder();
  WhenTheChooserOpens([&other](QFileDialog& chooser) { ChooseFolder(chooser, other); });

  QTest::keyClick(Find<QAbstractItemView>("Form1", "List1"), Qt::Key_O, Qt::ControlModifier);

  ASSERT_EQ(ListedGames(), QStringList({"GALAGA"}));
  EXPECT_EQ(launcher.EmulatorChoice(), Emulator::Mame32);
  EXPECT_TRUE(Find<QRadioButton>("Form1", "Option1(1)")->isChecked());
  EXPECT_EQ(launcher.SettingsFilePath(), (folder.SettingsFolder() / "vardeno.ini").string());
}

TEST_F(FolderChoiceTest, TheChooserCarriesTheProgramsIcon) {
  Start();
  WhenTheChooserOpens([](QFileDialog& chooser) { chooser.reject(); });

  QTest::keyClick(Find<QAbstractItemView>("Form1", "List1"), Qt::Key_O, Qt::ControlModifier);

  ASSERT_TRUE(chooserOpened);
  ASSERT_FALSE(chooserIcon.isNull());
  EXPECT_EQ(chooserIcon.pixmap(32).toImage(), RawWindowIcon().pixmap(32).toImage());
}

TEST_F(FolderChoiceTest, TheHelpNamesTheKey) {
  Start();
  Click("Form1", "Command6");
  QWidget* help = OnlyVisibleWindow("Form5");
  ASSERT_NE(help, nullptr);
  auto* keys = help->findChild<QLabel*>("Keys");
  ASSERT_NE(keys, nullptr);
  EXPECT_TRUE(keys->text().contains("Ctrl+O Choose the emulator folder"))
      << keys->text().toStdString();
}

}  // namespace
}  // namespace vardeno::testing
