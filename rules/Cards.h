#pragma once
// Card numbers 0..415, faces 0..51, values (ace 11) and ranks (ace 1), and Hi-Lo tags.
#include <cstdint>

namespace bj {

constexpr int kMaxDecks = 8;
constexpr int kShoeCapacity = 52 * kMaxDecks;

// Face of a card number: which of the 52 pictures it shows.
constexpr int CardFace(int card) { return card % 52; }
// Position 0..12 within a face's suit block (0..7 two to nine, 8..11 ten to king, 12 ace); the
// suit never matters to play.
constexpr int FacePosition(int face) { return face % 13; }
// Value added to a table total: 2..10, ace 11.
constexpr int FaceValue(int face) {
  const int p = FacePosition(face);
  return p <= 7 ? p + 2 : (p <= 11 ? 10 : 11);
}
// Rank used by the counts and the engine: ace 1, every ten-valued card 10.
constexpr int FaceRank(int face) {
  const int v = FaceValue(face);
  return v == 11 ? 1 : v;
}
// Hi-Lo tag of a rank (1..10) or value (2..11): low cards +1, tens and aces -1.
constexpr int CountTag(int index) { return index == 1 || index >= 10 ? -1 : (index <= 6 ? 1 : 0); }

}  // namespace bj
