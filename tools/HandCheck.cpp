#include "tools/HandCheck.h"

namespace bj::cli {

namespace {

int Ace(int rank) { return rank == 1 ? 1 : 0; }

// Whether some cards drawn between the known ones (none or more) make up `total` with exactly
// `aces` aces: each ace adds 1, every other card 2 to 10.
bool CardsBetween(int total, int aces) {
  if (total < 0 || aces < 0) return false;
  const int rest = total - aces;
  return rest == 0 || rest >= 2;
}

}  // namespace

std::string HandInputsProblem(const HandInputs& hand) {
  const int total = hand.PlayerTotal, soft = hand.SoftAces;
  const int first = hand.FirstCard, second = hand.SecondCard, hit = hand.HitCard;
  if (hit == 0) {
    // The first two cards only.
    if (total != first + second) {
      return "\"player_total\" must be \"first_card\" + \"second_card\" (" +
             std::to_string(first + second) + ") when \"hit_card\" is 0, not " +
             std::to_string(total);
    }
    if (soft != Ace(first) + Ace(second)) {
      return "\"soft_aces\" must be the number of aces among the first two cards (" +
             std::to_string(Ace(first) + Ace(second)) + "), not " + std::to_string(soft);
    }
    return {};
  }
  // A hand that drew: the first two cards, maybe more, and the hit card last; or, after a
  // split of a pair, one card of the pair, maybe more, and the hit card last.
  const bool whole =
      CardsBetween(total - first - second - hit, soft - Ace(first) - Ace(second) - Ace(hit));
  const bool split =
      first == second && CardsBetween(total - first - hit, soft - Ace(first) - Ace(hit));
  if (whole || split) return {};
  return "no hand with \"first_card\" " + std::to_string(first) + ", \"second_card\" " +
         std::to_string(second) + " and \"hit_card\" " + std::to_string(hit) +
         " has \"player_total\" " + std::to_string(total) + " and \"soft_aces\" " +
         std::to_string(soft);
}

}  // namespace bj::cli
