// The back of the cards: a blue lattice in a white border with a medallion of the four suits.
#include <QPainter>
#include <QPainterPath>
#include <array>

#include "art/ArtCache.h"
#include "art/CardArt.h"
#include "art/CardGeometry.h"
#include "art/SuitShapes.h"

namespace bj::art {
namespace {

void PaintBack(QPainter& painter) {
  DrawBlankCard(painter);
  const QColor ground(26, 56, 140);
  const QColor lattice(88, 128, 214);
  const QRectF field(4.5, 4.5, kCardWidth - 9, kCardHeight - 9);

  painter.save();
  QPainterPath fieldPath;
  fieldPath.addRoundedRect(field, 2.5, 2.5);
  painter.setClipPath(fieldPath);
  painter.fillRect(field, ground);
  // A fine diagonal lattice, the classic back of a casino deck.
  painter.setPen(QPen(lattice, 0.7));
  constexpr qreal kStep = 5;
  for (qreal d = -kCardHeight; d < kCardWidth + kCardHeight; d += kStep) {
    painter.drawLine(QPointF(d, 0), QPointF(d + kCardHeight, kCardHeight));
    painter.drawLine(QPointF(d, kCardHeight), QPointF(d + kCardHeight, 0));
  }
  painter.restore();

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::white, 0.8));
  painter.drawRoundedRect(field.adjusted(2.2, 2.2, -2.2, -2.2), 1.5, 1.5);

  // A medallion in the middle with the four suits in white.
  const QPointF centre(kCardWidth / 2, kCardHeight / 2);
  painter.setPen(QPen(Qt::white, 1.0));
  painter.setBrush(ground);
  painter.drawEllipse(centre, 15, 21);
  painter.setPen(QPen(lattice, 0.6));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, 12.8, 18.8);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  constexpr std::array<QPointF, 4> kSpots{QPointF(0, -9), QPointF(6.5, 0), QPointF(0, 9),
                                          QPointF(-6.5, 0)};
  for (int suit = 0; suit < 4; ++suit) {
    painter.save();
    painter.translate(centre + kSpots[static_cast<std::size_t>(suit)]);
    painter.scale(7, 7);
    painter.drawPath(SuitPath(suit));
    painter.restore();
  }
  painter.setPen(QPen(Qt::white, 1.0));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, 15, 21);
  painter.setPen(QPen(QColor(150, 150, 150), 1.0));
  painter.drawRoundedRect(CardOutline(), kCardCornerRadius, kCardCornerRadius);
}

}  // namespace

QPixmap CardBack(QSize logicalSize, qreal dpr) {
  return CachedArt(ArtKind::kBack, 0, logicalSize, dpr, CardDesignSize(), PaintBack);
}

}  // namespace bj::art
