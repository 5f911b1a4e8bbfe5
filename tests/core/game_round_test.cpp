#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Engine.h"
#include "engine/HandValue.h"
#include "game/Round.h"
#include "present/Format.h"
#include "present/PlayWords.h"
#include "rules/Cards.h"
#include "rules/Rules.h"
#include "rules/Shoe.h"

namespace bj {
namespace {

// A casino option as the options screen sets it: group and option index.
using Option = std::pair<int, int>;
const Option kPeekAcesOnly{kGroupPeek, 1};
const Option kNoPeek{kGroupPeek, 2};
const Option kHitSoft17{kGroupStand, 1};
const Option kSplitAcesAnyHits{kGroupSplitAces, 1};
const Option kDouble9to11{kGroupDoubleDown, 1};
const Option kDouble10to11{kGroupDoubleDown, 2};
const Option kDoubleAnyCards{kGroupDoubleDown, 3};
const Option kNoDoubleAfterSplit{kGroupDoubleAfterSplit, 1};
const Option kPays1to1{kGroupBlackjackPays, 1};
const Option kNoInsurance{kGroupInsurance, 1};
const Option kLateSurrender{kGroupSurrender, 1};

Money Cents(int cents) { return Money{cents} * kMoneyUnit / 100; }

int RankOf(int card) { return FaceRank(CardFace(card)); }

// Hi-Lo worked out here, not taken from the code under test.
int HiLo(int rank) { return rank == 1 || rank == 10 ? -1 : (rank <= 6 ? 1 : 0); }

// Everything a refused action must leave alone.
struct Snapshot {
  Phase phase;
  Live live;
  Money won;
  Money last;
  int dealt;
  int running;
  Composition unseen;
  std::array<int, 3> totals;  // hand 1, hand 2, dealer
  std::array<int, 3> cards;
  std::array<Money, 3> stakes;
  bool split;
  bool onHand2;
  bool insurancePending;
  bool operator==(const Snapshot&) const = default;
};

// One table: rules, a shoe that shuffles the same way every time, and a round.
class Table {
 public:
  explicit Table(const std::vector<Option>& options = {}, bool shuffle = true) {
    for (const auto& [group, index] : options) SetRuleVariables(rules, group, index);
    shoe.SetRandomSource(std::make_unique<FixedSeedSource>(2024));
    round.GradeBy(standard);
    if (shuffle) round.Shuffle();
  }

  // The notes grade by the best play unless a test says otherwise.
  Standard standard = Standard::Perfect;
  Rules rules;
  ShoeState shoe;
  Round round{rules, shoe};
  int stake = 10;

  Snapshot Snap() const {
    const RoundState& s = round.state();
    return {round.phase(),
            round.live(),
            s.TotalWon,
            round.LastResult(),
            shoe.CardsDealt,
            shoe.RunningCount,
            shoe.Unseen,
            {s.HandTotal(1), s.HandTotal(2), s.DealerTotal()},
            {s.Hands[1].Count(), s.Hands[2].Count(), s.Dealer.Count()},
            {s.Stake[1], s.Stake[2], 0},
            s.SplitActive,
            s.OnHand2,
            s.InsurancePending};
  }

  // Plays actions in turn and returns their records joined: B bet, F shuffle, I and N answer
  // insurance yes and no, D draw, S stand, 2 double down, P split, R surrender. A '!' after an
  // action says it is not live: it must answer an empty record and change nothing.
  RoundRecord Play(std::string_view script) {
    RoundRecord all;
    for (std::size_t i = 0; i < script.size(); ++i) {
      const char a = script[i];
      const bool refused = i + 1 < script.size() && script[i + 1] == '!';
      const Snapshot before = Snap();
      const RoundRecord& r = Act(a);
      if (refused) {
        ++i;
        EXPECT_TRUE(r.empty()) << a << " answered " << r.size() << " steps";
        EXPECT_TRUE(Snap() == before) << a << " changed the round";
      } else {
        EXPECT_FALSE(r.empty()) << a << " was not live";
      }
      all.insert(all.end(), r.begin(), r.end());
    }
    return all;
  }

 private:
  const RoundRecord& Act(char a) {
    switch (a) {
      case 'B':
        return round.Bet(stake);
      case 'F':
        return round.Shuffle();
      case 'I':
        return round.AnswerInsurance(true);
      case 'N':
        return round.AnswerInsurance(false);
      case 'D':
        return round.Draw();
      case 'S':
        return round.Stand();
      case '2':
        return round.DoubleDown();
      case 'P':
        return round.Split();
      case 'R':
        return round.Surrender();
    }
    ADD_FAILURE() << "no action " << a;
    static const RoundRecord none;
    return none;
  }
};

// The cards dealt, one letter each: P and p the player's two, H the hole card, U the up-card,
// 1 and 2 a card drawn to that hand, d a card the dealer drew.
std::string CardLetters(const RoundRecord& record) {
  std::string out;
  for (const Step& step : record) {
    const auto* s = std::get_if<step::Card>(&step);
    if (!s) continue;
    switch (s->to) {
      case CardTo::PlayerFirst:
        out += 'P';
        break;
      case CardTo::Hole:
        out += 'H';
        break;
      case CardTo::PlayerSecond:
        out += 'p';
        break;
      case CardTo::Up:
        out += 'U';
        break;
      case CardTo::PlayerHit:
        out += static_cast<char>('0' + s->hand);
        break;
      case CardTo::DealerHit:
        out += 'd';
        break;
    }
  }
  return out;
}

std::vector<int> CardNumbers(const RoundRecord& record) {
  std::vector<int> out;
  for (const Step& s : record) {
    if (const auto* card = std::get_if<step::Card>(&s)) out.push_back(card->card);
  }
  return out;
}

// The messages of the result: "P:" beside the player's cards, "D:" beside the dealer's, "T:"
// the player's total when it reads "Original Tot.", "R:" and "L:" a busted split hand.
// The captions as the table writes them, worked out here: a total, a word, or both.
std::string Caption(const step::Text& t) {
  std::string total;
  switch (t.total) {
    case TotalOf::None:
      break;
    case TotalOf::Player:
      total = "Player Total " + std::to_string(t.value);
      break;
    case TotalOf::Original:
      total = "Original Tot. " + std::to_string(t.value);
      break;
    case TotalOf::Dealer:
      total = "Dealers Total " + std::to_string(t.value);
      break;
  }
  static const std::array<const char*, 10> kWords = {
      "",    "SPLIT CARDS", "BUSTED", "BLACKJACK", "BLACKJACK -> PUSH", "NO BLACKJACK",
      "WIN", "LOSE",        "PUSH",   "SURRENDER"};
  const std::string word = kWords.at(static_cast<std::size_t>(t.word));
  if (total.empty()) return word;
  return word.empty() ? total : total + "   " + word;
}

std::vector<std::string> Messages(const RoundRecord& record) {
  std::vector<std::string> out;
  for (const Step& step : record) {
    const auto* s = std::get_if<step::Text>(&step);
    if (!s) continue;
    const std::string text = Caption(*s);
    const bool busted = text.find("BUSTED") != std::string::npos;
    switch (s->label) {
      case Label::PlayerMsg:
        out.push_back("P:" + text);
        break;
      case Label::DealerMsg:
        out.push_back("D:" + text);
        break;
      case Label::PlayerTotal:
        if (text.starts_with("Original Tot.")) out.push_back("T:" + text);
        break;
      case Label::SplitRight:
        if (busted) out.push_back("R:" + text);
        break;
      case Label::SplitLeft:
        if (busted) out.push_back("L:" + text);
        break;
      case Label::DealerTotal:
        break;
    }
  }
  return out;
}

template <class Kind>
int CountKind(const RoundRecord& record) {
  return static_cast<int>(std::count_if(
      record.begin(), record.end(), [](const Step& s) { return std::holds_alternative<Kind>(s); }));
}

template <class Kind>
std::ptrdiff_t FirstOf(const RoundRecord& record) {
  return std::find_if(record.begin(), record.end(),
                      [](const Step& s) { return std::holds_alternative<Kind>(s); }) -
         record.begin();
}

// The first step of that kind; the test fails where there is none.
template <class Kind>
const Kind& First(const RoundRecord& record) {
  const auto at = static_cast<std::size_t>(FirstOf<Kind>(record));
  static const Kind none{};
  if (at >= record.size()) {
    ADD_FAILURE() << "no such step";
    return none;
  }
  return std::get<Kind>(record[at]);
}

// The counts when exactly the given cards have been seen face up in a fresh shoe.
void ExpectCounts(const ShoeState& shoe, const std::vector<int>& seen) {
  Composition want;
  want.SetFullShoe(shoe.InPlay() / 52);
  int running = 0;
  for (const int card : seen) {
    --want.RankCount[static_cast<std::size_t>(RankOf(card))];
    --want.CardsLeft;
    running += HiLo(RankOf(card));
  }
  EXPECT_EQ(shoe.Unseen.RankCount, want.RankCount);
  EXPECT_EQ(shoe.Unseen.CardsLeft, want.CardsLeft);
  EXPECT_EQ(shoe.RunningCount, running);
}

// Between rounds every card dealt since the shuffle has been seen, the hole cards included.
void ExpectAllDealtCounted(const ShoeState& shoe) {
  ExpectCounts(shoe, std::vector<int>(shoe.Shoe.begin(), shoe.Shoe.begin() + shoe.CardsDealt));
}

void ExpectRoundOver(const Round& round) {
  EXPECT_EQ(round.phase(), Phase::Betting);
  const Live& l = round.live();
  EXPECT_FALSE(l.stand || l.draw || l.doubleDown || l.split || l.surrender);
  EXPECT_TRUE(l.chips && l.shuffle);
}

struct PlayCase {
  const char* name;
  std::vector<Option> options;
  std::vector<int> ranks;  // player, hole, player, up-card, then every card drawn, in order
  const char* actions;     // after the bet
  int wonCents;
  const char* cards;
  std::array<int, 3> totals;  // hand 1, hand 2 (0 without a split), dealer
  std::vector<std::string> messages;
  int stake = 10;
};

// Each case is one round from a fresh shoe, so the total won is the round's result.
TEST(RoundPlay, SettlesEachRoundByTheRules) {
  const PlayCase cases[] = {
      // Naturals under each peek rule.
      {"natural pays 3 to 2", {}, {1, 9, 10, 7}, "", 1500, "PHpU", {21, 0, 16}, {"P:BLACKJACK"}},
      {"natural pays 1 to 1",
       {kPays1to1},
       {1, 9, 10, 7},
       "",
       1000,
       "PHpU",
       {21, 0, 16},
       {"P:BLACKJACK"}},
      {"both naturals push",
       {},
       {1, 1, 10, 10},
       "",
       0,
       "PHpU",
       {21, 0, 21},
       {"D:BLACKJACK", "P:BLACKJACK", "D:BLACKJACK -> PUSH"}},
      {"both naturals push without a peek",
       {kNoPeek},
       {1, 1, 10, 10},
       "",
       0,
       "PHpU",
       {21, 0, 21},
       {"D:BLACKJACK", "P:BLACKJACK", "D:BLACKJACK -> PUSH"}},
      {"dealer natural under a ten, peeked",
       {},
       {10, 1, 7, 10},
       "",
       -1000,
       "PHpU",
       {17, 0, 21},
       {"D:BLACKJACK"}},
      {"dealer natural under an ace, peeked",
       {},
       {10, 10, 7, 1},
       "N",
       -1000,
       "PHpU",
       {17, 0, 21},
       {"D:BLACKJACK"}},
      {"dealer natural under an ace, no insurance offered",
       {kNoInsurance},
       {10, 10, 7, 1},
       "",
       -1000,
       "PHpU",
       {17, 0, 21},
       {"D:BLACKJACK"}},
      {"aces-only peek finds a natural under an ace",
       {kPeekAcesOnly},
       {10, 10, 7, 1},
       "N",
       -1000,
       "PHpU",
       {17, 0, 21},
       {"D:BLACKJACK"}},
      {"aces-only peek: a natural under a ten is settled at Stand",
       {kPeekAcesOnly},
       {10, 1, 8, 10},
       "S",
       -1000,
       "PHpU",
       {18, 0, 21},
       {"D:BLACKJACK", "T:Original Tot. 18"}},
      {"no peek: a natural under an ace is settled at Stand",
       {kNoPeek},
       {10, 10, 8, 1},
       "NS",
       -1000,
       "PHpU",
       {18, 0, 21},
       {"D:BLACKJACK", "T:Original Tot. 18"}},
      {"no peek: a double costs nothing against a natural",
       {kNoPeek},
       {6, 1, 5, 10, 10},
       "2",
       -1000,
       "PHpU1",
       {21, 0, 21},
       {"D:BLACKJACK", "T:Original Tot. 11"}},
      {"no peek: a split and a double cost nothing against a natural",
       {kNoPeek},
       {8, 1, 8, 10, 3, 10, 9},
       "P2S",
       -1000,
       "PHpU112",
       {21, 17, 21},
       {"D:BLACKJACK", "T:Original Tot. 16"}},
      {"natural against an ace up, insurance refused",
       {},
       {1, 7, 10, 1},
       "N",
       1500,
       "PHpU",
       {21, 0, 18},
       {"P:BLACKJACK"}},

      // Insurance: half the stake, paid 2 to 1.
      {"insurance taken, dealer natural",
       {},
       {10, 10, 9, 1},
       "I",
       0,
       "PHpU",
       {19, 0, 21},
       {"D:BLACKJACK"}},
      {"insurance taken, no natural: lost at the peek, once",
       {},
       {10, 7, 9, 1},
       "IS",
       500,
       "PHpU",
       {19, 0, 18},
       {"D:NO BLACKJACK", "P:WIN"}},
      {"insurance refused, no natural",
       {},
       {10, 7, 9, 1},
       "NS",
       1000,
       "PHpU",
       {19, 0, 18},
       {"P:WIN"}},
      {"insurance taken without a peek, dealer natural",
       {kNoPeek},
       {10, 10, 9, 1},
       "IS",
       0,
       "PHpU",
       {19, 0, 21},
       {"D:BLACKJACK", "T:Original Tot. 19"}},
      {"insurance taken without a peek, no natural",
       {kNoPeek},
       {10, 7, 9, 1},
       "IS",
       500,
       "PHpU",
       {19, 0, 18},
       {"D:NO BLACKJACK", "P:WIN"}},
      {"insurance taken with a player natural",
       {},
       {1, 7, 10, 1},
       "I",
       1000,
       "PHpU",
       {21, 0, 18},
       {"P:BLACKJACK", "D:NO BLACKJACK"}},
      {"insurance taken, both naturals",
       {},
       {1, 10, 10, 1},
       "I",
       1000,
       "PHpU",
       {21, 0, 21},
       {"D:BLACKJACK", "P:BLACKJACK", "D:BLACKJACK -> PUSH"}},

      // Surrender: half the stake.
      {"surrender of 25",
       {kLateSurrender},
       {10, 9, 6, 10},
       "R",
       -1250,
       "PHpU",
       {16, 0, 19},
       {"P:SURRENDER"},
       25},
      {"surrender with insurance pending, dealer natural",
       {kLateSurrender, kNoPeek},
       {10, 10, 6, 1},
       "IR",
       500,
       "PHpU",
       {16, 0, 21},
       {"P:SURRENDER"}},
      {"surrender with insurance pending, no natural",
       {kLateSurrender, kNoPeek},
       {10, 7, 6, 1},
       "IR",
       -1000,
       "PHpU",
       {16, 0, 18},
       {"P:SURRENDER", "D:NO BLACKJACK"}},
      {"surrender after insurance lost at the peek",
       {kLateSurrender},
       {10, 7, 6, 1},
       "IR",
       -1000,
       "PHpU",
       {16, 0, 18},
       {"D:NO BLACKJACK", "P:SURRENDER"}},
      {"no surrender after a draw",
       {kLateSurrender},
       {10, 9, 6, 10, 2},
       "DR!S",
       -1000,
       "PHpU1",
       {18, 0, 19},
       {"P:LOSE"}},
      {"no surrender where not offered",
       {},
       {10, 9, 6, 10},
       "R!S",
       -1000,
       "PHpU",
       {16, 0, 19},
       {"P:LOSE"}},

      // Busts, doubles, pushes.
      {"player busts: the dealer draws nothing",
       {},
       {10, 7, 2, 9, 10},
       "D",
       -1000,
       "PHpU1",
       {22, 0, 16},
       {"P:BUSTED"}},
      {"hard 21 and an ace busts",
       {},
       {10, 10, 6, 7, 5, 1},
       "DD",
       -1000,
       "PHpU11",
       {22, 0, 17},
       {"P:BUSTED"}},
      {"soft 21 and an ace plays on at 12",
       {},
       {1, 10, 5, 7, 5, 1},
       "DDS",
       -1000,
       "PHpU11",
       {12, 0, 17},
       {"P:LOSE"}},
      {"double busts: the doubled stake is lost once",
       {},
       {10, 7, 2, 9, 10},
       "2",
       -2000,
       "PHpU1",
       {22, 0, 16},
       {"P:BUSTED"}},
      {"double of 25 wins as the dealer busts",
       {},
       {6, 10, 5, 6, 10, 10},
       "2",
       5000,
       "PHpU1d",
       {21, 0, 26},
       {"D:BUSTED", "P:WIN"},
       25},
      {"double after a draw under any number of cards",
       {kDoubleAnyCards},
       {5, 10, 3, 7, 3, 10},
       "D2",
       2000,
       "PHpU11",
       {21, 0, 17},
       {"P:WIN"}},
      {"no double after a draw otherwise",
       {},
       {5, 10, 3, 7, 3},
       "D2!S",
       -1000,
       "PHpU1",
       {11, 0, 17},
       {"P:LOSE"}},
      {"no double on nine under 10-11",
       {kDouble10to11},
       {5, 10, 4, 7},
       "2!S",
       -1000,
       "PHpU",
       {9, 0, 17},
       {"P:LOSE"}},
      {"push on 20", {}, {10, 10, 10, 10}, "S", 0, "PHpU", {20, 0, 20}, {"D:PUSH"}},
      {"dealer busts on a king",
       {},
       {10, 6, 6, 10, 10},
       "S",
       1000,
       "PHpUd",
       {16, 0, 26},
       {"D:BUSTED", "P:WIN"}},

      // Soft 17.
      {"dealer stands on soft 17", {}, {10, 1, 8, 6, 4}, "S", 1000, "PHpU", {18, 0, 17}, {"P:WIN"}},
      {"dealer hits soft 17",
       {kHitSoft17},
       {10, 1, 8, 6, 4},
       "S",
       -1000,
       "PHpUd",
       {18, 0, 21},
       {"P:LOSE"}},
      {"dealer hits soft 17 to a hard 17 and stands",
       {kHitSoft17},
       {10, 1, 8, 6, 10, 5},
       "S",
       1000,
       "PHpUd",
       {18, 0, 17},
       {"P:WIN"}},

      // Splits.
      {"split eights: one hand wins, one pushes",
       {},
       {8, 10, 8, 7, 10, 9},
       "PSS",
       1000,
       "PHpU12",
       {18, 17, 17},
       {"D:PUSH"}},
      {"split aces get one card each, 21 is no natural",
       {},
       {1, 10, 1, 7, 10, 9},
       "P",
       2000,
       "PHpU12",
       {21, 20, 17},
       {}},
      {"split aces drawing on",
       {kSplitAcesAnyHits},
       {1, 10, 1, 7, 5, 5, 9},
       "PDSS",
       2000,
       "PHpU112",
       {21, 20, 17},
       {}},
      {"first split hand busts, second pushes",
       {},
       {10, 10, 10, 7, 5, 9, 7},
       "PDS",
       -1000,
       "PHpU112",
       {24, 17, 17},
       {"R:Player Total 24   BUSTED", "D:PUSH"}},
      {"both split hands bust: the dealer draws nothing",
       {},
       {10, 10, 10, 6, 5, 9, 5, 10},
       "PDD",
       -2000,
       "PHpU1122",
       {24, 25, 16},
       {"R:Player Total 24   BUSTED", "L:Player Total 25   BUSTED"}},
      {"a doubled first split hand busts: the double is lost, hand 2 plays on",
       {},
       {8, 10, 8, 7, 5, 10, 10},
       "P2S",
       -1000,
       "PHpU112",
       {23, 18, 17},
       {"R:Player Total 23   BUSTED"}},
      {"doubles after a split where allowed",
       {},
       {5, 10, 5, 7, 4, 10, 6, 10},
       "P22",
       4000,
       "PHpU1122",
       {19, 21, 17},
       {}},
      {"no double after a split where not allowed",
       {kNoDoubleAfterSplit},
       {5, 10, 5, 7, 4, 6},
       "P2!S2!S",
       -2000,
       "PHpU12",
       {9, 11, 17},
       {}},
      {"9-10-11: hand 2 on nine doubles, hand 1 on 15 may not",
       {kDouble9to11},
       {5, 10, 5, 7, 10, 4, 10},
       "P2!S2",
       1000,
       "PHpU122",
       {15, 19, 17},
       {}},
  };
  for (const PlayCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table t(c.options);
    t.stake = c.stake;
    t.shoe.StackNextRanks(c.ranks);
    const RoundRecord record = t.Play(std::string("B") + c.actions);

    const Money won = Cents(c.wonCents);
    EXPECT_EQ(t.round.LastResult(), won);
    EXPECT_EQ(t.round.LastSummary().won, won);
    EXPECT_EQ(t.round.LastSummary().bet, Money{t.stake} * kMoneyUnit);
    EXPECT_EQ(t.round.state().TotalWon, won);
    ASSERT_EQ(CountKind<step::RoundEnded>(record), 1);
    EXPECT_EQ(First<step::RoundEnded>(record).result, won);
    ExpectRoundOver(t.round);

    EXPECT_EQ(CardLetters(record), c.cards);
    const RoundState& s = t.round.state();
    EXPECT_EQ((std::array<int, 3>{s.HandTotal(1), s.HandTotal(2), s.DealerTotal()}), c.totals);
    EXPECT_EQ(Messages(record), c.messages);
    ExpectAllDealtCounted(t.shoe);
  }
}

// The summary the history keeps: the cards (the dealer's hole card first), each hand's result
// and what the player did.
struct SummaryCase {
  const char* name;
  std::vector<Option> options;
  std::vector<int> ranks;
  const char* actions;  // after the bet
  std::vector<int> dealer;
  std::vector<std::vector<int>> hands;
  std::vector<HandResult> results;
  int wonCents;
  bool blackjack;
  int doubles;
  bool split;
  bool surrendered;
  bool insurance;
};

TEST(RoundSummary, KeepsTheCardsResultsAndPlays) {
  using R = HandResult;
  const std::vector<SummaryCase> cases = {
      {"split, both hands doubled",
       {},
       {5, 10, 5, 7, 4, 10, 6, 10},
       "P22",
       {10, 7},
       {{5, 4, 10}, {5, 6, 10}},
       {R::Won, R::Won},
       4000,
       false,
       2,
       true,
       false,
       false},
      {"split, one hand busted, one pushed",
       {},
       {8, 10, 8, 8, 5, 10, 10},
       "PDS",
       {10, 8},
       {{8, 5, 10}, {8, 10}},
       {R::Lost, R::Pushed},
       -1000,
       false,
       0,
       true,
       false,
       false},
      {"surrender",
       {kLateSurrender},
       {10, 10, 6, 10},
       "R",
       {10, 10},
       {{10, 6}},
       {R::Surrendered},
       -500,
       false,
       0,
       false,
       true,
       false},
      {"insurance taken against a natural",
       {},
       {10, 10, 7, 1},
       "I",
       {10, 1},
       {{10, 7}},
       {R::Lost},
       0,
       false,
       0,
       false,
       false,
       true},
      {"the player's natural",
       {},
       {1, 10, 10, 7},
       "",
       {10, 7},
       {{1, 10}},
       {R::Won},
       1500,
       true,
       0,
       false,
       false,
       false},
      {"both naturals",
       {},
       {1, 10, 10, 1},
       "N",
       {10, 1},
       {{1, 10}},
       {R::Pushed},
       0,
       true,
       0,
       false,
       false,
       false},
      {"busted, the dealer draws nothing",
       {},
       {10, 7, 6, 9, 10},
       "D",
       {7, 9},
       {{10, 6, 10}},
       {R::Lost},
       -1000,
       false,
       0,
       false,
       false,
       false},
      {"a double won on the dealer's bust",
       {},
       {6, 10, 5, 6, 2, 10},
       "2",
       {10, 6, 10},
       {{6, 5, 2}},
       {R::Won},
       2000,
       false,
       1,
       false,
       false,
       false},
  };
  for (const SummaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table t(c.options);
    t.shoe.StackNextRanks(c.ranks);
    t.Play(std::string("B") + c.actions);
    ExpectRoundOver(t.round);
    const RoundSummary& s = t.round.LastSummary();
    EXPECT_EQ(s.dealerCards, c.dealer);
    EXPECT_EQ(s.hands, c.hands);
    EXPECT_EQ(s.results, c.results);
    EXPECT_EQ(s.won, Cents(c.wonCents));
    EXPECT_EQ(s.blackjack, c.blackjack);
    EXPECT_EQ(s.doubles, c.doubles);
    EXPECT_EQ(s.split, c.split);
    EXPECT_EQ(s.surrendered, c.surrendered);
    EXPECT_EQ(s.insuranceTaken, c.insurance);
    // Every action the script took is one graded decision, in order.
    const std::string actions = c.actions;
    ASSERT_EQ(s.decisions.size(), actions.size());
    for (std::size_t i = 0; i < actions.size(); ++i) {
      const char a = actions[i];
      const Play expected = a == 'I'   ? Play::Insurance
                            : a == 'N' ? Play::NoInsurance
                            : a == 'D' ? Play::Draw
                            : a == 'S' ? Play::Stand
                            : a == '2' ? Play::Double
                            : a == 'P' ? Play::Split
                                       : Play::Surrender;
      EXPECT_EQ(s.decisions[i].chosen, expected) << i;
    }
  }
}

struct LiveCase {
  const char* name;
  std::vector<Option> options;
  std::vector<int> ranks;
  const char* actions;  // after the bet
  Phase phase;
  Live live;
};

// The cards as CardLetters writes them, with S where the round tells of the split and (n) where
// it tells that hand n is now in play (0: the dealer's turn).
std::string SplitMarks(const RoundRecord& record) {
  std::string out;
  for (const Step& s : record) {
    if (std::holds_alternative<step::Card>(s)) out += CardLetters({s});
    if (std::holds_alternative<step::HandSplit>(s)) out += 'S';
    if (const auto* h = std::get_if<step::HandInPlay>(&s))
      out += "(" + std::to_string(h->hand) + ")";
  }
  return out;
}

// A split is told once its second bet is in place, before either hand takes a card; each hand is
// in play once its first card is there, and none once the dealer's turn comes.
TEST(RoundSplit, TellsTheSplitAndTheHandInPlay) {
  struct Case {
    const char* name;
    std::vector<Option> options;
    std::vector<int> ranks;
    const char* actions;  // after the bet
    const char* marks;
  };
  const std::vector<Case> cases = {
      {"no split: only the dealer's turn", {}, {10, 10, 8, 7}, "S", "PHpU(0)"},
      {"both hands stand, the dealer draws",
       {},
       {8, 10, 8, 6, 10, 9, 5},
       "PSS",
       "PHpUS1(1)2(2)(0)d"},
      {"hand 1 busts", {}, {10, 10, 10, 7, 5, 9, 7}, "PDS", "PHpUS1(1)12(2)(0)"},
      {"both hands double", {}, {5, 10, 5, 7, 4, 10, 6, 10}, "P22", "PHpUS1(1)12(2)2(0)"},
      {"both hands bust", {}, {10, 10, 10, 6, 5, 9, 5, 10}, "PDD", "PHpUS1(1)12(2)2(0)"},
      {"aces take one card each", {}, {1, 10, 1, 7, 10, 9}, "P", "PHpUS1(1)2(2)(0)"},
      {"aces drawing on", {kSplitAcesAnyHits}, {1, 10, 1, 7, 5, 5, 9}, "PDSS", "PHpUS1(1)12(2)(0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table t(c.options);
    t.shoe.StackNextRanks(c.ranks);
    const RoundRecord record = t.Play(std::string("B") + c.actions);
    EXPECT_EQ(SplitMarks(record), c.marks);
    const auto split = static_cast<std::size_t>(FirstOf<step::HandSplit>(record));
    if (split == record.size()) continue;
    // Told right after the second bet's glide to its spot.
    ASSERT_GT(split, 0u);
    const auto* glide = std::get_if<step::ChipGlide>(&record[split - 1]);
    ASSERT_NE(glide, nullptr);
    EXPECT_EQ(glide->chip, Chip::Bet2);
    EXPECT_EQ(glide->spot, Spot::BetSpot2);
  }
}

TEST(RoundPlay, LiveControls) {
  // stand, draw, doubleDown, split, splitShown, surrender, chips, shuffle
  const Live play{true, true, true, false, false, true, false, false};
  const Live noDouble{true, true, false, false, false, true, false, false};
  const Live pair{true, true, true, true, true, true, false, false};
  const Live afterDraw{true, true, false, false, false, false, false, false};
  const Live none{false, false, false, false, false, false, false, false};
  const Live over{false, false, false, false, false, false, true, true};
  const LiveCase cases[] = {
      {"hard 17", {}, {10, 9, 7, 8}, "", Phase::Playing, play},
      {"a pair may split", {}, {8, 9, 8, 7}, "", Phase::Playing, pair},
      {"9-10-11: soft 19 may not double",
       {kDouble9to11},
       {1, 9, 8, 7},
       "",
       Phase::Playing,
       noDouble},
      {"9-10-11: nine may double", {kDouble9to11}, {5, 9, 4, 7}, "", Phase::Playing, play},
      {"10-11: nine may not double", {kDouble10to11}, {5, 9, 4, 7}, "", Phase::Playing, noDouble},
      {"10-11: ten may double", {kDouble10to11}, {6, 9, 4, 7}, "", Phase::Playing, play},
      {"the insurance question holds every control", {}, {10, 9, 7, 1}, "", Phase::Insurance, none},
      {"the answer gives the controls back", {}, {8, 9, 8, 1}, "N", Phase::Playing, pair},
      {"no question where insurance is not offered",
       {kNoInsurance},
       {10, 9, 7, 1},
       "",
       Phase::Playing,
       play},
      {"after a draw", {}, {5, 9, 3, 7, 2}, "D", Phase::Playing, afterDraw},
      {"after a draw under any number of cards",
       {kDoubleAnyCards},
       {5, 9, 3, 7, 2},
       "D",
       Phase::Playing,
       {true, true, true, false, false, false, false, false}},
      {"a split hand's second card, doubling allowed",
       {},
       {8, 9, 8, 7, 3},
       "P",
       Phase::Playing,
       {true, true, true, false, true, false, false, false}},
      {"a split hand's second card, no doubling after a split",
       {kNoDoubleAfterSplit},
       {8, 9, 8, 7, 3},
       "P",
       Phase::Playing,
       {true, true, false, false, true, false, false, false}},
      {"a natural ends the round at the deal", {}, {1, 9, 10, 7}, "", Phase::Betting, over},
  };
  for (const LiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table t(c.options);
    t.shoe.StackNextRanks(c.ranks);
    t.Play(std::string("B") + c.actions);
    EXPECT_EQ(t.round.phase(), c.phase);
    EXPECT_TRUE(t.round.live() == c.live);
  }
  // A king and a ten are a pair: stacked by card number, king 11 and ten 21.
  Table t;
  t.shoe.StackNext({11, 7, 21, 5});
  t.Play("B");
  EXPECT_TRUE(t.round.live() == pair);
}

struct RefusedCase {
  const char* name;
  std::vector<Option> options;
  bool shuffled;
  std::vector<int> ranks;
  const char* script;
};

TEST(RoundPlay, ActionsThatAreNotLiveChangeNothing) {
  const RefusedCase cases[] = {
      {"before the first shuffle", {}, false, {}, "B!I!N!D!S!2!P!R!"},
      {"while insurance is asked", {kLateSurrender}, true, {8, 9, 8, 1}, "BD!S!2!P!R!B!F!"},
      {"during play", {}, true, {10, 9, 7, 8}, "BB!F!I!N!P!R!"},
      {"after a draw", {kLateSurrender}, true, {8, 9, 8, 7, 2}, "BDP!R!"},
      {"after a split", {kLateSurrender}, true, {8, 9, 8, 7, 2}, "BPP!R!"},
      {"after the round", {kLateSurrender}, true, {10, 9, 7, 8}, "BSI!D!S!2!P!R!"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table t(c.options, c.shuffled);
    t.shoe.StackNextRanks(c.ranks);
    t.Play(c.script);
  }
  Table fresh({}, false);
  EXPECT_EQ(fresh.round.phase(), Phase::NoShoe);
  EXPECT_TRUE(fresh.round.live() == Live{});  // Shuffle alone
}

// The face-down card stays unseen until it is turned, then counts once.
TEST(RoundCounts, HoleCardCountsWhenTurned) {
  Table t;
  t.shoe.StackNextRanks({10, 1, 6, 9});
  const RoundRecord deal = t.Play("B");
  const std::vector<int> cards = CardNumbers(deal);
  ASSERT_EQ(cards.size(), 4u);
  ExpectCounts(t.shoe, {cards[0], cards[2], cards[3]});  // -1 +1 0
  EXPECT_EQ(t.shoe.RunningCount, 0);
  EXPECT_EQ(t.shoe.Unseen.RankCount[1], 4);

  const RoundRecord stand = t.Play("S");
  ASSERT_EQ(CountKind<step::HoleTurned>(stand), 1);
  EXPECT_EQ(First<step::HoleTurned>(stand).card, cards[1]);
  EXPECT_EQ(t.shoe.RunningCount, -1);
  EXPECT_EQ(t.shoe.Unseen.CardsLeft, 48);
  EXPECT_EQ(t.shoe.TrueCount, -1);                // 52 x -1 / 48 = -1.08
  EXPECT_EQ(t.round.LastResult(), Cents(-1000));  // 16 against soft 20
}

// At the insurance question the counts shown are those of the cards face up: the player's two
// and the ace, not the hole card. Answering counts the ace for good: the counts stay.
TEST(RoundCounts, InsuranceQuestionShowsTheCardsFaceUp) {
  Table t;
  t.shoe.StackNextRanks({10, 5, 10, 1});
  const RoundRecord deal = t.Play("B");
  ASSERT_EQ(t.round.phase(), Phase::Insurance);
  const std::vector<int> cards = CardNumbers(deal);
  ASSERT_EQ(cards.size(), 4u);
  const std::ptrdiff_t asked = FirstOf<step::InsuranceAsked>(deal);
  ASSERT_GT(asked, 0);
  const auto* shown = std::get_if<step::Counts>(&deal[static_cast<std::size_t>(asked - 1)]);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->running, HiLo(10) + HiLo(10) + HiLo(1));  // -3; the hole's five would be +1

  const RoundRecord answer = t.Play("N");
  ExpectCounts(t.shoe, {cards[0], cards[2], cards[3]});
  ASSERT_EQ(CountKind<step::Counts>(answer), 1);
  EXPECT_EQ(First<step::Counts>(answer).running, shown->running);
  EXPECT_EQ(First<step::Counts>(answer).trueCount, shown->trueCount);
  EXPECT_EQ(shown->trueCount, t.shoe.TrueCount);
}

// Every round here deals exactly four cards: insurance refused, then surrender.
RoundRecord FourCardRound(Table& t) {
  RoundRecord r = t.Play("B");
  if (t.round.phase() == Phase::Insurance) {
    const RoundRecord more = t.Play("N");
    r.insert(r.end(), more.begin(), more.end());
  }
  if (t.round.phase() == Phase::Playing) {
    const RoundRecord more = t.Play("R");
    r.insert(r.end(), more.begin(), more.end());
  }
  return r;
}

// One deck is due for a shuffle once 37 cards are dealt. A change of decks waits for it.
TEST(RoundShoe, ReshufflesAfterTheRoundThatLeavesFifteenCards) {
  struct Row {
    const char* name;
    bool fiveCardOpener;
    int shuffleAfterRound;
  };
  for (const Row& row : {Row{"four cards a round: 36 stay, 40 shuffle", false, 10},
                         Row{"a five-card round first: 33 stay, 37 shuffle", true, 9}}) {
    SCOPED_TRACE(row.name);
    Table t({kLateSurrender});
    Money sum = 0;
    int dealt = 0;
    for (int round = 1; round <= row.shuffleAfterRound; ++round) {
      RoundRecord r;
      if (round == 1 && row.fiveCardOpener) {
        t.shoe.StackNextRanks({10, 10, 2, 10, 5});  // 12 draws to 17, dealer 20
        r = t.Play("BDS");
        dealt += 5;
      } else {
        r = FourCardRound(t);
        dealt += 4;
      }
      if (round == 1) SetRuleVariables(t.rules, kGroupDecks, 1);  // two decks, from the next shoe
      sum += t.round.LastResult();
      ExpectRoundOver(t.round);
      EXPECT_EQ(t.round.state().TotalWon, sum);
      if (round < row.shuffleAfterRound) {
        EXPECT_EQ(CountKind<step::ShuffleAnnounced>(r), 0) << round;
        EXPECT_EQ(t.shoe.CardsDealt, dealt);
        EXPECT_EQ(t.shoe.InPlay(), 52);
        ExpectAllDealtCounted(t.shoe);
        continue;
      }
      ASSERT_EQ(CountKind<step::ShuffleAnnounced>(r), 1);
      EXPECT_EQ(CountKind<step::SpreadShown>(r), 1);
      const auto ended = FirstOf<step::RoundEnded>(r);
      const auto announced = FirstOf<step::ShuffleAnnounced>(r);
      EXPECT_LT(ended, announced);
      EXPECT_LT(announced, FirstOf<step::SpreadShown>(r));
      EXPECT_LT(FirstOf<step::SpreadShown>(r), FirstOf<step::SpreadGathered>(r));
      EXPECT_LT(FirstOf<step::SpreadGathered>(r), FirstOf<step::GaugeFull>(r));
      EXPECT_EQ(First<step::RoundEnded>(r).result, t.round.LastResult());
      // A new shoe of two decks, nothing dealt or counted.
      EXPECT_EQ(t.shoe.InPlay(), 104);
      EXPECT_EQ(t.shoe.CardsDealt, 0);
      EXPECT_EQ(t.shoe.TrueCount, 0);
      ExpectAllDealtCounted(t.shoe);
      std::vector<int> inPlay(t.shoe.Shoe.begin(), t.shoe.Shoe.begin() + 104);
      std::sort(inPlay.begin(), inPlay.end());
      std::vector<int> all(104);
      std::iota(all.begin(), all.end(), 0);
      EXPECT_EQ(inPlay, all);
    }
  }
}

// One deck dealt down to a round that needs more cards than are left: the discards are
// shuffled into a new shoe, the cards on the table stay and count as seen, and the round
// goes on.
TEST(RoundShoe, ShoeRunningOutMidRoundIsReshuffled) {
  Table t({kLateSurrender});
  // Nine surrendered rounds take every card but the aces, twos, threes, two fours, a six and a
  // ten: 36 cards, one short of the end-of-shoe shuffle.
  std::vector<int> earlier = {4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7, 7, 7, 8, 8, 8, 8, 9, 9, 9, 9};
  earlier.insert(earlier.end(), 15, 10);
  t.shoe.StackNextRanks(earlier);
  for (int round = 0; round < 9; ++round) {
    const RoundRecord r = t.Play("BR");
    EXPECT_EQ(CountKind<step::ShuffleAnnounced>(r), 0);
  }
  ASSERT_EQ(t.shoe.CardsDealt, 36);
  EXPECT_EQ(t.round.state().TotalWon, Cents(-4500));

  // Twos split against 16. Hand 1: A A 2 2 3 3 3 4 makes hard 21; hand 2: A A 3 4 makes 11,
  // which no card can bust. That deals the shoe out.
  t.shoe.StackNextRanks({2, 10, 2, 6, 1, 1, 2, 2, 3, 3, 3, 4, 1, 1, 3, 4});
  RoundRecord r = t.Play("BPDDDDDDDSDDD");
  ASSERT_EQ(t.shoe.CardsDealt, 52);
  EXPECT_EQ(t.round.state().HandTotal(1), 21);
  EXPECT_EQ(t.round.state().HandTotal(2), 21);  // soft
  EXPECT_EQ(t.shoe.Unseen.CardsLeft, 1);        // the hole card
  const std::vector<int> onTable = CardNumbers(r);
  ASSERT_EQ(onTable.size(), 16u);

  const RoundRecord draw = t.Play("D");
  ASSERT_EQ(CountKind<step::ShuffleAnnounced>(draw), 1);
  EXPECT_EQ(CountKind<step::SpreadShown>(draw), 0);
  EXPECT_LT(FirstOf<step::ShuffleAnnounced>(draw), FirstOf<step::Card>(draw));
  EXPECT_EQ(t.round.phase(), Phase::Playing);
  EXPECT_EQ(t.shoe.InPlay(), 52);
  ASSERT_EQ(t.shoe.CardsDealt, 17);
  // The new shoe holds every card once and starts with the cards on the table.
  EXPECT_TRUE(std::equal(onTable.begin(), onTable.end(), t.shoe.Shoe.begin()));
  std::vector<int> inPlay(t.shoe.Shoe.begin(), t.shoe.Shoe.begin() + 52);
  std::sort(inPlay.begin(), inPlay.end());
  std::vector<int> all(52);
  std::iota(all.begin(), all.end(), 0);
  EXPECT_EQ(inPlay, all);
  const int drawn = t.shoe.Shoe[16];
  ASSERT_EQ(CardNumbers(draw), std::vector<int>{drawn});
  const int hand2 = t.round.state().HandTotal(2);
  EXPECT_EQ(hand2, 11 + (RankOf(drawn) == 1 ? 11 : RankOf(drawn)));
  // Seen: everything on the table but the hole card, and the new card.
  std::vector<int> seen = onTable;
  seen.erase(seen.begin() + 1);
  seen.push_back(drawn);
  ExpectCounts(t.shoe, seen);

  // The dealer turns the hole card and draws from the new shoe: 16 and a ten bust.
  t.shoe.StackNextRanks({10});
  const RoundRecord stand = t.Play("S");
  EXPECT_EQ(t.shoe.Shoe[1], onTable[1]);
  ASSERT_EQ(CountKind<step::HoleTurned>(stand), 1);
  EXPECT_EQ(First<step::HoleTurned>(stand).card, onTable[1]);
  EXPECT_EQ(CardLetters(stand), "d");
  EXPECT_EQ(Messages(stand), std::vector<std::string>{"D:BUSTED"});
  EXPECT_EQ(t.round.LastResult(), Cents(2000));
  EXPECT_EQ(t.round.state().TotalWon, Cents(-2500));
  ExpectRoundOver(t.round);
  EXPECT_EQ(t.shoe.CardsDealt, 18);
  ExpectAllDealtCounted(t.shoe);
}

// The round reads the rules as they stand at each step, as the menus may change them.
TEST(RoundRules, AreReadLive) {
  Table t;
  SetRuleVariables(t.rules, kGroupBlackjackPays, 1);
  t.shoe.StackNextRanks({1, 9, 10, 7});
  t.Play("B");
  EXPECT_EQ(t.round.LastResult(), Cents(1000));

  // Soft 17 under the hole: the dealer stands unless the rule changes before the dealer plays.
  t.shoe.StackNextRanks({10, 1, 8, 6, 4});
  t.Play("B");
  SetRuleVariables(t.rules, kGroupStand, 1);
  const RoundRecord r = t.Play("S");
  EXPECT_EQ(CardLetters(r), "d");
  EXPECT_EQ(t.round.state().DealerTotal(), 21);
  EXPECT_EQ(t.round.LastResult(), Cents(-1000));
  EXPECT_EQ(t.round.state().TotalWon, Cents(0));
}

// The notes of the round's Graded steps, in order.
std::vector<std::string> Notes(const RoundRecord& record) {
  std::vector<std::string> out;
  for (const Step& s : record) {
    if (const auto* graded = std::get_if<step::Graded>(&s)) out.push_back(graded->note);
  }
  return out;
}

std::string Three(float v) { return FormatNumber(v, "##.000"); }

// Each decision is valued for the position as it stood; a mistake's cost is the difference of
// the two values the engine gives for that position.
TEST(RoundGrading, EachDecisionAgainstTheBestLiveChoice) {
  struct Expect {
    Play chosen;
    Play best;
    PositionKind kind;
    std::vector<int> cards;
  };
  struct GradeCase {
    const char* name;
    std::vector<Option> options;
    std::vector<int> ranks;  // player, hole, player, up-card, then the cards drawn
    const char* actions;     // after the bet
    std::vector<Expect> decisions;
  };
  const GradeCase cases[] = {
      {"standing on 11 against a six, where doubling is best",
       {},
       {5, 9, 6, 6},
       "S",
       {{Play::Stand, Play::Double, PositionKind::Hard, {5, 6}}}},
      {"a right draw and a right stand",
       {},
       {5, 9, 3, 7, 10},
       "DS",
       {{Play::Draw, Play::Draw, PositionKind::Hard, {5, 3}},
        {Play::Stand, Play::Stand, PositionKind::Hard, {5, 3, 10}}}},
      {"a pair split where splitting is best",
       {},
       {8, 9, 8, 6, 10, 10},
       "PSS",
       {{Play::Split, Play::Split, PositionKind::Pair, {8, 8}},
        {Play::Stand, Play::Stand, PositionKind::Hard, {8, 10}},
        {Play::Stand, Play::Stand, PositionKind::Hard, {8, 10}}}},
      {"soft 18 doubled against a six",
       {},
       {1, 9, 7, 6, 3},
       "2",
       {{Play::Double, Play::Double, PositionKind::Soft, {1, 7}}}},
      {"surrendering 12 against a six",
       {kLateSurrender},
       {10, 9, 2, 6},
       "R",
       {{Play::Surrender, Play::Stand, PositionKind::Hard, {10, 2}}}},
      {"insurance taken on 20 from one deck",
       {},
       {10, 9, 10, 1},
       "IS",
       {{Play::Insurance, Play::NoInsurance, PositionKind::Insurance, {10, 10}},
        {Play::Stand, Play::Stand, PositionKind::Pair, {10, 10}}}},
      {"insurance declined",
       {},
       {10, 9, 10, 1},
       "NS",
       {{Play::NoInsurance, Play::NoInsurance, PositionKind::Insurance, {10, 10}},
        {Play::Stand, Play::Stand, PositionKind::Pair, {10, 10}}}},
  };
  for (const GradeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table t(c.options);
    t.shoe.StackNextRanks(c.ranks);
    const RoundRecord record = t.Play(std::string("B") + c.actions);
    const std::vector<Decision>& got = t.round.LastSummary().decisions;
    ASSERT_EQ(got.size(), c.decisions.size());
    const std::vector<std::string> notes = Notes(record);
    ASSERT_EQ(notes.size(), c.decisions.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      const Decision& d = got[i];
      const Expect& want = c.decisions[i];
      EXPECT_TRUE(d.valued);
      EXPECT_EQ(d.chosen, want.chosen);
      EXPECT_EQ(d.best, want.best);
      EXPECT_EQ(d.kind, want.kind);
      EXPECT_EQ(d.cards, want.cards);
      EXPECT_EQ(d.upCard, c.ranks[3]);
      EXPECT_EQ(d.stake, Money{t.stake} * kMoneyUnit);
      EXPECT_EQ(d.Mistake(), want.chosen != want.best);
      if (d.Mistake()) {
        EXPECT_EQ(notes[i], std::string(PlayWord(d.best)) + " was best: " + Three(d.bestValue) +
                                "; " + PlayWord(d.chosen) + " " + Three(d.chosenValue) + " cost " +
                                Three(d.Cost()) + " of the bet");
      } else {
        EXPECT_EQ(notes[i], "");
      }
    }
  }
}

// The first decision of a fresh one-deck shoe, valued here by the engine directly.
TEST(RoundGrading, CostIsTheDifferenceOfTheEnginesValues) {
  Table t;
  t.shoe.StackNextRanks({5, 9, 6, 6});
  t.Play("BS");
  const Decision& d = t.round.LastSummary().decisions.at(0);
  Engine engine;
  HandInputs hand;
  hand.UpCard = 6;
  hand.PlayerTotal = 11;
  hand.FirstCard = 5;
  hand.SecondCard = 6;
  const HandValue v = ValueHand(engine, t.rules, FullShoeLess(1, {5, 6, 6}), hand, true);
  EXPECT_EQ(d.chosenValue, v.Stand);
  EXPECT_EQ(d.bestValue, v.Double);
  EXPECT_EQ(d.Cost(), v.Double - v.Stand);
  EXPECT_GT(d.Cost(), 0.5f);

  // Surrender is -.500 against the best of the rest.
  Table s({kLateSurrender});
  s.shoe.StackNextRanks({10, 9, 2, 6});
  s.Play("BR");
  const Decision& r = s.round.LastSummary().decisions.at(0);
  hand.PlayerTotal = 12;
  hand.FirstCard = 10;
  hand.SecondCard = 2;
  const HandValue w = ValueHand(engine, s.rules, FullShoeLess(1, {10, 2, 6}), hand, true);
  EXPECT_EQ(r.chosenValue, -0.5f);
  EXPECT_EQ(r.bestValue, w.Stand);

  // Insurance: 14 tens among the 49 unseen cards, the hole card one of them.
  Table i;
  i.shoe.StackNextRanks({10, 9, 10, 1});
  i.Play("BI");
  const Decision& ins = i.round.LastSummary().decisions.at(0);
  EXPECT_NEAR(ins.chosenValue, 0.5 * (3 * 14.0 / 49 - 1), 1e-6);
  EXPECT_EQ(ins.bestValue, 0.0f);
}

TEST(RoundGrading, OffGradesNothing) {
  Table t;
  t.round.SetGrading(false);
  t.shoe.StackNextRanks({10, 9, 10, 1});
  const RoundRecord r = t.Play("BIS");
  EXPECT_TRUE(t.round.LastSummary().decisions.empty());
  EXPECT_EQ(CountKind<step::Graded>(r), 0);
}

}  // namespace
}  // namespace bj
