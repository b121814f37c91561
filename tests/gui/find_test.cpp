// The find over the game list, the favourites' star and the filters of the list's menu, driven
// through the keys and the menu as the user does.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <filesystem>
#include <ostream>

#include "program_fixture.h"

namespace vardeno::testing {
namespace {

class FindTest : public ProgramTest {
 protected:
  QAbstractItemView* GameList() const { return Find<QAbstractItemView>("Form1", "List1"); }
  QLineEdit* FindField() const { return Find<QLineEdit>("Form1", "FindField"); }
  QString FindCount() const { return FindField()->findChild<QLabel*>("FindCount")->text(); }
  QString Caption() const { return Find<QLabel>("Form1", "Label1")->text(); }
  void StartWithGames() {
    folder.AddZipRoms({"dkong.zip", "galaga.zip", "mspacman.zip", "pacman.zip"});
    folder.AddStandInEmulator("MAME.exe");
    Start();
    GameList()->setFocus();
  }
  void OpenFindAndType(const QString& text) const {
    QTest::keyClick(GameList(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
  }
  // The entry of the game list's menu with that text, triggered from the open menu.
  void ChooseInMenu(const QString& text) const {
    QTest::keyClick(GameList(), Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) {
      if (action->text() == text) {
        menu->close();
        action->trigger();
        return;
      }
    }
    menu->close();
    ADD_FAILURE() << "no entry " << text.toStdString();
  }
  QAction* MenuEntry(const QString& text) const {
    for (QAction* action : Window("Form1")->actions()) {
      if (action->text() == text) {
        return action;
      }
    }
    return nullptr;
  }
};

TEST_F(FindTest, CtrlFOpensTheFindInTheCaptionsPlaceAndTypingNarrowsTheList) {
  StartWithGames();
  const QRect captionPlace = Find<QLabel>("Form1", "Label1")->geometry();
  const QRect listPlace = GameList()->geometry();

  OpenFindAndType("PAC");

  EXPECT_EQ(QApplication::focusWidget(), FindField());
  EXPECT_EQ(FindField()->geometry(), captionPlace);
  EXPECT_FALSE(Find<QLabel>("Form1", "Label1")->isVisible());
  EXPECT_EQ(GameList()->geometry(), listPlace);
  EXPECT_EQ(ShownGames(), QStringList({"MSPACMAN", "PACMAN"}));
  EXPECT_EQ(FindCount(), "2 of 4");
  EXPECT_EQ(SelectedGame(), "MSPACMAN");
}

TEST_F(FindTest, UpAndDownMoveInTheNarrowedListAndEnterStartsTheSelectedGame) {
  StartWithGames();
  OpenFindAndType("pac");

  QTest::keyClick(FindField(), Qt::Key_Down);
  EXPECT_EQ(SelectedGame(), "PACMAN");
  QTest::keyClick(FindField(), Qt::Key_Down);
  EXPECT_EQ(SelectedGame(), "PACMAN");
  QTest::keyClick(FindField(), Qt::Key_Up);
  EXPECT_EQ(SelectedGame(), "MSPACMAN");
  QTest::keyClick(FindField(), Qt::Key_Return);

  ASSERT_TRUE(PollProcessingEvents([this] { return platform.starts.size() == 1; }));
  EXPECT_NE(platform.starts[0].commandLine.find("MSPACMAN"), std::string::npos)
      << platform.starts[0].commandLine;
  EXPECT_EQ(QApplication::focusWidget(), FindField());
}

struct CloseCase {
  const char* name;
  void (*close)(QLineEdit* field);
};

void PrintTo(const CloseCase& c, std::ostream* os) {
  *os << c.name;
}

class ClosingTheFind : public FindTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingTheFind, BringsTheWholeListBackWithTheSelectedGameKept) {
  StartWithGames();
  OpenFindAndType("pac");
  QTest::keyClick(FindField(), Qt::Key_Down);

  GetParam().close(FindField());

  EXPECT_FALSE(FindField()->isVisible());
  EXPECT_TRUE(Find<QLabel>("Form1", "Label1")->isVisible());
  EXPECT_EQ(Caption(), "ROM disponibili");
  EXPECT_EQ(ShownGames(), QStringList({"DKONG", "GALAGA", "MSPACMAN", "PACMAN"}));
  EXPECT_EQ(SelectedGame(), "PACMAN");
  EXPECT_EQ(QApplication::focusWidget(), GameList());
  // Without the field, first letters work as before.
  QTest::keyClicks(GameList(), "g");
  EXPECT_EQ(SelectedGame(), "GALAGA");
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingTheFind,
                         ::testing::Values(CloseCase{"Escape",
                                                     [](QLineEdit* field) {
                                                       QTest::keyClick(field, Qt::Key_Escape);
                                                     }},
                                           CloseCase{"Emptied",
                                                     [](QLineEdit* field) {
                                                       for (int i = 0; i < 3; ++i) {
                                                         QTest::keyClick(field, Qt::Key_Backspace);
                                                       }
                                                     }}),
                         [](const auto& info) { return info.param.name; });

TEST_F(FindTest, RefreshKeepsTheFind) {
  StartWithGames();
  OpenFindAndType("pac");
  folder.AddZipRoms({"pacland.zip"});

  QTest::keyClick(FindField(), Qt::Key_F5);
  AwaitReadings();

  EXPECT_EQ(ShownGames(), QStringList({"MSPACMAN", "PACLAND", "PACMAN"}));
  EXPECT_EQ(FindCount(), "3 of 5");
  EXPECT_TRUE(FindField()->isVisible());
}

TEST_F(FindTest, PastedBytesAndPatternsFindNothingAndTheListStaysUsable) {
  StartWithGames();
  OpenFindAndType(".*");
  EXPECT_EQ(FindCount(), "0 of 4");
  FindField()->clear();
  FindField()->insert(QString(10'000, QChar(0xFFFD)));
  EXPECT_EQ(ShownGames(), QStringList());
  QTest::keyClick(FindField(), Qt::Key_Return);
  QTest::keyClick(FindField(), Qt::Key_Down);
  QTest::keyClick(FindField(), Qt::Key_Escape);
  EXPECT_EQ(ShownGames().size(), 4);
  EXPECT_TRUE(platform.starts.empty());
}

TEST_F(FindTest, CtrlDMarksTheSelectedGameWithAStarInTheListAndItsTooltip) {
  StartWithGames();
  SelectRow(1);

  QTest::keyClick(GameList(), Qt::Key_D, Qt::ControlModifier);

  const QString star = QString::fromUtf8(kFavouriteStar.data());
  EXPECT_EQ(ShownGames()[1], star + "GALAGA");
  EXPECT_EQ(ShownGames()[0], "DKONG");
  EXPECT_TRUE(GameList()->model()->index(1, 0).data(Qt::ToolTipRole).toString().startsWith(star));
  EXPECT_EQ(folder.ReadFile(folder.SettingsFolder() / "vardeno" / "favourites.txt"),
            CrLfText({"GALAGA"}));

  QTest::keyClick(GameList(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(ShownGames()[1], "GALAGA");
}

struct FilterCase {
  const char* name;
  const char* entry;
  QKeySequence key;
  QStringList shown;
};

void PrintTo(const FilterCase& c, std::ostream* os) {
  *os << c.name;
}

class AFilter : public FindTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(AFilter, IsTickedInTheMenuOrByItsKeyAndTheWindowTellsHowManyAreShown) {
  std::filesystem::create_directories(folder.SettingsFolder() / "vardeno");
  folder.AddFile(folder.SettingsFolder() / "vardeno" / "favourites.txt", "pacman\n");
  StartWithGames();
  const std::string caption = launcher.FrameCaption();
  const FilterCase& c = GetParam();
  QAction* entry = MenuEntry(c.entry);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->shortcut(), c.key);
  EXPECT_TRUE(entry->isCheckable());

  ChooseInMenu(c.entry);
  EXPECT_TRUE(entry->isChecked());
  EXPECT_EQ(ShownGames(), c.shown);
  if (c.shown.size() < 4) {
    EXPECT_TRUE(Caption().endsWith(QStringLiteral("%1 of 4").arg(c.shown.size())))
        << Caption().toStdString();
  }
  EXPECT_EQ(launcher.FrameCaption(), caption);

  QTest::keySequence(GameList(), c.key);
  EXPECT_FALSE(entry->isChecked());
  EXPECT_EQ(ShownGames().size(), 4);
  EXPECT_EQ(Caption(), "ROM disponibili");
}

INSTANTIATE_TEST_SUITE_P(
    Filters, AFilter,
    ::testing::Values(FilterCase{"OnlyFavourites",
                                 "Only favourites",
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D),
                                 {QString::fromUtf8(kFavouriteStar.data()) + "PACMAN"}},
                      FilterCase{"HideClones",
                                 "Hide clones",
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                                 {"DKONG", "GALAGA", "MSPACMAN",
                                  QString::fromUtf8(kFavouriteStar.data()) + "PACMAN"}},
                      FilterCase{"OnlyWorkingGames",
                                 "Only working games",
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W),
                                 {"DKONG", "GALAGA", "MSPACMAN",
                                  QString::fromUtf8(kFavouriteStar.data()) + "PACMAN"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(FindTest, FirstLettersLookOnlyAtTheGamesThatAFilterShows) {
  std::filesystem::create_directories(folder.SettingsFolder() / "vardeno");
  folder.AddFile(folder.SettingsFolder() / "vardeno" / "favourites.txt", "dkong\npacman\n");
  // Before PACMAN in the names' order, but not shown.
  folder.AddZipRoms({"pacland.zip"});
  StartWithGames();
  ChooseInMenu("Only favourites");
  const QString star = QString::fromUtf8(kFavouriteStar.data());
  ASSERT_EQ(ShownGames(), QStringList({star + "DKONG", star + "PACMAN"}));

  QTest::keyClicks(GameList(), "p");
  EXPECT_EQ(SelectedGame(), star + "PACMAN");
  QTest::keyClick(GameList(), Qt::Key_G, {}, QApplication::keyboardInputInterval() + 100);
  EXPECT_EQ(SelectedGame(), star + "PACMAN") << "GALAGA is not shown";
}

TEST_F(FindTest, TheHelpNamesTheFindTheFavouritesAndTheFilters) {
  Start();
  Click("Form1", "Command6");
  QWidget* help = OnlyVisibleWindow("Form5");
  ASSERT_NE(help, nullptr);
  const QString keys = help->findChild<QLabel*>("Keys")->text();
  for (const char* key :
       {"Ctrl+F Find", "Esc", "Ctrl+D Mark or unmark as favourite", "Ctrl+Shift+D Only favourites",
        "Ctrl+Shift+C Hide clones", "Ctrl+Shift+W Only working games"}) {
    EXPECT_TRUE(keys.contains(key)) << keys.toStdString();
  }
}

}  // namespace
}  // namespace vardeno::testing
