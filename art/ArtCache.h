#pragma once
// Renders a picture once per kind, index, size and pixel ratio and keeps it for the rest of the
// run, so the table can ask for its pictures as often as it likes.
#include <QPixmap>
#include <QSize>
#include <QSizeF>
#include <functional>

class QPainter;

namespace bj::art {

enum class ArtKind { kFace, kBack, kChip, kHalfChip, kPointer };

// Paints in design units: the painter is scaled so that designSize fills the whole picture.
using ArtPainter = std::function<void(QPainter&)>;

QPixmap CachedArt(ArtKind kind, int index, QSize logicalSize, qreal dpr, QSizeF designSize,
                  const ArtPainter& paint);

}  // namespace bj::art
