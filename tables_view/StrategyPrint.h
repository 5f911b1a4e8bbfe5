#pragma once
// Printing the strategy tables screen: an image of its client area with all its boxes.
#include <QImage>

class QPrinter;
class QWidget;

namespace bj {

// "&Print Strategy": warns that the green needs a colour printer, then lets the player pick
// a printer (or a PDF file where there is none) and prints. Cancel at either step does
// nothing; a printer that cannot be used is reported.
void AskAndPrintStrategy(QWidget& window);

// The client area of `window` (below its menu bar, when it has one), rendered at `scale`
// times its size in logical pixels so that print stays sharp.
QImage StrategyImage(const QWidget& window, qreal scale);

// Prints that image on one page, as large as fits, keeping its proportions. False when the
// printer cannot be painted on.
bool PrintStrategyImage(QPrinter& printer, const QWidget& window);

}  // namespace bj
