/*
 * Turns a text step of the round into the writing on the table. The total and the word are each
 * made into a caption of their own, empty for None, and CaptionOf joins what is there.
 */
#include "table/Captions.h"

namespace bj {

namespace {

QString TotalCaption(TotalOf total, int value) {
  switch (total) {
    case TotalOf::None:
      return {};
    case TotalOf::Player:
      return QStringLiteral("Player Total %1").arg(value);
    case TotalOf::Original:
      return QStringLiteral("Original Tot. %1").arg(value);
    case TotalOf::Dealer:
      return QStringLiteral("Dealers Total %1").arg(value);
  }
  // A value outside the enumerators ends here and gives an empty caption, as None does.
  return {};
}

QString WordCaption(Word word) {
  switch (word) {
    case Word::None:
      return {};
    case Word::SplitCards:
      return QStringLiteral("SPLIT CARDS");
    case Word::Busted:
      return QStringLiteral("BUSTED");
    case Word::Blackjack:
      return QStringLiteral("BLACKJACK");
    case Word::BlackjackPush:
      return QStringLiteral("BLACKJACK -> PUSH");
    case Word::NoBlackjack:
      return QStringLiteral("NO BLACKJACK");
    case Word::Win:
      return QStringLiteral("WIN");
    case Word::Lose:
      return QStringLiteral("LOSE");
    case Word::Push:
      return QStringLiteral("PUSH");
    case Word::Surrender:
      return QStringLiteral("SURRENDER");
  }
  return {};
}

}  // namespace

QString CaptionOf(const step::Text& text) {
  const QString total = TotalCaption(text.total, text.value);
  const QString word = WordCaption(text.word);
  // With no total the word stands alone, as "SPLIT CARDS" does; with neither, the result is empty.
  if (total.isEmpty()) return word;
  if (word.isEmpty()) return total;
  // A split hand's end stands beside its total.
  return total + QStringLiteral("   ") + word;
}

}  // namespace bj
