#include "game_list_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace vardeno {

GameListModel::GameListModel(const GameList& games, QObject* parent)
    : QAbstractListModel(parent), games_(games), names_(games.SharedNames()) {}

int GameListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(names_->size());
}

QVariant GameListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() ||
      static_cast<std::size_t>(index.row()) >= names_->size()) {
    return {};
  }
  return QString::fromLocal8Bit((*names_)[static_cast<std::size_t>(index.row())]);
}

void GameListModel::Reload() {
  beginResetModel();
  names_ = games_.SharedNames();
  endResetModel();
}

GameListView::GameListView(QWidget* parent) : QListView(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setUniformItemSizes(true);
}

void GameListView::ShowSelectedRow(int row) {
  const QSignalBlocker blocker(this);
  if (row < 0) {
    selectionModel()->clear();
    return;
  }
  const QModelIndex index = model()->index(row, 0);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  scrollTo(index);
}

void GameListView::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    emit startAsked();
    return;
  }
  QListView::keyPressEvent(event);
}

void GameListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QListView::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) {
    emit startAsked();
  }
}

void GameListView::selectionChanged(const QItemSelection& selected,
                                    const QItemSelection& deselected) {
  QListView::selectionChanged(selected, deselected);
  const QModelIndexList rows = selectionModel()->selectedIndexes();
  emit rowSelected(rows.isEmpty() ? -1 : rows.first().row());
}

QItemSelectionModel::SelectionFlags GameListView::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
  const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
  return command.testFlag(QItemSelectionModel::Deselect) ? QItemSelectionModel::NoUpdate : command;
}

}  // namespace vardeno
