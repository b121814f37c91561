#include "game_list_view.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <chrono>
#include <optional>
#include <utility>

#include "texts.h"

namespace vardeno {
namespace {

// Draws the selected game in the strong selection colour whether or not the list or the program
// has the focus, as the system's list box does: some styles pale it to near white otherwise.
class SelectionDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!option->state.testFlag(QStyle::State_Selected)) {
      return;
    }
    // An unselected row on the selection's own background: no style draws its paler selection.
    const QPalette& palette = option->palette;
    option->backgroundBrush = palette.brush(QPalette::Active, QPalette::Highlight);
    option->palette.setBrush(QPalette::Text,
                             palette.brush(QPalette::Active, QPalette::HighlightedText));
    option->state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
  }
};

}  // namespace

GameListModel::GameListModel(const GameList& games, TitleOf titleOf, QObject* parent)
    : QAbstractListModel(parent),
      games_(games),
      titleOf_(std::move(titleOf)),
      names_(games.SharedNames()) {}

int GameListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(names_->size());
}

QModelIndex GameListModel::index(int row, int column, const QModelIndex& parent) const {
  const bool inList = row >= 0 && static_cast<std::size_t>(row) < names_->size();
  return inList && column == 0 && !parent.isValid() ? createIndex(row, column) : QModelIndex();
}

QVariant GameListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || static_cast<std::size_t>(index.row()) >= names_->size()) {
    return {};
  }
  const std::string& name = (*names_)[static_cast<std::size_t>(index.row())];
  if (role == Qt::DisplayRole) {
    return FromSystemText(name);
  }
  if (role == Qt::ToolTipRole && titleOf_) {
    const std::string title = titleOf_(name);
    return title.empty() ? QVariant{} : QVariant(QString::fromUtf8(title));
  }
  return {};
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
  setItemDelegate(new SelectionDelegate(this));
}

void GameListView::SetGames(GameListModel* games) {
  games_ = games;
  setModel(games);
}

void GameListView::keyboardSearch(const QString& search) {
  if (games_->Names().empty()) {
    return;
  }
  std::optional<std::chrono::milliseconds> sinceLastKey;
  if (sinceLastKey_.isValid()) {
    sinceLastKey = std::chrono::milliseconds(sinceLastKey_.restart());
  } else {
    sinceLastKey_.start();
  }
  const QModelIndex current = currentIndex();
  const std::optional<std::size_t> found = typeAhead_.Type(
      games_->Names(), current.isValid() ? std::optional<std::size_t>(current.row()) : std::nullopt,
      ToSystemText(search), sinceLastKey,
      std::chrono::milliseconds(QApplication::keyboardInputInterval()));
  if (found) {
    setCurrentIndex(games_->index(static_cast<int>(*found), 0));
  }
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

bool GameListView::event(QEvent* event) {
  const bool handled = QListView::event(event);
  if (event->type() == QEvent::Paint && hasFocus()) {
    DrawFocusFrame();
  }
  return handled;
}

void GameListView::DrawFocusFrame() {
  QPainter painter(this);
  const int width = std::max(frameWidth(), 2);
  painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), width));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(rect()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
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
  // A click below the last game, or a Ctrl+click on the selected one, leaves the selection.
  const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
  return !index.isValid() || command.testFlag(QItemSelectionModel::Deselect)
             ? QItemSelectionModel::NoUpdate
             : command;
}

}  // namespace vardeno
