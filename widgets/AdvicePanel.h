#pragma once
// The "Strategy/Advantage" panel: shows a hand's value, the four option values with the best
// in green. It computes nothing and finds no control by name: the screen hands it its labels.
class QLabel;
class QWidget;

namespace bj {

struct HandValue;

class AdvicePanel {
 public:
  AdvicePanel(QLabel* lblStrat, QLabel* lblWhite, QLabel* lblSplit, QLabel* lblStand,
              QLabel* lblDraw, QLabel* lblDbl);

  // Hides the panel when the hand was not valued. Otherwise shows the heading, the blank
  // label, DRAW and STAND; DOUBLE only when doubling is allowed and SPLIT only when splitting
  // is, each caption with the computed value; the best allowed option in green.
  void Show(const HandValue& value);
  // Hides the six labels.
  void Hide();

 private:
  QLabel* strat_;
  QLabel* white_;
  QLabel* split_;
  QLabel* stand_;
  QLabel* draw_;
  QLabel* dbl_;
};

// Whether a value label shows the best choice (its background is green).
bool IsAdviceHighlighted(const QWidget* label);

}  // namespace bj
