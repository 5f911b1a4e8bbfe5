#include "game/Grader.h"

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/HandValue.h"
#include "rules/Peek.h"

namespace bj {

namespace {

Choice ChoiceOf(Play p) {
  switch (p) {
    case Play::Draw:
      return Choice::Draw;
    case Play::Double:
      return Choice::Double;
    case Play::Split:
      return Choice::Split;
    case Play::Surrender:
      return Choice::Surrender;
    case Play::Stand:
    case Play::Insurance:
    case Play::NoInsurance:
      break;
  }
  return Choice::Stand;
}

Play PlayOf(Choice c) {
  switch (c) {
    case Choice::Draw:
      return Play::Draw;
    case Choice::Stand:
      return Play::Stand;
    case Choice::Double:
      return Play::Double;
    case Choice::Split:
      return Play::Split;
    case Choice::Surrender:
      return Play::Surrender;
  }
  return Play::Stand;
}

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
  auto value = [&](Choice c) {
    if (c == Choice::Surrender) return kSurrenderValue;
    const float x = ChoiceValue(v, c);
    return v.maySurrender ? static_cast<float>(WeighSurrender(x, p, peeks).playOn) : x;
  };
  d.best = PlayOf(v.best);
  d.bestValue = value(v.best);
  d.chosenValue = value(ChoiceOf(d.chosen));
}

void Grader::GradeInsurance(const AdvicePoint& at, Decision& d) {
  const float insurance = InsuranceValue(at.unseen);
  d.valued = at.unseen.CardsLeft > 0;
  d.best = insurance > 0 ? Play::Insurance : Play::NoInsurance;
  d.bestValue = insurance > 0 ? insurance : 0.0f;
  d.chosenValue = d.chosen == Play::Insurance ? insurance : 0.0f;
}

const char* PlayWord(Play p) {
  switch (p) {
    case Play::Draw:
      return "DRAW";
    case Play::Stand:
      return "STAND";
    case Play::Double:
      return "DOUBLE";
    case Play::Split:
      return "SPLIT";
    case Play::Surrender:
      return "SURRENDER";
    case Play::Insurance:
      return "INSURANCE";
    case Play::NoInsurance:
      return "NO INSURANCE";
  }
  return "";
}

std::string GradeNote(const Decision& d) {
  if (!d.Mistake()) return {};
  return std::string(PlayWord(d.best)) + " was best: " + Three(d.bestValue) + "; " +
         PlayWord(d.chosen) + " " + Three(d.chosenValue) + " cost " + Three(d.Cost()) +
         " of the bet";
}

}  // namespace bj
