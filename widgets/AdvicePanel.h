#pragma once
// The "Strategy/Advantage" panel: shows a hand's value, the four option values and surrender
// with the best in green, or, while the insurance question is open, the values of taking and
// declining insurance. It computes nothing and finds no control by name: the screen hands it
// its labels.
class QLabel;
class QWidget;

namespace bj {

struct HandValue;

class AdvicePanel {
 public:
  AdvicePanel(QLabel* lblStrat, QLabel* lblWhite, QLabel* lblSplit, QLabel* lblStand,
              QLabel* lblDraw, QLabel* lblDbl);
  // The labels of surrender and of the insurance question, where the screen has them (any may
  // be null: the what-if screen asks no insurance question).
  void SetChoiceLabels(QLabel* lblSurrender, QLabel* lblInsure, QLabel* lblNoInsure);

  // Hides the panel when the hand was not valued. Otherwise shows the heading, the blank
  // label, DRAW and STAND; DOUBLE only when doubling is allowed and SPLIT only when splitting
  // is, SURRENDER only while it is live, each caption with the computed value; the best
  // allowed option in green. The insurance labels are hidden.
  void Show(const HandValue& value);
  // The insurance question: the heading, INSURANCE with `insurance` (per unit of the bet) and
  // NO INSURANCE with .000, the better in green (declining on a tie); the other values hidden.
  void ShowInsurance(float insurance);
  // Hides every label of the panel.
  void Hide();
  // The decision the values were for is over: they stay, greyed and with no green, until the
  // next Show. Does nothing to a hidden panel.
  void Retire();
  bool Retired() const { return retired_; }

 private:
  void HideExtras();
  void Revive();

  QLabel* strat_;
  QLabel* white_;
  QLabel* split_;
  QLabel* stand_;
  QLabel* draw_;
  QLabel* dbl_;
  QLabel* surrender_ = nullptr;
  QLabel* insure_ = nullptr;
  QLabel* noInsure_ = nullptr;
  bool retired_ = false;
};

// The heading, and the heading where the dealer has not looked for a natural and the values
// are those of playing on.
inline constexpr const char* kAdviceHeading = "Strategy/Advantage";
inline constexpr const char* kAdviceHeadingPlayingOn = "Strategy/Advantage: playing on";

// Whether a value label shows the best choice (its background is green).
bool IsAdviceHighlighted(const QWidget* label);

}  // namespace bj
