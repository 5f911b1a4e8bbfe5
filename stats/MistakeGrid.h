#pragma once
// Where the mistakes are, laid out as the strategy chart: a row for each hard total, soft
// total and pair, a column for each up-card (2..10, A). Each cell tells the mistakes made
// there under a standard and what they cost, coloured by that cost; a cell where no decision
// was taken stays blank, and a row with none at all is hidden. Each cell's accessible text says
// it in words: "hard 16 against 10: 3 mistakes of 12, cost .041".
#include <QTableWidget>
#include <vector>

#include "engine/Play.h"
#include "game/Decision.h"
#include "stats/StatsFigures.h"

namespace bj {

class MistakeGrid : public QTableWidget {
  Q_OBJECT

 public:
  explicit MistakeGrid(QWidget* parent = nullptr);

  void Show(const Figures& f, Standard s);

  // The row of a position's cards (the total, for a pair the rank of its cards); -1 when the
  // chart has none.
  int RowOf(PositionKind kind, int row) const;
  // The column of an up-card (rank 1..10).
  static int ColumnOf(int up) { return up == 1 ? 9 : up - 2; }

 private:
  struct Line {
    PositionKind kind;
    int row;
  };
  std::vector<Line> lines_;
  std::vector<GradeFigures> shown_;  // each cell's figures as shown, row by row
  double highest_ = -1;              // the costliest cell's cost as shown
};

}  // namespace bj
