/*
 * Builds the four suit outlines from curves, ellipses and a rectangle, and paints them as pips.
 * The shapes are made on the first call to SuitPath, brought to unit size and kept in a static
 * table. DrawPip takes its shape from there and lets the painter's transform set place, size and
 * direction.
 */
#include "art/SuitShapes.h"

#include <QPainter>
#include <QTransform>
#include <array>

namespace bj::art {
namespace {

// Each outline is drawn in a 100 x 100 box, then moved to the unit box around the origin.
QPainterPath Heart() {
  QPainterPath p;
  p.moveTo(50, 96);
  p.cubicTo(30, 74, 0, 52, 0, 28);
  p.cubicTo(0, 10, 12, 2, 26, 2);
  p.cubicTo(38, 2, 47, 10, 50, 22);
  p.cubicTo(53, 10, 62, 2, 74, 2);
  p.cubicTo(88, 2, 100, 10, 100, 28);
  p.cubicTo(100, 52, 70, 74, 50, 96);
  p.closeSubpath();
  return p;
}

QPainterPath Diamond() {
  QPainterPath p;
  p.moveTo(50, 0);
  p.quadTo(66, 30, 88, 50);
  p.quadTo(66, 70, 50, 100);
  p.quadTo(34, 70, 12, 50);
  p.quadTo(34, 30, 50, 0);
  p.closeSubpath();
  return p;
}

// The flared stem shared by the spade and the club.
void AddStem(QPainterPath& p) {
  QPainterPath stem;
  stem.moveTo(46, 62);
  stem.quadTo(45, 88, 30, 100);
  stem.lineTo(70, 100);
  stem.quadTo(55, 88, 54, 62);
  stem.closeSubpath();
  // United, not just added: under the path's default odd-even fill, the overlap of stem and body
  // would come out as a hole.
  p = p.united(stem);
}

QPainterPath Spade() {
  QPainterPath p;
  p.moveTo(50, 0);
  p.cubicTo(38, 20, 0, 38, 0, 60);
  p.cubicTo(0, 76, 12, 84, 25, 84);
  p.cubicTo(36, 84, 44, 78, 50, 68);
  p.cubicTo(56, 78, 64, 84, 75, 84);
  p.cubicTo(88, 84, 100, 76, 100, 60);
  p.cubicTo(100, 38, 62, 20, 50, 0);
  p.closeSubpath();
  AddStem(p);
  return p;
}

QPainterPath Club() {
  QPainterPath p;
  p.addEllipse(QPointF(50, 25), 23, 23);
  QPainterPath left;
  left.addEllipse(QPointF(24, 60), 23, 23);
  QPainterPath right;
  right.addEllipse(QPointF(76, 60), 23, 23);
  QPainterPath middle;
  middle.addRect(40, 35, 20, 30);
  p = p.united(left).united(right).united(middle);
  AddStem(p);
  return p;
}

QPainterPath Normalised(const QPainterPath& path) {
  QTransform toUnit;
  // QTransform applies the later call to a point first, so the shift precedes the scaling: (50,
  // 96) becomes (0, 46), then (0, 0.46).
  toUnit.scale(0.01, 0.01);
  toUnit.translate(-50, -50);
  return toUnit.map(path);
}

}  // namespace

bool IsRedSuit(int suit) { return suit == kDiamonds || suit == kHearts; }

QColor SuitInk(int suit) { return IsRedSuit(suit) ? QColor(204, 16, 32) : QColor(20, 20, 24); }

QPainterPath SuitPath(int suit) {
  // The order must match the Suit values, which serve as the index.
  static const std::array<QPainterPath, 4> paths{Normalised(Club()), Normalised(Diamond()),
                                                 Normalised(Heart()), Normalised(Spade())};
  // Adding 4 brings a negative remainder into range: -1 gives 3, the spade.
  return paths[static_cast<std::size_t>(((suit % 4) + 4) % 4)];
}

void DrawPip(QPainter& painter, int suit, QPointF centre, qreal height, bool upsideDown) {
  painter.save();
  // A point is turned, then scaled, then moved, so the pip turns about its own centre.
  painter.translate(centre);
  painter.scale(height, height);
  if (upsideDown) painter.rotate(180);
  painter.setPen(Qt::NoPen);
  painter.setBrush(SuitInk(suit));
  painter.drawPath(SuitPath(suit));
  painter.restore();
}

}  // namespace bj::art
