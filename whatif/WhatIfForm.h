#pragma once
// The controls of the what-if screen, built in their designed places.
#include <QColor>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace bj {

class PictureBox;

struct WhatIfControls {
  // Option index i stands for the card rank i + 1 (the ace is 1, any ten-valued card 10).
  std::array<QRadioButton*, 10> optDealer{};
  std::array<QRadioButton*, 10> optCard1{};
  std::array<QRadioButton*, 10> optCard2{};
  PictureBox* picRules = nullptr;
  QPushButton* cmdProb = nullptr;
  QPushButton* cmdExit = nullptr;
  QPushButton* cmdDblDwn = nullptr;  // never shown: its enabled state is the doubling rule
  QLabel* lblDealer_Shows = nullptr;
  QLabel* lblYou_Have = nullptr;
  // The advice panel.
  QLabel* lblStrat = nullptr;
  QLabel* lblWhite = nullptr;
  QLabel* lblSplit = nullptr;
  QLabel* lblStand = nullptr;
  QLabel* lblDraw = nullptr;
  QLabel* lblDbl = nullptr;
  QLabel* lblSurrender = nullptr;  // above the panel, shown when the rules offer surrender
  PictureBox* picLabel = nullptr;
  PictureBox* picDealer_Prob = nullptr;
};

// Size of the area below the menu bar, in twips.
constexpr int kWhatIfBodyWidth = 8880;
constexpr int kWhatIfBodyHeight = 6690;

// The columns under "Probabilities of the Dealer", in the scale of picLabel and
// picDealer_Prob: column 0 is the dealer's card, 1..5 the totals 17..21, 6 the busts.
double DealerColumnCentre(int column);
constexpr double kDealerScaleWidth = 8640;

WhatIfControls BuildWhatIfForm(QWidget* body);

}  // namespace bj
