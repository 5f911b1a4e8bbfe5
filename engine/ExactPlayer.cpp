// The exact option values. A value is worked out as the expected result times the chance that
// the dealer holds no natural, both along the path the cards take: the hole card is one of the
// unseen cards at every step, so that weighing each path by its own chance of no natural is what
// makes the conditioned value exact. Dividing by that chance at the decision gives the value
// given no natural.
#include "engine/ExactPlayer.h"

#include <algorithm>
#include <limits>

namespace bj {
namespace {

constexpr int kRankBits = 6;
constexpr int kContextShift = 60;
constexpr int kSplitContext = 11;  // a hand of a split pair whose partner's cards are already out
constexpr double kNotOpen = -2.0;
// An up-card's deals from eight decks fill the memos to about 11,000 hands and 7,300 of the
// dealer's compositions: room for three times that, cleared fast.
constexpr int kMemoBits = 15;

constexpr uint64_t Unit(int r) { return uint64_t{1} << (kRankBits * (r - 1)); }

bool CountsAddUp(const Composition& c) {
  int sum = 0;
  for (int r = 1; r <= 10; ++r) {
    if (c.RankCount[r] < 0) return false;
    sum += c.RankCount[r];
  }
  return sum == c.CardsLeft && c.CardsLeft > 0;
}

}  // namespace

ExactSolver::ExactSolver() : dealerMemo_(kMemoBits), playerMemo_(kMemoBits) {
  pending_.reserve(std::size_t{1} << kMemoBits);
}

inline void ExactSolver::Take(int r) {
  --shoe_[r];
  --left_;
  ++hand_[r];
  hard_ += r;
  handKey_ += Unit(r);
  removedKey_ += Unit(r);
}

inline void ExactSolver::Untake(int r) {
  ++shoe_[r];
  ++left_;
  --hand_[r];
  hard_ -= r;
  handKey_ -= Unit(r);
  removedKey_ -= Unit(r);
}

void ExactSolver::Begin(const Rules& rules, int upCard, const Composition& reference) {
  hands_ = &DealerHands::For(upCard, rules.HitSoft17 == 'Y');
  const std::size_t scratch = static_cast<std::size_t>(hands_->Scratch() * DealerHands::kLanes);
  if (scratch_.size() < scratch) scratch_.resize(scratch);
  rules_ = rules;
  upCard_ = upCard;
  holeNatural_ = upCard == 1 ? 10 : (upCard == 10 ? 1 : 0);
  reference_ = reference.RankCount;
  shoe_ = reference.RankCount;
  left_ = reference.CardsLeft;
  hand_ = {};
  hard_ = 0;
  handKey_ = 0;
  removedKey_ = 0;
  context_ = 0;
  dealerMemo_.Clear();
  playerMemo_.Clear();
  lateWalks_ = 0;
}

ExactValues ExactSolver::Value(const Rules& rules, const Composition& unseen, int upCard,
                               const ExactHand& hand, bool mayDouble) {
  if (upCard < 1 || upCard > 10 || !CountsAddUp(unseen)) return {};
  int cards = 0;
  int hard = 0;
  for (int r = 1; r <= 10; ++r) {
    if (hand.cards[r] < 0) return {};
    cards += hand.cards[r];
    hard += r * hand.cards[r];
  }
  if (cards == 0 || hard > 21) return {};
  Composition reference = unseen;
  for (int r = 1; r <= 10; ++r) reference.RankCount[r] += hand.cards[r];
  reference.CardsLeft = static_cast<int16_t>(reference.CardsLeft + cards);
  Begin(rules, upCard, reference);
  for (int r = 1; r <= 10; ++r) {
    for (int i = 0; i < hand.cards[r]; ++i) Take(r);
  }
  context_ = hand.afterSplit ? kSplitContext : 0;
  int pair = 0;
  for (int r = 1; r <= 10; ++r) {
    if (hand.cards[r] == 2 && cards == 2) pair = r;
  }
  const bool maySplit = !hand.afterSplit && pair != 0;
  // The dealer's compositions for every hand this one can come to, and for the split hands.
  gathering_ = true;
  GatherHands(1, cards, 21, 0);
  if (maySplit) {
    --hand_[pair];
    hard_ -= pair;
    handKey_ -= Unit(pair);
    const int most = pair == 1 && rules_.SplitAcesRule == 1 ? 2 : 21;
    GatherHands(1, 1, most, pair);
    if (splitDecisions_ == SplitDecisions::OwnCards) {
      // The split hands' own cards decide as if the partner's card were unseen.
      ++shoe_[pair];
      ++left_;
      removedKey_ -= Unit(pair);
      GatherHands(1, 1, most, pair);
      --shoe_[pair];
      --left_;
      removedKey_ += Unit(pair);
    }
    ++hand_[pair];
    hard_ += pair;
    handKey_ += Unit(pair);
  }
  gathering_ = false;
  WalkPending();
  return ValueCurrent(mayDouble, maySplit);
}

ExactValues ExactSolver::ValueDeal(int first, int second, bool mayDouble) {
  if (first < 1 || first > 10 || second < 1 || second > 10 || hands_ == nullptr) return {};
  if (shoe_[first] <= 0 || shoe_[second] - (first == second ? 1 : 0) <= 0) return {};
  Take(first);
  Take(second);
  context_ = 0;
  const ExactValues v = ValueCurrent(mayDouble, first == second);
  Untake(second);
  Untake(first);
  return v;
}

void ExactSolver::Gather(bool on) {
  if (on) {
    gathering_ = true;
    return;
  }
  if (!gathering_) return;
  gathering_ = false;
  WalkPending();
  playerMemo_.Clear();
}

void ExactSolver::GatherEveryHand() {
  gathering_ = true;
  GatherHands(1, 0, 21, 0);
  for (int pair = 1; pair <= 10; ++pair) {
    if (shoe_[pair] < 2) continue;
    // The partner's card is out of the shoe; the hand holds the other. Split aces may take one
    // card each.
    --shoe_[pair];
    --left_;
    removedKey_ += Unit(pair);
    Take(pair);
    GatherHands(1, 1, pair == 1 && rules_.SplitAcesRule == 1 ? 2 : 21, pair);
    Untake(pair);
    ++shoe_[pair];
    ++left_;
    removedKey_ -= Unit(pair);
  }
  gathering_ = false;
  WalkPending();
}

void ExactSolver::GatherHands(int rank, int cards, int mostCards, int pair) {
  // No card of this rank or above fits: the hand is complete.
  if (rank > 10 || hard_ + rank > 21 || cards >= mostCards) {
    if (cards >= 2 && (pair == 0 || hand_[pair] > 0)) Dealer();
    return;
  }
  GatherHands(rank + 1, cards, mostCards, pair);
  int taken = 0;
  while (hard_ + rank <= 21 && shoe_[rank] > 0 && cards + taken < mostCards) {
    Take(rank);
    ++taken;
    GatherHands(rank + 1, cards + taken, mostCards, pair);
  }
  for (; taken > 0; --taken) Untake(rank);
}

void ExactSolver::WalkPending() {
  constexpr std::size_t L = DealerHands::kLanes;
  std::array<const RankCounts*, L> counts{};
  std::array<int, L> left{};
  std::array<ExactDealerOutcome*, L> out{};
  for (std::size_t first = 0; first < pending_.size(); first += L) {
    const std::size_t n = std::min(L, pending_.size() - first);
    for (std::size_t i = 0; i < n; ++i) {
      const Pending& p = pending_[first + i];
      counts[i] = &p.counts;
      left[i] = p.left;
      out[i] = p.out;
    }
    hands_->WalkLanes(std::span(counts).first(n), std::span(left).first(n), std::span(out).first(n),
                      scratch_);
  }
  pending_.clear();
}

int ExactSolver::Total() const { return hand_[1] > 0 && hard_ + 10 <= 21 ? hard_ + 10 : hard_; }

double ExactSolver::NoNatural() const {
  if (holeNatural_ == 0 || left_ <= 0) return 1.0;
  return 1.0 - static_cast<double>(shoe_[holeNatural_]) / left_;
}

const ExactDealerOutcome& ExactSolver::Dealer() {
  bool added = false;
  ExactDealerOutcome* slot = dealerMemo_.FindOrInsert(removedKey_, added);
  if (slot != nullptr && !added) return *slot;
  if (slot != nullptr && gathering_) {
    pending_.push_back({slot, shoe_, left_});
    return *slot;
  }
  if (slot == nullptr) slot = &dealerSpare_;
  ++lateWalks_;
  hands_->Walk(shoe_, left_, *slot, scratch_);
  return *slot;
}

ExactSolver::PlayerEntry* ExactSolver::Entry() {
  const uint64_t key = handKey_ | (static_cast<uint64_t>(context_) << kContextShift);
  bool added = false;
  return playerMemo_.FindOrInsert(key, added);
}

double ExactSolver::Stand() {
  PlayerEntry* e = Entry();
  if (e != nullptr && e->hasStand) return e->stand;
  const int t = Total();
  const ExactDealerOutcome& d = Dealer();
  double w = d.Bust;
  for (int k = 0; k < 5; ++k) {
    const int dealer = 17 + k;
    if (t > dealer) {
      w += d.Total[static_cast<std::size_t>(k)];
    } else if (t < dealer) {
      w -= d.Total[static_cast<std::size_t>(k)];
    }
  }
  if (e != nullptr) {
    e->stand = w;
    e->hasStand = true;
  }
  return w;
}

bool ExactSolver::MayDoubleLater() const {
  if (context_ == 0) return rules_.DoubleAnyCards == 'Y';
  return rules_.DoubleAfterSplit == 'Y' && rules_.DoubleAnyCards == 'Y';
}

ExactSolver::Options ExactSolver::OptionsHere(bool mayDouble) {
  Options o;
  o.stand = Stand();
  o.mayDouble = mayDouble;
  o.mayDraw = left_ > 0;
  if (!o.mayDraw) return o;
  for (int r = 1; r <= 10; ++r) {
    const int c = shoe_[r];
    if (c <= 0) continue;
    const double p = static_cast<double>(c) / left_;
    Take(r);
    if (Total() > 21) {
      const double bust = -NoNatural();
      o.draw += p * bust;
      o.doubled += p * bust;
    } else {
      o.draw += p * Best();
      if (mayDouble) o.doubled += p * Stand();
    }
    Untake(r);
  }
  o.doubled *= 2.0;
  return o;
}

double ExactSolver::Options::Best() const {
  double best = stand;
  if (mayDraw) best = std::max(best, draw);
  if (mayDouble && mayDraw) best = std::max(best, doubled);
  return best;
}

ExactSolver::Play ExactSolver::Options::Chosen() const {
  const double best = Best();
  if (mayDraw && mayDouble && best == doubled && best != stand && best != draw) {
    return Play::Double;
  }
  if (mayDraw && best == draw && best != stand) return Play::Draw;
  return Play::Stand;
}

double ExactSolver::PlayValue(Play play) {
  if (play == Play::Stand || left_ <= 0) return Stand();
  double sum = 0.0;
  for (int r = 1; r <= 10; ++r) {
    const int c = shoe_[r];
    if (c <= 0) continue;
    const double p = static_cast<double>(c) / left_;
    Take(r);
    if (Total() > 21) {
      sum += p * -NoNatural();
    } else {
      sum += p * (play == Play::Draw ? Best() : Stand());
    }
    Untake(r);
  }
  return play == Play::Double ? sum * 2.0 : sum;
}

double ExactSolver::Decided(bool mayDouble) {
  if (splitDecisions_ == SplitDecisions::AllCardsSeen || context_ < 1 || context_ > 10) {
    return OptionsHere(mayDouble).Best();
  }
  // While gathering, every play is followed, so that every composition the values may need
  // is gathered whatever the choices turn out to be.
  Options here;
  if (gathering_) here = OptionsHere(mayDouble);
  // The choice is the one the hand's own cards call for, as if its partner's card were unseen;
  // it serves every pair whose split hand holds these cards.
  const int pair = context_;
  context_ = kSplitContext;
  ++shoe_[pair];
  ++left_;
  removedKey_ -= Unit(pair);
  PlayerEntry* e = Entry();
  Play own = e != nullptr ? e->own : Play::Unknown;
  if (own == Play::Unknown) {
    own = OptionsHere(mayDouble).Chosen();
    if (e != nullptr) e->own = own;
  }
  --shoe_[pair];
  --left_;
  removedKey_ += Unit(pair);
  context_ = pair;
  return gathering_ ? here.Best() : PlayValue(own);
}

double ExactSolver::Best() {
  PlayerEntry* e = Entry();
  if (e != nullptr && e->hasBest) return e->best;
  const double best = Decided(MayDoubleLater());
  if (e != nullptr) {
    e->best = best;
    e->hasBest = true;
  }
  return best;
}

double ExactSolver::SplitHandTwoCards() {
  // Split aces under the one-card rule stand on their second card.
  if (context_ == 1 && rules_.SplitAcesRule == 1) return Stand();
  const int t = Total();
  const bool mayDouble = rules_.DoubleAfterSplit == 'Y' &&
                         ((rules_.DoubleMinTotal > 7 && t >= rules_.DoubleMinTotal && t <= 11) ||
                          rules_.DoubleAnyTotal == 'Y' || rules_.DoubleAnyCards == 'Y');
  return Decided(mayDouble);
}

ExactValues ExactSolver::ValueCurrent(bool mayDouble, bool maySplit) {
  ExactValues v;
  const double noNatural = NoNatural();
  if (noNatural <= 0.0 || hard_ > 21) return v;
  v.valued = true;
  v.Natural = 1.0 - noNatural;
  v.Stand = Stand() / noNatural;
  double draw = 0.0;
  double doubled = 0.0;
  for (int r = 1; r <= 10 && left_ > 0; ++r) {
    const int c = shoe_[r];
    if (c <= 0) continue;
    const double p = static_cast<double>(c) / left_;
    Take(r);
    if (Total() > 21) {
      const double bust = -NoNatural();
      draw += p * bust;
      doubled += p * bust;
    } else {
      draw += p * Best();
      if (mayDouble) doubled += p * Stand();
    }
    Untake(r);
  }
  v.Draw = draw / noNatural;
  v.Double = mayDouble ? 2.0 * doubled / noNatural : kNotOpen;
  v.Split = kNotOpen;
  int pair = 0;
  for (int r = 1; r <= 10; ++r) {
    if (hand_[r] == 2 && hard_ == 2 * r) pair = r;
  }
  if (maySplit && pair != 0 && left_ > 0) {
    // The hand splits into two that the shoe deals alike: the partner's first card is out of
    // the shoe, and its later cards come and go before the dealer's as a hand of cards not yet
    // seen, so each hand is worth the same.
    const int saved = context_;
    --hand_[pair];
    hard_ -= pair;
    handKey_ -= Unit(pair);
    context_ = pair;
    double one = 0.0;
    for (int r = 1; r <= 10; ++r) {
      const int c = shoe_[r];
      if (c <= 0) continue;
      const double p = static_cast<double>(c) / left_;
      Take(r);
      one += p * SplitHandTwoCards();
      Untake(r);
    }
    context_ = saved;
    ++hand_[pair];
    hard_ += pair;
    handKey_ += Unit(pair);
    v.Split = 2.0 * one / noNatural;
  }
  return v;
}

}  // namespace bj
