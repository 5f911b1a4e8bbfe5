// The bet and the deal: a chip click stakes that chip, four cards are dealt, the insurance
// question and the dealer's peek settle what they can, and the player's turn is set up.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "art/CardArt.h"
#include "context/AppContext.h"
#include "rules/Cards.h"
#include "table/TableWindow.h"
#include "widgets/AdvicePanel.h"
#include "widgets/ClickableImage.h"
#include "widgets/Waits.h"

namespace bj {

namespace {

void ClearOption(QRadioButton* option) {
  option->setAutoExclusive(false);
  option->setChecked(false);
  option->setAutoExclusive(true);
}

}  // namespace

void TableWindow::OnChipClicked(int index) {
  if (!c_.playerChips[index]->isEnabled()) return;
  const int value = kChipValues[index];
  st_.DealerRack = kRackChipPlaces[index];
  st_.PlayerStack = kPlayerChipPlaces[index];
  const QPixmap chip = c_.playerChips[index]->Picture();
  for (int i = 0; i < 5; ++i) {
    ClickableImage* moving = c_.imgChip[i];
    moving->hide();
    moving->SetPicture(chip, art::ChipName(value));
    const TwipPoint at = i < 4 ? st_.PlayerStack : st_.DealerRack;
    moving->MoveTwips(at.left, at.top);
  }
  // Four chips stacked on the player's chip and one on the dealer's rack.
  for (ClickableImage* moving : c_.imgChip) moving->show();
  st_.Stake[1] = st_.Stake[2] = value * kMoneyUnit;
  BeginRound();
}

void TableWindow::BeginRound() {
  HideRoundCards();
  HideAdvice(this);
  c_.lblDirect->hide();
  c_.imgPoint04->hide();
  c_.TimerBet->stop();
  c_.lblPlayer_Tot->setText(QString());
  c_.lblDealer_Tot->setText(QString());
  SetChipsEnabled(false);
  c_.cmdShuffle->setEnabled(false);
  GlideTo(c_.imgChip[0], kBetSpot);
  DealHands();
}

bool TableWindow::DealerPeeks() const {
  return (R().PeekRule == 'Y' && (st_.UpCard == 1 || st_.UpCard == 10)) ||
         (R().PeekRule == 'A' && st_.UpCard == 1);
}

void TableWindow::DealHands() {
  // 1. Reset.
  HideRoundCards();
  st_.HandSoftAces = {0, 0, 0};
  st_.DealerSoftAces = 0;
  st_.HitCard = 0;
  st_.SoftAces = 0;
  st_.HitsTaken = 0;
  st_.SplitActive = st_.OnHand2 = st_.Hand1Busted = st_.Hand2Busted = false;
  st_.Doubled = {false, false, false};
  st_.InsuranceTaken = st_.InsurancePending = false;
  st_.DealerDraws = 0;
  st_.RoundStart = shoe_.CardsDealt;

  // 2. Buttons.
  c_.cmdStand->setEnabled(true);
  c_.cmdHit->setEnabled(true);
  c_.cmdDblDwn->setEnabled(true);
  c_.cmdSplit->hide();
  c_.cmdSplit->setEnabled(false);
  c_.cmdSurrend->setEnabled(true);

  // 3. Messages.
  c_.TimerD->stop();
  c_.TimerP->stop();
  for (QLabel* l : {c_.lblPlayer_msg, c_.lblDealer_Msg, c_.lblSplit_Right, c_.lblSplit_Left})
    l->hide();

  // 4. The insurance box, cleared.
  for (QWidget* w :
       std::initializer_list<QWidget*>{c_.lblIns, c_.lblIns2, c_.optIns_yes, c_.optIns_No}) {
    w->hide();
  }
  ClearOption(c_.optIns_yes);
  ClearOption(c_.optIns_No);

  // 5. The half chip goes back to its rest.
  c_.imgChip_Half->hide();
  c_.imgChip_Half->MoveTwips(kHalfChipRest.left, kHalfChipRest.top);

  // 6. First card, to the player.
  int card = DealNext();
  int face = CardFace(card);
  ShowCardAt(0, card, true);
  GlideTo(c_.cards[0], kPlayerPlace1);
  st_.HandTotal[1] = static_cast<int16_t>(FaceValue(face));
  st_.FirstCardValue = st_.HandTotal[1];
  if (FaceValue(face) == 11) {
    ++st_.HandSoftAces[1];
    ++st_.SoftAces;
  }
  st_.FirstCard = static_cast<int16_t>(FaceRank(face));
  CountCard(st_.FirstCard);

  // 7. Second card, to the dealer face down, under the card back.
  card = DealNext();
  face = CardFace(card);
  ShowCardAt(1, card, false);
  st_.HoleCovered = true;
  // The first round the back glides from the shoe; later it is already at the hole place.
  GlideTo(c_.imgCrdBck[0], kHolePlace);
  c_.cards[1]->MoveTwips(kHolePlace.left, kHolePlace.top);
  c_.cards[1]->show();
  st_.DealerTotal = static_cast<int16_t>(FaceValue(face));
  if (FaceValue(face) == 11) ++st_.DealerSoftAces;
  st_.HoleCard = static_cast<int16_t>(FaceRank(face));

  // 8. Third card, to the player.
  card = DealNext();
  face = CardFace(card);
  ShowCardAt(2, card, true);
  GlideTo(c_.cards[2], kPlayerPlace2);
  if (FaceValue(face) == st_.FirstCardValue) {
    c_.cmdSplit->show();
    c_.cmdSplit->setEnabled(true);
  }
  if (FaceValue(face) == 11) {
    ++st_.HandSoftAces[1];
    ++st_.SoftAces;
  }
  st_.SecondCard = static_cast<int16_t>(FaceRank(face));
  st_.PlayerTotal = static_cast<int16_t>(st_.FirstCard + st_.SecondCard);
  CountCard(st_.SecondCard);
  st_.HandTotal[1] = static_cast<int16_t>(st_.HandTotal[1] + FaceValue(face));
  if (st_.HandTotal[1] > 21 && st_.HandSoftAces[1] > 0) {
    st_.HandTotal[1] = static_cast<int16_t>(st_.HandTotal[1] - 10);
    --st_.HandSoftAces[1];
  }
  st_.DealtTotal = st_.HandTotal[1];
  st_.BaseStake = static_cast<int16_t>(st_.Stake[1] / kMoneyUnit);
  c_.lblPlayer_Tot->setText(QStringLiteral("Player Total %1").arg(st_.HandTotal[1]));
  c_.lblPlayer_Tot->adjustSize();
  c_.lblPlayer_Tot->show();

  // 9. Fourth card, to the dealer face up.
  const int dealtBefore = shoe_.CardsDealt;
  card = DealNext();
  face = CardFace(card);
  ShowCardAt(3, card, true);
  GlideTo(c_.cards[3], kUpPlace);
  st_.UpCard = static_cast<int16_t>(FaceRank(face));
  if (FaceValue(face) == 11) {
    ++st_.DealerSoftAces;
    if (R().InsuranceOffered == 'Y') AskInsurance();
  }
  CountCard(st_.UpCard);
  DrawGaugeAtDeal(dealtBefore);
  st_.DealerTotal = static_cast<int16_t>(st_.DealerTotal + FaceValue(face));
  RefreshCounts();
  if (st_.DealerTotal > 21) {
    st_.DealerTotal = static_cast<int16_t>(st_.DealerTotal - 10);
    --st_.DealerSoftAces;
  }

  // 10.
  st_.CardsOnTable = 4;
  c_.lblDealer_Tot->hide();
  st_.NextPlayerPlace = kPlayerPlace1;

  // 11. The peek, and the naturals.
  bool roundOver = false;
  if (DealerPeeks() || st_.HandTotal[1] == 21) {
    // A lost insurance is settled with pauses that let clicks through: no action may start
    // inside the deal, so the play buttons wait until the peek is over.
    std::array<bool, 5> live{};
    for (std::size_t i = 0; i < live.size(); ++i) {
      live[i] = PlayButtons()[i]->isEnabled();
      PlayButtons()[i]->setEnabled(false);
    }
    roundOver = DealerBlackjack();
    if (!roundOver) {
      for (std::size_t i = 0; i < live.size(); ++i) PlayButtons()[i]->setEnabled(live[i]);
    }
  }

  // 12. Doubling on the first two cards.
  if (R().DoubleMinTotal > 7 && (st_.HandTotal[1] > 11 || st_.HandTotal[1] < R().DoubleMinTotal)) {
    c_.cmdDblDwn->setEnabled(false);
  }

  // 13. Advice, also for a hand a natural has just settled.
  if (st_.StratAdvOn == 1) ShowTableAdvice();

  // 14. The insurance box keeps the choice until the next deal.
  if (!c_.lblIns->isHidden()) {
    c_.optIns_yes->setEnabled(false);
    c_.optIns_No->setEnabled(false);
    c_.TimerIns->stop();
    c_.imgPoint02->hide();
  }

  // A round a natural settled ends only now, so the advice is valued from this round's shoe
  // before the reshuffle check may start a new one.
  if (roundOver) EndOfRound();
}

void TableWindow::AskInsurance() {
  for (QWidget* w :
       std::initializer_list<QWidget*>{c_.lblIns, c_.lblIns2, c_.optIns_yes, c_.optIns_No}) {
    w->show();
  }
  c_.optIns_yes->setEnabled(true);
  c_.optIns_No->setEnabled(true);
  // No play button accepts a click while the question is open.
  c_.cmdStand->setEnabled(false);
  c_.cmdDblDwn->setEnabled(false);
  c_.cmdHit->setEnabled(false);
  c_.cmdSplit->setEnabled(false);
  const bool surrenderLive = c_.cmdSurrend->isEnabled();
  c_.cmdSurrend->setEnabled(false);
  c_.TimerIns->start();
  {
    // Whoever listens may close the window before the wait begins.
    const std::shared_ptr<Waiter> waiter = waiter_;
    emit insuranceQuestionOpened();
    if (waiter->Cancelled()) throw RoundAborted{};
  }

  // Unanswered for more than kInsuranceAnswerSeconds by the rounded clock: "No".
  if (!WaitForInsuranceAnswer()) c_.optIns_No->setChecked(true);
  // Only the first answer counts: the options take no second click while the round goes on.
  c_.optIns_yes->setEnabled(false);
  c_.optIns_No->setEnabled(false);
  c_.TimerIns->stop();
  c_.imgPoint02->hide();

  if (c_.optIns_yes->isChecked()) {
    st_.InsuranceTaken = st_.InsurancePending = true;
    c_.imgChip_Half->show();
    GlideTo(c_.imgChip_Half, kInsuranceSpot);
  }
  c_.cmdStand->setEnabled(true);
  c_.cmdDblDwn->setEnabled(true);
  c_.cmdHit->setEnabled(true);
  c_.cmdSplit->setEnabled(true);
  c_.cmdSurrend->setEnabled(surrenderLive);
}

}  // namespace bj
