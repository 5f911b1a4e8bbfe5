#pragma once
// The four suit symbols as vector outlines, and the inks of the cards.
#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

namespace bj::art {

// Suit blocks of the card faces, in their order within the pack.
enum Suit { kClubs = 0, kDiamonds = 1, kHearts = 2, kSpades = 3 };

bool IsRedSuit(int suit);
// The ink of a suit's pips and indices: a card red or a near black.
QColor SuitInk(int suit);

// The suit's outline in a box one unit high, centred on the origin.
QPainterPath SuitPath(int suit);

// One pip of the given height centred on centre; pips in the lower half of a card stand on
// their heads, as they do on a real card.
void DrawPip(QPainter& painter, int suit, QPointF centre, qreal height, bool upsideDown = false);

}  // namespace bj::art
