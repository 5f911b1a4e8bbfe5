#include "game/Grader.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/HandValue.h"
#include "engine/Valuer.h"
#include "game/IndexCache.h"
#include "present/GradeWords.h"

namespace bj {

Grader::Grader() : valuer_(std::make_unique<Valuer>()) {}
Grader::~Grader() = default;

const Charts& Grader::ChartsFor(const Rules& rules) {
  const Rules key = StrategyRules(rules);
  if (!chartOnly_ || chartOnly_->rules != key) {
    IndexPlays p;
    p.rules = key;
    p.charts = CalcCharts(valuer_->engine, key);
    chartOnly_ = std::move(p);
  }
  return chartOnly_->charts;
}

// The index plays given, or the chart alone: both hold the chart.
const IndexPlays& Grader::CountPlays(const Rules& rules, const IndexPlays* plays) {
  if (plays) return *plays;
  ChartsFor(rules);
  return *chartOnly_;
}

void Grader::GradePlay(const Rules& rules, const AdvicePoint& at, const ChartPosition& position,
                       const IndexPlays* plays, Decision& d, Method method) {
  // The values the advice shows: where the dealer has not looked, those of playing on.
  const HandValue v =
      DecisionValues(*valuer_, method, rules, at.unseen, at.hand, at.mayDouble, at.maySurrender);
  d.valued = v.valued();
  if (!d.valued) return;
  d.best = v.best;
  d.bestValue = ChoiceValue(v, v.best);
  d.chosenValue = ChoiceValue(v, d.chosen);
  // The index plays hold the chart too (their count 0): no second computation of it.
  const IndexPlays& standards = CountPlays(rules, plays);
  d.chartPlay = ChartPlay(standards.charts, position);
  d.chartValue = ChoiceValue(v, d.chartPlay);
  d.countPlay = CountPlay(standards, position, d.trueCount);
  d.countValue = ChoiceValue(v, d.countPlay);
}

void Grader::GradeInsurance(const Rules& rules, const AdvicePoint& at, const IndexPlays* plays,
                            Decision& d) {
  const float insurance = InsuranceValue(at.unseen);
  const auto value = [insurance](Play p) { return p == Play::Insurance ? insurance : 0.0f; };
  d.valued = at.unseen.CardsLeft > 0;
  d.best = insurance > 0 ? Play::Insurance : Play::NoInsurance;
  d.bestValue = value(d.best);
  d.chosenValue = value(d.chosen);
  const IndexPlays& standards = CountPlays(rules, plays);
  d.chartPlay = InsureByCells(ChartCells(standards.charts)) ? Play::Insurance : Play::NoInsurance;
  d.chartValue = value(d.chartPlay);
  d.countPlay =
      InsureByCells(CountCells(standards, d.trueCount)) ? Play::Insurance : Play::NoInsurance;
  d.countValue = value(d.countPlay);
}

namespace {

// Whether two values differ by more than the values shown can tie.
bool Differ(float a, float b) { return std::abs(a - b) > kGradeTolerance; }

}  // namespace

std::string GradeNote(const Decision& d, Standard by) {
  if (!d.valued) return {};
  // A decision kept before the other standards knows only the best play.
  const Standard standard = d.standardsKnown ? by : Standard::Perfect;
  std::vector<std::string> lines;
  const Play play = d.StandardPlay(standard);
  const float value = d.StandardValue(standard);
  if (d.Mistake(standard)) {
    const float cost = d.Cost(standard);
    if (standard == Standard::Perfect) {
      lines.push_back(BestWas(d.best, d.bestValue, d.chosen, d.chosenValue, cost));
    } else {
      std::string line = StandardSays(standard, play, d.trueCount, true);
      // A choice the cards favour over the standard's strays at no cost: the information
      // below says by how much.
      if (cost > kGradeTolerance) line += " " + CostSays(d.chosen, cost);
      lines.push_back(std::move(line));
    }
  }
  // The other standards, where their play differs from this one's: information only. The
  // index is told only where it leaves the chart.
  if (d.standardsKnown) {
    for (const Standard other : {Standard::Chart, Standard::Count, Standard::Perfect}) {
      if (other == standard) continue;
      const Play says = d.StandardPlay(other);
      const float worth = d.StandardValue(other);
      if (says == play || !Differ(worth, value)) continue;
      if (other == Standard::Count && says == d.chartPlay) continue;
      lines.push_back(other == Standard::Perfect ? PerfectSays(says, worth - value)
                                                 : StandardSays(other, says, d.trueCount, false));
    }
  }
  std::string note;
  for (const std::string& line : lines) {
    if (!note.empty()) note += '\n';
    note += line;
  }
  return note;
}

}  // namespace bj
