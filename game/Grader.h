#pragma once
// Values each decision of the player for the position as it stood, by the three standards: the
// basic-strategy chart, the chart with the index plays at the true count shown, and the best
// of the live choices. Every value is the one the advice shows (DecisionValues by the method in
// force), on a valuer of its own; the charts are the classic ones whatever the method.
#include <memory>
#include <optional>
#include <string>

#include "engine/ChartPlay.h"
#include "engine/IndexPlays.h"
#include "engine/Method.h"
#include "game/Decision.h"
#include "game/RoundRecord.h"
#include "rules/Rules.h"

namespace bj {

struct Valuer;

class Grader {
 public:
  Grader();
  ~Grader();
  Grader(const Grader&) = delete;
  Grader& operator=(const Grader&) = delete;

  // Fills the values, each standard's play and `valued` of `d` for a play (Draw, Stand,
  // Double, Split or Surrender) at `at`, which the charts look up as `position`. `plays` are
  // the index plays of the rules, read at d.trueCount; without them the count standard is the
  // chart's. The values, and so the best play, are by `method`.
  void GradePlay(const Rules& rules, const AdvicePoint& at, const ChartPosition& position,
                 const IndexPlays* plays, Decision& d, Method method = Method::Classic);
  // The same for an insurance answer (Insurance, NoInsurance, NoAnswer) at `at`, an insurance
  // position. Not answering is valued as declining.
  void GradeInsurance(const Rules& rules, const AdvicePoint& at, const IndexPlays* plays,
                      Decision& d);

  // The charts of `rules`, computed at the first call for them (about 20 ms) and kept until
  // the rules change.
  const Charts& ChartsFor(const Rules& rules);

 private:
  // The index plays to read: `plays`, or none beyond the chart's.
  const IndexPlays& CountPlays(const Rules& rules, const IndexPlays* plays);

  std::unique_ptr<Valuer> valuer_;
  std::optional<IndexPlays> chartOnly_;  // the charts of chartOnly_->rules, with no index cell
};

// The note of a decision graded by `standard` (present/GradeWords.h), one sentence a line:
// where it was a mistake, the standard's play and what the choice cost; then, as information,
// each other standard whose play differs from the standard's ("At true count +3 the index says
// DRAW."). Empty when there is nothing to say or the decision was not valued.
std::string GradeNote(const Decision& d, Standard standard);

}  // namespace bj
