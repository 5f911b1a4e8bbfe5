#include "widgets/ClickableImage.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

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

void ClickableImage::MoveTwips(int left, int top) {
  left_ = left;
  top_ = top;
  move(Px(left), Px(top));
}

void ClickableImage::ResizeTwips(int width, int height) { resize(Px(width), Px(height)); }

void ClickableImage::SetClickable(bool clickable) {
  clickable_ = clickable;
  setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setFocusPolicy(clickable ? Qt::TabFocus : Qt::NoFocus);
}

void ClickableImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!isEnabled() && clickable_) p.setOpacity(0.75);
  p.drawPixmap(rect(), picture_);
}

void ClickableImage::mousePressEvent(QMouseEvent* event) {
  pressed_ = clickable_ && event->button() == Qt::LeftButton;
  event->accept();
}

void ClickableImage::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click && isEnabled()) emit clicked();
}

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

QAccessibleInterface* ImageFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("bj::ClickableImage") && object && object->isWidgetType())
    return new AccessibleImage(static_cast<ClickableImage*>(object));
  return nullptr;
}

}  // namespace

void InstallClickableImageAccessibility() {
  static bool installed = false;
  if (!installed) {
    QAccessible::installFactory(ImageFactory);
    installed = true;
  }
}

}  // namespace bj
