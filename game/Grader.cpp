#include "game/Grader.h"

#include "engine/Engine.h"
#include "engine/HandValue.h"
#include "present/Format.h"
#include "present/PlayWords.h"
#include "rules/Peek.h"

namespace bj {

namespace {

std::string Three(double v) { return FormatNumber(v, "##.000"); }

}  // namespace

Grader::Grader() : engine_(std::make_unique<Engine>()) {}
Grader::~Grader() = default;

void Grader::GradePlay(const Rules& rules, const AdvicePoint& at, Decision& d) {
  const HandValue v =
      ValueChoices(*engine_, rules, at.unseen, at.hand, at.mayDouble, at.maySurrender);
  d.valued = v.valued();
  if (!d.valued) return;
  // Where surrender is live, every play is valued as playing on, as surrender is weighed.
  const double p = NaturalChance(at.unseen, at.hand.UpCard);
  const bool peeks = DealerPeeks(rules, at.hand.UpCard);
  auto value = [&](Play c) {
    if (c == Play::Surrender) return kSurrenderValue;
    const float x = ChoiceValue(v, c);
    return v.maySurrender ? static_cast<float>(WeighSurrender(x, p, peeks).playOn) : x;
  };
  d.best = v.best;
  d.bestValue = value(v.best);
  d.chosenValue = value(d.chosen);
}

void Grader::GradeInsurance(const AdvicePoint& at, Decision& d) {
  const float insurance = InsuranceValue(at.unseen);
  d.valued = at.unseen.CardsLeft > 0;
  d.best = insurance > 0 ? Play::Insurance : Play::NoInsurance;
  d.bestValue = insurance > 0 ? insurance : 0.0f;
  d.chosenValue = d.chosen == Play::Insurance ? insurance : 0.0f;
}

std::string GradeNote(const Decision& d) {
  if (!d.Mistake()) return {};
  return std::string(PlayWord(d.best)) + " was best: " + Three(d.bestValue) + "; " +
         PlayWord(d.chosen) + " " + Three(d.chosenValue) + " cost " + Three(d.Cost()) +
         " of the bet";
}

}  // namespace bj
