#pragma once
// The "Strategy/Advantage" panel: the four option values of the hand, the best in green.
class QWidget;

namespace bj {

class Engine;

// Evaluates the hand loaded in `engine` and fills the panel of `screen`, found by the control
// names lblStrat, lblWhite, lblSplit, lblStand, lblDraw, lblDbl and cmdDblDwn. Callers show
// the hourglass around it. Returns false, and hides the panel, when the engine has too few
// unseen cards to value the hand.
bool ShowAdvice(QWidget* screen, Engine& engine);

// Hides the panel's six labels.
void HideAdvice(QWidget* screen);

// Background colour of a value label: the window colour, or green for the best choice.
bool IsAdviceHighlighted(const QWidget* label);

}  // namespace bj
