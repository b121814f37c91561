// The ROM check from the launcher window: its key and menu entry, its progress in the window, Esc,
// and the verdict in the game's tooltip and Status column.

#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "gui/launcher_window.h"
#include "program_fixture.h"

namespace vardeno::testing {
namespace {
namespace fs = std::filesystem;

class RomCheckWindowTest : public ProgramTest {
 protected:
  void SetUp() override {
    folder.AddStandInEmulator("MAME.exe");
    SetEnvironment("VARDENO_STAND_IN_VERSION", "0.251 (unknown)");
  }
  void TearDown() override {
    SetEnvironment("VARDENO_STAND_IN_VERSION", "");
    SetEnvironment("VARDENO_STAND_IN_VERIFY", "");
  }
  QAbstractItemView* GameList() const { return Find<QAbstractItemView>("Form1", "List1"); }
  QLabel* Progress() const { return Find<QLabel>("Form1", "RomCheckProgress"); }
  bool MameAsked() const { return fs::exists(folder.Root() / "verifyroms-runs.txt"); }
  // The check may wait for MAME's version before it runs.
  bool CheckEnded() const {
    return PollProcessingEvents(
        [this] { return Progress()->text().startsWith("ROM sets checked"); });
  }
};

TEST_F(RomCheckWindowTest, CtrlRChecksAndTheWindowShowsProgressAndVerdicts) {
  folder.AddFile("roms/dkong.zip", "bad");
  folder.AddFile("roms/pacman.zip", "PK good");
  Start();
  AwaitReadings();

  QTest::keyClick(GameList(), Qt::Key_R, Qt::ControlModifier);

  ASSERT_TRUE(CheckEnded());
  EXPECT_TRUE(Progress()->isVisible());
  EXPECT_EQ(Progress()->text(), "ROM sets checked: 2 of 2");
  const QModelIndex dkong = GameList()->model()->index(0, 0);
  const QString tooltip = dkong.data(Qt::ToolTipRole).toString();
  EXPECT_TRUE(tooltip.contains("ROM set: bad\ndkong       : dkong.1 (16 bytes) - NOT FOUND"))
      << tooltip.toStdString();
}

// At the design's size the line fits between the game list and the buttons, over none of them.
TEST_F(RomCheckWindowTest, TheProgressLineCoversNoControlAtTheDesignsSize) {
  folder.AddFile("roms/pacman.zip", "PK good");
  Start();
  AwaitReadings();
  launcher.CheckRomSets();
  ASSERT_TRUE(CheckEnded());
  const QRect line = Progress()->geometry();
  QWidget* window = Window("Form1");
  for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control != Progress() && control->isVisible()) {
      EXPECT_FALSE(line.intersects(control->geometry()))
          << control->objectName().toStdString() << " is covered";
    }
  }
  EXPECT_TRUE(window->rect().contains(line));
}

TEST_F(RomCheckWindowTest, EscEndsACheckWhoseMameHangs) {
  folder.AddFile("roms/pacman.zip", "PK good");
  SetEnvironment("VARDENO_STAND_IN_VERIFY", "hang");
  Start();
  AwaitReadings();
  QTest::keyClick(GameList(), Qt::Key_R, Qt::ControlModifier);
  ASSERT_TRUE(PollProcessingEvents([this] { return MameAsked(); }));
  EXPECT_TRUE(Progress()->text().startsWith("Checking ROM sets"))
      << Progress()->text().toStdString();

  QTest::keyClick(GameList(), Qt::Key_Escape);

  EXPECT_TRUE(CheckEnded());
  EXPECT_EQ(Progress()->text(), "ROM sets checked: 0 of 1");
  EXPECT_EQ(launcher.RomVerdict("PACMAN"), nullptr);
}

TEST_F(RomCheckWindowTest, TheMenuAndTheHelpNameTheKeys) {
  Start();
  auto* window = qobject_cast<LauncherWindow*>(Window("Form1"));
  ASSERT_NE(window, nullptr);
  const QString keys = KeysHelp(window->ListActions());
  EXPECT_TRUE(keys.contains("Ctrl+R Check ROM sets")) << keys.toStdString();
  EXPECT_TRUE(keys.contains("Esc Stop the ROM check")) << keys.toStdString();
}

}  // namespace
}  // namespace vardeno::testing
