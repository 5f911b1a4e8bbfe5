#pragma once
// An image control for cards, chips and pointers: a picture, a place in twips, a click.
#include <QPixmap>
#include <QWidget>
#include <functional>

namespace bj {

class ClickableImage : public QWidget {
  Q_OBJECT
 public:
  explicit ClickableImage(QWidget* parent = nullptr);

  // The picture is drawn scaled to the control; its accessible name is what a screen reader
  // says for it ("Queen of Hearts", "25 chip").
  void SetPicture(const QPixmap& picture, const QString& accessibleName);
  const QPixmap& Picture() const { return picture_; }

  // A picture drawn for the control's size and pixel ratio, and drawn again whenever either
  // changes, so it stays crisp at any scale of the table.
  using ArtSource = std::function<QPixmap(QSize logicalSize, qreal dpr)>;
  void SetArt(ArtSource source, const QString& accessibleName);
  // The same picture and name as `other`.
  void TakePictureOf(const ClickableImage& other);

  // Place and size in twips; the widget follows in pixels at the scale of the surface it lies
  // on (see TwipSurface), and the twips stay exact for glides.
  void MoveTwips(int left, int top);
  void ResizeTwips(int width, int height);
  int LeftTwips() const { return left_; }
  int TopTwips() const { return top_; }

  // Only clickable images take the pointing hand and report clicks.
  void SetClickable(bool clickable);
  bool Clickable() const { return clickable_; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QPixmap picture_;
  ArtSource art_;
  int left_ = 0;
  int top_ = 0;
  int widthTwips_ = 0;
  int heightTwips_ = 0;
  bool clickable_ = false;
  bool pressed_ = false;
};

// Lets assistive technology see clickable images as buttons and the others as graphics.
void InstallClickableImageAccessibility();

}  // namespace bj
