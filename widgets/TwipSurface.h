#pragma once
// A surface designed in twips and shown at any size. The designed area keeps its aspect: it is
// scaled by one factor to the largest that fits the surface and centred on it, and every child
// follows with its place, size and font. The surface's own background fills the rest.
#include <QObject>
#include <QPoint>
#include <QRect>
#include <unordered_map>

class QWidget;

namespace bj {

class TwipSurface : public QObject {
  Q_OBJECT

 public:
  // `surface` is laid out in an area of widthTwips x heightTwips; its font is the designed one.
  TwipSurface(QWidget* surface, int widthTwips, int heightTwips);

  // The surface a widget lies on, or none.
  static TwipSurface* Of(const QWidget* child);

  // Pixels per designed pixel (15 twips): 1 at the designed size.
  double Scale() const { return scale_; }
  // The designed area on the surface, in pixels.
  QRect Area() const;
  QPoint ToPx(int left, int top) const;
  // A length, rounded to whole pixels.
  int LengthPx(int twips) const;
  QRect ToPx(int left, int top, int width, int height) const;
  // The twips of a place given in pixels on the surface (the inverse of ToPx).
  QPoint ToTwips(QPoint px) const;

  // Designed place and size of a child; it keeps them at every scale.
  void Place(QWidget* w, int left, int top, int width, int height);
  // Designed place of a child that sizes itself to its contents at the scaled font.
  void Place(QWidget* w, int left, int top);
  // A place worked out in pixels at the present scale (for instance against the edge).
  void PlacePx(QWidget* w, QPoint px);

  // Scales the surface's children to `scale`; the designed area is centred on the surface.
  // Children met for the first time keep their present place as the designed one.
  void SetScale(double scale);
  // The largest scale at which the designed area fits `size` pixels.
  double FitScale(QSize size) const;
  QSize DesignedPx(double scale) const;

 signals:
  // Everything has its new place; computed places are worked out again here.
  void rescaled();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Record {
    QRect twips;            // width and height -1: sized by its contents
    double fontPoints = 0;  // 0: the font comes from the surface
    bool fontSeen = false;
  };
  Record& RecordOf(QWidget* w);
  void Apply(QWidget* w, Record& r);
  void ApplyAll();

  QWidget* surface_;
  int widthTwips_;
  int heightTwips_;
  double fontPoints_;
  double scale_ = 1.0;
  QPoint origin_;
  std::unordered_map<QWidget*, Record> records_;
};

}  // namespace bj
