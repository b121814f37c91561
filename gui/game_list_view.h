#pragma once

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QListView>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "launcher/game_list.h"

namespace vardeno {

// Shows the names of the launcher's game list as they were when last reloaded; texts are made only
// for the rows on screen, so tens of thousands of games cost nothing up front.
class GameListModel final : public QAbstractListModel {
  Q_OBJECT

 public:
  // A game's title, UTF-8, shown as its tooltip; empty for none.
  using TitleOf = std::function<std::string(const std::string& game)>;
  explicit GameListModel(const GameList& games, TitleOf titleOf = {}, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  // The list's layout asks for every row's index: each answered without a call of rowCount.
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // The names that the rows show.
  const std::vector<std::string>& Names() const { return *names_; }

  // The launcher has replaced the names: the view is told before the model takes the new ones.
  void Reload();

 private:
  const GameList& games_;
  TitleOf titleOf_;
  std::shared_ptr<const std::vector<std::string>> names_;
};

// A single-selection list that reports the user's selection as a row (-1 for none). Like the
// system's list box, a selected entry cannot be deselected by the user, and it stays in the strong
// selection colour without the focus; with the focus the list's frame takes that colour.
class GameListView final : public QListView {
  Q_OBJECT

 public:
  explicit GameListView(QWidget* parent = nullptr);

  void SetGames(GameListModel* games);
  // First letters are looked up in the sorted names, not row by row through their texts.
  void keyboardSearch(const QString& search) override;

  // The program's own selection; not reported back.
  void ShowSelectedRow(int row);

 signals:
  void rowSelected(int row);
  // A double click on a game, or Enter: the user wants the selected game started.
  void startAsked();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;

 private:
  void DrawFocusFrame();

  GameListModel* games_ = nullptr;
  TypeAhead typeAhead_;
  QElapsedTimer sinceLastKey_;
};

}  // namespace vardeno
