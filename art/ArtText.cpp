/*
 * Turns text into an outline at a fixed 100-pixel size, then scales and moves that outline so its
 * measured bounds, not the font's own metrics, sit centred in the box.
 */
#include "art/ArtText.h"

#include <QFont>
#include <QTransform>
#include <algorithm>

namespace bj::art {

QPainterPath FittedText(const QString& text, QRectF box) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setBold(true);
  font.setPixelSize(100);
  QPainterPath glyphs;
  glyphs.addText(0, 0, font, text);
  const QRectF bounds = glyphs.boundingRect();
  // Text without visible glyphs gives an empty path; leaving here also keeps zero out of the two
  // divisions below.
  if (bounds.isEmpty()) return {};
  const qreal scaleY = box.height() / bounds.height();
  const qreal scaleX = std::min(scaleY, box.width() / bounds.width());
  QTransform fit;
  fit.translate(box.center().x(), box.center().y());
  fit.scale(scaleX, scaleY);
  fit.translate(-bounds.center().x(), -bounds.center().y());
  return fit.map(glyphs);
}

}  // namespace bj::art
