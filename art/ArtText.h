#pragma once
// Text drawn as an outline, so ranks and chip values look the same at every scale.
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace bj::art {

// Bold sans-serif text centred in box at the box's height, narrowed only when it would not fit.
QPainterPath FittedText(const QString& text, QRectF box);

}  // namespace bj::art
