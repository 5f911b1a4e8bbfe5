// The player's actions: Draw, Stand, Double Down, Split and Surrender, and a busted hand.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "context/AppContext.h"
#include "rules/Cards.h"
#include "rules/Timings.h"
#include "table/TableWindow.h"
#include "widgets/ClickableImage.h"

namespace bj {

namespace {

QString TotalText(int total) { return QStringLiteral("Player Total %1").arg(total); }

}  // namespace

// Deals one card to the hand in play. True means the hand busted and PlayerBusted has already
// carried play on, so the caller must not go on with the round itself; false means the hand is
// still open.
bool TableWindow::Draw() {
  // Counted before the card is placed, because PlayerCardPlace numbers a hand's drawn cards from
  // 1.
  ++st_.HitsTaken;
  c_.cmdSplit->setEnabled(false);
  c_.cmdSurrend->setEnabled(false);

  const int d = st_.SplitActive && st_.OnHand2 ? 2 : 1;
  const int card = DealNext();
  const int face = CardFace(card);
  st_.NextPlayerPlace = PlayerCardPlace(d, st_.HitsTaken);
  // Held to the last card image, so that the index stays within the array whatever the count.
  const int place = std::min<int>(st_.CardsOnTable, kCardPlaces - 1);
  ShowCardAt(place, card, true);
  GlideTo(c_.cards[place], st_.NextPlayerPlace);

  if (FaceValue(face) == 11) {
    ++st_.HandSoftAces[d];
    ++st_.SoftAces;
  }
  st_.HitCard = static_cast<int16_t>(FaceRank(face));
  st_.PlayerTotal = static_cast<int16_t>(st_.PlayerTotal + st_.HitCard);
  CountCard(st_.HitCard);
  st_.HandTotal[d] = static_cast<int16_t>(st_.HandTotal[d] + FaceValue(face));
  RefreshCounts();
  ++st_.CardsOnTable;

  // Aces come in as 11 and drop to 1 one at a time. Ace and 5 make 16; a ten makes 26, the ace
  // drops and the hand is 16 again with no soft ace left. A hard 16 with a ten stays at 26 and
  // busts.
  while (st_.HandTotal[d] > 21 && st_.HandSoftAces[d] > 0) {
    st_.HandTotal[d] = static_cast<int16_t>(st_.HandTotal[d] - 10);
    --st_.HandSoftAces[d];
  }
  if (st_.HandTotal[d] > 21) {
    PlayerBusted();
    return true;
  }

  // Follows the loop above because it reads the hand's total after the aces have dropped.
  SetDoubleAfterDraw(d);

  QLabel* total =
      !st_.SplitActive ? c_.lblPlayer_Tot : (st_.OnHand2 ? c_.lblSplit_Left : c_.lblSplit_Right);
  total->setText(TotalText(st_.HandTotal[d]));
  total->adjustSize();
  total->show();

  if (st_.StratAdvOn == 1) ShowTableAdvice();
  return false;
}

// With DoubleMinTotal 9, a split 5 that draws a 6 has 11 on its second card and may double. After
// a third card HitsTaken is 2, and DoubleAnyCards alone decides.
void TableWindow::SetDoubleAfterDraw(int hand) {
  const Rules& r = R();
  bool allowed = false;
  if (st_.SplitActive) {
    if (r.DoubleAfterSplit == 'Y') {
      allowed = r.DoubleAnyCards == 'Y';
      // The split hand has just received its second card: the first-two-card rules apply.
      if (st_.HitsTaken == 1) {
        const int total = st_.HandTotal[hand];
        if (r.DoubleMinTotal > 7 && total >= r.DoubleMinTotal && total <= 11) allowed = true;
        if (r.DoubleAnyTotal == 'Y') allowed = true;
      }
    }
  } else {
    allowed = r.DoubleAnyCards == 'Y';
  }
  c_.cmdDblDwn->setEnabled(allowed);
}

// Starts the running inputs again from the split card alone, since they still hold hand 1's cards.
// An ace goes in as 1 with one soft ace noted. HandTotal is kept for each hand and is not touched.
void TableWindow::SetHand2Inputs() {
  if (st_.FirstCardValue == 11) {
    st_.SoftAces = 1;
    st_.PlayerTotal = 1;
  } else {
    st_.SoftAces = 0;
    st_.PlayerTotal = st_.FirstCardValue;
  }
}

// Moves play on after a bust: from a split's first hand to its second, otherwise to the dealer's
// turn. It is called from within Draw, so all of this has run before Draw returns true.
void TableWindow::PlayerBusted() {
  c_.cmdStand->setEnabled(false);
  c_.cmdHit->setEnabled(false);
  c_.cmdDblDwn->setEnabled(false);

  if (st_.SplitActive && !st_.OnHand2) {
    c_.lblSplit_Right->setText(TotalText(st_.HandTotal[1]) + QStringLiteral("   BUSTED"));
    c_.lblSplit_Right->adjustSize();
    c_.lblSplit_Right->show();
    // Must be set before the Draw below, which picks the hand, its total and its label by it.
    st_.OnHand2 = true;
    st_.Hand1Busted = true;
    st_.NextPlayerPlace = kPlayerPlace2;
    SetHand2Inputs();
    c_.cmdStand->setEnabled(true);
    c_.cmdHit->setEnabled(true);
    c_.cmdDblDwn->setEnabled(true);
    c_.cmdSplit->setEnabled(true);
    st_.HitsTaken = 0;
    Draw();  // hand 2's second card
    return;
  }
  if (st_.SplitActive) {
    c_.lblSplit_Left->setText(TotalText(st_.HandTotal[2]) + QStringLiteral("   BUSTED"));
    c_.lblSplit_Left->adjustSize();
    c_.lblSplit_Left->show();
    st_.Hand2Busted = true;
    HideMovingChips();
    // If hand 1 still stands, Stand leads to the dealer's turn because OnHand2 is set; with both
    // hands bust, DealerTurn is called directly.
    if (!st_.Hand1Busted) {
      c_.cmdStand->setEnabled(true);
      Stand();
    } else {
      DealerTurn();
    }
  } else {
    c_.lblPlayer_Tot->setText(TotalText(st_.HandTotal[1]));
    c_.lblPlayer_Tot->adjustSize();
    ShowBlinking(c_.lblPlayer_msg, QStringLiteral("BUSTED"), c_.TimerP);
    Beep();
    st_.Hand1Busted = true;
    HideMovingChips();
    DealerTurn();
  }
  c_.lblDirect->show();
  c_.TimerBet->start();
}

void TableWindow::Stand() {
  for (QPushButton* b : {c_.cmdStand, c_.cmdHit, c_.cmdDblDwn, c_.cmdSplit, c_.cmdSurrend})
    b->setEnabled(false);
  // The first Stand of a split passes play to hand 2, and the second falls through to the dealer.
  if (st_.SplitActive && !st_.OnHand2) {
    // Hand 1 is finished: hand 2 receives its second card at once.
    SetHand2Inputs();
    st_.NextPlayerPlace = kPlayerPlace2;
    st_.OnHand2 = true;
    c_.cmdDblDwn->setEnabled(R().DoubleAfterSplit == 'Y');
    c_.cmdSplit->setEnabled(true);
    c_.cmdHit->setEnabled(true);
    c_.cmdStand->setEnabled(true);
    st_.HitsTaken = 0;
    Draw();
    return;
  }
  DealerTurn();
}

void TableWindow::DoubleDown() {
  const int a = st_.SplitActive && st_.OnHand2 ? 2 : 1;
  GlideTo(c_.imgChip[a + 1], a == 2 ? kDoubleSpot2 : kDoubleSpot1);
  // The stake is doubled before the card is drawn, because a bust runs on to the next hand or the
  // dealer's turn inside Draw.
  st_.Stake[a] *= 2;
  st_.Doubled[a] = true;
  // A bust goes on from PlayerBusted alone.
  if (!Draw()) Stand();
}

void TableWindow::Split() {
  st_.SplitActive = true;
  // Both hands start from the one split card, so hand 2's total is ready long before its second
  // card comes.
  st_.HandTotal[1] = st_.HandTotal[2] = st_.FirstCardValue;
  c_.lblPlayer_Tot->setText(QStringLiteral("SPLIT CARDS"));
  c_.lblPlayer_Tot->adjustSize();
  GlideTo(c_.imgChip[1], kBetSpot2);
  c_.cmdDblDwn->setEnabled(R().DoubleAfterSplit == 'Y');
  st_.HitsTaken = 0;
  if (st_.FirstCardValue == 11) {
    st_.HandSoftAces[1] = st_.HandSoftAces[2] = 1;
    st_.SoftAces = 1;
    st_.PlayerTotal = 1;
    if (R().SplitAcesRule == 1) {
      // One card to each ace, and the dealer's turn follows without a click.
      Draw();
      // The first Stand moves to hand 2 and draws its card; the second finds OnHand2 set and
      // starts the dealer's turn. An ace with one more card cannot bust, so Draw's answer is not
      // needed.
      Stand();
      Stand();
      return;
    }
  } else {
    st_.PlayerTotal = st_.FirstCardValue;
  }
  Draw();  // hand 1's second card
}

void TableWindow::Surrender() {
  GlideTo(c_.imgChip_Half, kSurrenderSpot);
  GlideTo(c_.imgChip[0], st_.PlayerStack);
  ShowBlinking(c_.lblPlayer_msg, QStringLiteral("SURRENDER"), c_.TimerP);
  DisablePlayButtons();
  HideMovingChips();
  TurnHoleCard();
  // Settled after the hole card is turned and before half the stake is taken off: a stake of 10
  // lowers TotalWon by 5.
  if (st_.InsurancePending) SettleInsurance(st_.DealerTotal == 21);
  st_.TotalWon -= st_.Stake[1] / 2;
  RefreshWon();
  Pause(kTablePauseSeconds);
  c_.imgChip_Half->hide();
  c_.imgChip_Half->MoveTwips(kHalfChipRest.left, kHalfChipRest.top);
  EndOfRound();
}

}  // namespace bj
