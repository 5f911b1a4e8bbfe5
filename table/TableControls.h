#pragma once
// The controls of the table, created with their names, captions, places and starting states.
#include <QPixmap>
#include <QSize>
#include <array>
#include <functional>

#include "table/CardLayout.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;

namespace bj {

class ClickableImage;
class ShoeGauge;

struct TableControls {
  QPushButton* cmdStand = nullptr;
  QPushButton* cmdHit = nullptr;
  QPushButton* cmdDblDwn = nullptr;
  QPushButton* cmdSplit = nullptr;
  QPushButton* cmdSurrend = nullptr;
  QPushButton* cmdShuffle = nullptr;
  QPushButton* cmdExit = nullptr;

  // Indexed like kChipValues: 5, 10, 25, 100.
  std::array<ClickableImage*, 4> playerChips{};
  std::array<ClickableImage*, 4> rackChips{};
  std::array<ClickableImage*, 5> imgChip{};
  ClickableImage* imgChip_Half = nullptr;
  std::array<ClickableImage*, 52> imgCard{};
  std::array<ClickableImage*, kCardPlaces> cards{};
  std::array<ClickableImage*, 2> imgCrdBck{};

  QLabel* lblPlayer_Tot = nullptr;
  QLabel* lblDealer_Tot = nullptr;
  QLabel* lblSplit_Left = nullptr;
  QLabel* lblSplit_Right = nullptr;
  QLabel* lblPlayer_msg = nullptr;
  QLabel* lblDealer_Msg = nullptr;
  QLabel* lblDirect = nullptr;
  QLabel* lblWon_Total = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* lblRunCnt = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* lblTrueCnt = nullptr;
  ShoeGauge* picTherm = nullptr;
  QLabel* lblShoe = nullptr;

  QLabel* lblStrat = nullptr;
  QLabel* lblWhite = nullptr;
  QLabel* lblSplit = nullptr;
  QLabel* lblStand = nullptr;
  QLabel* lblDraw = nullptr;
  QLabel* lblDbl = nullptr;
  // Surrender under the panel while it is live; insurance and no insurance in the place of
  // the four values while the question is open.
  QLabel* lblSurrender = nullptr;
  QLabel* lblInsure = nullptr;
  QLabel* lblNoInsure = nullptr;
  // The note of the last decision when it was a mistake, clear of cards, totals and chips.
  QLabel* lblNote = nullptr;

  QLabel* lblIns = nullptr;
  QLabel* lblIns2 = nullptr;
  QRadioButton* optIns_yes = nullptr;
  QRadioButton* optIns_No = nullptr;
  QLabel* lblInsLeft = nullptr;  // the seconds left to answer the question

  ClickableImage* imgPoint2 = nullptr;
  ClickableImage* imgPoint04 = nullptr;
  ClickableImage* imgPoint02 = nullptr;

  QTimer* TimerShuf = nullptr;
  QTimer* TimerBet = nullptr;
  QTimer* TimerIns = nullptr;
  QTimer* TimerP = nullptr;
  QTimer* TimerD = nullptr;
};

// A card face drawn at whatever size its control has.
std::function<QPixmap(QSize, qreal)> CardArt(int face);

// Creates every control on `table` (the green area, kTableWidth x kTableHeight twips) in its
// starting state: the 52 faces fanned across the table, the shoe at its place, the chips
// disabled, Shuffle and exit enabled, everything else hidden or disabled. The timers are
// children of `timerOwner` and are not started.
TableControls BuildTableControls(QWidget* table, QWidget* timerOwner);

}  // namespace bj
