#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "program_fixture.h"

namespace vardeno::testing {
namespace {

constexpr const char* kStreetFighter =
    "Street Fighter II': Champion Edition (street fighter 2' 920513 etc)";

// The stand-in plays today's MAME, whose titles come in the background: STARFORC has none.
class TitlesTest : public ProgramTest {
 protected:
  void SetUp() override {
    folder.AddStandInEmulator("MAME.exe");
    folder.AddZipRoms({"galaga.zip", "pacman.zip", "sf2ce.zip", "starforc.zip"});
    SetEnvironment("VARDENO_STAND_IN_VERSION", "0.251 (unknown)");
  }
  void TearDown() override {
    SetEnvironment("VARDENO_STAND_IN_VERSION", "");
    QApplication::setKeyboardInputInterval(-1);
  }
  void StartWithTitles() {
    Start();
    ASSERT_TRUE(PollProcessingEvents([this] { return !launcher.GameTitle("PACMAN").empty(); }));
  }
  QAbstractItemView* List() const { return Find<QAbstractItemView>("Form1", "List1"); }
  QStringList Shown(GameColumn column) const {
    QStringList rows;
    for (int row = 0; row < List()->model()->rowCount(); ++row) {
      rows << List()->model()->index(row, static_cast<int>(column)).data().toString();
    }
    return rows;
  }
  QString CurrentText() const { return List()->currentIndex().data().toString(); }
};

TEST_F(TitlesTest, CtrlTShowsTheTitlesInTheirOrderAndAgainTheNamesInTheirs) {
  StartWithTitles();
  SelectRow(2);
  ASSERT_EQ(SelectedGame(), "SF2CE");

  QTest::keyClick(List(), Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(Shown(GameColumn::Title),
            (QStringList{"Galaga (Namco rev. B)", "Pac-Man (Midway)", "STARFORC", kStreetFighter}));
  EXPECT_EQ(CurrentText(), kStreetFighter);
  EXPECT_EQ(launcher.SelectedRomName(), "SF2CE");

  QTest::keyClick(List(), Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(ListedGames(), (QStringList{"GALAGA", "PACMAN", "SF2CE", "STARFORC"}));
  EXPECT_EQ(CurrentText(), "SF2CE");
}

TEST_F(TitlesTest, FirstLettersJumpByTitle) {
  StartWithTitles();
  QTest::keyClick(List(), Qt::Key_T, Qt::ControlModifier);
  QApplication::setKeyboardInputInterval(60 * 60 * 1000);

  QTest::keyClicks(List(), "str");
  EXPECT_EQ(CurrentText(), kStreetFighter);
  QApplication::setKeyboardInputInterval(1);
  QTest::qWait(5);
  QTest::keyClicks(List(), "p");
  EXPECT_EQ(CurrentText(), "Pac-Man (Midway)");
  EXPECT_EQ(launcher.SelectedRomName(), "PACMAN");
}

TEST_F(TitlesTest, TheMenuHoldsTheSwitchTickedWhileTitlesAreShownAndTheHelpNamesItsKey) {
  StartWithTitles();
  const auto titlesEntry = [this]() -> QAction* {
    QTest::keyClick(List(), Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
      return nullptr;
    }
    menu->close();
    for (QAction* action : menu->actions()) {
      if (action->text() == "MAME's titles") {
        return action;
      }
    }
    return nullptr;
  };
  QAction* entry = titlesEntry();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
  EXPECT_FALSE(entry->isChecked());

  entry->trigger();
  EXPECT_TRUE(titlesEntry()->isChecked());
  EXPECT_EQ(Shown(GameColumn::Title).first(), "Galaga (Namco rev. B)");

  Click("Form1", "Command6");
  QWidget* help = OnlyVisibleWindow("Form5");
  ASSERT_NE(help, nullptr);
  const QString keys = help->findChild<QLabel*>("Keys")->text();
  EXPECT_TRUE(keys.contains("Ctrl+T MAME's titles")) << keys.toStdString();
}

}  // namespace
}  // namespace vardeno::testing
