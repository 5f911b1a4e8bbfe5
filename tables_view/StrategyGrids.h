#pragma once
// How a strategy grid is laid out: one unit per cell, the ten up-cards from 2 on the left to
// the ace on the right, and one row per total or pair, the highest on top.
#include <QColor>
#include <QString>

namespace bj {

class PictureBox;

// The green of the cells and of the legends: pure green.
inline QColor StrategyGreen() { return QColor(0, 255, 0); }

// A grid box's vertical scale (x always runs from 1 to 11) and its black lines: vertical lines
// at x = 1..11 from vFrom to vTo, horizontal lines from x 1 to 11 at y = hFrom..hTo. Lines
// outside the scale are clipped.
struct GridShape {
  double top;
  double bottom;
  double vFrom;
  double vTo;
  int hFrom;
  int hTo;
};

// The pair grid's row of a pair rank: A,A on top (10..11), then 10 down to 2 (p - 1..p).
constexpr int PairRow(int pairRank) { return pairRank == 1 ? 11 : pairRank; }

// Left edge of an up-card's column: 2..10 from 1 to 9, the ace last, at 10.
constexpr double ColumnLeft(int upCard) { return upCard == 1 ? 10.0 : upCard - 1.0; }

// Clears the grid box and sets its scale.
void StartGrid(PictureBox& grid, const GridShape& shape);
// Paints the cell of `upCard` in the row that spans row - 1 .. row.
void FillCell(PictureBox& grid, int upCard, int row);
void DrawGridLines(PictureBox& grid, const GridShape& shape);

// Clears a label box and gives it the grid's vertical scale, so each label stands level
// with its row.
void StartLabels(PictureBox& labels, const GridShape& shape);
// A row label at print column `column`, centred on the row that spans row - 1 .. row.
void LabelRow(PictureBox& labels, int row, int column, const QString& text);

// The title box: "Dealer Shows" at print column 15, then the ten up-card headings, each
// centred over its column. The corner box: its two lines.
void PaintTitle(PictureBox& title);
void PaintCorner(PictureBox& corner, const QString& first, const QString& second);

}  // namespace bj
