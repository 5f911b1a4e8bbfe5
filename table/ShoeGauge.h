#pragma once
// picTherm: how much of the shoe is still undealt, a blue column rising from the bottom.
#include <QWidget>

namespace bj {

class ShoeGauge : public QWidget {
  Q_OBJECT
 public:
  explicit ShoeGauge(QWidget* parent = nullptr);

  // Draws the column to `percent` of the height (0..100) over what is drawn already.
  void DrawShare(int percent);
  // Clears the picture; nothing is drawn until the next DrawShare.
  void Clear();
  // The share drawn, or -1 when the picture is clear.
  int Share() const { return share_; }

  // The share of a shoe of `shoeSize` cards after `dealt` cards, rounded halves to even.
  static int ShareLeft(double shoeSize, int dealt);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int share_ = -1;
};

}  // namespace bj
