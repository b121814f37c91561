#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "gui/game_list_view.h"

namespace vardeno::testing {
namespace {

QStringList Rows(const QAbstractItemModel& model) {
  QStringList rows;
  for (int row = 0; row < model.rowCount(); ++row) {
    rows << model.index(row, 0).data().toString();
  }
  return rows;
}

// The view hears of a new list before the model's rows change (beginResetModel first), so the
// model keeps showing the old names until it is reloaded.
TEST(GameListModel, ShowsTheOldNamesUntilReloaded) {
  GameList games;
  games.Fill({"pacman", "galaga"});
  GameListModel model(games);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QStringList rowsAtReset;
  QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset,
                   [&] { rowsAtReset = Rows(model); });

  games.Fill({"dkong", "asteroid", "mspacman"});
  EXPECT_EQ(Rows(model), (QStringList{"galaga", "pacman"}));
  model.Reload();

  EXPECT_EQ(rowsAtReset, (QStringList{"galaga", "pacman"}));
  EXPECT_EQ(Rows(model), (QStringList{"asteroid", "dkong", "mspacman"}));
  games.Fill({});
  model.Reload();
  EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
}  // namespace vardeno::testing
