#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/Engine.h"
#include "engine/HandValue.h"
#include "engine/Valuer.h"
#include "game/Grader.h"
#include "game/IndexCache.h"
#include "game/Round.h"
#include "present/PlayWords.h"
#include "rules/MayDouble.h"
#include "rules/Peek.h"
#include "rules/Rules.h"
#include "rules/Shoe.h"

namespace bj {
namespace {

// A one-deck table whose shoe deals the ranks given, graded by `standard`.
struct Table {
  explicit Table(std::vector<int> ranks, Standard by = Standard::Chart, bool surrender = false)
      : standard(by) {
    if (surrender) SetRuleVariables(rules, kGroupSurrender, 1);
    shoe.SetRandomSource(std::make_unique<FixedSeedSource>(7));
    round.GradeBy(standard);
    round.Shuffle();
    shoe.StackNextRanks(ranks);
  }
  // B bet, N no insurance, U the question left unanswered, D draw, S stand, 2 double, R
  // surrender.
  RoundRecord Play(const std::string& script) {
    RoundRecord all;
    for (const char a : script) {
      const RoundRecord& r = a == 'B'   ? round.Bet(10)
                             : a == 'N' ? round.AnswerInsurance(false)
                             : a == 'U' ? round.InsuranceUnanswered()
                             : a == 'D' ? round.Draw()
                             : a == 'S' ? round.Stand()
                             : a == 'R' ? round.Surrender()
                                        : round.DoubleDown();
      EXPECT_FALSE(r.empty()) << a << " was not live";
      all.insert(all.end(), r.begin(), r.end());
    }
    return all;
  }
  const std::vector<Decision>& Decisions() const { return round.LastSummary().decisions; }

  Standard standard;
  Rules rules;
  ShoeState shoe;
  Round round{rules, shoe};
};

bool StartsWith(const std::string& s, const std::string& start) { return s.rfind(start, 0) == 0; }

std::vector<step::Graded> GradedSteps(const RoundRecord& record) {
  std::vector<step::Graded> out;
  for (const Step& s : record) {
    if (const auto* g = std::get_if<step::Graded>(&s)) out.push_back(*g);
  }
  return out;
}

// One deck from a fresh shoe, where the chart, made for a full shoe, and the cards in play part.
// A player who follows the chart is never wrong by it; the best play for the cards says
// otherwise in each, and the notes tell it as information only.
TEST(GradingStandards, AChartPlayerIsRightByTheChartWhereTheCardsSayOtherwise) {
  struct Case {
    const char* name;
    std::vector<int> ranks;  // player, hole, player, up-card, then the cards drawn
    const char* script;      // the chart's plays, after the bet
    Play chart;              // the chart's play at the first decision
    bool surrender = false;  // late surrender offered
  };
  const Case cases[] = {
      {"13 of a three and a ten against a two", {3, 9, 10, 2}, "S", Play::Stand},
      {"12 of a four and an eight against a three", {4, 9, 8, 3, 10}, "D", Play::Draw},
      {"12 of a two and a ten against a four", {2, 9, 10, 4}, "S", Play::Stand},
      {"8 of a three and a five against a six", {3, 9, 5, 6, 10}, "DS", Play::Draw},
      {"11 against an ace, insurance declined", {2, 9, 9, 1, 10}, "N2", Play::Double},
      {"16 of a nine and a seven against an ace, surrender",
       {9, 9, 7, 1},
       "NR",
       Play::Surrender,
       true},
  };
  int perfectMistakes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table t(c.ranks, Standard::Chart, c.surrender);
    const std::vector<step::Graded> graded = GradedSteps(t.Play(std::string("B") + c.script));
    const std::vector<Decision>& ds = t.Decisions();
    ASSERT_EQ(graded.size(), ds.size());
    const Decision& first = ds.at(c.script[0] == 'N' ? 1 : 0);
    EXPECT_EQ(first.chartPlay, c.chart);
    EXPECT_NE(first.best, c.chart);
    for (std::size_t i = 0; i < ds.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(ds[i].valued);
      EXPECT_EQ(ds[i].chosen, ds[i].chartPlay);
      EXPECT_FALSE(ds[i].Mistake(Standard::Chart));
      EXPECT_FALSE(graded[i].mistake);
      if (ds[i].Mistake(Standard::Perfect)) {
        ++perfectMistakes;
        EXPECT_NE(graded[i].note.find("These cards favour " + std::string(PlayWord(ds[i].best))),
                  std::string::npos)
            << graded[i].note;
      }
    }
    // Graded by the best play, the same decisions are mistakes, and the note says so.
    Table p(c.ranks, Standard::Perfect, c.surrender);
    const std::vector<step::Graded> strict = GradedSteps(p.Play(std::string("B") + c.script));
    ASSERT_EQ(strict.size(), ds.size());
    for (std::size_t i = 0; i < ds.size(); ++i) {
      EXPECT_EQ(strict[i].mistake, ds[i].Mistake(Standard::Perfect));
    }
  }
  EXPECT_EQ(perfectMistakes, 6);
}

// Index plays given by the test: 16 against a ten stands from a true count of -1 up.
std::shared_ptr<const IndexPlays> SixteenStands(const Rules& rules) {
  auto plays = std::make_shared<IndexPlays>();
  Engine engine;
  plays->rules = rules;
  plays->charts = CalcCharts(engine, rules);
  IndexCell cell;
  cell.chart = Chart::Hard;
  cell.row = 16;
  cell.upCard = 10;
  for (int tc = kIndexLowest; tc <= kIndexHighest; ++tc) {
    cell.firstAt[static_cast<std::size_t>(tc - kIndexLowest)] = tc < -1;
  }
  cell.changes = {-1};
  plays->cells.push_back(cell);
  return plays;
}

// The true count the boxes showed last before the decision's Graded step.
int ShownTrueCount(const RoundRecord& record) {
  int shown = 0;
  for (const Step& s : record) {
    if (const auto* c = std::get_if<step::Counts>(&s)) shown = c->trueCount;
    if (std::holds_alternative<step::Graded>(s)) break;
  }
  return shown;
}

TEST(GradingStandards, TheCountStandardReadsTheIndexPlaysAtTheTrueCountShown) {
  // The plays come from the cache's own thread, as the table's do.
  IndexCache cache([](const Rules& rules) { return *SixteenStands(rules); });
  for (const char* script : {"BS", "BD"}) {
    SCOPED_TRACE(script);
    Table t({10, 9, 6, 10, 5}, Standard::Count);
    t.round.UseIndexPlays(&cache);
    const RoundRecord record = t.Play(script);
    const Decision& d = t.Decisions().at(0);
    // Ten, six and ten seen: running -1 over 49 cards.
    EXPECT_EQ(d.trueCount, -1);
    EXPECT_EQ(d.trueCount, ShownTrueCount(record));
    EXPECT_EQ(d.chartPlay, Play::Draw);
    EXPECT_EQ(d.countPlay, Play::Stand);
    const step::Graded g = GradedSteps(record).at(0);
    if (d.chosen == Play::Stand) {
      EXPECT_FALSE(g.mistake);
      EXPECT_TRUE(d.Mistake(Standard::Chart));
      EXPECT_TRUE(StartsWith(g.note, "The chart says DRAW.")) << g.note;
    } else {
      EXPECT_TRUE(g.mistake);
      EXPECT_FALSE(d.Mistake(Standard::Chart));
      // Here the cards favour drawing: a mistake by the index, at no cost.
      EXPECT_EQ(d.Cost(Standard::Count), 0.0f);
      EXPECT_TRUE(StartsWith(g.note,
                             "At true count -1 the index says STAND.\nThe chart says "
                             "DRAW.\nThese cards favour DRAW by "))
          << g.note;
    }
  }
  // Without index plays the count standard is the chart's.
  Table bare({10, 9, 6, 10, 5}, Standard::Count);
  bare.Play("BS");
  EXPECT_EQ(bare.Decisions().at(0).countPlay, Play::Draw);
}

// The question closing unanswered plays on as a "no" and is kept apart from the answers.
TEST(GradingStandards, AnUnansweredInsuranceQuestionIsValuedAsDeclining) {
  // The first round takes seven small cards, so that the tens are more than a third of the
  // unseen cards at the second: insurance is then the better answer.
  Table t({2, 2, 3, 3, 4, 4, 5, 2, 9, 4, 1}, Standard::Perfect);
  t.Play("BS");
  const RoundRecord record = t.Play("BU");
  const Decision& d = t.Decisions().at(0);
  EXPECT_EQ(d.chosen, Play::NoAnswer);
  EXPECT_TRUE(d.Unanswered());
  EXPECT_EQ(d.kind, PositionKind::Insurance);
  EXPECT_EQ(d.chosenValue, 0.0f);
  EXPECT_EQ(d.best, Play::Insurance);
  EXPECT_NEAR(d.bestValue, 0.5 * (3 * 16.0 / 42 - 1), 1e-6);
  EXPECT_TRUE(d.Mistake(Standard::Perfect));
  // The chart, made for a full shoe, declines: by it, no answer is as good as "no".
  EXPECT_EQ(d.chartPlay, Play::NoInsurance);
  EXPECT_FALSE(d.Mistake(Standard::Chart));
  EXPECT_EQ(d.trueCount, ShownTrueCount(record));
  const step::Graded g = GradedSteps(record).at(0);
  EXPECT_TRUE(g.mistake);
  EXPECT_TRUE(StartsWith(g.note, "INSURANCE was best: ")) << g.note;
  EXPECT_NE(g.note.find("NO ANSWER .000 cost"), std::string::npos) << g.note;
  // Played on as declined: no half chip, and the hand is in play.
  bool closedNo = false;
  for (const Step& s : record) {
    if (const auto* c = std::get_if<step::InsuranceClosed>(&s)) closedNo = !c->yes;
  }
  EXPECT_TRUE(closedNo);
  EXPECT_FALSE(t.round.state().InsuranceTaken);
  EXPECT_EQ(t.round.phase(), Phase::Playing);
  EXPECT_TRUE(t.round.live().stand);
  // Not offered twice: the question is closed.
  EXPECT_TRUE(t.round.InsuranceUnanswered().empty());
  EXPECT_TRUE(t.round.AnswerInsurance(true).empty());
}

// Every value graded is the one the advice shows, whatever the peek rule: the values and the
// best play are DecisionValues' for the position as it stood.
TEST(GradingStandards, TheValuesAreThoseTheAdviceShowsUnderEveryPeekRule) {
  for (const int peek : {0, 1, 2}) {  // peek at everything, at aces only, no peek
    for (const bool surrender : {false, true}) {
      for (const int up : {1, 10}) {
        SCOPED_TRACE("peek option " + std::to_string(peek) + (surrender ? ", surrender" : "") +
                     ", up-card " + std::to_string(up));
        Table t({10, 8, 6, up, 5});
        SetRuleVariables(t.rules, kGroupPeek, peek);
        if (surrender) SetRuleVariables(t.rules, kGroupSurrender, 1);
        t.Play("B");
        if (t.round.phase() == Phase::Insurance) t.Play("N");
        ASSERT_EQ(t.round.phase(), Phase::Playing);
        const AdvicePoint at = [&] {
          AdvicePoint p;
          const RoundState& st = t.round.state();
          p.hand = {st.UpCard,    st.PlayerTotal, st.SoftAces,
                    st.FirstCard, st.SecondCard,  st.HitCard};
          p.unseen = t.shoe.Unseen;
          p.mayDouble = t.round.live().doubleDown;
          p.maySurrender = t.round.live().surrender && t.rules.LateSurrender;
          return p;
        }();
        EXPECT_EQ(at.maySurrender, surrender);
        t.Play("D");
        const Decision& d = t.Decisions().back();
        Engine engine;
        const HandValue v =
            DecisionValues(engine, t.rules, at.unseen, at.hand, at.mayDouble, at.maySurrender);
        ASSERT_TRUE(d.valued);
        EXPECT_EQ(d.best, v.best);
        EXPECT_EQ(d.bestValue, ChoiceValue(v, v.best));
        EXPECT_EQ(d.chosenValue, v.Draw);
        EXPECT_EQ(d.chartValue, ChoiceValue(v, d.chartPlay));
        EXPECT_EQ(d.countValue, ChoiceValue(v, d.countPlay));
        // Without the peek every play is valued as playing on against a possible natural.
        EXPECT_EQ(v.playingOn, !DealerPeeks(t.rules, up));
      }
    }
  }
}

// The note's sentences: the chosen standard's verdict, then each other standard that differs
// from it, as information.
TEST(GradingStandards, TheNoteTellsTheVerdictAndWhereTheOthersDiffer) {
  // Stand is worth .100, draw .079, double -.200 at true count +3 unless a case says otherwise.
  struct Case {
    const char* name;
    Standard by;
    Play chosen, chart, count, best;
    bool mistake;
    const char* note;
    bool known = true;
    bool valued = true;
  };
  const Case cases[] = {
      {"a mistake by the chart", Standard::Chart, Play::Draw, Play::Stand, Play::Stand, Play::Stand,
       true, "Chart: STAND. DRAW cost .021 of the bet."},
      {"right by the chart; the index leaves it", Standard::Chart, Play::Stand, Play::Stand,
       Play::Draw, Play::Stand, false, "At true count +3 the index says DRAW."},
      {"right by the chart; the cards favour another play", Standard::Chart, Play::Draw, Play::Draw,
       Play::Draw, Play::Stand, false, "These cards favour STAND by .021."},
      {"a mistake by the chart the cards favour: no cost", Standard::Chart, Play::Stand, Play::Draw,
       Play::Draw, Play::Stand, true, "Chart: DRAW.\nThese cards favour STAND by .021."},
      {"a mistake by the index", Standard::Count, Play::Draw, Play::Draw, Play::Stand, Play::Stand,
       true,
       "At true count +3 the index says STAND. DRAW cost .021 of the bet.\nThe chart says DRAW."},
      {"right by the index, which leaves the chart", Standard::Count, Play::Stand, Play::Draw,
       Play::Stand, Play::Stand, false, "The chart says DRAW."},
      {"a mistake by the best play; the index is the chart's and told once", Standard::Perfect,
       Play::Draw, Play::Draw, Play::Draw, Play::Stand, true,
       "STAND was best: .100; DRAW .079 cost .021 of the bet\nThe chart says DRAW."},
      {"right by every standard", Standard::Perfect, Play::Stand, Play::Stand, Play::Stand,
       Play::Stand, false, ""},
      {"an insurance question left unanswered, right by the chart", Standard::Chart, Play::NoAnswer,
       Play::NoInsurance, Play::NoInsurance, Play::NoInsurance, false, ""},
      {"kept before the standards: the best play stands in for the chart", Standard::Chart,
       Play::Draw, Play::Stand, Play::Stand, Play::Stand, true,
       "STAND was best: .100; DRAW .079 cost .021 of the bet", false},
      {"not valued", Standard::Chart, Play::Draw, Play::Stand, Play::Stand, Play::Stand, false, "",
       true, false},
  };
  const auto value = [](Play p) {
    return p == Play::Stand ? 0.100f : p == Play::Draw ? 0.079f : p == Play::Double ? -0.2f : 0.0f;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Decision d;
    d.valued = c.valued;
    d.standardsKnown = c.known;
    d.trueCount = 3;
    d.chosen = c.chosen;
    d.chosenValue = value(c.chosen);
    d.chartPlay = c.chart;
    d.chartValue = value(c.chart);
    d.countPlay = c.count;
    d.countValue = value(c.count);
    d.best = c.best;
    d.bestValue = value(c.best);
    EXPECT_EQ(d.Mistake(c.by), c.mistake);
    EXPECT_EQ(GradeNote(d, c.by), c.note);
  }

  // Plays that differ but whose values tie as shown are no mistake and no news.
  Decision tie;
  tie.valued = true;
  tie.chosen = Play::Draw;
  tie.chosenValue = 0.1000f;
  tie.chartPlay = tie.countPlay = tie.best = Play::Stand;
  tie.chartValue = tie.countValue = tie.bestValue = 0.1004f;
  for (const Standard by : {Standard::Chart, Standard::Count, Standard::Perfect}) {
    EXPECT_FALSE(tie.Mistake(by));
    EXPECT_EQ(GradeNote(tie, by), "");
  }
}

// The method is read at each decision, as the standard is: the values (the perfect play's, and
// what each choice is worth) are the front door's by the method in force, while the chart
// standard keeps the classic chart's play.
TEST(GradingStandards, TheValuesFollowTheMethodInForceAndTheChartStaysClassic) {
  Table t({3, 9, 10, 2}, Standard::Perfect);
  Method method = Method::Classic;
  t.round.ValueBy(method);
  HandInputs hand;
  hand.UpCard = 2;
  hand.FirstCard = 3;
  hand.SecondCard = 10;
  hand.PlayerTotal = 13;
  std::vector<float> stands;
  for (const Method m : {Method::Classic, Method::Exact}) {
    SCOPED_TRACE(static_cast<int>(m));
    method = m;
    t.Play("BS");
    ASSERT_EQ(t.Decisions().size(), 1u);
    const Decision& d = t.Decisions()[0];
    Valuer valuer;
    const HandValue v = DecisionValues(valuer, m, t.rules, FullShoeLess(1, {3, 10, 2}), hand,
                                       MayDoubleOnTwo(t.rules, 13), false);
    EXPECT_EQ(d.chosenValue, v.Stand);
    EXPECT_EQ(d.best, v.best);
    EXPECT_EQ(d.bestValue, BestValue(v));
    EXPECT_EQ(d.chartPlay, Play::Stand);
    stands.push_back(d.chosenValue);
    t.round.Shuffle();
    t.shoe.StackNextRanks({3, 9, 10, 2});
  }
  EXPECT_NE(stands[0], stands[1]) << "the two methods value standing alike here";
}

}  // namespace
}  // namespace bj
