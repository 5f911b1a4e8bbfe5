/*
 * Draws a StrategySheet on a page and runs the print command around it. AskAndPrintStrategy asks
 * the player, sets up the printer and passes it to PrintStrategyTables, which opens the painter
 * and calls PaintStrategyPage. That function scales the sheet to the page, then draws the title,
 * the charts through PaintChart and the text blocks through PaintLines. Below that point all
 * measures are in the sheet's own units, and the painter's transform turns them into device
 * pixels.
 */
#include "tables_view/StrategyPrint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

#include "tables_view/StrategyGrids.h"
#include "widgets/Fonts.h"
#include "widgets/MessageBox.h"

namespace bj {

namespace {

// The page is drawn in twips, as the screen is laid out.
constexpr qreal kTitleHeight = 330;
constexpr qreal kMismatchHeight = 260;
constexpr qreal kHeadingHeight = 240;
constexpr qreal kTitleBoxHeight = 495;
constexpr qreal kLineHeight = 195;
constexpr qreal kPen = 12;
constexpr qreal kKeyWidth = 360;
constexpr qreal kKeyHeight = 180;
constexpr qreal kSecondKeyOffset = 2055;
// Where a cell's index numbers may start, right of its letter.
constexpr qreal kIndexLeft = 135;

// The pixel size replaces the 8.25 points passed to SansFont. Under the page's scaling one font
// pixel is one logical unit, so text grows and shrinks with the boxes.
QFont PageFont(int twips, bool bold) {
  QFont font = SansFont(8.25, bold);
  font.setPixelSize(twips);
  return font;
}

QColor GreenFill(bool colour) { return colour ? StrategyGreen() : QColor(200, 200, 200); }

void Box(QPainter& p, const QRectF& r, const QColor& fill) {
  p.setPen(QPen(Qt::black, kPen));
  p.setBrush(fill);
  p.drawRect(r);
}

// Sets the pen itself, as Box leaves its own wide pen behind, but draws in whatever font is
// current; callers must set that first.
void Text(QPainter& p, const QRectF& r, const QString& text, int flags) {
  p.setPen(Qt::black);
  p.drawText(r, flags, text);
}

// Expects the painter's origin at the top left of the sheet, since the chart's positions are
// measured from there. The title and corner boxes stand directly above the grid, and the labels to
// its left.
void PaintChart(QPainter& p, const SheetChart& chart, bool colour) {
  const QRectF grid(chart.grid);
  const qreal left = grid.left() - chart.cornerWidth;
  const qreal titleTop = grid.top() - kTitleBoxHeight;

  p.setFont(PageFont(170, true));
  Text(p, QRectF(grid.left(), chart.headingTop, grid.width(), kHeadingHeight), chart.heading,
       Qt::AlignCenter);

  p.setFont(PageFont(150, true));
  const QRectF corner(left, titleTop, chart.cornerWidth, kTitleBoxHeight);
  Box(p, corner, Qt::white);
  Text(p, corner.adjusted(30, 0, 0, -kTitleBoxHeight / 2), chart.corner[0],
       Qt::AlignLeft | Qt::AlignVCenter);
  Text(p, corner.adjusted(30, kTitleBoxHeight / 2, 0, 0), chart.corner[1],
       Qt::AlignLeft | Qt::AlignVCenter);

  const QRectF title(grid.left(), titleTop, grid.width(), kTitleBoxHeight);
  Box(p, title, Qt::white);
  Text(p, title.adjusted(0, 0, 0, -kTitleBoxHeight / 2), QStringLiteral("Dealer Shows"),
       Qt::AlignCenter);
  const qreal cellWidth = grid.width() / 10;
  for (int column = 0; column < 10; ++column) {
    Text(p,
         QRectF(grid.left() + column * cellWidth, titleTop + kTitleBoxHeight / 2, cellWidth,
                kTitleBoxHeight / 2),
         ColumnHeadings()[column], Qt::AlignCenter);
  }

  const int rows = static_cast<int>(chart.rows.size());
  // A chart without rows keeps the full grid height here, which avoids dividing by zero; the loop
  // below then draws no cells.
  const qreal cellHeight = rows > 0 ? grid.height() / rows : grid.height();
  const QRectF labels(left, grid.top(), chart.cornerWidth, grid.height());
  Box(p, labels, Qt::white);
  for (int row = 0; row < rows; ++row) {
    const qreal top = grid.top() + row * cellHeight;
    // value() gives an empty string when there are fewer labels than rows, so a short list leaves
    // blanks.
    Text(p, QRectF(left + 45, top, chart.cornerWidth - 45, cellHeight),
         chart.rowLabels.value(row).trimmed(), Qt::AlignLeft | Qt::AlignVCenter);
    for (int column = 0; column < 10; ++column) {
      const SheetCell& cell = chart.rows[static_cast<std::size_t>(row)][column];
      const QRectF r(grid.left() + column * cellWidth, top, cellWidth, cellHeight);
      Box(p, r, cell.green ? GreenFill(colour) : QColor(Qt::white));
      if (cell.index.isEmpty()) {
        Text(p, r, QString(cell.letter), Qt::AlignCenter);
        continue;
      }
      // The letter on the left, the index numbers on the right: narrower, then smaller,
      // where they are long.
      Text(p, r.adjusted(30, 0, 0, 0), QString(cell.letter), Qt::AlignLeft | Qt::AlignVCenter);
      // Leaves room for the letter on the left and a small margin on the right: a cell 400 wide
      // gives the numbers 400 - 135 - 20 = 245.
      const QRectF numbers = r.adjusted(kIndexLeft, 0, -20, 0);
      QFont font = PageFont(140, true);
      auto fits = [&] {
        return QFontMetricsF(font).horizontalAdvance(cell.index) <= numbers.width();
      };
      if (!fits()) font.setStretch(QFont::Condensed);
      // Starting from 140, the condensed font goes down in tens from 130 and stops at 90, even if
      // the text is still too wide, so that it stays legible.
      for (int size = 130; size >= 90 && !fits(); size -= 10) font.setPixelSize(size);
      p.setFont(font);
      Text(p, numbers, cell.index, Qt::AlignRight | Qt::AlignVCenter);
      // Back to the letter's font, because the next cell draws its letter without setting one.
      p.setFont(PageFont(150, true));
    }
  }

  // The keys: what the colour and the letter of a cell mean.
  const qreal keyTop = grid.bottom() + 45;
  for (int key = 0; key < 2; ++key) {
    // Key 0 is the green one at the grid's left edge; key 1, the white one, stands 2055 further
    // right.
    const qreal x = grid.left() + key * kSecondKeyOffset;
    Box(p, QRectF(x, keyTop + 30, kKeyWidth, kKeyHeight),
        key == 0 ? GreenFill(colour) : QColor(Qt::white));
    Text(p, QRectF(x + kKeyWidth + 90, keyTop, 1900, 240),
         QStringLiteral("%1  %2").arg(chart.letters[key]).arg(chart.legend[key].trimmed()),
         Qt::AlignLeft | Qt::AlignVCenter);
  }
}

// The position is taken by value, so stepping down line by line leaves the sheet's own point
// unchanged.
void PaintLines(QPainter& p, QPointF at, const QStringList& lines) {
  for (const QString& line : lines) {
    Text(p, QRectF(at.x() + 45, at.y(), 4400, kLineHeight), line, Qt::AlignLeft | Qt::AlignVCenter);
    at.ry() += kLineHeight;
  }
}

}  // namespace

QString StrategyTitleLine(const StrategySheet& sheet, const QDate& date) {
  return QStringLiteral("Basic Strategy - %1 - %2")
      .arg(sheet.ruleWords.join(QStringLiteral(", ")), date.toString(Qt::ISODate));
}

void PaintStrategyPage(QPainter& painter, const QRectF& page, const StrategySheet& sheet,
                       bool colour, const QDate& date) {
  // The line about other rules takes up height only when there is one; otherwise the charts move
  // up and can be drawn larger.
  const qreal top = kTitleHeight + (sheet.mismatch.isEmpty() ? 0 : kMismatchHeight);
  const QSizeF logical(sheet.width, top + sheet.height);
  // The smaller ratio makes both directions fit. A sheet of 12000 by 8000 on a page of 6000 by
  // 5000 gives 0.5 and 0.625, so 0.5 is used.
  const qreal scale = std::min(page.width() / logical.width(), page.height() / logical.height());
  painter.save();
  // The shift comes before the scaling because it is in page units. It centres the sheet from left
  // to right and keeps it at the top of the page.
  painter.translate(page.left() + (page.width() - logical.width() * scale) / 2, page.top());
  painter.scale(scale, scale);
  painter.setRenderHint(QPainter::Antialiasing);

  // The title line: shrunk to fit the width when the rules make it long.
  const QString title = StrategyTitleLine(sheet, date);
  int size = 200;
  // Tries sizes from 200 down in tens and settles at 100 if nothing larger fits.
  while (size > 100 &&
         QFontMetricsF(PageFont(size, true)).horizontalAdvance(title) > logical.width() - 120) {
    size -= 10;
  }
  painter.setFont(PageFont(size, true));
  Text(painter, QRectF(60, 0, logical.width() - 120, kTitleHeight), title,
       Qt::AlignLeft | Qt::AlignVCenter);
  if (!sheet.mismatch.isEmpty()) {
    painter.setFont(PageFont(150, false));
    Text(painter, QRectF(60, kTitleHeight, logical.width() - 120, kMismatchHeight), sheet.mismatch,
         Qt::AlignLeft | Qt::AlignVCenter);
  }

  // The sheet's positions know nothing of the title lines, so the origin moves below them before
  // any chart or text block is drawn.
  painter.translate(0, top);
  for (const SheetChart& chart : sheet.charts) PaintChart(painter, chart, colour);
  // Set again after the charts, since PaintChart changes the font and PaintLines uses the current
  // one.
  painter.setFont(PageFont(150, true));
  PaintLines(painter, sheet.rulesLeftAt, sheet.rulesLeft);
  PaintLines(painter, sheet.rulesRightAt, sheet.rulesRight);
  PaintLines(painter, sheet.indexKeyAt, sheet.indexKey);
  if (!sheet.insurance.isEmpty()) PaintLines(painter, sheet.insuranceAt, {sheet.insurance});
  painter.restore();
}

bool PrintStrategyTables(QPrinter& printer, const StrategySheet& sheet, const QDate& date) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // With QPrinter's default settings the painter's origin is already the corner of the printable
  // area, so only the size of that area is used and the margins are not added twice.
  const QRectF page(QPointF(0, 0),
                    printer.pageLayout().paintRectPixels(printer.resolution()).size());
  PaintStrategyPage(painter, page, sheet, printer.colorMode() == QPrinter::Color, date);
  return painter.end();
}

void AskAndPrintStrategy(QWidget& window, const StrategySheet& sheet) {
  const MsgAnswer answer = MessageBoxes::Ask(
      &window,
      QStringLiteral("If you don't have a color printer, the green won't show.  Do you want to "
                     "continue?"),
      QStringLiteral("Printing Color"), MsgButtons::OkCancel, MsgIcon::Question);
  if (answer != MsgAnswer::Ok) return;

  // One printer object goes through the whole sequence: the dialog writes the player's choices
  // into it, and the printing step reads its resolution, page and colour mode afterwards.
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(window.windowTitle());
  // The screen is wider than tall: so is the page, unless the player turns it.
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, &window);
  dialog.setObjectName(QStringLiteral("dlgPrint"));
  if (dialog.exec() != QDialog::Accepted) return;
  if (!PrintStrategyTables(printer, sheet, QDate::currentDate())) {
    MessageBoxes::Ask(&window,
                      QStringLiteral("The strategy tables could not be printed: the printer "
                                     "or file chosen cannot be written to."),
                      QStringLiteral("Printing Color"), MsgButtons::Ok, MsgIcon::Warning);
  }
}

}  // namespace bj
