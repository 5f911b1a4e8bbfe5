#pragma once
// Values each decision of the player for the position as it stood, against the best of the
// choices that were live, on an engine of its own.
#include <memory>
#include <string>

#include "game/Decision.h"
#include "game/RoundRecord.h"
#include "rules/Rules.h"

namespace bj {

class Engine;

class Grader {
 public:
  Grader();
  ~Grader();
  Grader(const Grader&) = delete;
  Grader& operator=(const Grader&) = delete;

  // Fills the values, the best play and `valued` of `d` for a play (Draw, Stand, Double,
  // Split or Surrender) at `at`. Where surrender is live and the dealer may still hold a
  // natural, every value is that of playing on (WeighSurrender), as surrender is weighed.
  void GradePlay(const Rules& rules, const AdvicePoint& at, Decision& d);
  // Fills the values of an insurance answer at `at` (an insurance position).
  static void GradeInsurance(const AdvicePoint& at, Decision& d);

 private:
  std::unique_ptr<Engine> engine_;
};

// The note of a mistake in the plays' words (present/PlayWords.h), "STAND was best: .220; DRAW
// -.514 cost .734 of the bet"; empty when the play was right or was not valued.
std::string GradeNote(const Decision& d);

}  // namespace bj
