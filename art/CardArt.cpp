// The names of the pictures, for accessibility and for tests that look at the table.
#include "art/CardArt.h"

#include <array>

#include "art/CardGeometry.h"

namespace bj::art {

// Division gives the suit and the remainder the rank: 36 / 13 = 2 is Hearts and 36 % 13 = 10 is
// Queen. The rank order must match the positions in CardGeometry.h, with the ace last.
QString CardName(int face) {
  static const std::array<const char*, kPerSuit> ranks{"Two",   "Three", "Four", "Five", "Six",
                                                       "Seven", "Eight", "Nine", "Ten",  "Jack",
                                                       "Queen", "King",  "Ace"};
  static const std::array<const char*, 4> suits{"Clubs", "Diamonds", "Hearts", "Spades"};
  // Wrapping first keeps both array indexes in range, even for negative numbers: -1 becomes 51,
  // the Ace of Spades.
  const int f = NormalisedFace(face);
  return QStringLiteral("%1 of %2")
      .arg(QString::fromLatin1(ranks[static_cast<std::size_t>(f % kPerSuit)]),
           QString::fromLatin1(suits[static_cast<std::size_t>(f / kPerSuit)]));
}

QString CardBackName() { return QStringLiteral("face-down card"); }

QString ChipName(int value) { return QStringLiteral("%1 chip").arg(value); }

QString HalfChipName() { return QStringLiteral("half chip"); }

}  // namespace bj::art
