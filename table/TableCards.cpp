// What the steps move and clear: the cards, the chips, the end-of-shoe spread and the insurance
// box.
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

#include "art/CardArt.h"
#include "rules/Cards.h"
#include "table/TableWindow.h"
#include "widgets/AdvicePanel.h"
#include "widgets/ClickableImage.h"

namespace bj {

namespace {

void ClearOption(QRadioButton* option) {
  option->setAutoExclusive(false);
  option->setChecked(false);
  option->setAutoExclusive(true);
}

}  // namespace

void TableWindow::ShowCardAt(int place, int card, bool faceUp) {
  ClickableImage* image = c_.cards[place];
  const int face = CardFace(card);
  // A screen reader learns the face of a card only once it lies face up.
  image->SetArt(CardArt(face), faceUp ? art::CardName(face) : art::CardBackName());
}

void TableWindow::HideRoundCards() {
  for (ClickableImage* place : c_.cards) {
    place->hide();
    place->MoveTwips(kShoePlace.left, kShoePlace.top);
  }
}

void TableWindow::ClearForDeal() {
  HideRoundCards();
  split_ = false;
  handInPlay_ = 0;
  c_.TimerD->stop();
  c_.TimerP->stop();
  for (QLabel* l : {c_.lblPlayer_msg, c_.lblDealer_Msg, c_.lblSplit_Right, c_.lblSplit_Left})
    l->hide();
  // The last decision's note belongs to the last hand.
  c_.lblNote->hide();
  ClearInsuranceBox();
}

void TableWindow::ClearInsuranceBox() {
  for (QWidget* w :
       std::initializer_list<QWidget*>{c_.lblIns, c_.lblIns2, c_.optIns_yes, c_.optIns_No}) {
    w->hide();
  }
  StopSecondsLeft();
  ClearOption(c_.optIns_yes);
  ClearOption(c_.optIns_No);
  c_.TimerIns->stop();
  c_.imgPoint02->hide();
  // The half chip goes back to its rest.
  c_.imgChip_Half->hide();
  c_.imgChip_Half->MoveTwips(kHalfChipRest.left, kHalfChipRest.top);
}

void TableWindow::CloseInsuranceBox() {
  // Only the first answer counts: the options take no second click while the round goes on.
  c_.optIns_yes->setEnabled(false);
  c_.optIns_No->setEnabled(false);
  c_.TimerIns->stop();
  c_.imgPoint02->hide();
  StopSecondsLeft();
}

void TableWindow::StopSecondsLeft() {
  secondsLeft_->stop();
  c_.lblInsLeft->hide();
  c_.lblInsLeft->clear();
}

void TableWindow::ShowSpread() {
  HideRoundCards();
  // A new shoe starts on a clear table: no advice or insurance question of the last round.
  advice_->Hide();
  ClearInsuranceBox();
  c_.TimerP->stop();
  c_.TimerD->stop();
  for (QLabel* l : {c_.lblPlayer_msg, c_.lblDealer_Msg, c_.lblDealer_Tot, c_.lblPlayer_Tot,
                    c_.lblSplit_Right, c_.lblSplit_Left}) {
    l->hide();
  }
  // The 52 faces spread in a shallow V that dips to the middle.
  for (int i = 0; i < 52; ++i) {
    const int top = i <= 25 ? 2760 + 40 * i : 4840 - 40 * i;
    c_.imgCard[i]->MoveTwips(1000 + 100 * i, top);
    c_.imgCard[i]->show();
  }
}

void TableWindow::GatherSpread() {
  for (ClickableImage* face : c_.imgCard) {
    face->hide();
    face->MoveTwips(kShoePlace.left, kShoePlace.top);
  }
}

ClickableImage* TableWindow::ChipOf(Chip chip) const {
  switch (chip) {
    case Chip::Bet1:
      return c_.imgChip[0];
    case Chip::Bet2:
      return c_.imgChip[1];
    case Chip::Double1:
      return c_.imgChip[2];
    case Chip::Double2:
      return c_.imgChip[3];
    case Chip::Paying:
      return c_.imgChip[4];
    case Chip::Half:
      return c_.imgChip_Half;
  }
  return c_.imgChip_Half;
}

TwipPoint TableWindow::SpotOf(Spot spot) const {
  switch (spot) {
    case Spot::PlayerStack:
      return playerStack_;
    case Spot::DealerRack:
      return dealerRack_;
    case Spot::BetSpot:
      return kBetSpot;
    case Spot::BetSpot2:
      return kBetSpot2;
    case Spot::DoubleSpot1:
      return kDoubleSpot1;
    case Spot::DoubleSpot2:
      return kDoubleSpot2;
    case Spot::InsuranceSpot:
      return kInsuranceSpot;
    case Spot::SurrenderSpot:
      return kSurrenderSpot;
    case Spot::LostInsuranceSpot:
      return kLostInsuranceSpot;
    case Spot::HalfChipRest:
      return kHalfChipRest;
  }
  return kHalfChipRest;
}

}  // namespace bj
