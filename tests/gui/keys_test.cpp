// The launcher window's keys, the game list's context menu that holds them, and where the user
// reads of them: the help and the buttons' tooltips.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <ostream>

#include "gui/help_window.h"
#include "program_fixture.h"

namespace vardeno::testing {
namespace {

class KeysTest : public ProgramTest {
 protected:
  QAbstractItemView* GameList() const { return Find<QAbstractItemView>("Form1", "List1"); }

  // The open context menu's entries, each with its key ("REFRESH F5"); the menu is closed.
  static QStringList OpenMenusEntries() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
      return {};
    }
    QStringList entries;
    for (const QAction* action : menu->actions()) {
      entries << action->text() + ' ' + action->shortcut().toString(QKeySequence::NativeText);
    }
    menu->close();
    return entries;
  }
};

struct KeyCase {
  const char* name;
  QKeySequence key;
  const char* focused;  // the launcher window's control that has the focus
  std::function<bool(const ProgramTest&)> done;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class KeyOnTheLauncherWindow : public KeysTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyOnTheLauncherWindow, DoesWhatItsButtonDoes) {
  folder.AddZipRoms({"pacman.zip"});
  Start();
  folder.AddZipRoms({"galaga.zip"});
  const KeyCase& c = GetParam();
  QWidget* focused = Find<QWidget>("Form1", c.focused);
  focused->setFocus();

  QTest::keySequence(focused, c.key);

  EXPECT_TRUE(c.done(*this));
}

bool Refreshed(const ProgramTest& test) {
  return test.ListedGames() == QStringList({"GALAGA", "PACMAN"});
}

bool HelpShown(const ProgramTest& test) {
  return test.launcher.HelpWindowShown() && test.OnlyVisibleWindow("Form5") != nullptr;
}

bool Ended(const ProgramTest& test) {
  return test.platform.endCount == 1;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyOnTheLauncherWindow,
    ::testing::Values(KeyCase{"F5RefreshesInTheList", QKeySequence(Qt::Key_F5), "List1", Refreshed},
                      KeyCase{"F5RefreshesOnAButton", QKeySequence(Qt::Key_F5), "Option1(0)",
                              Refreshed},
                      KeyCase{"F1ShowsTheHelp", QKeySequence(Qt::Key_F1), "List1", HelpShown},
                      KeyCase{"CtrlQQuits", QKeySequence(Qt::CTRL | Qt::Key_Q), "Command1", Ended}),
    [](const auto& info) { return info.param.name; });

TEST_F(KeysTest, TheKeysDoNothingWhileAPanelHasTheLauncherWindowsPlace) {
  folder.AddZipRoms({"pacman.zip"});
  Start();
  folder.AddZipRoms({"galaga.zip"});
  OpenOptionPanel("Option1(0)");

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);

  EXPECT_EQ(ListedGames(), QStringList({"PACMAN"}));
}

struct MenuCase {
  const char* name;
  std::function<void(QAbstractItemView* list)> open;
};

void PrintTo(const MenuCase& c, std::ostream* os) {
  *os << c.name;
}

class TheGameListsMenu : public KeysTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(TheGameListsMenu, HoldsTheActionsWithTheirKeys) {
  folder.AddZipRoms({"pacman.zip"});
  Start();

  GetParam().open(GameList());

  const QStringList entries = OpenMenusEntries();
  EXPECT_TRUE(entries.contains("REFRESH F5")) << entries.join(", ").toStdString();
  EXPECT_TRUE(entries.contains("HELP F1")) << entries.join(", ").toStdString();
  EXPECT_TRUE(entries.contains("QUIT Ctrl+Q")) << entries.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TheGameListsMenu,
    ::testing::Values(
        MenuCase{"RightClick",
                 [](QAbstractItemView* list) {
                   const QPoint place = list->visualRect(list->currentIndex()).center();
                   QContextMenuEvent click(QContextMenuEvent::Mouse, place,
                                           list->viewport()->mapToGlobal(place));
                   QApplication::sendEvent(list->viewport(), &click);
                 }},
        MenuCase{
            "ShiftF10",
            [](QAbstractItemView* list) { QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier); }},
        MenuCase{"MenuKey", [](QAbstractItemView* list) { QTest::keyClick(list, Qt::Key_Menu); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(KeysTest, AnEntryOfTheMenuDoesWhatItsButtonDoes) {
  folder.AddZipRoms({"pacman.zip"});
  Start();
  folder.AddZipRoms({"galaga.zip"});
  QTest::keyClick(GameList(), Qt::Key_F10, Qt::ShiftModifier);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);

  for (QAction* action : menu->actions()) {
    if (action->text() == "REFRESH") {
      action->trigger();
    }
  }
  menu->close();

  EXPECT_EQ(ListedGames(), QStringList({"GALAGA", "PACMAN"}));
}

TEST_F(KeysTest, TheHelpNamesEveryKey) {
  Start();
  Click("Form1", "Command6");
  QWidget* help = OnlyVisibleWindow("Form5");
  ASSERT_NE(help, nullptr);
  auto* keys = help->findChild<QLabel*>("Keys");
  ASSERT_NE(keys, nullptr);

  for (const char* key : {"F5 REFRESH", "F1 HELP", "Ctrl+Q QUIT", "Shift+F10"}) {
    EXPECT_TRUE(keys->text().contains(key)) << keys->text().toStdString();
  }
}

TEST_F(KeysTest, ManyMoreKeysStillFitUnderTheHelpsPicture) {
  QStringList keys;
  for (int key = 1; key <= 9; ++key) {
    keys << QStringLiteral("Ctrl+Shift+F%1 ANOTHER ACTION").arg(key);
  }
  const HelpWindow help(launcher, keys.join(", "));
  auto* label = help.findChild<QLabel*>("Keys");
  ASSERT_NE(label, nullptr);

  const QRect needed =
      QFontMetrics(label->font())
          .boundingRect(QRect(QPoint(0, 0), label->size()), Qt::TextWordWrap, label->text());

  EXPECT_LE(needed.height(), label->height());
  EXPECT_TRUE(label->text().contains("Ctrl+Shift+F9"));
}

struct TooltipCase {
  const char* name;
  const char* button;
  const char* key;
};

void PrintTo(const TooltipCase& c, std::ostream* os) {
  *os << c.name;
}

class AButtonsTooltip : public KeysTest, public ::testing::WithParamInterface<TooltipCase> {};

TEST_P(AButtonsTooltip, NamesItsKey) {
  Start();
  const QString tooltip = Find<QPushButton>("Form1", GetParam().button)->toolTip();
  EXPECT_TRUE(tooltip.contains(GetParam().key)) << tooltip.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Buttons, AButtonsTooltip,
                         ::testing::Values(TooltipCase{"Refresh", "Command3", "(F5)"},
                                           TooltipCase{"Help", "Command6", "(F1)"},
                                           TooltipCase{"Quit", "Command2", "(Ctrl+Q)"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vardeno::testing
