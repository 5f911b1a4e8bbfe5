#pragma once
// Printing the strategy tables: drawn on the page as text, lines and filled boxes, so the
// print is sharp at any size and its text can be searched, with a title line and a letter in
// every cell that keeps its meaning in black and white.
#include <QDate>
#include <QRectF>
#include <QString>

#include "tables_view/StrategySheet.h"

class QPainter;
class QPrinter;
class QWidget;

namespace bj {

// "&Print Strategy": warns that the green needs a colour printer, then lets the player pick
// a printer (or a PDF file where there is none) and prints. Cancel at either step does
// nothing; a printer that cannot be used is reported.
void AskAndPrintStrategy(QWidget& window, const StrategySheet& sheet);

// "Basic Strategy - <the rules of the tables> - <date>".
QString StrategyTitleLine(const StrategySheet& sheet, const QDate& date);

// Draws the title line, the line about other rules when there is one, the charts with their
// index numbers, the key to those, the insurance line and the rules summary, as large as fits in
// `page` (in the painter's coordinates), keeping the screen's proportions. Green cells are green,
// or light grey when `colour` is false.
void PaintStrategyPage(QPainter& painter, const QRectF& page, const StrategySheet& sheet,
                       bool colour, const QDate& date);

// Prints on one page of `printer`, in colour unless the printer is set to greyscale. False
// when the printer cannot be painted on.
bool PrintStrategyTables(QPrinter& printer, const StrategySheet& sheet, const QDate& date);

}  // namespace bj
