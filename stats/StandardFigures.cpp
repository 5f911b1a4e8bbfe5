/*
 * Answers for one standard by adding up entries of f.positions, which is sorted by key with the
 * kind slot leading. Graded, GradedKind and Unanswered differ only in the range of slots they hand
 * to Slots, while Cell looks up a single key. Each stored sum becomes grades through
 * UnderStandard.
 */
#include "stats/StandardFigures.h"

namespace bj {

namespace {

void AddTo(GradeFigures& g, const GradeFigures& more) {
  g.decisions += more.decisions;
  g.correct += more.correct;
  g.costBets += more.costBets;
  g.costMoney += more.costMoney;
}

// The sums of the positions whose kind slot is in [first, last].
GradeFigures Slots(const Figures& f, Standard s, int64_t first, int64_t last) {
  GradeFigures out;
  // The range is half open: it stops at the first key of slot last + 1, so the whole of `last` is
  // included.
  const auto begin = f.positions.lower_bound(PositionKeyOf(first, 0, 0));
  const auto end = f.positions.lower_bound(PositionKeyOf(last + 1, 0, 0));
  for (auto at = begin; at != end; ++at) AddTo(out, UnderStandard(at->second, s));
  return out;
}

}  // namespace

GradeFigures UnderStandard(const StandardSums& sums, Standard s) {
  const MistakeSums& m = sums.Of(s);
  // Only mistakes are stored, so 12 decisions with 3 mistakes give 9 correct.
  return {sums.decisions, sums.decisions - m.mistakes, m.costBets, m.costMoney};
}

GradeFigures Graded(const Figures& f, Standard s) { return Slots(f, s, 0, kUnansweredSlot - 1); }

GradeFigures GradedKind(const Figures& f, Standard s, PositionKind kind) {
  const auto slot = static_cast<int64_t>(kind);
  return Slots(f, s, slot, slot);
}

GradeFigures Unanswered(const Figures& f, Standard s) {
  return Slots(f, s, kUnansweredSlot, kUnansweredSlot);
}

GradeFigures Cell(const Figures& f, Standard s, PositionKind kind, int row, int up) {
  const auto at = f.positions.find(PositionKeyOf(static_cast<int64_t>(kind), row, up));
  // A position never met gives zeros, and find adds no entry.
  return at == f.positions.end() ? GradeFigures{} : UnderStandard(at->second, s);
}

std::vector<DayFigures> ByDay(const Figures& f, Standard s) {
  std::vector<DayFigures> out;
  out.reserve(f.days.size());
  for (const auto& [day, sums] : f.days) out.push_back({day, UnderStandard(sums, s)});
  return out;
}

}  // namespace bj
