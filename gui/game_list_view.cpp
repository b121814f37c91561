#include "game_list_view.h"

#include <algorithm>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionViewItem>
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
    // Taken from the Active group, which does not depend on the focus. The text colour is set for
    // every group, and with the state flags off the style paints neither selection nor hover over
    // this brush.
    option->backgroundBrush = palette.brush(QPalette::Active, QPalette::Highlight);
    option->palette.setBrush(QPalette::Text,
                             palette.brush(QPalette::Active, QPalette::HighlightedText));
    option->state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
  }
};

}  // namespace

namespace {

const char* const kColumnHeaders[kGameColumnCount] = {"Name", "Title", "Year", "Maker", "Status"};

bool IsColumnOrder(const std::vector<int>& order) {
  static constexpr int kColumns[kGameColumnCount] = {0, 1, 2, 3, 4};
  return order.size() == kGameColumnCount &&
         std::is_permutation(order.begin(), order.end(), std::begin(kColumns));
}

}  // namespace

GameListModel::GameListModel(const Launcher& launcher, QObject* parent)
    : QAbstractTableModel(parent),
      launcher_(launcher),
      names_(launcher.Games().SharedNames()),
      rows_(launcher.Order().Shared()) {}

int GameListModel::rowCount(const QModelIndex& parent) const {
  const auto rows = static_cast<int>(rows_->RowCount(names_->size()));
  return parent.isValid() ? 0 : std::min(rows, rowLimit_);
}

int GameListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kGameColumnCount;
}

QModelIndex GameListModel::index(int row, int column, const QModelIndex& parent) const {
  const bool inList = row >= 0 && row < rowCount();
  const bool inTable = column >= 0 && column < kGameColumnCount;
  return inList && inTable && !parent.isValid() ? createIndex(row, column) : QModelIndex();
}

const std::string* GameListModel::NameAt(int row) const {
  if (row < 0 || row >= rowCount()) {
    return nullptr;
  }
  return &(*names_)[EntryAt(row)];
}

std::size_t GameListModel::EntryAt(int row) const {
  return rows_->EntryAt(static_cast<std::size_t>(row));
}

int GameListModel::RowOf(std::size_t entry) const {
  const std::size_t row = rows_->RowOf(entry);
  return row == RowArrangement::kNoRow ? -1 : static_cast<int>(row);
}

const std::vector<std::string>& GameListModel::FirstLetterNames() const {
  if (!rows_->narrowed) {
    return *names_;
  }
  if (!shownNamesMade_) {
    shownEntries_.clear();
    shownNames_.clear();
    for (std::size_t entry = 0; entry < names_->size(); ++entry) {
      if (rows_->RowOf(entry) != RowArrangement::kNoRow) {
        shownEntries_.push_back(entry);
        shownNames_.push_back((*names_)[entry]);
      }
    }
    shownNamesMade_ = true;
  }
  return shownNames_;
}

std::size_t GameListModel::FirstLetterEntry(std::size_t index) const {
  return rows_->narrowed ? shownEntries_[index] : index;
}

std::optional<std::size_t> GameListModel::FirstLetterIndex(std::size_t entry) const {
  if (!rows_->narrowed) {
    return entry;
  }
  FirstLetterNames();
  const auto found = std::lower_bound(shownEntries_.begin(), shownEntries_.end(), entry);
  if (found == shownEntries_.end() || *found != entry) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(found - shownEntries_.begin());
}

void GameListModel::SetStarColumn(GameColumn column) {
  if (std::exchange(starColumn_, column) != column) {
    ShowNewTexts();
  }
}

QVariant GameListModel::data(const QModelIndex& index, int role) const {
  const std::string* name = index.isValid() ? NameAt(index.row()) : nullptr;
  if (name == nullptr) {
    return {};
  }
  const auto column = static_cast<GameColumn>(index.column());
  if (role == Qt::DisplayRole) {
    QString text = column == GameColumn::Name
                       ? FromSystemText(*name)
                       : QString::fromUtf8(launcher_.GameText(*name, column));
    if (column == starColumn_ && launcher_.IsFavourite(*name)) {
      text.prepend(
          QString::fromUtf8(kFavouriteStar.data(), static_cast<qsizetype>(kFavouriteStar.size())));
    }
    return text;
  }
  if (role == Qt::ToolTipRole) {
    const std::string tooltip = launcher_.GameTooltip(*name);
    return tooltip.empty() ? QVariant{} : QVariant(QString::fromUtf8(tooltip));
  }
  return {};
}

QVariant GameListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= kGameColumnCount) {
    return {};
  }
  return QString::fromLatin1(kColumnHeaders[section]);
}

void GameListModel::Reload() {
  const int before = rowCount();
  std::shared_ptr<const std::vector<std::string>> names = launcher_.Games().SharedNames();
  std::shared_ptr<const RowArrangement> rows = launcher_.Order().Shared();
  const int after = static_cast<int>(rows->RowCount(names->size()));
  // Rows gone or come are told at the end, and the others as new texts: the list keeps its place,
  // and its rows' heights, which a reset would make again for each of a million rows. Each step
  // leaves rows that the list may show: the old names until the rows beyond the new end are gone,
  // the new ones before more rows come.
  if (after < before) {
    beginRemoveRows({}, after, before - 1);
    rowLimit_ = after;
    endRemoveRows();
  }
  rowLimit_ = std::min(before, after);
  TakeNames(std::move(names), std::move(rows));
  ShowNewTexts();
  if (after > before) {
    beginInsertRows({}, before, after - 1);
    rowLimit_ = after;
    endInsertRows();
  }
}

void GameListModel::TakeNames(std::shared_ptr<const std::vector<std::string>> names,
                              std::shared_ptr<const RowArrangement> rows) {
  names_ = std::move(names);
  rows_ = std::move(rows);
  shownNamesMade_ = false;
}

void GameListModel::ShowNewTexts() {
  if (rowCount() > 0) {
    emit dataChanged(index(0, 0), index(rowCount() - 1, kGameColumnCount - 1));
  }
}

GameListView::GameListView(QWidget* parent) : QTableView(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(false);
  setWordWrap(false);
  setTabKeyNavigation(false);
  setCornerButtonEnabled(false);
  setItemDelegate(new SelectionDelegate(this));
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FitRowHeightToFont();
  QHeaderView* columns = horizontalHeader();
  columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Every column of the selected row would otherwise show its header as selected.
  columns->setHighlightSections(false);
  columns->setSectionsMovable(true);
  columns->setSectionsClickable(true);
  columns->setSortIndicatorShown(true);
  connect(columns, &QHeaderView::sectionClicked, this,
          [this](int section) { emit sortAsked(static_cast<GameColumn>(section)); });
  connect(columns, &QHeaderView::sectionResized, this, &GameListView::ReportColumnsChanged);
  connect(columns, &QHeaderView::sectionMoved, this, &GameListView::ReportColumnsChanged);
  columns->hide();
}

void GameListView::FitRowHeightToFont() {
  // Each row is one line of text; every row takes the height that such a line asks for.
  QStyleOptionViewItem line;
  initViewItemOption(&line);
  line.features |= QStyleOptionViewItem::HasDisplay;
  line.text = QStringLiteral("Xg");
  const int height =
      style()->sizeFromContents(QStyle::CT_ItemViewItem, &line, QSize(), this).height();
  verticalHeader()->setMinimumSectionSize(height);
  verticalHeader()->setDefaultSectionSize(height);
}

void GameListView::SetGames(GameListModel* games) {
  games_ = games;
  setModel(games);
  // The header's columns come with the model.
  table_ = true;
  ShowAsList(listColumn_);
}

void GameListView::keyboardSearch(const QString& search) {
  const std::vector<std::string>& names = games_->FirstLetterNames();
  if (names.empty()) {
    return;
  }
  std::optional<std::chrono::milliseconds> sinceLastKey;
  if (sinceLastKey_.isValid()) {
    sinceLastKey = std::chrono::milliseconds(sinceLastKey_.restart());
  } else {
    sinceLastKey_.start();
  }
  // A list sorted by the texts that it shows looks them up in its rows' order, and otherwise
  // the names in their own order, whatever the rows' order.
  const QModelIndex current = currentIndex();
  const std::optional<std::size_t> currentRow =
      current.isValid() ? std::optional<std::size_t>(current.row()) : std::nullopt;
  const auto interval = std::chrono::milliseconds(QApplication::keyboardInputInterval());
  const RowArrangement& rows = games_->Rows();
  std::optional<int> foundRow;
  if (listColumn_ != GameColumn::Name && sort_.column == listColumn_ && !rows.keys.empty()) {
    const std::optional<std::size_t> found = typeAhead_.Type(
        rows.keys, currentRow, OrderForm(search.toStdString()), sinceLastKey, interval);
    foundRow = found ? std::optional<int>(static_cast<int>(*found)) : std::nullopt;
  } else {
    const std::optional<std::size_t> found = typeAhead_.Type(
        names,
        currentRow ? games_->FirstLetterIndex(games_->EntryAt(static_cast<int>(*currentRow)))
                   : std::nullopt,
        ToSystemText(search), sinceLastKey, interval);
    foundRow =
        found ? std::optional<int>(games_->RowOf(games_->FirstLetterEntry(*found))) : std::nullopt;
  }
  if (foundRow) {
    SelectFoundRow(*foundRow);
  }
}

void GameListView::SelectFoundRow(int row) {
  if (row == currentIndex().row() && selectionModel()->isRowSelected(row)) {
    return;
  }
  // Qt finds a row's place by walking from the last place it looked at, each time it goes back
  // and forth between the old selection and the new one: the old one let go first, while its
  // place is near, the walk is made once, not five times (a millisecond at a million rows).
  {
    const QSignalBlocker blocker(this);
    selectionModel()->clear();
  }
  setCurrentIndex(games_->index(row, static_cast<int>(listColumn_)));
}

void GameListView::ShowSelectedRow(int row) {
  const QSignalBlocker blocker(this);
  if (row < 0) {
    selectionModel()->clear();
    return;
  }
  const QModelIndex index = model()->index(row, static_cast<int>(listColumn_));
  selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(index);
}

void GameListView::ShowSorting(const GameSort& sort) {
  sort_ = sort;
  horizontalHeader()->setSortIndicator(static_cast<int>(sort.column),
                                       sort.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void GameListView::ShowAsList(GameColumn column) {
  const bool wasTable = std::exchange(table_, false);
  if (!wasTable && listColumn_ == column) {
    return;
  }
  listColumn_ = column;
  games_->SetStarColumn(column);
  placingColumns_ = true;
  QHeaderView* columns = horizontalHeader();
  columns->hide();
  columns->setStretchLastSection(false);
  for (int section = 0; section < kGameColumnCount; ++section) {
    setColumnHidden(section, section != static_cast<int>(column));
  }
  // The one column fills the list's width, as the list box's entries do.
  columns->setSectionResizeMode(static_cast<int>(column), QHeaderView::Stretch);
  placingColumns_ = false;
  KeepCurrentInColumn(column);
}

void GameListView::KeepCurrentInColumn(GameColumn column) {
  // A cell clicked in the table may be in a column that the list hides: the keys and the
  // context menu go from the current cell.
  const QModelIndex current = currentIndex();
  if (current.isValid() && current.column() != static_cast<int>(column)) {
    selectionModel()->setCurrentIndex(model()->index(current.row(), static_cast<int>(column)),
                                      QItemSelectionModel::NoUpdate);
  }
}

void GameListView::ShowAsTable(const std::vector<int>& widths, const std::vector<int>& order) {
  if (table_) {
    return;
  }
  table_ = true;
  games_->SetStarColumn(GameColumn::Name);
  placingColumns_ = true;
  QHeaderView* columns = horizontalHeader();
  columns->setSectionResizeMode(QHeaderView::Interactive);
  for (int section = 0; section < kGameColumnCount; ++section) {
    setColumnHidden(section, false);
  }
  if (widths.size() == kGameColumnCount) {
    for (int section = 0; section < kGameColumnCount; ++section) {
      columns->resizeSection(section, std::max(widths[section], columns->minimumSectionSize()));
    }
  }
  if (IsColumnOrder(order)) {
    for (int visual = 0; visual < kGameColumnCount; ++visual) {
      columns->moveSection(columns->visualIndex(order[visual]), visual);
    }
  }
  columns->setStretchLastSection(true);
  columns->show();
  placingColumns_ = false;
}

std::vector<int> GameListView::ColumnWidths() const {
  std::vector<int> widths;
  widths.reserve(kGameColumnCount);
  for (int section = 0; section < kGameColumnCount; ++section) {
    widths.push_back(horizontalHeader()->sectionSize(section));
  }
  return widths;
}

std::vector<int> GameListView::ColumnOrder() const {
  std::vector<int> order;
  order.reserve(kGameColumnCount);
  for (int visual = 0; visual < kGameColumnCount; ++visual) {
    order.push_back(horizontalHeader()->logicalIndex(visual));
  }
  return order;
}

void GameListView::ReportColumnsChanged() {
  if (table_ && !placingColumns_) {
    emit columnsChanged();
  }
}

bool GameListView::event(QEvent* event) {
  const bool handled = QTableView::event(event);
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
  // A pen is centred on its line, so the rectangle is inset by half the width: at width 2 it moves
  // in by 1 and the stroke covers pixels 0 and 1.
  painter.drawRect(QRectF(rect()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
}

void GameListView::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    FitRowHeightToFont();
  }
}

void GameListView::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    emit startAsked();
    return;
  }
  QTableView::keyPressEvent(event);
}

QModelIndex GameListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
  // As in a list box, Home and End go to the first and the last game, not along the row.
  if (cursorAction != MoveHome && cursorAction != MoveEnd) {
    return QTableView::moveCursor(cursorAction, modifiers);
  }
  const QModelIndex current = currentIndex();
  const int column = current.isValid() ? current.column() : static_cast<int>(listColumn_);
  return model()->index(cursorAction == MoveHome ? 0 : model()->rowCount() - 1, column);
}

void GameListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableView::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) {
    emit startAsked();
  }
}

void GameListView::selectionChanged(const QItemSelection& selected,
                                    const QItemSelection& deselected) {
  QTableView::selectionChanged(selected, deselected);
  const QModelIndexList rows = selectionModel()->selectedIndexes();
  emit rowSelected(rows.isEmpty() ? -1 : rows.first().row());
}

QItemSelectionModel::SelectionFlags GameListView::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
  // A click below the last game, or a Ctrl+click on the selected one, leaves the selection.
  const QItemSelectionModel::SelectionFlags command = QTableView::selectionCommand(index, event);
  return !index.isValid() || command.testFlag(QItemSelectionModel::Deselect)
             ? QItemSelectionModel::NoUpdate
             : command;
}

}  // namespace vardeno
