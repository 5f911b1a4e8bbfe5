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
  if (g.correct == g.decisions) return {0xe4, 0xf4, 0xe4};
  const double share = highest > 0 ? std::clamp(g.costBets / highest, 0.0, 1.0) : 0.0;
  return QColor::fromHsvF(static_cast<float>(0.16 * (1.0 - share)),
                          static_cast<float>(0.25 + 0.6 * share), 1.0f);
}

}  // namespace

MistakeGrid::MistakeGrid(QWidget* parent) : QTableWidget(parent) {
  setObjectName(QStringLiteral("tblMistakeGrid"));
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
  verticalHeader()->setDefaultSectionSize(fontMetrics().lineSpacing() * 2 + 6);
  for (int row = 0; row < rowCount(); ++row) {
    for (int column = 0; column < kUpCards; ++column) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignCenter);
      setItem(row, column, item);
    }
  }
}

int MistakeGrid::RowOf(PositionKind kind, int row) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == kind && lines_[i].row == row) return static_cast<int>(i);
  }
  return -1;
}

void MistakeGrid::Show(const Figures& f, Standard s) {
  // Only what changed is set: the grid follows each round's end.
  std::vector<GradeFigures> cells(lines_.size() * kUpCards);
  double highest = 0;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    for (int up = 1; up <= kUpCards; ++up) {
      const GradeFigures g = Cell(f, s, lines_[i].kind, lines_[i].row, up);
      cells[i * kUpCards + static_cast<std::size_t>(ColumnOf(up))] = g;
      highest = std::max(highest, g.costBets);
    }
  }
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const int row = static_cast<int>(i);
    bool any = false;
    for (int column = 0; column < kUpCards; ++column) {
      const GradeFigures& g = cells[i * kUpCards + static_cast<std::size_t>(column)];
      QTableWidgetItem* cell = item(row, column);
      const int mistakes = g.decisions - g.correct;
      QString text;
      QString words;
      QBrush background;
      if (g.decisions > 0) {
        any = true;
        text = mistakes == 0 ? QStringLiteral("0")
                             : QStringLiteral("%1\n%2").arg(mistakes).arg(Three(g.costBets));
        words =
            QStringLiteral("%1 against %2: %3 %4 of %5, cost %6")
                .arg(LineName(lines_[i].kind, lines_[i].row), horizontalHeaderItem(column)->text())
                .arg(mistakes)
                .arg(mistakes == 1 ? QStringLiteral("mistake") : QStringLiteral("mistakes"))
                .arg(g.decisions)
                .arg(Three(g.costBets));
        background = CostColour(g, highest);
      } else {
        words =
            QStringLiteral("%1 against %2: no decisions")
                .arg(LineName(lines_[i].kind, lines_[i].row), horizontalHeaderItem(column)->text());
      }
      if (cell->text() != text) cell->setText(text);
      if (cell->data(Qt::AccessibleTextRole).toString() != words) {
        cell->setData(Qt::AccessibleTextRole, words);
        cell->setToolTip(words);
      }
      if (cell->background() != background) cell->setBackground(background);
    }
    if (isRowHidden(row) == any) setRowHidden(row, !any);
  }
}

}  // namespace bj
