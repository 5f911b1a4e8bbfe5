/*
 * Paints the parts of a strategy grid into picture boxes, in units of one cell instead of pixels.
 * StartGrid must come before FillCell and DrawGridLines, and StartLabels before LabelRow, because
 * they clear the box and set the scale the others draw in.
 */
#include "tables_view/StrategyGrids.h"

#include <array>

#include "widgets/PictureBox.h"

namespace bj {

namespace {

constexpr double kLeft = 1;
constexpr double kRight = 11;

}  // namespace

void StartGrid(PictureBox& grid, const GridShape& shape) {
  grid.Clear();
  grid.SetScale(kLeft, shape.top, kRight, shape.bottom);
}

void FillCell(PictureBox& grid, int upCard, int row) {
  // The ace in row 11 fills x 10 to 11 and y 10 to 11.
  const double x = ColumnLeft(upCard);
  grid.FillBox(x, row - 1, x + 1, row, StrategyGreen());
}

void DrawGridLines(PictureBox& grid, const GridShape& shape) {
  for (int x = 1; x <= 11; ++x) grid.Line(x, shape.vFrom, x, shape.vTo, Qt::black);
  for (int y = shape.hFrom; y <= shape.hTo; ++y) grid.Line(kLeft, y, kRight, y, Qt::black);
}

void StartLabels(PictureBox& labels, const GridShape& shape) {
  labels.Clear();
  labels.SetScale(0, shape.top, 1, shape.bottom);
}

void LabelRow(PictureBox& labels, int row, int column, const QString& text) {
  // Half a unit below the row's upper number is its middle: row 11 is centred on 10.5.
  labels.TextAt(labels.ColumnX(column), row - 0.5, text, Qt::AlignLeft | Qt::AlignVCenter);
}

void PaintTitle(PictureBox& title) {
  // The headings stand exactly over the grid's columns: the title box has the grid's width
  // and its horizontal scale.
  static const std::array<const char*, 10> kHeadings{"2", "3", "4", "5",  "6",
                                                     "7", "8", "9", "10", "A"};
  title.Clear();
  title.SetScale(kLeft, 0, kRight, 1);
  title.PrintAt(15, QStringLiteral("Dealer Shows"));
  for (int column = 0; column < 10; ++column) {
    // Column 0 spans 1 to 2, so its heading is centred on 1.5.
    title.WriteCentred(kLeft + column + 0.5, QString::fromLatin1(kHeadings[column]));
  }
  title.EndLine();
}

void PaintCorner(PictureBox& corner, const QString& first, const QString& second) {
  corner.Clear();
  corner.Print(first);
  corner.Print(second);
}

}  // namespace bj
