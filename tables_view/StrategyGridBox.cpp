/*
 * Keeps a strategy grid's chart next to its painting and serves it both to the eye and to
 * assistive technology. SetChart replaces the chart, paintEvent writes the index numbers over the
 * picture, and GridFactory gives Qt a GridTable when it asks for the box's accessible interface.
 * GridTable makes a GridCell the first time a position is asked for and keeps its id. Cells store
 * only their row and column and read the box's current chart on every query, so they survive a
 * change of chart. InstallStrategyGridAccessibility has to run for the factory to be known to Qt.
 */
#include "tables_view/StrategyGridBox.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cstddef>
#include <utility>

#include "present/Format.h"

namespace bj {

namespace {

class GridTable;

// One cell of a grid. Registered with QAccessible by its table, which deletes it.
class GridCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  GridCell(const GridTable* table, int row, int column)
      : table_(table), row_(row), column_(column) {}

  bool isValid() const override;
  // A cell is part of the painting and has no QObject of its own; it is reached through its table.
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    return s;
  }
  // The result is a void pointer and the class has two bases, so the cast to the table cell base
  // must be made here for the caller to get the right address.
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface
               ? static_cast<QAccessibleTableCellInterface*>(this)
               : nullptr;
  }

  bool isSelected() const override { return false; }
  // No header cells exist as objects. The row label and the up-card are spoken in the cell's
  // Description instead.
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

 private:
  // Not owned. The table deletes its cells in its destructor, so this pointer must not be used by
  // a cell kept beyond that.
  const GridTable* table_;
  int row_;
  int column_;
};

// The grid box as a table of its cells.
class GridTable : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit GridTable(StrategyGridBox* box) : QAccessibleWidget(box, QAccessible::Table) {}
  // The cells were handed to QAccessible's registry, so they are removed by id; a plain delete
  // would leave the registry with dangling entries.
  ~GridTable() override {
    for (QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
  }

  const SheetChart& Chart() const { return Box()->Chart(); }
  // The cast holds because the constructor accepts nothing but a StrategyGridBox.
  StrategyGridBox* Box() const { return static_cast<StrategyGridBox*>(widget()); }

  // A name or description set on the widget itself wins; the chart's heading and legend are used
  // where none was set.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return Chart().heading;
    if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
      return QStringLiteral("Rows: your %1; columns: the dealer's up-card. Green: %2.")
          .arg(Chart().corner[1].trimmed().toLower(), Chart().legend[0].trimmed().toLower());
    }
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return rowCount() * columnCount(); }
  // Children are numbered row by row: index 23 is row 2, column 3. This must match the key made in
  // cellAt, because indexOfChild returns that key as the child's index.
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    return cellAt(index / columnCount(), index % columnCount());
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr || child->role() != QAccessible::Cell) return -1;
    // Searches the cells made so far; a cell that was never handed out cannot be the one asked
    // about.
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it) {
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // Asks each cell for its screen rectangle, creating missing cells on the way, and stops at the
    // first that contains the point.
    for (int i = 0; i < childCount(); ++i) {
      QAccessibleInterface* cell = child(i);
      if (cell->rect().contains(x, y)) return cell;
    }
    return nullptr;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  // Returns the same object for a position each time, so a client can compare cells. Registering
  // passes the new cell to QAccessible, and the id kept here is what finds it again and lets the
  // destructor delete it. Positions outside the current chart give null.
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    const int index = row * columnCount() + column;
    auto found = cells_.constFind(index);
    if (found != cells_.cend()) return QAccessible::accessibleInterface(found.value());
    auto* cell = new GridCell(this, row, column);
    cells_.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
  }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int column) const override {
    return column >= 0 && column < columnCount() ? ColumnHeadings()[column] : QString();
  }
  int columnCount() const override { return 10; }
  QString rowDescription(int row) const override {
    return row >= 0 && row < rowCount() ? Chart().rowLabels.at(row).trimmed() : QString();
  }
  int rowCount() const override { return static_cast<int>(Chart().rows.size()); }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // Nothing to drop on a reset: kept cells are tied to a position, not to the old chart's content.
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  // Maps row * 10 + column to the registered id. Mutable because cellAt is const in Qt's interface
  // yet fills this on demand.
  mutable QHash<int, QAccessible::Id> cells_;
};

bool GridCell::isValid() const { return table_->isValid(); }

QAccessibleInterface* GridCell::parent() const { return const_cast<GridTable*>(table_); }

QAccessibleInterface* GridCell::table() const { return parent(); }

QString GridCell::text(QAccessible::Text t) const {
  const SheetChart& chart = table_->Chart();
  // A cell made for a taller chart can still be asked after SetChart brought one with fewer rows;
  // it then answers with empty text instead of reading past the end.
  if (row_ >= static_cast<int>(chart.rows.size())) return {};
  const SheetCell& cell = chart.rows[row_][column_];
  const QString play = chart.legend[cell.green ? 0 : 1].trimmed();
  // The index plays end each text: "Draw, green; stand from true count 0".
  const QString index =
      cell.indexWords.isEmpty() ? QString() : QStringLiteral("; ") + cell.indexWords;
  switch (t) {
    case QAccessible::Name:
      return QStringLiteral("%1, %2%3")
          .arg(play, cell.green ? QStringLiteral("green") : QStringLiteral("white"), index);
    case QAccessible::Value:
      return QString::fromStdString(FormatNumber(cell.value, "##.000"));
    case QAccessible::Description: {
      // Everything a listener needs in one sentence, the value too: not every reader asks
      // for a cell's value.
      const QString label = chart.rowLabels.at(row_).trimmed();
      // "etc." says little when heard alone, so that row is spelled out. Other rows join the
      // corner's second word and the label, such as "Total 16".
      const QString row = label == QLatin1String("etc.")
                              ? QStringLiteral("Lower totals")
                              : QStringLiteral("%1 %2").arg(chart.corner[1].trimmed(), label);
      return QStringLiteral("%1, dealer shows %2, value %3%4")
          .arg(row, ColumnHeadings()[column_], text(QAccessible::Value), index);
    }
    default:
      return {};
  }
}

// Works out the cell's share of the box in whole pixels, then moves it to screen coordinates. In a
// box 400 wide and 200 high with 20 rows, row 2, column 3 is 40 by 10 pixels at (120, 20). An
// empty chart returns early, which also avoids dividing by zero.
QRect GridCell::rect() const {
  const StrategyGridBox* box = table_->Box();
  const int rows = static_cast<int>(table_->Chart().rows.size());
  if (rows == 0) return {};
  const QRect local(column_ * box->width() / 10, row_ * box->height() / rows, box->width() / 10,
                    box->height() / rows);
  return QRect(box->mapToGlobal(local.topLeft()), local.size());
}

QAccessibleInterface* GridFactory(const QString&, QObject* object) {
  // Returning null for other objects lets Qt go on to its other factories.
  if (auto* box = qobject_cast<StrategyGridBox*>(object)) return new GridTable(box);
  return nullptr;
}

}  // namespace

void StrategyGridBox::SetChart(SheetChart chart) {
  // The chart is stored before the event goes out, so a client that reads cells in response gets
  // the new ones. No repaint is requested here.
  chart_ = std::move(chart);
  if (QAccessible::isActive()) {
    QAccessibleTableModelChangeEvent changed(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&changed);
  }
}

// The index numbers' smallest size on the screen, in pixels.
constexpr int kSmallestPixels = 8;

void StrategyGridBox::paintEvent(QPaintEvent* event) {
  // The picture is painted first so that the numbers lie on top, and the base class is done before
  // a second painter opens on the same widget.
  PictureBox::paintEvent(event);
  const int rows = static_cast<int>(chart_.rows.size());
  if (rows == 0) return;
  QPainter painter(this);
  painter.setPen(Qt::black);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < 10; ++column) {
      // At a width of 401, column 0 runs from pixel 1 to 39 and column 1 starts at 41, which
      // leaves the line at 40 uncovered.
      const QString& text = chart_.rows[static_cast<std::size_t>(row)][column].index;
      if (text.isEmpty()) continue;
      // Inside the grid lines: a cell is its share of the box less a pixel each side.
      const QRect cell(
          QPoint(column * (width() - 1) / 10 + 1, row * (height() - 1) / rows + 1),
          QPoint((column + 1) * (width() - 1) / 10 - 1, (row + 1) * (height() - 1) / rows - 1));
      // As large as the cell takes; narrower, then smaller, for a cell that changes more
      // than once, never below what can still be read.
      QFont small = font();
      int pixels = std::max(kSmallestPixels, cell.height() - 2);
      small.setPixelSize(pixels);
      // The lambda holds the font by reference, so each call measures it with the stretch and size
      // set so far.
      auto fits = [&] { return QFontMetrics(small).horizontalAdvance(text) <= cell.width(); };
      if (!fits()) small.setStretch(QFont::Condensed);
      while (pixels > kSmallestPixels && !fits()) small.setPixelSize(--pixels);
      painter.setFont(small);
      painter.drawText(cell, Qt::AlignCenter, text);
    }
  }
}

void InstallStrategyGridAccessibility() {
  static bool installed = false;
  if (!installed) {
    QAccessible::installFactory(GridFactory);
    installed = true;
  }
}

}  // namespace bj
