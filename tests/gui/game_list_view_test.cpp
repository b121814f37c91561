#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

#include <QListView>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "emulator_folder.h"
#include "gui/game_list_view.h"
#include "test_platform.h"

namespace vardeno::testing {
namespace {

QStringList Rows(const QAbstractItemModel& model, GameColumn column = GameColumn::Name) {
  QStringList rows;
  for (int row = 0; row < model.rowCount(); ++row) {
    rows << model.index(row, static_cast<int>(column)).data().toString();
  }
  return rows;
}

// A case's description as its test's name: letters and digits, '_' for the rest.
template <typename Case>
std::string DescriptionAsName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.description;
  std::replace_if(
      name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
  return name;
}

class GameListModelTest : public ::testing::Test {
 protected:
  void ListOnly(const std::vector<std::string>& zips) {
    std::filesystem::remove_all(folder.Root() / "roms");
    folder.AddZipRoms(zips);
    launcher.SetRomSourceBox(RomSourceBox::RomZip, true);
    launcher.RefreshRomList();
  }

  EmulatorFolder folder;
  TestPlatform platform;
  Launcher launcher{platform};
};

// The model keeps showing the old names until it is reloaded. A list of another length is told
// as rows gone or come at the end and new texts in the others, never as a reset, and at each step
// the rows are whole: the old names while rows go, the new ones when rows come.
TEST_F(GameListModelTest, ShowsTheOldNamesUntilReloadedThenTellsRowsGoneOrComeAtTheEnd) {
  ListOnly({"pacman.zip", "galaga.zip"});
  GameListModel model(launcher);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QStringList told;
  QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { told << "reset"; });
  QObject::connect(
      &model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int from, int to) {
        told << QStringLiteral("rows %1-%2 came: %3").arg(from).arg(to).arg(Rows(model).join(' '));
      });
  QObject::connect(
      &model, &QAbstractItemModel::rowsAboutToBeRemoved, [&](const QModelIndex&, int from, int to) {
        told << QStringLiteral("rows %1-%2 go: %3").arg(from).arg(to).arg(Rows(model).join(' '));
      });
  QObject::connect(&model, &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& from, const QModelIndex& to) {
                     told << QStringLiteral("texts %1-%2: %3")
                                 .arg(from.row())
                                 .arg(to.row())
                                 .arg(Rows(model).join(' '));
                   });

  ListOnly({"dkong.zip", "asteroid.zip", "mspacman.zip"});
  EXPECT_EQ(Rows(model), (QStringList{"GALAGA", "PACMAN"}));
  model.Reload();
  EXPECT_EQ(Rows(model), (QStringList{"ASTEROID", "DKONG", "MSPACMAN"}));
  ListOnly({"pengo.zip"});
  model.Reload();
  ListOnly({});
  model.Reload();

  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(told,
            (QStringList{"texts 0-1: ASTEROID DKONG", "rows 2-2 came: ASTEROID DKONG MSPACMAN",
                         "rows 1-2 go: ASTEROID DKONG MSPACMAN", "texts 0-0: PENGO",
                         "rows 0-0 go: PENGO"}));
}

// A new list of as many games, or a new order, keeps the rows: the view is told of new texts in
// every row rather than reset, which would lay out every row again.
TEST_F(GameListModelTest, ShowsAsManyNewNamesInTheSameRowsWithoutAReset) {
  ListOnly({"pacman.zip", "galaga.zip"});
  GameListModel model(launcher);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  int resets = 0;
  QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
  QModelIndex changedFrom;
  QModelIndex changedTo;
  QObject::connect(&model, &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& from, const QModelIndex& to) {
                     changedFrom = from;
                     changedTo = to;
                   });

  ListOnly({"dkong.zip", "asteroid.zip"});
  model.Reload();

  EXPECT_EQ(resets, 0);
  EXPECT_EQ(Rows(model), (QStringList{"ASTEROID", "DKONG"}));
  EXPECT_EQ(changedFrom, model.index(0, 0));
  EXPECT_EQ(changedTo, model.index(1, kGameColumnCount - 1));
  launcher.SortGames(GameColumn::Name);
  model.Reload();
  EXPECT_EQ(resets, 0);
  EXPECT_EQ(Rows(model), (QStringList{"DKONG", "ASTEROID"}));
}

// The rows follow the launcher's order, and each column shows its own text: a title where none is
// known is the name.
TEST_F(GameListModelTest, ShowsTheRowsInTheLaunchersOrderWithEveryColumn) {
  ListOnly({"pacman.zip", "galaga.zip", "dkong.zip"});
  GameListModel model(launcher);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  launcher.SortGames(GameColumn::Name);
  model.Reload();

  EXPECT_EQ(model.columnCount(), kGameColumnCount);
  EXPECT_EQ(Rows(model), (QStringList{"PACMAN", "GALAGA", "DKONG"}));
  EXPECT_EQ(Rows(model, GameColumn::Title), (QStringList{"PACMAN", "GALAGA", "DKONG"}));
  EXPECT_EQ(Rows(model, GameColumn::Year), (QStringList{"", "", ""}));
  EXPECT_EQ(model.headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), "Status");
}

// The rows in another order than the names': the letters still find a game by its name, at its row.
TEST_F(GameListModelTest, FirstLettersFindTheGameByNameInRowsSortedTheOtherWay) {
  ListOnly({"dkong.zip", "galaga.zip", "pacland.zip", "pacman.zip"});
  launcher.SortGames(GameColumn::Name);
  GameListModel model(launcher);
  GameListView view;
  view.SetGames(&model);
  QApplication::setKeyboardInputInterval(60 * 60 * 1000);

  QTest::keyClicks(&view, "pacm");
  EXPECT_EQ(view.currentIndex().data().toString(), "PACMAN");
  EXPECT_EQ(view.currentIndex().row(), 0);
  QApplication::setKeyboardInputInterval(-1);
}

// First letters go where they go in a list that Qt searches row by row through its texts. One
// letter typed again and again is left out: Debian 12's Qt looks for the doubled letter and stays,
// where later Qt and the system's list box go on to the next game with it, as the list does.
struct TypedKeys {
  const char* description;
  const char* keys;
  bool pauses;           // a pause longer than the key-repeat interval before every key
  const char* startsAt;  // nullptr: no entry is selected
};

void PrintTo(const TypedKeys& typed, std::ostream* out) {
  *out << typed.description;
}

const TypedKeys kTypedKeys[] = {
    {"letters spell a beginning", "galax", false, nullptr},
    {"from a selected game", "galax", false, "GALAXY"},
    {"a letter again after another", "pap", false, nullptr},
    {"letters with pauses", "gpgdg", true, "PENGO"},
    {"the same letter with pauses", "ggggg", true, nullptr},
    {"no game begins so", "gz", false, "DKONG"},
    {"case and digits", "GALAGA2", false, nullptr},
};

class TypedKeysTest : public GameListModelTest, public ::testing::WithParamInterface<TypedKeys> {
 protected:
  void TearDown() override { QApplication::setKeyboardInputInterval(-1); }
};

TEST_P(TypedKeysTest, GoWhereTheyGoInQtsOwnList) {
  // Game folders keep their names' case.
  for (const char* game : {"DKONG", "GALAGA", "galaga2", "galaxian", "GALAXY", "PACLAND", "PACMAN",
                           "PENGO", "pac1", "G1"}) {
    folder.AddFolder(game);
  }
  launcher.RefreshRomList();
  const GameList& games = launcher.Games();
  GameListModel model(launcher);
  GameListView view;
  view.SetGames(&model);
  QStringListModel qtsModel(Rows(model));
  QListView qtsView;
  qtsView.setModel(&qtsModel);
  if (GetParam().startsAt != nullptr) {
    const int row = static_cast<int>(*games.FindLast(GetParam().startsAt));
    view.setCurrentIndex(model.index(row, 0));
    qtsView.setCurrentIndex(qtsModel.index(row, 0));
  }
  QApplication::setKeyboardInputInterval(GetParam().pauses ? 1 : 60 * 60 * 1000);
  const QSignalSpy reported(&view, &GameListView::rowSelected);
  QList<QVariantList> moves;
  for (const char key : std::string(GetParam().keys)) {
    if (GetParam().pauses) {
      QTest::qWait(5);
    }
    const int before = view.currentIndex().row();
    QTest::keyClick(&view, key);
    QTest::keyClick(&qtsView, key);
    EXPECT_EQ(view.currentIndex().row(), qtsView.currentIndex().row()) << "after " << key;
    if (view.currentIndex().row() != before) {
      moves.append(QVariantList{view.currentIndex().row()});
    }
  }
  // Each move reported once, with no selection let go on the way.
  EXPECT_EQ(QList<QVariantList>(reported), moves);
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedKeysTest, ::testing::ValuesIn(kTypedKeys),
                         DescriptionAsName<TypedKeys>);

// The keys that move through the games go where they go in the system's list box, in the list
// and in the table alike: the selection is always a whole row.
struct MovingKey {
  const char* description;
  bool table;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int startsAt;  // -1: no game is selected
  int endsAt;
};

void PrintTo(const MovingKey& moving, std::ostream* out) {
  *out << moving.description;
}

const MovingKey kMovingKeys[] = {
    {"Home in the list", false, Qt::Key_Home, Qt::NoModifier, 3, 0},
    {"End in the list", false, Qt::Key_End, Qt::NoModifier, 1, 4},
    {"Home in the table", true, Qt::Key_Home, Qt::NoModifier, 3, 0},
    {"End in the table", true, Qt::Key_End, Qt::NoModifier, 1, 4},
    {"Ctrl End in the table", true, Qt::Key_End, Qt::ControlModifier, 1, 4},
    {"Down with none selected", false, Qt::Key_Down, Qt::NoModifier, -1, 0},
    {"Up in the table", true, Qt::Key_Up, Qt::NoModifier, 2, 1},
    {"Right in the table", true, Qt::Key_Right, Qt::NoModifier, 2, 2},
    {"Left in the list", false, Qt::Key_Left, Qt::NoModifier, 2, 2},
};

class MovingKeysTest : public GameListModelTest, public ::testing::WithParamInterface<MovingKey> {};

TEST_P(MovingKeysTest, GoWhereTheyGoInAListBox) {
  ListOnly({"dkong.zip", "galaga.zip", "mspacman.zip", "pacman.zip", "pengo.zip"});
  GameListModel model(launcher);
  GameListView view;
  view.SetGames(&model);
  if (GetParam().table) {
    view.ShowAsTable({}, {});
  }
  view.resize(400, 300);
  if (GetParam().startsAt >= 0) {
    view.ShowSelectedRow(GetParam().startsAt);
  }
  const QSignalSpy reported(&view, &GameListView::rowSelected);

  QTest::keyClick(&view, GetParam().key, GetParam().modifiers);
  EXPECT_EQ(view.currentIndex().row(), GetParam().endsAt);
  const QModelIndexList selected = view.selectionModel()->selectedRows();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected.first().row(), GetParam().endsAt);
  if (GetParam().endsAt != GetParam().startsAt) {
    EXPECT_EQ(QList<QVariantList>(reported), QList<QVariantList>{{GetParam().endsAt}});
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, MovingKeysTest, ::testing::ValuesIn(kMovingKeys),
                         DescriptionAsName<MovingKey>);

// A cell clicked in the table's Year column, then the window narrowed to the list: the keys and
// the context menu go from the game's row in the list's own column.
TEST_F(GameListModelTest, ACellClickedInAColumnThatTheListHidesLeavesTheGameCurrentInTheList) {
  ListOnly({"dkong.zip", "galaga.zip", "pacman.zip"});
  GameListModel model(launcher);
  GameListView view;
  view.SetGames(&model);
  view.ShowAsTable({}, {});
  view.resize(600, 300);
  view.show();
  const QRect year = view.visualRect(model.index(1, static_cast<int>(GameColumn::Year)));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, year.center());
  ASSERT_EQ(view.currentIndex().column(), static_cast<int>(GameColumn::Year));

  view.ShowAsList(GameColumn::Name);
  EXPECT_EQ(view.currentIndex().row(), 1);
  EXPECT_FALSE(view.visualRect(view.currentIndex()).isEmpty());
  QTest::keyClick(&view, Qt::Key_Down);
  EXPECT_EQ(view.currentIndex().data().toString(), "PACMAN");
}

}  // namespace
}  // namespace vardeno::testing
