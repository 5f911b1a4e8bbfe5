#pragma once
// The double-headed figures of the jack, queen and king.
#include <QRectF>

class QPainter;

namespace bj::art {

enum class Court { kJack, kQueen, kKing };

// Paints the framed panel with the figure in its upper half and the same figure turned over
// in its lower half.
void DrawCourtPanel(QPainter& painter, int suit, Court court, QRectF panel);

}  // namespace bj::art
