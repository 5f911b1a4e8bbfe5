/*
 * Keeps the geometry of a surface's children in twips and works out their pixels again whenever
 * the scale changes. A resize of the surface reaches the event filter, which finds the fitting
 * scale and hands it to SetScale; that records children not yet known, moves the origin and
 * applies each record. Pixels always come from the stored twips, so rounding does not build up
 * over repeated resizes.
 */
#include "widgets/TwipSurface.h"

#include <QEvent>
#include <QFont>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "widgets/Twips.h"

namespace bj {

namespace {

constexpr const char* kSurfaceProperty = "bjTwipSurface";

// Whole pixels, to the nearest: at scale 1 exactly the pixels of Px().
int Scaled(int twips, double scale) {
  return static_cast<int>(std::lround(twips * scale / kTwipsPerPixel));
}

}  // namespace

TwipSurface::TwipSurface(QWidget* surface, int widthTwips, int heightTwips)
    : QObject(surface),
      surface_(surface),
      widthTwips_(widthTwips),
      heightTwips_(heightTwips),
      fontPoints_(surface->font().pointSizeF()) {
  setObjectName(QStringLiteral("twipSurface"));
  surface->setProperty(kSurfaceProperty, QVariant::fromValue(static_cast<QObject*>(this)));
  surface->installEventFilter(this);
}

// Looks at the direct parent only; a widget nested deeper gets null, as does one whose parent has
// no TwipSurface.
TwipSurface* TwipSurface::Of(const QWidget* child) {
  const QWidget* parent = child ? child->parentWidget() : nullptr;
  if (!parent) return nullptr;
  return qobject_cast<TwipSurface*>(parent->property(kSurfaceProperty).value<QObject*>());
}

QRect TwipSurface::Area() const { return {origin_, DesignedPx(scale_)}; }

QPoint TwipSurface::ToPx(int left, int top) const {
  return origin_ + QPoint(Scaled(left, scale_), Scaled(top, scale_));
}

int TwipSurface::LengthPx(int twips) const { return Scaled(twips, scale_); }

QRect TwipSurface::ToPx(int left, int top, int width, int height) const {
  return {ToPx(left, top), QSize(LengthPx(width), LengthPx(height))};
}

// Exact only up to pixel rounding: at scale 1 with origin 0, 100 twips become 7 px, which read
// back as 105 twips.
QPoint TwipSurface::ToTwips(QPoint px) const {
  const QPoint d = px - origin_;
  return {static_cast<int>(std::lround(d.x() * kTwipsPerPixel / scale_)),
          static_cast<int>(std::lround(d.y() * kTwipsPerPixel / scale_))};
}

QSize TwipSurface::DesignedPx(double scale) const {
  return {Scaled(widthTwips_, scale), Scaled(heightTwips_, scale)};
}

// The tighter direction decides: 9600 x 7200 twips in 1280 x 720 px gives min(2.0, 1.5) = 1.5, an
// area of 960 x 720 px.
double TwipSurface::FitScale(QSize size) const {
  return std::min(static_cast<double>(size.width()) * kTwipsPerPixel / widthTwips_,
                  static_cast<double>(size.height()) * kTwipsPerPixel / heightTwips_);
}

// A first-time child is read back from its pixels, so scale_ and origin_ must still be the ones it
// was placed with.
TwipSurface::Record& TwipSurface::RecordOf(QWidget* w) {
  auto found = records_.find(w);
  if (found != records_.end()) return found->second;
  Record r;
  const QPoint at = ToTwips(w->pos());
  r.twips = QRect(at, QSize(static_cast<int>(std::lround(w->width() * kTwipsPerPixel / scale_)),
                            static_cast<int>(std::lround(w->height() * kTwipsPerPixel / scale_))));
  // The key is a bare pointer, so the record must go with the widget.
  connect(w, &QObject::destroyed, this, [this, w] { records_.erase(w); });
  return records_.emplace(w, r).first->second;
}

void TwipSurface::Place(QWidget* w, int left, int top, int width, int height) {
  Record& r = RecordOf(w);
  r.twips = QRect(left, top, width, height);
  w->setGeometry(ToPx(left, top, width, height));
}

void TwipSurface::Place(QWidget* w, int left, int top) {
  Record& r = RecordOf(w);
  r.twips = QRect(left, top, -1, -1);
  w->move(ToPx(left, top));
}

void TwipSurface::PlacePx(QWidget* w, QPoint px) {
  Record& r = RecordOf(w);
  const QPoint at = ToTwips(px);
  // Moves the corner only, so a size of -1 or a designed size survives.
  r.twips.moveTopLeft(at);
  w->move(px);
}

void TwipSurface::Apply(QWidget* w, Record& r) {
  // The designed font size is read once, before the first scaling; read later, it would already be
  // scaled and would grow or shrink each time. Children without a font of their own keep 0 and
  // inherit the surface's.
  if (!r.fontSeen) {
    r.fontSeen = true;
    if (w->testAttribute(Qt::WA_SetFont)) r.fontPoints = w->font().pointSizeF();
  }
  if (r.fontPoints > 0) {
    QFont f = w->font();
    f.setPointSizeF(r.fontPoints * scale_);
    w->setFont(f);
  }
  if (r.twips.width() < 0) {
    w->move(ToPx(r.twips.left(), r.twips.top()));
    // Comes after the font change, since the contents are measured with the scaled font.
    w->adjustSize();
  } else {
    w->setGeometry(ToPx(r.twips.left(), r.twips.top(), r.twips.width(), r.twips.height()));
  }
}

void TwipSurface::ApplyAll() {
  QFont f = surface_->font();
  f.setPointSizeF(fontPoints_ * scale_);
  surface_->setFont(f);
  for (QWidget* w : surface_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Child windows such as dialogs are placed on the screen, not in the designed area.
    if (w->isWindow()) continue;
    Apply(w, RecordOf(w));
  }
  emit rescaled();
}

void TwipSurface::SetScale(double scale) {
  // Children placed only in pixels so far are taken at the scale they were placed for.
  for (QWidget* w : surface_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!w->isWindow()) RecordOf(w);
  }
  scale_ = scale;
  const QSize area = DesignedPx(scale);
  // At a scale too large for the surface the area starts at the top left corner instead of at a
  // negative offset.
  origin_ = QPoint(std::max(0, (surface_->width() - area.width()) / 2),
                   std::max(0, (surface_->height() - area.height()) / 2));
  ApplyAll();
}

bool TwipSurface::eventFilter(QObject* watched, QEvent* event) {
  if (watched == surface_ && event->type() == QEvent::Resize) {
    const double fit = FitScale(surface_->size());
    const QSize area = DesignedPx(fit);
    const QPoint origin((surface_->width() - area.width()) / 2,
                        (surface_->height() - area.height()) / 2);
    // The origin is compared too: widening a surface whose height sets the scale changes only the
    // centring.
    if (fit != scale_ || origin != origin_) SetScale(fit);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace bj
