#include "table/ShoeGauge.h"

#include <QPainter>
#include <algorithm>

#include "rules/Rounding.h"

namespace bj {

ShoeGauge::ShoeGauge(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("Shoe gauge"));
  setAccessibleDescription(QStringLiteral("The shoe has not been shuffled yet"));
}

void ShoeGauge::DrawShare(int percent) {
  // Drawing over a taller column leaves the taller one showing, as paint on a picture does.
  share_ = std::max(share_, std::clamp(percent, 0, 100));
  setAccessibleDescription(QStringLiteral("%1 percent of the shoe is left").arg(share_));
  update();
}

void ShoeGauge::Clear() {
  share_ = -1;
  update();
}

int ShoeGauge::ShareLeft(double shoeSize, int dealt) {
  if (shoeSize <= 0) return 0;
  return RoundHalfEven((shoeSize - dealt) * 100.0 / shoeSize);
}

void ShoeGauge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.fillRect(rect(), Qt::white);
  if (share_ > 0) {
    const qreal h = (height() - 2) * share_ / 100.0;
    p.fillRect(QRectF(1, height() - 1 - h, width() - 2, h), QColor(0, 0, 255));
  }
  // A sunken frame, as the picture box has always had.
  p.setPen(QColor(64, 64, 64));
  p.drawLine(box.topLeft(), box.topRight());
  p.drawLine(box.topLeft(), box.bottomLeft());
  p.setPen(QColor(224, 224, 224));
  p.drawLine(box.bottomLeft(), box.bottomRight());
  p.drawLine(box.topRight(), box.bottomRight());
}

}  // namespace bj
