// Random legal rounds from random rules, each checked against a referee that works out from the
// shoe alone what the round must do: which card goes where, the dealer's draws, each hand's
// outcome and the exact money (naturals, insurance, surrender, doubles, splits), what is live
// when, the counts and the cards left, and that every shoe holds each card exactly once. The
// round's summary (what the history keeps) must tell the same story, and every action that is
// not live must be refused and change nothing. Now and then the shoe is left with a few cards
// before a bet, so that the round runs out of cards and reshuffles in the middle.
//
// A few thousand rounds by default; BJ_REFEREE_ROUNDS=1000000 BJ_REFEREE_SEED=7 plays more
// (see the README for a long run).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/Round.h"
#include "rules/Rules.h"
#include "rules/Shoe.h"

namespace bj {
namespace {

// ---- what the referee knows of cards, without the code under test ----

// A card number's rank: 13 faces a suit, two to nine, four ten-valued cards, the ace last.
int Rank(int card) {
  const int p = card % 52 % 13;
  return p <= 7 ? p + 2 : (p <= 11 ? 10 : 1);
}
int HiLo(int rank) { return rank == 1 || rank == 10 ? -1 : (rank <= 6 ? 1 : 0); }

struct Total {
  int total;
  bool soft;  // an ace counts 11
};
Total Count(const std::vector<int>& ranks) {
  int sum = 0;
  bool ace = false;
  for (const int r : ranks) {
    sum += r;
    ace = ace || r == 1;
  }
  if (ace && sum + 10 <= 21) return {sum + 10, true};
  return {sum, false};
}

// Shuffles that go on from one stream instead of repeating.
class StreamSource : public UniformSource {
 public:
  explicit StreamSource(uint64_t seed) : gen_(seed) {}
  void Seed() override {}
  double Next() override { return std::generate_canonical<double, 64>(gen_); }

 private:
  std::mt19937_64 gen_;
};

uint64_t EnvNumber(const char* name, uint64_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// How often the random play reached each case, so that a change to the play that stops
// reaching one is noticed.
struct Reached {
  int midRoundShuffles = 0, shoeShuffles = 0, playerNaturals = 0, dealerNaturalsAtDeal = 0,
      dealerNaturalsLater = 0, insurance = 0, surrenders = 0, doubles = 0, splits = 0,
      splitAcesOneCard = 0, bothSplitHandsBusted = 0, dealerBusts = 0, pushes = 0;
};

// Where the bet chip of a hand went at the end: paid, given back, or taken by the dealer.
enum class ChipEnd { None, Paid, Returned, Taken };

struct Dealt {
  int card;
  CardTo to;
  int hand;
  bool operator==(const Dealt&) const = default;
};

class RefereeTable {
 public:
  RefereeTable(uint64_t seed, std::mt19937_64& random, Reached& reached)
      : random_(random), reached_(reached) {
    const int groups[][2] = {{kGroupDecks, 8},
                             {kGroupPeek, 3},
                             {kGroupStand, 2},
                             {kGroupSplitAces, 2},
                             {kGroupDoubleDown, 4},
                             {kGroupBlackjackPays, 2},
                             {kGroupDoubleAfterSplit, 2},
                             {kGroupInsurance, 2},
                             {kGroupSurrender, 2}};
    for (const auto& [group, choices] : groups) {
      // Few decks more often: their shoes run out sooner.
      int index = Pick(choices);
      if (group == kGroupDecks && Pick(2) == 0) index = Pick(2);
      SetRuleVariables(rules_, group, index);
    }
    shoe_.SetRandomSource(std::make_unique<StreamSource>(seed));
    inPlay_ = 52 * rules_.NumDecks;
    round_.Shuffle();
    NewShoe();
  }

  std::string RulesText() const {
    return std::to_string(rules_.NumDecks) + " decks, peek " + rules_.PeekRule + ", H17 " +
           rules_.HitSoft17 + ", split aces " + std::to_string(rules_.SplitAcesRule) +
           ", double min " + std::to_string(rules_.DoubleMinTotal) + " any cards " +
           rules_.DoubleAnyCards + " any total " + rules_.DoubleAnyTotal + ", DAS " +
           rules_.DoubleAfterSplit + ", pays " + std::to_string(rules_.BlackjackPays) +
           ", insurance " + rules_.InsuranceOffered + ", surrender " +
           (rules_.LateSurrender ? "Y" : "N");
  }

  // Plays one round; empty when it agrees with the referee, else what went wrong.
  std::string PlayRound() {
    problem_.clear();
    const int chips[] = {5, 10, 25, 100};
    x_ = chips[Pick(4)] * kMoneyUnit;
    Reset();
    if (Pick(25) == 0) {
      // Leave a few cards only, so the round reshuffles in the middle.
      pos_ = inPlay_ - Pick(9);
      shoe_.CardsDealt = static_cast<int16_t>(pos_);
    }
    const Money wonBefore = round_.state().TotalWon;

    Refuse("IND2PR", "between rounds");
    Act('B');
    const int p1 = Next(CardTo::PlayerFirst, 0);
    See(0);
    hole_ = Next(CardTo::Hole, 0);
    const int p2 = Next(CardTo::PlayerSecond, 0);
    See(2);
    const int up = Next(CardTo::Up, 0);
    hands_[1] = {p1, p2};
    dealer_ = {hole_, up};
    up_ = up;
    dealerNatural_ = Count(dealer_).total == 21;
    const bool playerNatural = Count(hands_[1]).total == 21;

    if (up == 1 && rules_.InsuranceOffered == 'Y') {
      Expect(round_.phase() == Phase::Insurance, "the insurance question is asked");
      CheckCounts("at the insurance question");
      Refuse("BFD2PRS", "at the insurance question");
      insurance_ = Pick(2) == 0;
      reached_.insurance += insurance_ ? 1 : 0;
      Act(insurance_ ? 'I' : 'N');
    }
    See(3);
    const bool peeks =
        (rules_.PeekRule == 'Y' && (up == 1 || up == 10)) || (rules_.PeekRule == 'A' && up == 1);
    if ((peeks || playerNatural) && (dealerNatural_ || playerNatural)) {
      SeeHole();
      ++(playerNatural ? reached_.playerNaturals : reached_.dealerNaturalsAtDeal);
      if (dealerNatural_) {
        SettleInsurance();
        if (!playerNatural) {
          money_ -= x_;
          chip_[1] = insurance_ ? ChipEnd::Returned : ChipEnd::Taken;
          results_[1] = HandResult::Lost;
        } else {
          chip_[1] = ChipEnd::Returned;
          results_[1] = HandResult::Pushed;
        }
      } else {
        SettleInsurance();
        money_ += rules_.BlackjackPays == 1.5f ? x_ * 3 / 2 : x_;
        chip_[1] = ChipEnd::Paid;
        results_[1] = HandResult::Won;
      }
      over_ = true;
    } else if (peeks || playerNatural) {
      SettleInsurance();  // the dealer peeked and has no natural
    }

    hits_ = 0;
    surrenderLive_ = rules_.LateSurrender;
    while (!over_ && problem_.empty()) PlayerTurn();
    if (!problem_.empty()) return problem_;

    // The end of the round.
    Expect(round_.phase() == Phase::Betting, "the round is over");
    Expect(round_.LastResult() == money_, "the round's result is " + std::to_string(money_) +
                                              ", not " + std::to_string(round_.LastResult()));
    Expect(round_.state().TotalWon == wonBefore + money_, "the total won moves by the result");
    CheckCards();
    CheckChips();
    CheckSummary(playerNatural);
    if (pos_ >= inPlay_ - 15) {
      Expect(shoe_.CardsDealt == 0, "a shoe with 15 or fewer cards left is reshuffled");
      NewShoe();
      ++reached_.shoeShuffles;
    }
    CheckCounts("after the round");
    return problem_;
  }

 private:
  int Pick(int n) { return static_cast<int>(random_() % static_cast<uint64_t>(n)); }

  void Expect(bool ok, const std::string& what) {
    if (!ok && problem_.empty()) problem_ = what + "; " + Trace();
  }

  // The round so far: its actions and the cards dealt (P p player, H hole, U up, 1 2 a hand's
  // card, d the dealer's).
  std::string Trace() const {
    std::string out = "actions " + actions_ + ", cards";
    const char* where = "PHpU12d";
    for (const Dealt& d : dealt_) {
      const int k = d.to == CardTo::PlayerHit
                        ? 3 + d.hand
                        : (d.to == CardTo::DealerHit ? 6 : static_cast<int>(d.to));
      out += std::string(" ") + where[k] + std::to_string(Rank(d.card));
    }
    return out;
  }

  void Reset() {
    hands_ = {};
    results_ = {};
    decisions_.clear();
    dealer_.clear();
    dealt_.clear();
    actions_.clear();
    seen_.clear();
    records_.clear();
    money_ = 0;
    stake_ = {0, x_, x_};
    doubled_ = {};
    busted_ = {};
    chip_ = {};
    split_ = onHand2_ = insurance_ = over_ = false;
    insuranceSettled_ = holeSeen_ = false;
  }

  // ---- the shoe, the counts and the cards dealt ----

  // A new shoe holds each card of its decks exactly once; nothing of it is seen yet.
  void NewShoe() {
    std::vector<int> times(static_cast<std::size_t>(inPlay_), 0);
    for (int i = 0; i < inPlay_; ++i) {
      const int card = shoe_.Shoe[static_cast<std::size_t>(i)];
      if (card >= 0 && card < inPlay_) ++times[static_cast<std::size_t>(card)];
    }
    for (const int t : times) Expect(t == 1, "a new shoe holds each card of its decks once");
    Expect(shoe_.InPlay() == inPlay_, "the shoe keeps its size");
    pos_ = 0;
    unseen_.SetFullShoe(rules_.NumDecks);
    running_ = 0;
  }

  // The next card of the shoe as it stood before the action; when the shoe has run out, the
  // round's cards must open the reshuffled shoe, and the next one follows them.
  int Next(CardTo to, int hand) {
    if (pos_ >= inPlay_) {
      before_ = shoe_.Shoe;
      for (std::size_t i = 0; i < dealt_.size(); ++i) {
        Expect(before_[i] == dealt_[i].card, "the reshuffled shoe starts with the round's cards");
      }
      NewShoe();
      ++reached_.midRoundShuffles;
      pos_ = static_cast<int>(dealt_.size());
      for (const std::size_t i : seen_) SeeCount(Rank(dealt_[i].card));
    }
    const int card = before_[static_cast<std::size_t>(pos_++)];
    dealt_.push_back({card, to, hand});
    return Rank(card);
  }

  void SeeCount(int rank) {
    --unseen_.RankCount[static_cast<std::size_t>(rank)];
    --unseen_.CardsLeft;
    running_ += HiLo(rank);
  }
  // The round's i-th card is seen face up.
  void See(std::size_t i) {
    seen_.push_back(i);
    SeeCount(Rank(dealt_[i].card));
  }
  void SeeHole() {
    if (!holeSeen_) See(1);
    holeSeen_ = true;
  }

  void CheckCounts(const std::string& when) {
    Expect(shoe_.CardsDealt == pos_, "cards dealt " + when);
    Expect(shoe_.Unseen == unseen_, "unseen cards " + when);
    Expect(shoe_.RunningCount == running_, "running count " + when);
  }

  // ---- the player's actions ----

  // The action `a` on the round: B bet, I and N the insurance answers, D draw, S stand, 2 double,
  // P split, R surrender, F shuffle.
  const RoundRecord* Call(char a) {
    const RoundRecord* r = nullptr;
    switch (a) {
      case 'F':
        r = &round_.Shuffle();
        break;
      case 'B':
        r = &round_.Bet(static_cast<int>(x_ / kMoneyUnit));
        break;
      case 'I':
        r = &round_.AnswerInsurance(true);
        break;
      case 'N':
        r = &round_.AnswerInsurance(false);
        break;
      case 'D':
        r = &round_.Draw();
        break;
      case 'S':
        r = &round_.Stand();
        break;
      case '2':
        r = &round_.DoubleDown();
        break;
      case 'P':
        r = &round_.Split();
        break;
      case 'R':
        r = &round_.Surrender();
        break;
    }
    return r;
  }

  void Act(char a) {
    before_ = shoe_.Shoe;
    actions_ += a;
    if (a != 'B') ExpectDecision(a);
    const RoundRecord* r = Call(a);
    Expect(r != nullptr && !r->empty(), std::string("action ") + a + " was live");
    if (r != nullptr) records_.insert(records_.end(), r->begin(), r->end());
  }

  int InPlay() const { return split_ && onHand2_ ? 2 : 1; }

  // What the summary must keep of decision `a`, taken now.
  void ExpectDecision(char a) {
    const bool insurance = a == 'I' || a == 'N';
    const int h = insurance ? 1 : InPlay();
    const auto& cards = hands_[static_cast<std::size_t>(h)];
    Decision d;
    d.upCard = up_;
    d.cards = cards;
    d.total = Count(cards).total;
    d.stake = insurance ? x_ : stake_[static_cast<std::size_t>(h)];
    const bool pair = !split_ && hits_ == 0 && cards.size() == 2 && cards[0] == cards[1];
    d.kind = insurance           ? PositionKind::Insurance
             : pair              ? PositionKind::Pair
             : Count(cards).soft ? PositionKind::Soft
                                 : PositionKind::Hard;
    const std::string letters = "IND2PRS";
    const Play plays[] = {Play::Insurance, Play::NoInsurance, Play::Draw, Play::Double,
                          Play::Split,     Play::Surrender,   Play::Stand};
    d.chosen = plays[letters.find(a)];
    decisions_.push_back(d);
  }

  // Everything the round shows of itself, to tell whether an action changed anything.
  std::string Fingerprint() const {
    std::ostringstream out;
    for (const int16_t c : shoe_.Shoe) out << c << ',';
    out << '|' << shoe_.CardsDealt << ',' << shoe_.ShoeSize << ',' << shoe_.RunningCount << ','
        << shoe_.TrueCount << ',' << shoe_.Unseen.CardsLeft;
    for (const int16_t n : shoe_.Unseen.RankCount) out << ',' << n;
    const RoundState& st = round_.state();
    out << '|' << static_cast<int>(round_.phase()) << ',' << round_.LastResult() << ','
        << round_.LastSummary().decisions.size() << ',' << round_.LastSummary().won;
    const Live& l = round_.live();
    out << '|' << l.stand << l.draw << l.doubleDown << l.split << l.splitShown << l.surrender
        << l.chips << l.shuffle;
    for (const Money m : st.Stake) out << ',' << m;
    out << ',' << st.TotalWon << ',' << st.WonAtStart << ',' << st.DealtTotal << ','
        << st.SplitActive << st.OnHand2 << st.Hand1Busted << st.Hand2Busted << st.Doubled[1]
        << st.Doubled[2] << st.InsuranceAsked << st.InsuranceTaken << st.InsurancePending
        << st.HoleCovered << ',' << st.HitsTaken << ',' << st.CardsOnTable << ',' << st.DealerDraws
        << ',' << st.PlayerTotal << ',' << st.SoftAces << ',' << st.HitCard;
    for (const Hand* h : {&st.Hands[1], &st.Hands[2], &st.Dealer}) {
      out << '|';
      for (int i = 0; i < h->Count(); ++i) out << h->Card(i) << ',';
    }
    return out.str();
  }

  // Each of `actions` is not live now: it must answer with nothing and change nothing.
  void Refuse(const std::string& actions, const char* when) {
    const std::string before = Fingerprint();
    for (const char a : actions) {
      const RoundRecord* r = Call(a);
      Expect(r != nullptr && r->empty(), std::string("action ") + a + " is refused " + when);
      Expect(Fingerprint() == before, std::string("a refused ") + a + " changes nothing " + when);
    }
  }

  bool DoubleLive() const {
    const int total = Count(hands_[static_cast<std::size_t>(InPlay())]).total;
    const bool twoCardRule = rules_.DoubleMinTotal > 7
                                 ? total >= rules_.DoubleMinTotal && total <= 11
                                 : rules_.DoubleAnyTotal == 'Y';
    if (!split_) return hits_ == 0 ? twoCardRule : rules_.DoubleAnyCards == 'Y';
    if (rules_.DoubleAfterSplit != 'Y') return false;
    return rules_.DoubleAnyCards == 'Y' || (hits_ == 1 && twoCardRule);
  }

  void PlayerTurn() {
    const auto& h = hands_[static_cast<std::size_t>(InPlay())];
    const bool pair = !split_ && hits_ == 0 && (h[0] == h[1]);
    const bool surrender = !split_ && hits_ == 0 && surrenderLive_;
    const bool dbl = DoubleLive();
    const Live& live = round_.live();
    Expect(round_.phase() == Phase::Playing, "the player's turn");
    Expect(live.stand && live.draw, "Stand and Draw are live");
    Expect(live.doubleDown == dbl, std::string("Double Down live: ") + (dbl ? "yes" : "no"));
    Expect((live.split && live.splitShown) == pair,
           std::string("Split live: ") + (pair ? "yes" : "no"));
    Expect((live.surrender && round_.SurrenderOffered()) == surrender, "Surrender live");
    CheckCounts("in the player's turn");
    std::string refused = "BINF";
    if (!dbl) refused += '2';
    if (!pair) refused += 'P';
    if (!surrender) refused += 'R';
    Refuse(refused, "in the player's turn");
    if (!problem_.empty()) return;

    const int total = Count(h).total;
    if (Pick(6) == 0) {
      std::vector<char> special;
      if (dbl) special.push_back('2');
      if (pair) special.push_back('P');
      if (surrender) special.push_back('R');
      if (!special.empty()) {
        Apply(special[static_cast<std::size_t>(Pick(static_cast<int>(special.size())))]);
        return;
      }
    }
    const int drawIn10 = total < 12 ? 9 : (total < 17 ? 5 : 1);
    Apply(Pick(10) < drawIn10 ? 'D' : 'S');
  }

  void Apply(char a) {
    Act(a);
    switch (a) {
      case 'D':
        DrawTo(InPlay());
        break;
      case 'S':
        StandHand();
        break;
      case '2': {
        const int d = InPlay();
        stake_[static_cast<std::size_t>(d)] *= 2;
        doubled_[static_cast<std::size_t>(d)] = true;
        ++reached_.doubles;
        if (!DrawTo(d)) StandHand();
        break;
      }
      case 'P':
        split_ = true;
        ++reached_.splits;
        hands_[2] = {hands_[1][1]};
        hands_[1] = {hands_[1][0]};
        hits_ = 0;
        if (hands_[1][0] == 1 && rules_.SplitAcesRule == 1) {
          ++reached_.splitAcesOneCard;
          DrawTo(1);
          StandHand();
          StandHand();
        } else {
          DrawTo(1);
        }
        break;
      case 'R':
        SeeHole();
        SettleInsurance();
        money_ -= x_ / 2;
        results_[1] = HandResult::Surrendered;
        ++reached_.surrenders;
        chip_[1] = ChipEnd::Returned;
        over_ = true;
        break;
    }
  }

  // A card to hand d; true when it busts the hand.
  bool DrawTo(int d) {
    ++hits_;
    auto& h = hands_[static_cast<std::size_t>(d)];
    h.push_back(Next(CardTo::PlayerHit, d));
    See(dealt_.size() - 1);
    if (Count(h).total <= 21) return false;
    busted_[static_cast<std::size_t>(d)] = true;
    if (split_ && d == 1) {
      onHand2_ = true;
      hits_ = 0;
      DrawTo(2);
    } else {
      DealerTurn();
    }
    return true;
  }

  void StandHand() {
    if (split_ && !onHand2_) {
      onHand2_ = true;
      hits_ = 0;
      DrawTo(2);
      return;
    }
    DealerTurn();
  }

  void SettleInsurance() {
    if (!insurance_ || insuranceSettled_) return;
    insuranceSettled_ = true;
    money_ += dealerNatural_ ? x_ : -x_ / 2;
  }

  // ---- the dealer and the settlement ----

  void DealerTurn() {
    over_ = true;
    SeeHole();
    if (dealerNatural_) {
      // Not peeked at: only the round's first stake is lost; a second hand and a double come
      // back.
      SettleInsurance();
      money_ -= x_;
      chip_[1] = insurance_ ? ChipEnd::Returned : ChipEnd::Taken;
      results_[1] = HandResult::Lost;
      if (split_) {
        chip_[2] = ChipEnd::Returned;
        results_[2] = HandResult::Pushed;
      }
      ++reached_.dealerNaturalsLater;
      return;
    }
    SettleInsurance();
    const int hands = split_ ? 2 : 1;
    bool allBusted = true;
    for (int i = 1; i <= hands; ++i) {
      const auto k = static_cast<std::size_t>(i);
      if (busted_[k]) {
        money_ -= stake_[k];
        chip_[k] = ChipEnd::Taken;
        results_[k] = HandResult::Lost;
      }
      allBusted = allBusted && busted_[k];
    }
    if (allBusted) {
      reached_.bothSplitHandsBusted += split_ ? 1 : 0;
      return;
    }
    for (Total t = Count(dealer_); t.total <= (t.soft && rules_.HitSoft17 == 'Y' ? 17 : 16);
         t = Count(dealer_)) {
      dealer_.push_back(Next(CardTo::DealerHit, 0));
      See(dealt_.size() - 1);
    }
    const int dealer = Count(dealer_).total;
    reached_.dealerBusts += dealer > 21 ? 1 : 0;
    for (int i = 1; i <= hands; ++i) {
      const auto k = static_cast<std::size_t>(i);
      if (busted_[k]) continue;
      const int player = Count(hands_[k]).total;
      if (dealer > 21 || player > dealer) {
        money_ += stake_[k];
        chip_[k] = ChipEnd::Paid;
        results_[k] = HandResult::Won;
      } else if (player < dealer) {
        money_ -= stake_[k];
        chip_[k] = ChipEnd::Taken;
        results_[k] = HandResult::Lost;
      } else {
        chip_[k] = ChipEnd::Returned;
        results_[k] = HandResult::Pushed;
        ++reached_.pushes;
      }
    }
  }

  // ---- what the round shows against what the referee worked out ----

  void CheckCards() {
    std::vector<Dealt> shown;
    for (const Step& step : records_) {
      if (const auto* s = std::get_if<step::Card>(&step)) {
        shown.push_back({s->card, s->to, s->to == CardTo::PlayerHit ? s->hand : 0});
      }
    }
    Expect(shown == dealt_, "the cards dealt and where they went");
    const RoundState& st = round_.state();
    const auto ranks = [](const Hand& h) {
      std::vector<int> out;
      for (int i = 0; i < h.Count(); ++i) out.push_back(Rank(h.Card(i)));
      return out;
    };
    Expect(ranks(st.Hands[1]) == hands_[1], "hand 1's cards");
    if (split_) Expect(ranks(st.Hands[2]) == hands_[2], "hand 2's cards");
    Expect(ranks(st.Dealer) == dealer_, "the dealer's cards (the dealer's drawing rule)");
    Expect(st.SplitActive == split_, "split or not");
  }

  // Each hand's outcome, as its bet chip shows it: the last place it glides to, and whether
  // the dealer's paying chip follows.
  void CheckChips() {
    for (int i = 1; i <= (split_ ? 2 : 1); ++i) {
      const Chip bet = i == 1 ? Chip::Bet1 : Chip::Bet2;
      ChipEnd end = ChipEnd::None;
      for (std::size_t k = 0; k < records_.size(); ++k) {
        const auto* s = std::get_if<step::ChipGlide>(&records_[k]);
        if (!s || s->chip != bet) continue;
        if (s->spot == Spot::DealerRack) end = ChipEnd::Taken;
        if (s->spot == Spot::PlayerStack) {
          const bool paid =
              k + 1 < records_.size() && std::holds_alternative<step::PayingGlide>(records_[k + 1]);
          end = paid ? ChipEnd::Paid : ChipEnd::Returned;
        }
      }
      Expect(end == chip_[static_cast<std::size_t>(i)],
             "hand " + std::to_string(i) + "'s outcome (its bet chip)");
    }
  }

  // The round's summary, as the history keeps it: the cards, each hand's result, the money and
  // every decision in the order taken.
  void CheckSummary(bool playerNatural) {
    const RoundSummary& s = round_.LastSummary();
    const int hands = split_ ? 2 : 1;
    std::vector<std::vector<int>> handCards;
    std::vector<HandResult> results;
    for (int i = 1; i <= hands; ++i) {
      handCards.push_back(hands_[static_cast<std::size_t>(i)]);
      results.push_back(results_[static_cast<std::size_t>(i)]);
    }
    Expect(s.hands == handCards, "the summary's hands");
    Expect(s.results == results, "the summary's result of each hand");
    Expect(s.dealerCards == dealer_, "the summary's dealer cards, the hole card first");
    Expect(s.bet == x_ && s.won == money_, "the summary's bet and money");
    Expect(s.blackjack == playerNatural, "the summary's natural");
    Expect(s.doubles == (doubled_[1] ? 1 : 0) + (doubled_[2] ? 1 : 0), "the summary's doubles");
    Expect(s.split == split_, "the summary's split");
    Expect(s.surrendered == (results_[1] == HandResult::Surrendered), "the summary's surrender");
    Expect(s.insuranceTaken == insurance_, "the summary's insurance");
    Expect(s.rules.NumDecks == rules_.NumDecks && s.rules.HitSoft17 == rules_.HitSoft17 &&
               s.rules.BlackjackPays == rules_.BlackjackPays &&
               s.rules.LateSurrender == rules_.LateSurrender,
           "the summary's rules");
    Expect(s.decisions.size() == decisions_.size(),
           "one decision kept per decision taken (" + std::to_string(decisions_.size()) + ")");
    for (std::size_t i = 0; i < s.decisions.size() && i < decisions_.size(); ++i) {
      const Decision& got = s.decisions[i];
      const Decision& want = decisions_[i];
      Expect(got.chosen == want.chosen && got.upCard == want.upCard && got.cards == want.cards &&
                 got.total == want.total && got.stake == want.stake && got.kind == want.kind,
             "decision " + std::to_string(i + 1) + " as taken");
    }
  }

  std::mt19937_64& random_;
  Reached& reached_;
  Rules rules_;
  ShoeState shoe_;
  Round round_{rules_, shoe_};
  int inPlay_ = 0;

  // The referee's shoe: the position of the next card, the unseen cards and the running count.
  std::array<int16_t, kShoeCapacity> before_{};
  int pos_ = 0;
  Composition unseen_;
  int running_ = 0;

  // The round.
  Money x_ = 0;
  Money money_ = 0;
  std::array<Money, 3> stake_{};
  std::array<std::vector<int>, 3> hands_{};
  std::vector<int> dealer_;
  int hole_ = 0;
  std::array<bool, 3> doubled_{}, busted_{};
  std::array<ChipEnd, 3> chip_{};
  std::array<HandResult, 3> results_{};
  std::vector<Decision> decisions_;
  int up_ = 0;
  std::vector<Dealt> dealt_;
  std::vector<std::size_t> seen_;
  RoundRecord records_;
  int hits_ = 0;
  bool split_ = false, onHand2_ = false, over_ = false;
  bool insurance_ = false, insuranceSettled_ = false, dealerNatural_ = false;
  bool holeSeen_ = false, surrenderLive_ = false;
  std::string actions_;
  std::string problem_;
};

TEST(RefereedRounds, RandomRulesAndPlayAgreeWithTheReferee) {
  const uint64_t seed = EnvNumber("BJ_REFEREE_SEED", 20261214);
  const uint64_t rounds = EnvNumber("BJ_REFEREE_ROUNDS", 3000);
  std::mt19937_64 random(seed);
  Reached reached;
  uint64_t played = 0;
  while (played < rounds) {
    RefereeTable table(random(), random, reached);
    // A rule set plays a run of rounds from its own shoe.
    const uint64_t run = 20 + random() % 400;
    for (uint64_t i = 0; i < run && played < rounds; ++i, ++played) {
      const std::string problem = table.PlayRound();
      ASSERT_EQ(problem, "") << "round " << played << " of seed " << seed << " ("
                             << table.RulesText() << ")";
    }
  }
  const std::pair<const char*, int> cases[] = {
      {"mid-round reshuffles", reached.midRoundShuffles},
      {"end-of-shoe reshuffles", reached.shoeShuffles},
      {"player naturals", reached.playerNaturals},
      {"dealer naturals at the deal", reached.dealerNaturalsAtDeal},
      {"dealer naturals not peeked at", reached.dealerNaturalsLater},
      {"insurance taken", reached.insurance},
      {"surrenders", reached.surrenders},
      {"doubles", reached.doubles},
      {"splits", reached.splits},
      {"split aces, one card each", reached.splitAcesOneCard},
      {"split hands both busted", reached.bothSplitHandsBusted},
      {"dealer busts", reached.dealerBusts},
      {"pushes", reached.pushes},
  };
  std::string counts;
  for (const auto& [name, n] : cases) {
    counts += std::string(counts.empty() ? "" : ", ") + name + " " + std::to_string(n);
    // A short run (a seed and a small count) may miss the rarest cases.
    if (played >= 3000) {
      EXPECT_GT(n, 0) << name << " never reached in " << played << " rounds";
    }
  }
  std::printf("%llu rounds refereed (seed %llu): %s\n", static_cast<unsigned long long>(played),
              static_cast<unsigned long long>(seed), counts.c_str());
}

}  // namespace
}  // namespace bj
