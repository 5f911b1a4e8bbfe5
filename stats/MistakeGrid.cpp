/*
 * Lays out a fixed table of playing positions and fills each cell with its mistakes and their
 * cost. The constructor settles the lines and makes the items once; Show then gathers the figures
 * into a flat array, row by row, and touches only the cells whose figures or shade differ from
 * those kept in shown_ and highest_. The order of lines_ ties together the row headers, RowOf and
 * that array, so it has to stay as it was built.
 */
#include "stats/MistakeGrid.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <algorithm>

#include "present/Format.h"
#include "stats/DecisionText.h"
#include "stats/StandardFigures.h"

namespace bj {

namespace {

// Also the stride of the flat cell arrays in Show: a cell is at row * kUpCards + column.
constexpr int kUpCards = 10;

QString Three(double v) { return QString::fromStdString(FormatNumber(v, "##.000")); }

QString LineName(PositionKind kind, int row) {
  switch (kind) {
    case PositionKind::Soft:
      return QStringLiteral("soft %1").arg(row);
    case PositionKind::Pair:
      return QStringLiteral("pair of %1s").arg(CardText(row));
    case PositionKind::Hard:
    case PositionKind::Insurance:
      break;
  }
  return QStringLiteral("hard %1").arg(row);
}

QString LineCaption(PositionKind kind, int row) {
  switch (kind) {
    case PositionKind::Soft:
      return QStringLiteral("Soft %1").arg(row);
    case PositionKind::Pair:
      return QStringLiteral("%1,%1").arg(CardText(row));
    case PositionKind::Hard:
    case PositionKind::Insurance:
      break;
  }
  return QStringLiteral("Hard %1").arg(row);
}

// From pale yellow (a mistake that cost next to nothing) to red (the costliest cell); a cell
// with no mistakes pale green.
QColor CostColour(const GradeFigures& g, double highest) {
  // Show asks for a colour only where decisions were taken, so equal counts mean all correct, not
  // an empty cell.
  if (g.correct == g.decisions) return {0xe4, 0xf4, 0xe4};
  // When every mistake cost nothing, highest is 0; the share is then 0 instead of a division by
  // zero.
  const double share = highest > 0 ? std::clamp(g.costBets / highest, 0.0, 1.0) : 0.0;
  // The hue falls from 0.16 (yellow) to 0 (red) as the saturation rises: a cell at half the
  // highest cost has hue 0.08 and saturation 0.55.
  return QColor::fromHsvF(static_cast<float>(0.16 * (1.0 - share)),
                          static_cast<float>(0.25 + 0.6 * share), 1.0f);
}

}  // namespace

MistakeGrid::MistakeGrid(QWidget* parent) : QTableWidget(parent) {
  setObjectName(QStringLiteral("tblMistakeGrid"));
  // 17 hard, 9 soft and 10 pair lines make 36 rows. The aces go last among the pairs, as the ace
  // does among the columns.
  for (int t = 5; t <= 21; ++t) lines_.push_back({PositionKind::Hard, t});
  for (int t = 13; t <= 21; ++t) lines_.push_back({PositionKind::Soft, t});
  for (int r = 2; r <= 10; ++r) lines_.push_back({PositionKind::Pair, r});
  lines_.push_back({PositionKind::Pair, 1});
  setRowCount(static_cast<int>(lines_.size()));
  setColumnCount(kUpCards);
  QStringList up;
  for (int u = 2; u <= 10; ++u) up << QString::number(u);
  up << QStringLiteral("A");
  setHorizontalHeaderLabels(up);
  QStringList rows;
  for (const Line& l : lines_) rows << LineCaption(l.kind, l.row);
  setVerticalHeaderLabels(rows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setWordWrap(true);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  horizontalHeader()->setMinimumSectionSize(36);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Room for two lines of text, the mistakes above their cost.
  verticalHeader()->setDefaultSectionSize(fontMetrics().lineSpacing() * 2 + 6);
  // Every item is made here because Show uses item(row, column) without a null check. The table
  // owns them.
  for (int row = 0; row < rowCount(); ++row) {
    for (int column = 0; column < kUpCards; ++column) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignCenter);
      setItem(row, column, item);
    }
  }
}

// Insurance has no line, so it gives -1, as does a total outside the chart such as hard 4.
int MistakeGrid::RowOf(PositionKind kind, int row) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == kind && lines_[i].row == row) return static_cast<int>(i);
  }
  return -1;
}

void MistakeGrid::Show(const Figures& f, Standard s) {
  std::vector<GradeFigures> cells(lines_.size() * kUpCards);
  double highest = 0;
  // Each position summed of the kinds on the chart, put in its cell.
  for (auto at = f.positions.begin();
       at != f.positions.end() && at->first < PositionKeyOf(kUnansweredSlot - 1, 0, 0); ++at) {
    const int64_t key = at->first;
    // A key is kind * 512 + row * 16 + up. What is left of it after the kind, say 266, gives row
    // 266 / 16 = 16 and up-card 266 % 16 = 10.
    const auto kind = static_cast<PositionKind>(key / (32 * 16));
    const int row = RowOf(kind, static_cast<int>(key / 16 % 32));
    const auto up = static_cast<int>(key % 16);
    if (row < 0 || up < 1 || up > kUpCards) continue;
    GradeFigures& g =
        cells[static_cast<std::size_t>(row) * kUpCards + static_cast<std::size_t>(ColumnOf(up))];
    // Set rather than added: each key decodes to a cell of its own. Hard 16 against 10 is row 11,
    // column 8, so index 118.
    g = UnderStandard(at->second, s);
    highest = std::max(highest, g.costBets);
  }
  // Only the cells that changed are set again: the grid follows each round's end.
  const bool recolour = highest != highest_;
  shown_.resize(cells.size());
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const int row = static_cast<int>(i);
    bool any = false;
    for (int column = 0; column < kUpCards; ++column) {
      const std::size_t at = i * kUpCards + static_cast<std::size_t>(column);
      const GradeFigures& g = cells[at];
      // Must come before the early exits below, or a row of unchanged cells would count as empty
      // and be hidden.
      any = any || g.decisions > 0;
      GradeFigures& was = shown_[at];
      // On the first call highest_ is still -1, so no cell counts as the same and even the empty
      // ones get their words. The money is not compared, as no cell shows it.
      const bool same = was.decisions == g.decisions && was.correct == g.correct &&
                        was.costBets == g.costBets && highest_ >= 0;
      // A new highest cost shifts the shade of unchanged cells too, but only those with decisions
      // have a shade.
      if (same && !(recolour && g.decisions > 0)) continue;
      was = g;
      QTableWidgetItem* cell = item(row, column);
      cell->setBackground(g.decisions > 0 ? QBrush(CostColour(g, highest)) : QBrush());
      if (same) continue;  // recoloured only
      const int mistakes = g.decisions - g.correct;
      const QString where =
          QStringLiteral("%1 against %2")
              .arg(LineName(lines_[i].kind, lines_[i].row), horizontalHeaderItem(column)->text());
      QString words;
      if (g.decisions > 0) {
        cell->setText(mistakes == 0
                          ? QStringLiteral("0")
                          : QStringLiteral("%1\n%2").arg(mistakes).arg(Three(g.costBets)));
        words = QStringLiteral("%1: %2 %3 of %4, cost %5")
                    .arg(where)
                    .arg(mistakes)
                    .arg(mistakes == 1 ? QStringLiteral("mistake") : QStringLiteral("mistakes"))
                    .arg(g.decisions)
                    .arg(Three(g.costBets));
      } else {
        cell->setText(QString());
        words = where + QStringLiteral(": no decisions");
      }
      cell->setData(Qt::AccessibleTextRole, words);
      cell->setToolTip(words);
    }
    // Equal means the row's state is wrong: hidden with decisions, or visible without.
    if (isRowHidden(row) == any) setRowHidden(row, !any);
  }
  // Stored only after the loop, which compares with the previous value.
  highest_ = highest;
}

}  // namespace bj
