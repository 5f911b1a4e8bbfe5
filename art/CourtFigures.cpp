/*
 * Draws the picture of a court card as two copies of one half figure, the second turned by 180
 * degrees about the panel's centre. DrawCourtPanel chooses the suit's colours once, then clips and
 * moves the painter for each half, so the figure code works in its own box from the top left.
 * King, queen and jack share the robe and the head and add their own hair, headgear and held
 * things; the order of the calls decides what covers what. The helpers leave their pen and brush
 * set, and DrawCourtPanel's outer save and restore give the caller its painter state back.
 */
#include "art/CourtFigures.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "art/SuitShapes.h"

namespace bj::art {
namespace {

// Court dress follows the old colouring: red suits wear red with blue trim, black suits blue
// with black trim; gold for crowns and borders everywhere.
struct Palette {
  QColor robe;
  QColor trim;
  QColor gold{232, 186, 48};
  QColor skin{250, 218, 182};
  QColor hair;
  QColor line{40, 32, 32};
  QColor paper{255, 251, 238};
};

// Sets just the colours that depend on the suit; gold, skin, line and paper keep the defaults
// given in the struct.
Palette PaletteFor(int suit) {
  Palette p;
  if (IsRedSuit(suit)) {
    p.robe = QColor(200, 28, 40);
    p.trim = QColor(38, 72, 168);
    p.hair = QColor(232, 186, 48);
  } else {
    p.robe = QColor(38, 72, 168);
    p.trim = QColor(24, 24, 30);
    p.hair = QColor(120, 78, 40);
  }
  return p;
}

// The outline is centred on the path's edge, so a shape grows by half the pen width on each side.
// Pen and brush stay set afterwards, and code that draws directly must choose its own.
void Fill(QPainter& painter, const QPainterPath& path, const QColor& fill, const Palette& pal,
          qreal outline = 0.6) {
  painter.setPen(QPen(pal.line, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(fill);
  painter.drawPath(path);
}

QPainterPath Ellipse(QPointF centre, qreal rx, qreal ry) {
  QPainterPath p;
  p.addEllipse(centre, rx, ry);
  return p;
}

// The half figure lives in a box 41 wide and 40 high; the head is centred at x 20.5.
constexpr qreal kMid = 20.5;
// Face, beard, crown and cap are placed from this height, while neck and robe have fixed ones. The
// face ends at 19 + 6.2 = 25.2 and so overlaps the neck, which begins at 23; a much smaller value
// would part them.
constexpr qreal kHeadY = 19;

// The hem lies at y 40, the bottom of the half's box, so the robe of the turned half carries on
// from it without a gap.
void DrawRobe(QPainter& painter, const Palette& pal, Court court) {
  QPainterPath robe;
  robe.moveTo(3, 40);
  robe.cubicTo(3, 32, 6, 28, 13, 27);
  robe.lineTo(28, 27);
  robe.cubicTo(35, 28, 38, 32, 38, 40);
  robe.closeSubpath();
  Fill(painter, robe, pal.robe, pal);

  // A band of trim down the front and a gold collar.
  QPainterPath band;
  band.addRect(QRectF(kMid - 3, 28, 6, 12));
  Fill(painter, band, pal.trim, pal, 0.4);
  // Studs at 30, 33, 36 and 39; the last one reaches down to 39.9 and just stays inside the half.
  for (qreal y = 30; y < 40; y += 3) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(pal.gold);
    painter.drawEllipse(QPointF(kMid, y), 0.9, 0.9);
  }
  QPainterPath collar;
  // Two curves between the same ends make a crescent: in the middle the lower one passes y 30 and
  // the upper one y 28.5, so the collar is 1.5 deep there.
  collar.moveTo(12, 27);
  collar.quadTo(kMid, 33, 29, 27);
  collar.quadTo(kMid, 30, 12, 27);
  Fill(painter, collar, pal.gold, pal, 0.4);

  // Sleeve trim on the shoulders.
  QPainterPath cuffs;
  cuffs.addRect(QRectF(5, 35, 6, 2.2));
  cuffs.addRect(QRectF(30, 35, 6, 2.2));
  Fill(painter, cuffs, court == Court::kJack ? pal.gold : pal.trim, pal, 0.4);
}

// The neck goes first so that the face covers its upper end.
void DrawHead(QPainter& painter, const Palette& pal) {
  QPainterPath neck;
  neck.addRect(QRectF(kMid - 2, 23, 4, 5));
  Fill(painter, neck, pal.skin, pal, 0.4);
  Fill(painter, Ellipse({kMid, kHeadY}, 5.2, 6.2), pal.skin, pal);
  painter.setPen(Qt::NoPen);
  painter.setBrush(pal.line);
  painter.drawEllipse(QPointF(kMid - 2, kHeadY - 0.6), 0.7, 0.8);
  painter.drawEllipse(QPointF(kMid + 2, kHeadY - 0.6), 0.7, 0.8);
  painter.setPen(QPen(pal.line, 0.5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(kMid, kHeadY), QPointF(kMid - 0.6, kHeadY + 1.8));
  painter.drawLine(QPointF(kMid - 1.2, kHeadY + 3.2), QPointF(kMid + 1.2, kHeadY + 3.2));
}

// The sword is drawn before the robe, which then hides the lower blade and part of the guard.
void DrawKing(QPainter& painter, const Palette& pal) {
  // Sword held upright at his side.
  painter.setPen(QPen(pal.line, 0.5));
  painter.setBrush(QColor(200, 204, 214));
  painter.drawRect(QRectF(33.2, 8, 1.8, 26));
  painter.setBrush(pal.gold);
  painter.drawRect(QRectF(30.6, 30, 7, 1.6));

  DrawRobe(painter, pal, Court::kKing);
  DrawHead(painter, pal);

  // A full beard and moustache.
  QPainterPath beard;
  beard.moveTo(kMid - 5.2, kHeadY + 0.5);
  beard.cubicTo(kMid - 5.5, kHeadY + 7, kMid - 2, kHeadY + 10, kMid, kHeadY + 10.5);
  beard.cubicTo(kMid + 2, kHeadY + 10, kMid + 5.5, kHeadY + 7, kMid + 5.2, kHeadY + 0.5);
  // This upper edge of the beard sags to kHeadY + 2.75 in the middle, which leaves the nose free
  // but covers the mouth from DrawHead at kHeadY + 3.2. The mouth is therefore drawn again below,
  // over the beard.
  beard.cubicTo(kMid + 3, kHeadY + 3.5, kMid - 3, kHeadY + 3.5, kMid - 5.2, kHeadY + 0.5);
  beard.closeSubpath();
  Fill(painter, beard, pal.hair, pal, 0.5);
  painter.setPen(QPen(pal.line, 0.5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(kMid - 1.3, kHeadY + 4), QPointF(kMid + 1.3, kHeadY + 4));

  // Crown: a gold band with three points, each tipped with a ball, and a jewel.
  QPainterPath crown;
  crown.moveTo(kMid - 6, kHeadY - 4.5);
  crown.lineTo(kMid - 6.5, kHeadY - 12);
  crown.lineTo(kMid - 3, kHeadY - 8);
  crown.lineTo(kMid, kHeadY - 13.5);
  crown.lineTo(kMid + 3, kHeadY - 8);
  crown.lineTo(kMid + 6.5, kHeadY - 12);
  crown.lineTo(kMid + 6, kHeadY - 4.5);
  crown.closeSubpath();
  Fill(painter, crown, pal.gold, pal);
  painter.setBrush(pal.gold);
  painter.setPen(QPen(pal.line, 0.4));
  for (qreal x : {kMid - 6.5, kMid, kMid + 6.5}) {
    // Each ball sits half a unit above its point of the crown. The exact comparison works because
    // the list holds kMid itself, not a computed value.
    painter.drawEllipse(QPointF(x, x == kMid ? kHeadY - 14 : kHeadY - 12.5), 1, 1);
  }
  painter.setBrush(pal.trim);
  painter.drawEllipse(QPointF(kMid, kHeadY - 6.2), 1.2, 1.2);
}

void DrawQueen(QPainter& painter, const Palette& pal) {
  // Long hair falling to the shoulders, behind the head.
  QPainterPath hair;
  // The hair ends at y 29, below the robe's top edge at 27, so the robe drawn next covers its
  // straight lower edge.
  hair.moveTo(kMid, kHeadY - 7.5);
  hair.cubicTo(kMid - 9, kHeadY - 7.5, kMid - 9, kHeadY + 6, kMid - 8, kHeadY + 10);
  hair.lineTo(kMid + 8, kHeadY + 10);
  hair.cubicTo(kMid + 9, kHeadY + 6, kMid + 9, kHeadY - 7.5, kMid, kHeadY - 7.5);
  hair.closeSubpath();
  Fill(painter, hair, pal.hair, pal);

  DrawRobe(painter, pal, Court::kQueen);
  DrawHead(painter, pal);

  // A rose held before her.
  painter.setPen(QPen(QColor(30, 110, 40), 0.8));
  painter.drawLine(QPointF(31, 38), QPointF(32.5, 27));
  painter.setPen(QPen(pal.line, 0.4));
  painter.setBrush(pal.trim);
  for (int i = 0; i < 5; ++i) {
    // Five petals 72 degrees apart, starting at the top: i = 0 gives the centre (32.5, 24). The
    // gold dot drawn afterwards covers the place where they meet.
    const qreal a = i * 72.0 * 3.14159265 / 180.0;
    painter.drawEllipse(QPointF(32.5 + 1.5 * std::sin(a), 25.5 - 1.5 * std::cos(a)), 1.3, 1.3);
  }
  painter.setBrush(pal.gold);
  painter.drawEllipse(QPointF(32.5, 25.5), 1, 1);

  // Fringe over the forehead, then a tiara: a low arch with a jewel.
  QPainterPath fringe;
  // Has to follow DrawHead, or the face would cover it. In the middle it rises to about kHeadY -
  // 6.1, where the tiara's lower edge at about kHeadY - 6.25 takes over.
  fringe.moveTo(kMid - 5.2, kHeadY - 2);
  fringe.cubicTo(kMid - 5, kHeadY - 7.5, kMid + 5, kHeadY - 7.5, kMid + 5.2, kHeadY - 2);
  fringe.quadTo(kMid, kHeadY - 4.5, kMid - 5.2, kHeadY - 2);
  Fill(painter, fringe, pal.hair, pal, 0.5);
  QPainterPath tiara;
  tiara.moveTo(kMid - 5.5, kHeadY - 5);
  tiara.quadTo(kMid - 3, kHeadY - 8.5, kMid, kHeadY - 11);
  tiara.quadTo(kMid + 3, kHeadY - 8.5, kMid + 5.5, kHeadY - 5);
  tiara.quadTo(kMid, kHeadY - 7.5, kMid - 5.5, kHeadY - 5);
  Fill(painter, tiara, pal.gold, pal);
  painter.setPen(QPen(pal.line, 0.4));
  painter.setBrush(pal.trim);
  painter.drawEllipse(QPointF(kMid, kHeadY - 8.3), 1.1, 1.1);
}

void DrawJack(QPainter& painter, const Palette& pal) {
  // A halberd over his shoulder.
  painter.setPen(QPen(pal.line, 0.5));
  painter.setBrush(QColor(150, 100, 50));
  painter.drawRect(QRectF(33.5, 6, 1.4, 30));
  QPainterPath blade;
  // One path holds both parts of the blade: the axe starts at the shaft's right edge, 33.5 + 1.4 =
  // 34.9, and the spike at its left edge, 33.5.
  blade.moveTo(34.9, 7);
  blade.quadTo(40, 9, 38.5, 14);
  blade.lineTo(34.9, 12);
  blade.closeSubpath();
  blade.moveTo(33.5, 7);
  blade.lineTo(31, 9.5);
  blade.lineTo(33.5, 10.5);
  blade.closeSubpath();
  Fill(painter, blade, QColor(200, 204, 214), pal, 0.4);

  DrawRobe(painter, pal, Court::kJack);

  // Short hair curling out under the cap.
  QPainterPath hair;
  // Drawn before the head so that the face covers the inner part of each ellipse and just the
  // outer curls show.
  hair.addEllipse(QPointF(kMid - 5, kHeadY + 1), 2.2, 4);
  hair.addEllipse(QPointF(kMid + 5, kHeadY + 1), 2.2, 4);
  Fill(painter, hair, pal.hair, pal, 0.5);
  DrawHead(painter, pal);

  // A soft cap worn at an angle, with a feather.
  QPainterPath feather;
  // The feather comes before the cap, which hides its root.
  feather.moveTo(kMid + 2, kHeadY - 7);
  feather.cubicTo(kMid + 6, kHeadY - 15, kMid + 11, kHeadY - 14, kMid + 12, kHeadY - 12);
  feather.cubicTo(kMid + 9, kHeadY - 11, kMid + 6, kHeadY - 9, kMid + 3, kHeadY - 6);
  feather.closeSubpath();
  Fill(painter, feather, pal.gold, pal, 0.5);
  QPainterPath cap;
  cap.moveTo(kMid - 7, kHeadY - 3);
  cap.cubicTo(kMid - 7, kHeadY - 11, kMid + 6, kHeadY - 11, kMid + 7.5, kHeadY - 4);
  cap.quadTo(kMid, kHeadY - 6, kMid - 7, kHeadY - 3);
  cap.closeSubpath();
  Fill(painter, cap, pal.trim, pal);
  QPainterPath brim;
  // Follows the cap's lower edge and returns along a slightly lower curve, giving a strip about
  // 0.75 deep in the middle that narrows to nothing at both ends.
  brim.moveTo(kMid - 7, kHeadY - 3);
  brim.quadTo(kMid, kHeadY - 6, kMid + 7.5, kHeadY - 4);
  brim.quadTo(kMid, kHeadY - 4.5, kMid - 7, kHeadY - 3);
  Fill(painter, brim, pal.robe, pal, 0.5);
}

void DrawHalfFigure(QPainter& painter, int suit, Court court, const Palette& pal) {
  switch (court) {
    case Court::kKing:
      DrawKing(painter, pal);
      break;
    case Court::kQueen:
      DrawQueen(painter, pal);
      break;
    case Court::kJack:
      DrawJack(painter, pal);
      break;
  }
  // The suit beside the figure, as court cards carry it.
  DrawPip(painter, suit, QPointF(5.5, 6.5), 7);
}

}  // namespace

// The figure is moved but not scaled, so the panel must be 41 wide and 80 high, as CourtPanel()
// is; another size would cut the figure off or leave paper bare.
void DrawCourtPanel(QPainter& painter, int suit, Court court, QRectF panel) {
  const Palette pal = PaletteFor(suit);
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(pal.paper);
  painter.drawRect(panel);

  const qreal halfHeight = panel.height() / 2;
  for (int half = 0; half < 2; ++half) {
    painter.save();
    if (half == 1) {
      // Turns the axes about the panel's centre. With CourtPanel() the centre is (35.5, 48), so
      // the top left corner (15, 8) lands on (56, 88), the bottom right one.
      painter.translate(panel.center());
      painter.rotate(180);
      painter.translate(-panel.center());
    }
    // Set after the turn, so the clip turns with its half, and before the move, while coordinates
    // are still the panel's. It stops the hem's outline from spilling into the other half.
    painter.setClipRect(QRectF(panel.left(), panel.top(), panel.width(), halfHeight));
    painter.translate(panel.topLeft());
    DrawHalfFigure(painter, suit, court, pal);
    painter.restore();
  }

  // The line between the two heads, and a double frame in the suit's ink and gold.
  painter.setPen(QPen(SuitInk(suit), 0.6));
  painter.drawLine(QPointF(panel.left(), panel.center().y()),
                   QPointF(panel.right(), panel.center().y()));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(pal.gold, 1.2));
  // The gold line covers 0.3 to 1.5 units inside the edge and the ink line reaches 0.4 inwards, so
  // the two overlap slightly and no paper shows between them.
  painter.drawRect(panel.adjusted(0.9, 0.9, -0.9, -0.9));
  painter.setPen(QPen(SuitInk(suit), 0.8));
  painter.drawRect(panel);
  painter.restore();
}

}  // namespace bj::art
