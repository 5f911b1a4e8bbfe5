#pragma once
// The controls of the casino options screen: the banner, the nine framed option groups in
// two columns, and the column of command buttons.
#include <array>

#include "rules/Rules.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace bj {

constexpr int kMaxOptions = 8;  // the number-of-decks group

struct CasinoControls {
  // [group 1..9][index]; slots past a group's option count stay empty.
  std::array<std::array<QRadioButton*, kMaxOptions>, kGroupCount + 1> options{};
  QPushButton* cmdPlay = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* cmdProb = nullptr;
  QPushButton* cmdCancel = nullptr;
  QLabel* lblEdge = nullptr;  // the player's edge of the rules, under the frames
};

// Builds every control inside `body` (white, bold 8.25 pt) with its layout.
CasinoControls BuildCasinoControls(QWidget* body);

}  // namespace bj
