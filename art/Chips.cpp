// Casino chips: a coloured disc with white edge inserts, an inlay and the value.
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "art/ArtCache.h"
#include "art/ArtText.h"
#include "art/CardArt.h"

namespace bj::art {
namespace {

constexpr qreal kChipSize = 41;
constexpr QPointF kCentre{kChipSize / 2, kChipSize / 2};
constexpr qreal kRadius = 19.8;
constexpr qreal kInsertInner = 14.2;
constexpr qreal kInlay = 12;
constexpr int kInserts = 6;
constexpr qreal kInsertSpan = 24;

struct ChipColours {
  QColor body;
  QColor inlay;
  QColor ink;
};

ChipColours ColoursFor(int value) {
  switch (value) {
    case 5:
      return {QColor(206, 28, 36), Qt::white, QColor(176, 20, 28)};
    case 10:
      return {QColor(30, 78, 192), Qt::white, QColor(24, 62, 160)};
    case 25:
      // Darker than the felt so the chip stands out on the table.
      return {QColor(0, 92, 44), Qt::white, QColor(0, 84, 40)};
    case 100:
      return {QColor(28, 28, 32), Qt::white, QColor(20, 20, 24)};
    default:
      return {QColor(128, 128, 132), Qt::white, QColor(80, 80, 84)};
  }
}

QColor HalfChipBody() { return {228, 138, 24}; }

QPainterPath Disc(qreal radius) {
  QPainterPath p;
  p.addEllipse(kCentre, radius, radius);
  return p;
}

// The striped rim: white blocks set into the edge at even spacing.
QPainterPath EdgeInserts() {
  const QRectF outer(kCentre.x() - kRadius, kCentre.y() - kRadius, 2 * kRadius, 2 * kRadius);
  QPainterPath inserts;
  for (int i = 0; i < kInserts; ++i) {
    const qreal start = 90 - kInsertSpan / 2 + i * 360.0 / kInserts;
    QPainterPath wedge;
    wedge.moveTo(kCentre);
    wedge.arcTo(outer, start, kInsertSpan);
    wedge.closeSubpath();
    inserts.addPath(wedge);
  }
  inserts.setFillRule(Qt::WindingFill);
  return inserts.subtracted(Disc(kInsertInner));
}

void PaintChipBody(QPainter& painter, const ChipColours& colours, const QString& label,
                   QRectF labelBox) {
  painter.setPen(QPen(QColor(0, 0, 0, 170), 0.9));
  painter.setBrush(colours.body);
  painter.drawPath(Disc(kRadius));

  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(248, 248, 244));
  painter.drawPath(EdgeInserts());

  // A thin white ring around the inlay, then the inlay with a dashed line in the chip's colour.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(255, 255, 255, 200), 0.7));
  painter.drawPath(Disc(13.4));
  painter.setPen(QPen(QColor(0, 0, 0, 90), 0.5));
  painter.setBrush(colours.inlay);
  painter.drawPath(Disc(kInlay));
  QPen dash(colours.body, 0.8);
  dash.setDashPattern({2.0, 1.6});
  painter.setPen(dash);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(Disc(10.5));

  painter.setPen(Qt::NoPen);
  painter.setBrush(colours.ink);
  painter.drawPath(FittedText(label, labelBox));

  // A soft sheen from the upper left gives the disc some depth.
  QRadialGradient sheen(kCentre - QPointF(7, 8), kRadius * 1.4);
  sheen.setColorAt(0, QColor(255, 255, 255, 70));
  sheen.setColorAt(0.6, QColor(255, 255, 255, 0));
  sheen.setColorAt(1, QColor(0, 0, 0, 50));
  painter.setBrush(sheen);
  painter.drawPath(Disc(kRadius));
}

QRectF ValueBox(int value) {
  // Wide numbers get a narrower, shorter box so all values sit inside the dashed ring.
  return value >= 100 ? QRectF(kCentre.x() - 8.2, kCentre.y() - 3.8, 16.4, 7.6)
                      : QRectF(kCentre.x() - 7, kCentre.y() - 4.5, 14, 9);
}

void PaintHalfChip(QPainter& painter) {
  const ChipColours colours{HalfChipBody(), Qt::white, QColor(150, 80, 10)};
  // Only the upper half of a chip, moved down so the half sits in the middle of its place.
  painter.translate(0, kChipSize / 4);
  painter.save();
  painter.setClipRect(QRectF(0, 0, kChipSize, kCentre.y()));
  PaintChipBody(painter, colours, QStringLiteral("\u00BD"),
                QRectF(kCentre.x() - 5, kCentre.y() - 9.8, 10, 8.6));
  painter.restore();
  // The cut face, showing the chip's thickness.
  const qreal half = std::sqrt(kRadius * kRadius - 0.25);
  const QRectF cut(kCentre.x() - half, kCentre.y() - 0.4, 2 * half, 2.6);
  painter.setPen(QPen(QColor(0, 0, 0, 170), 0.8));
  painter.setBrush(HalfChipBody().darker(150));
  painter.drawRoundedRect(cut, 1, 1);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(248, 248, 244));
  for (qreal x : {kCentre.x() - 13.0, kCentre.x() - 3.0, kCentre.x() + 7.0}) {
    painter.drawRect(QRectF(x, cut.top() + 0.5, 5, cut.height() - 1));
  }
}

}  // namespace

QPixmap Chip(int value, QSize logicalSize, qreal dpr) {
  return CachedArt(
      ArtKind::kChip, value, logicalSize, dpr, {kChipSize, kChipSize}, [value](QPainter& painter) {
        PaintChipBody(painter, ColoursFor(value), QString::number(value), ValueBox(value));
      });
}

QPixmap HalfChip(QSize logicalSize, qreal dpr) {
  return CachedArt(ArtKind::kHalfChip, 0, logicalSize, dpr, {kChipSize, kChipSize}, PaintHalfChip);
}

}  // namespace bj::art
