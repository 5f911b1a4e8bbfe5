// The blinking pointer: a yellow hand pointing left, outlined so it reads on the green felt.
#include <QPainter>
#include <QPainterPath>

#include "art/ArtCache.h"
#include "art/CardArt.h"

namespace bj::art {
namespace {

constexpr qreal kPointerWidth = 32;
constexpr qreal kPointerHeight = 24;

void Part(QPainter& painter, QRectF rect, qreal radius) {
  painter.drawRoundedRect(rect, radius, radius);
}

void PaintPointer(QPainter& painter) {
  const QColor skin(255, 214, 36);
  const QPen outline(QColor(70, 44, 0), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(outline);

  // Layered back to front, so each part's outline marks the fingers on the one behind it.
  painter.setBrush(skin);
  Part(painter, QRectF(13, 6.5, 14, 15), 4.5);
  for (int i = 0; i < 3; ++i) {
    Part(painter, QRectF(10.2 + i * 0.6, 12.2 + i * 3, 8, 3.3), 1.6);
  }
  Part(painter, QRectF(1, 7, 17, 5.6), 2.8);
  Part(painter, QRectF(9.5, 3.6, 12, 4.6), 2.3);

  // A white shirt cuff at the wrist.
  painter.setBrush(Qt::white);
  Part(painter, QRectF(25.5, 4.5, 5.5, 18.5), 1.5);
  painter.setPen(QPen(QColor(70, 44, 0), 0.7));
  painter.drawLine(QPointF(28.2, 6), QPointF(28.2, 21.5));
}

}  // namespace

QPixmap Pointer(QSize logicalSize, qreal dpr) {
  return CachedArt(ArtKind::kPointer, 0, logicalSize, dpr, {kPointerWidth, kPointerHeight},
                   PaintPointer);
}

}  // namespace bj::art
