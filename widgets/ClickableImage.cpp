/*
 * Shows a picture that can also act as a button. The picture is either a fixed pixmap or comes
 * from an art source, which is asked again whenever the size in device pixels changes. Mouse,
 * keyboard and assistive tools all end in the same clicked signal, and each path checks that the
 * image is clickable. Place and size are kept in twips and handed to the enclosing TwipSurface, or
 * turned into pixels directly when there is none.
 */
#include "widgets/ClickableImage.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "widgets/TwipSurface.h"
#include "widgets/Twips.h"

namespace bj {

ClickableImage::ClickableImage(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
}

void ClickableImage::SetPicture(const QPixmap& picture, const QString& accessibleName) {
  picture_ = picture;
  setAccessibleName(accessibleName);
  update();
}

// An empty source gives a null picture, and then nothing is painted.
void ClickableImage::SetArt(ArtSource source, const QString& accessibleName) {
  art_ = std::move(source);
  picture_ = art_ ? art_(size(), devicePixelRatioF()) : QPixmap();
  setAccessibleName(accessibleName);
  update();
}

void ClickableImage::TakePictureOf(const ClickableImage& other) {
  if (other.art_) {
    SetArt(other.art_, other.accessibleName());
  } else {
    // The old source has to go first: paintEvent would otherwise replace the copied picture with
    // its art as soon as the sizes differ.
    art_ = {};
    SetPicture(other.picture_, other.accessibleName());
  }
}

// The last place and size are both remembered, because the surface takes all four numbers even
// when only two of them change.
void ClickableImage::MoveTwips(int left, int top) {
  left_ = left;
  top_ = top;
  if (TwipSurface* surface = TwipSurface::Of(this)) {
    surface->Place(this, left, top, widthTwips_, heightTwips_);
  } else {
    move(Px(left), Px(top));
  }
}

void ClickableImage::ResizeTwips(int width, int height) {
  widthTwips_ = width;
  heightTwips_ = height;
  if (TwipSurface* surface = TwipSurface::Of(this)) {
    surface->Place(this, left_, top_, width, height);
  } else {
    resize(Px(width), Px(height));
  }
}

void ClickableImage::SetClickable(bool clickable) {
  clickable_ = clickable;
  setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // Tab reaches a clickable image, but a mouse click does not move the focus to it.
  setFocusPolicy(clickable ? Qt::TabFocus : Qt::NoFocus);
}

void ClickableImage::paintEvent(QPaintEvent*) {
  const qreal dpr = devicePixelRatioF();
  // Drawn anew at the size shown rather than stretched.
  if (art_ && picture_.size() != (QSizeF(size()) * dpr).toSize()) picture_ = art_(size(), dpr);
  if (picture_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Only a disabled button is dimmed; a plain picture keeps its full strength. Full opacity
  // returns before the ring is drawn.
  if (!isEnabled() && clickable_) p.setOpacity(0.75);
  p.drawPixmap(rect(), picture_);
  p.setOpacity(1.0);
  if (hasFocus()) {
    // The keyboard's place on the felt: a bright ring that reads on green, cards and chips.
    p.setRenderHint(QPainter::Antialiasing);
    // A twentieth of the width but at least 2: 5 for a width of 100, 2 for a width of 30. Pulling
    // the ring in by half the pen keeps the whole stroke inside the widget.
    const qreal w = std::max<qreal>(2.0, width() / 20.0);
    const QRectF ring = QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 0), w));
    p.drawEllipse(ring);
    p.setPen(QPen(Qt::black, 1.0, Qt::DashLine));
    p.drawEllipse(ring);
  }
}

void ClickableImage::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void ClickableImage::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

// The press is accepted even when the image is not clickable, so it does not travel on to the
// parent widget.
void ClickableImage::mousePressEvent(QMouseEvent* event) {
  pressed_ = clickable_ && event->button() == Qt::LeftButton;
  event->accept();
}

// Counts as a click only if the press began here and the release is still inside; dragging off
// cancels it. The flag is cleared before the signal goes out.
void ClickableImage::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click && isEnabled()) emit clicked();
}

// Other keys, the keypad's Enter among them, go to the base class and from there can reach the
// window.
void ClickableImage::keyPressEvent(QKeyEvent* event) {
  if (clickable_ && isEnabled() &&
      (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return)) {
    emit clicked();
    return;
  }
  QWidget::keyPressEvent(event);
}

namespace {

class AccessibleImage : public QAccessibleWidget {
 public:
  // The role and the controlling signal are settled when the object is made, while the methods
  // below ask the image for its present state.
  explicit AccessibleImage(ClickableImage* image)
      : QAccessibleWidget(image, image->Clickable() ? QAccessible::Button : QAccessible::Graphic) {
    if (image->Clickable()) addControllingSignal(QStringLiteral("clicked()"));
  }
  QStringList actionNames() const override {
    auto* image = static_cast<ClickableImage*>(widget());
    return image->Clickable() ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& name) override {
    auto* image = static_cast<ClickableImage*>(widget());
    if (name == pressAction() && image->Clickable() && image->isEnabled()) emit image->clicked();
  }
};

// Qt offers a class name and an object to each installed factory; a null answer leaves the object
// to the others. The name must include the namespace, as the meta-object reports it.
QAccessibleInterface* ImageFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("bj::ClickableImage") && object && object->isWidgetType())
    return new AccessibleImage(static_cast<ClickableImage*>(object));
  return nullptr;
}

}  // namespace

// Calls after the first do nothing, so more than one screen may ask for it.
void InstallClickableImageAccessibility() {
  static bool installed = false;
  if (!installed) {
    QAccessible::installFactory(ImageFactory);
    installed = true;
  }
}

}  // namespace bj
