#pragma once

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QTableView>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launcher/launcher.h"

namespace vardeno {

// Shows the launcher's game list in its rows' order as it was when last reloaded, a column for
// each GameColumn; texts are made only for the rows on screen, so tens of thousands of games
// cost nothing up front.
class GameListModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit GameListModel(const Launcher& launcher, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  // The list's layout asks for every row's index: each answered without a call of rowCount.
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // The names that the rows show, in the game list's order, and the rows' entries among them.
  const std::vector<std::string>& Names() const { return *names_; }
  const RowArrangement& Rows() const { return *rows_; }
  std::size_t EntryAt(int row) const;
  // -1 for an entry that the find or a filter leaves out.
  int RowOf(std::size_t entry) const;
  // The names that first letters look in, in the game list's order: those that have rows. With
  // the entry of each.
  const std::vector<std::string>& FirstLetterNames() const;
  std::size_t FirstLetterEntry(std::size_t index) const;
  std::optional<std::size_t> FirstLetterIndex(std::size_t entry) const;
  // The column whose texts mark the favourites with a star.
  void SetStarColumn(GameColumn column);

  // The launcher has replaced the names or their order: rows removed or inserted at the end, told
  // before the model takes the new names, and new texts in every row.
  void Reload();
  // The titles or facts have changed: the same rows, other texts.
  void ShowNewTexts();

 private:
  const std::string* NameAt(int row) const;
  void TakeNames(std::shared_ptr<const std::vector<std::string>> names,
                 std::shared_ptr<const RowArrangement> rows);

  const Launcher& launcher_;
  std::shared_ptr<const std::vector<std::string>> names_;
  std::shared_ptr<const RowArrangement> rows_;
  GameColumn starColumn_ = GameColumn::Name;
  // The rows that the list knows of while a Reload tells it of rows gone or come.
  int rowLimit_ = std::numeric_limits<int>::max();
  // Made at the first letter typed into narrowed rows, dropped at a Reload.
  mutable std::vector<std::string> shownNames_;
  mutable std::vector<std::size_t> shownEntries_;
  mutable bool shownNamesMade_ = false;
};

// A single-selection list that reports the user's selection as a row (-1 for none). Like the
// system's list box, a selected entry cannot be deselected by the user, and it stays in the strong
// selection colour without the focus; with the focus the list's frame takes that colour. Wide
// enough, it shows every column as a table with headers, which the user may click, widen and move.
// A table view, since its rows all of one height are placed without a pass over them: a new number
// of rows costs a millisecond at a million, where a tree view lays out every row again.
class GameListView final : public QTableView {
  Q_OBJECT

 public:
  explicit GameListView(QWidget* parent = nullptr);

  void SetGames(GameListModel* games);
  // First letters are looked up in the sorted names, not row by row through their texts.
  void keyboardSearch(const QString& search) override;

  // The program's own selection; not reported back.
  void ShowSelectedRow(int row);
  void ShowSorting(const GameSort& sort);

  // One column without headers, the list that the design shows.
  void ShowAsList(GameColumn column);
  // Every column, at these widths (in pixels, by column) and in this order of columns from the
  // left; a width or order that does not fit the columns leaves them as they were.
  void ShowAsTable(const std::vector<int>& widths, const std::vector<int>& order);
  bool ShownAsTable() const { return table_; }
  std::vector<int> ColumnWidths() const;
  std::vector<int> ColumnOrder() const;

 signals:
  void rowSelected(int row);
  // A double click on a game, or Enter: the user wants the selected game started.
  void startAsked();
  // A click on a column's header.
  void sortAsked(GameColumn column);
  // The user has widened or moved a column of the table.
  void columnsChanged();

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;

 private:
  void SelectFoundRow(int row);
  void FitRowHeightToFont();
  void KeepCurrentInColumn(GameColumn column);
  void DrawFocusFrame();
  void ReportColumnsChanged();

  GameListModel* games_ = nullptr;
  TypeAhead typeAhead_;
  QElapsedTimer sinceLastKey_;
  bool table_ = true;
  bool placingColumns_ = false;
  GameColumn listColumn_ = GameColumn::Name;
  GameSort sort_;
};

}  // namespace vardeno
