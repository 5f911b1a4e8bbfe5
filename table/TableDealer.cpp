// How a round is decided: naturals, insurance, the dealer's hand, the payouts, the end of the
// round and the reshuffle check that closes it.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "context/AppContext.h"
#include "rules/Cards.h"
#include "rules/Timings.h"
#include "table/TableWindow.h"
#include "widgets/ClickableImage.h"

namespace bj {

namespace {

// The payout of a natural, exact in ten-thousandths: 3 to 2 or 1 to 1 of the stake.
Money NaturalPayout(Money stake, float pays) {
  // Rounding to the nearest unit absorbs the tiny error of a float rate: 1.2 is held slightly
  // high, yet a stake of 50000 still pays exactly 60000.
  return static_cast<Money>(std::llround(static_cast<double>(stake) * static_cast<double>(pays)));
}

}  // namespace

// Called with the dealer's first two cards only, so a total of 21 here is a natural and goes to
// DealerBlackjack, while anything else is played out. Both paths leave the closing of the round to
// EndOfRound.
void TableWindow::DealerTurn() {
  c_.imgCrdBck[0]->hide();
  if (st_.DealerTotal == 21) {
    DealerBlackjack();
  } else {
    DealerPlay();
  }
  EndOfRound();
}

// Clearing the pending flag first means the bet is settled once, whichever caller gets here. The
// bet is half the base stake and wins 2 to 1: on a stake of 10 it brings 10 or costs 5. Only the
// losing branch refreshes the won total; after a win DealerBlackjack does so.
void TableWindow::SettleInsurance(bool dealerNatural) {
  st_.InsurancePending = false;
  const Money stake = st_.BaseStake * kMoneyUnit;
  if (dealerNatural) {
    st_.TotalWon += stake;
    Pause(kTablePauseSeconds);
    GlideTo(c_.imgChip_Half, kHalfChipRest);
    c_.imgChip_Half->hide();
  } else {
    // Shown steadily: it is news, not a result.
    c_.lblDealer_Msg->setText(QStringLiteral("NO BLACKJACK"));
    c_.lblDealer_Msg->adjustSize();
    c_.lblDealer_Msg->show();
    Pause(kTablePauseSeconds);
    st_.TotalWon -= stake / 2;
    RefreshWon();
    GlideTo(c_.imgChip_Half, kLostInsuranceSpot);
    Pause(kTablePauseSeconds);
  }
}

// Returns true when a natural has settled the round, and the caller must then run EndOfRound.
// False means play goes on, with any insurance already lost and settled.
bool TableWindow::DealerBlackjack() {
  if (st_.DealerTotal != 21 && st_.DealtTotal != 21) {
    // The dealer peeked and has no natural: the round goes on.
    if (st_.InsurancePending) SettleInsurance(false);
    return false;
  }
  TurnHoleCard();
  Beep();
  DisablePlayButtons();
  c_.lblDirect->show();
  c_.TimerBet->start();

  if (st_.DealerTotal == 21) {
    ShowBlinking(c_.lblDealer_Msg, QStringLiteral("BLACKJACK"), c_.TimerD);
    // The same rule as DealerPeeks, seen from the other side: a two-card 21 shows an ace or a ten,
    // so only these cases reach a natural without a peek.
    const bool peeked = !(R().PeekRule == 'N' || (R().PeekRule == 'A' && st_.UpCard == 10));
    if (!peeked) {
      // Without the peek the extra bets come back: only the round's stake is at risk.
      for (int i = 1; i <= 3; ++i) GlideTo(c_.imgChip[i], st_.PlayerStack);
      // A 10 doubled to 20 loses 10 here. A split hand's Stake[2] is never charged on this path.
      if (st_.DealtTotal <= 20 || st_.Doubled[1]) {
        st_.Stake[1] = st_.BaseStake * kMoneyUnit;
        c_.lblPlayer_Tot->setText(QStringLiteral("Original Tot. %1").arg(st_.DealtTotal));
        c_.lblPlayer_Tot->adjustSize();
      }
    }
    if (st_.InsurancePending) SettleInsurance(true);
    if (st_.DealtTotal <= 20) {
      st_.TotalWon -= st_.Stake[1];
      // With insurance the win and the lost stake cancel, +10 and -10, so the chip returns to the
      // player.
      GlideTo(c_.imgChip[0], st_.InsuranceTaken ? st_.PlayerStack : st_.DealerRack);
    }
  }
  if (st_.DealtTotal == 21) {
    ShowBlinking(c_.lblPlayer_msg, QStringLiteral("BLACKJACK"), c_.TimerP);
    if (st_.DealerTotal == 21) {
      GlideTo(c_.imgChip[0], st_.PlayerStack);
      c_.lblDealer_Msg->setText(QStringLiteral("BLACKJACK -> PUSH"));
      c_.lblDealer_Msg->adjustSize();
    } else {
      // Still pending here because a player's 21 skips the early return above.
      if (st_.InsurancePending) SettleInsurance(false);
      st_.TotalWon += NaturalPayout(st_.Stake[1], R().BlackjackPays);
      GlideTo(c_.imgChip[0], st_.PlayerStack);
      PayingGlide();
    }
  }
  RefreshWon();
  return true;
}

void TableWindow::PayingGlide() {
  GlideTo(c_.imgChip[4], st_.PlayerStack);
  // The one paying chip goes straight back to the rack, ready to glide again for a doubled hand.
  c_.imgChip[4]->MoveTwips(st_.DealerRack.left, st_.DealerRack.top);
}

void TableWindow::DealerPlay() {
  TurnHoleCard();
  if (st_.InsurancePending) SettleInsurance(false);
  // A busted hand loses before the dealer draws, even if the dealer would bust too.
  if (st_.Hand1Busted) {
    GlideTo(c_.imgChip[0], st_.DealerRack);
    st_.TotalWon -= st_.Stake[1];
  }
  if (st_.Hand2Busted) {
    GlideTo(c_.imgChip[1], st_.DealerRack);
    st_.TotalWon -= st_.Stake[2];
  }
  const bool allBusted = st_.SplitActive ? st_.Hand1Busted && st_.Hand2Busted : st_.Hand1Busted;
  if (!allBusted) {
    st_.NextDealerPlace = kUpPlace;
    // Worked out anew before each card, since an ace can turn hard. With HitSoft17, ace and 6 make
    // a soft 17 and draw; a 10 gives 27, cut to a hard 17, where the limit is 16 and the dealer
    // stands.
    auto limit = [this] { return st_.DealerSoftAces > 0 && R().HitSoft17 == 'Y' ? 17 : 16; };
    while (st_.DealerTotal <= limit()) {
      const int card = DealNext();
      const int face = CardFace(card);
      ++st_.DealerDraws;
      st_.NextDealerPlace = DealerCardPlace(st_.DealerDraws, st_.CardsOnTable);
      // Once the card controls run out, further cards reuse the last one.
      const int place = std::min<int>(st_.CardsOnTable, kCardPlaces - 1);
      ShowCardAt(place, card, true);
      GlideTo(c_.cards[place], st_.NextDealerPlace);
      ++st_.CardsOnTable;
      st_.DealerTotal = static_cast<int16_t>(st_.DealerTotal + FaceValue(face));
      if (FaceValue(face) == 11) ++st_.DealerSoftAces;
      CountCard(FaceRank(face));
      RefreshCounts();
      if (st_.DealerTotal > 21) {
        // One ace counted down is enough: a draw starts from 17 at most, so the total cannot pass
        // 28.
        if (st_.DealerSoftAces > 0) {
          st_.DealerTotal = static_cast<int16_t>(st_.DealerTotal - 10);
          --st_.DealerSoftAces;
        } else {
          ShowBlinking(c_.lblDealer_Msg, QStringLiteral("BUSTED"), c_.TimerD);
          Beep();
        }
      }
    }
    c_.lblDealer_Tot->setText(QStringLiteral("Dealers Total %1").arg(st_.DealerTotal));
    c_.lblDealer_Tot->adjustSize();
    c_.lblDealer_Tot->show();
    if (!st_.Hand1Busted) SettleHand(1);
    if (st_.SplitActive && !st_.Hand2Busted) SettleHand(2);
  }
  RefreshWon();
}

// Only for a hand that has not busted, as a dealer bust is tested first and would pay it. Chips 0
// and 1 are the bets of hands 1 and 2, chips 2 and 3 their doubles. Stake[hand] is settled in one
// sum; the second glide is only for show.
void TableWindow::SettleHand(int hand) {
  ClickableImage* bet = c_.imgChip[hand - 1];
  ClickableImage* dbl = c_.imgChip[hand + 1];
  const int total = st_.HandTotal[hand];
  if (st_.DealerTotal > 21 || st_.DealerTotal < total) {
    st_.TotalWon += st_.Stake[hand];
    GlideTo(bet, st_.PlayerStack);
    PayingGlide();
    if (st_.Doubled[hand]) {
      GlideTo(dbl, st_.PlayerStack);
      PayingGlide();
    }
  } else if (total < st_.DealerTotal) {
    st_.TotalWon -= st_.Stake[hand];
    GlideTo(bet, st_.DealerRack);
    if (st_.Doubled[hand]) GlideTo(dbl, st_.DealerRack);
  } else {
    ShowBlinking(c_.lblDealer_Msg, QStringLiteral("PUSH"), c_.TimerD);
    Beep();
    GlideTo(bet, st_.PlayerStack);
    if (st_.Doubled[hand]) GlideTo(dbl, st_.PlayerStack);
  }
}

void TableWindow::EndOfRound() {
  c_.lblDirect->show();
  c_.TimerBet->start();
  HideMovingChips();
  DisablePlayButtons();
  // The chips and Shuffle wake only after the reshuffle check, so no click can start a round
  // while the shoe is being shuffled.
  CheckShoe();
  SetChipsEnabled(true);
  c_.cmdShuffle->setEnabled(true);
}

void TableWindow::CheckShoe() {
  LetEventsRun();
  if (!shoe_.DueForShuffle()) return;
  AnnounceShuffle();
  HideRoundCards();
  // The blinking stops before the labels are hidden, so that no later tick shows a message again.
  c_.TimerP->stop();
  c_.TimerD->stop();
  for (QLabel* l : {c_.lblPlayer_msg, c_.lblDealer_Msg, c_.lblDealer_Tot, c_.lblPlayer_Tot,
                    c_.lblSplit_Right, c_.lblSplit_Left}) {
    l->hide();
  }
  // The 52 faces spread in a shallow V that dips to the middle.
  for (int i = 0; i < 52; ++i) {
    // Tops run from 2760 down to 3800 at card 26, then back up to 2800 at card 51.
    const int top = i <= 25 ? 2760 + 40 * i : 4840 - 40 * i;
    c_.imgCard[i]->MoveTwips(1000 + 100 * i, top);
    c_.imgCard[i]->show();
  }
  Pause(kTablePauseSeconds);
  for (ClickableImage* face : c_.imgCard) {
    face->hide();
    face->MoveTwips(kShoePlace.left, kShoePlace.top);
  }
  ShuffleShoe();
}

}  // namespace bj
