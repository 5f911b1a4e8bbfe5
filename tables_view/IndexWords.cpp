/*
 * Turns an IndexCell, meaning its list of true counts where the play changes and its FirstAt
 * lookup, into text for the strategy tables. IndexText gives compact numbers, while IndexWords and
 * InsuranceLine give sentences and hand the cases with several stretches to Stretches. No state is
 * kept, so the functions can be called in any order.
 */
#include "tables_view/IndexWords.h"

#include <cstddef>

namespace bj {

namespace {

// The stretches of counts with one play each, lowest first, as sentence parts.
QStringList Stretches(const IndexCell& cell, const std::array<QString, 2>& plays) {
  auto play = [&](int count) { return plays[cell.FirstAt(count) ? 0 : 1]; };
  QStringList parts;
  const std::vector<int>& at = cell.changes;
  // The list must not be empty, as front() and back() are read unchecked; both callers return
  // earlier in that case. With changes -1, 0 and 3 the parts cover below -1, at -1, 0 to +2, and
  // from +3.
  parts << QStringLiteral("%1 below %2").arg(play(at.front() - 1), SignedCount(at.front()));
  for (std::size_t i = 0; i + 1 < at.size(); ++i) {
    const int from = at[i];
    const int to = at[i + 1] - 1;
    parts << (from == to ? QStringLiteral("%1 at %2").arg(play(from), SignedCount(from))
                         : QStringLiteral("%1 from %2 to %3")
                               .arg(play(from), SignedCount(from), SignedCount(to)));
  }
  parts << QStringLiteral("%1 from %2").arg(play(at.back()), SignedCount(at.back()));
  return parts;
}

}  // namespace

QString SignedCount(int trueCount) {
  return trueCount > 0 ? QStringLiteral("+%1").arg(trueCount) : QString::number(trueCount);
}

QString IndexText(const IndexCell& cell, bool green) {
  QStringList numbers;
  // For a green cell with changes -2 and 4, where FirstAt is false at -2 and true at 4, the result
  // is "-2/<+4".
  for (const int count : cell.changes) {
    // At and above the count the play is FirstAt(count): the colour's own play means the
    // other one is taken below it.
    const bool otherAbove = cell.FirstAt(count) != green;
    numbers << (otherAbove ? SignedCount(count) : QStringLiteral("<") + SignedCount(count));
  }
  return numbers.join(QLatin1Char('/'));
}

QString IndexWords(const IndexCell& cell, bool green, const std::array<QString, 2>& plays) {
  if (cell.changes.empty()) return {};
  if (cell.changes.size() == 1) {
    const int count = cell.changes.front();
    const QString other = plays[green ? 1 : 0];
    return cell.FirstAt(count) != green
               ? QStringLiteral("%1 from true count %2").arg(other, SignedCount(count))
               : QStringLiteral("%1 below true count %2").arg(other, SignedCount(count));
  }
  return QStringLiteral("by true count: ") + Stretches(cell, plays).join(QStringLiteral(", "));
}

QString InsuranceLine(const IndexCell* cell, float fullShoeValue) {
  if (cell == nullptr) {
    return fullShoeValue > 0 ? QStringLiteral("Insurance: take it at a full shoe")
                             : QStringLiteral("Insurance: don't take it at a full shoe");
  }
  const std::vector<int>& at = cell->changes;
  if (at.empty()) {
    return QStringLiteral("Insurance: %1 between true counts %2 and %3")
        .arg(cell->FirstAt(0) ? QStringLiteral("always take it") : QStringLiteral("never"),
             SignedCount(kIndexLowest), SignedCount(kIndexHighest));
  }
  if (at.size() == 1 && cell->FirstAt(at.front())) {
    return QStringLiteral("Insurance: take it at true count %1 and above")
        .arg(SignedCount(at.front()));
  }
  // A single change at which insurance stops being the play also lands here: a change at +3 reads
  // "take it below +3, don't from +3".
  return QStringLiteral("Insurance by true count: ") +
         Stretches(*cell, {QStringLiteral("take it"), QStringLiteral("don't")})
             .join(QStringLiteral(", "));
}

QStringList IndexKey() {
  return {QStringLiteral("Numbers: Hi-Lo index plays (true counts)"),
          QStringLiteral("  +3   the other colour's play at +3 and up"),
          QStringLiteral("  <-1  the other colour's play below -1")};
}

}  // namespace bj
