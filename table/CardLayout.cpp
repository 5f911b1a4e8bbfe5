#include "table/CardLayout.h"

namespace bj {

namespace {

constexpr int kMaxLeft = kTableWidth - kCardWidth;
constexpr int kMaxTop = kTableHeight - kCardHeight;
// Steps of the rows that follow the designed fans: wide enough to show a card's corner.
constexpr int kRightColumnStep = 225;
constexpr int kLeftColumnStep = 200;
constexpr int kDealerRowStep = 225;
// The dealer's overflow row lies between the dealer's cards and the bets.
constexpr TwipPoint kDealerRow{2400, 1650};
// Beyond the designed table this many dealer cards still take the designed fan.
constexpr int kDealerFanInLongRounds = 3;

bool OnTable(TwipPoint p) {
  return p.left >= 0 && p.left <= kMaxLeft && p.top >= 0 && p.top <= kMaxTop;
}

// The designed offset of the k-th card drawn to a hand: 500, then 300 more for each card.
int PlayerOffset(int k) { return 500 + 300 * (k - 1); }

TwipPoint DesignedPlayerPlace(int hand, int k) {
  const int off = PlayerOffset(k);
  return hand == 2 ? TwipPoint{kPlayerPlace2.left - off, kPlayerPlace2.top - off}
                   : TwipPoint{kPlayerPlace1.left + off, kPlayerPlace1.top - off};
}

}  // namespace

TwipPoint PlayerCardPlace(int hand, int k) {
  if (k < 1) k = 1;
  int last = 0;  // the last card that keeps its designed place
  while (last < k && OnTable(DesignedPlayerPlace(hand, last + 1))) ++last;
  if (last == k) return DesignedPlayerPlace(hand, k);
  const TwipPoint tip =
      last > 0 ? DesignedPlayerPlace(hand, last) : (hand == 2 ? kPlayerPlace2 : kPlayerPlace1);
  const int extra = k - last;
  // Hand 1 continues down the right edge, hand 2 down the left edge.
  return hand == 2 ? TwipPoint{0, tip.top + kLeftColumnStep * extra}
                   : TwipPoint{kMaxLeft, tip.top + kRightColumnStep * extra};
}

TwipPoint DealerCardPlace(int k, int cardIndex) {
  if (k < 1) k = 1;
  int last = 0;
  auto designed = [](int n) { return TwipPoint{kUpPlace.left - 450 * n, kUpPlace.top + 450 * n}; };
  // Dealer card n of this round has the number cardIndex - k + n.
  while (last < k && OnTable(designed(last + 1)) &&
         (cardIndex - k + last + 1 < kDesignedPlaces || last + 1 <= kDealerFanInLongRounds)) {
    ++last;
  }
  if (last == k) return designed(k);
  const int extra = k - last;
  return {kDealerRow.left + kDealerRowStep * (extra - 1), kDealerRow.top};
}

}  // namespace bj
