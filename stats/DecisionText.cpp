/*
 * Builds the display strings for decisions; HandText joins the card names and adds the total only
 * for soft and hard hands.
 */
#include "stats/DecisionText.h"

#include <QStringList>

#include "present/PlayWords.h"

namespace bj {

QString CardText(int rank) { return rank == 1 ? QStringLiteral("A") : QString::number(rank); }

QString HandText(const Decision& d) {
  QStringList cards;
  for (int r : d.cards) cards << CardText(r);
  QString text = cards.join(QLatin1Char(','));
  switch (d.kind) {
    // Cards 1 and 6 with total 17 read "A,6 (soft 17)".
    case PositionKind::Soft:
      return text + QStringLiteral(" (soft %1)").arg(d.total);
    case PositionKind::Hard:
      return text + QStringLiteral(" (%1)").arg(d.total);
    case PositionKind::Pair:
    case PositionKind::Insurance:
      return text;
  }
  return text;
}

QString PlayName(Play play) { return QString::fromLatin1(WordsOf(play).full); }

// A negative number already carries its sign, and zero gets none.
QString TrueCountText(int trueCount) {
  return trueCount > 0 ? QStringLiteral("+%1").arg(trueCount) : QString::number(trueCount);
}

}  // namespace bj
