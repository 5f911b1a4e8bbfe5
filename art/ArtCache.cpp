#include "art/ArtCache.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <map>
#include <tuple>

namespace bj::art {
namespace {

using ArtKey = std::tuple<ArtKind, int, int, int, qreal>;
using ArtMap = std::map<ArtKey, QPixmap>;

// About eight sizes of every picture of the table.
constexpr std::size_t kMostPictures = 600;

ArtMap& Cache() {
  static ArtMap cache;
  return cache;
}

// Pixmaps must not outlive the application object, so the cache empties itself as it ends.
void ClearCache() { Cache().clear(); }

void RegisterCleanup() {
  static bool registered = false;
  if (!registered) {
    qAddPostRoutine([] {
      ClearCache();
      registered = false;
    });
    registered = true;
  }
}

}  // namespace

QPixmap CachedArt(ArtKind kind, int index, QSize logicalSize, qreal dpr, QSizeF designSize,
                  const ArtPainter& paint) {
  if (logicalSize.isEmpty() || dpr <= 0 || designSize.isEmpty()) return {};
  const ArtKey key{kind, index, logicalSize.width(), logicalSize.height(), dpr};
  ArtMap& cache = Cache();
  if (auto found = cache.find(key); found != cache.end()) return found->second;

  QImage image(qRound(logicalSize.width() * dpr), qRound(logicalSize.height() * dpr),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.scale(image.width() / designSize.width(), image.height() / designSize.height());
    paint(painter);
  }
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(dpr);
  RegisterCleanup();
  // A window dragged through many sizes would keep every size ever drawn: past a few sizes'
  // worth of pictures the cache starts again from the pictures in use.
  if (cache.size() >= kMostPictures) cache.clear();
  cache.emplace(key, pixmap);
  return pixmap;
}

}  // namespace bj::art
