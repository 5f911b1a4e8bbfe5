#pragma once
// Shared set-ups for the engine tests: one deck less the cards already seen.
#include <initializer_list>
#include <utility>

#include "engine/Engine.h"
#include "present/Format.h"

namespace bj::test {

// Whether the tests run under the address sanitizer, where a full-shoe computation that takes a
// tenth of a second in an optimised build takes seconds.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// The engine with the default rules, a full shoe of `decks` and the given ranks taken out.
inline Engine EngineLess(std::initializer_list<int> seen, int decks = 1) {
  Engine e;
  e.SetRules(Rules{});
  e.SetFullShoe(decks);
  for (int r : seen) {
    --e.RankCount[r];
    --e.CardsLeft;
  }
  return e;
}

// A two-card hand against an up-card, the three cards taken out of the shoe.
inline Engine TwoCardHand(int up, int first, int second, int decks = 1) {
  Engine e = EngineLess({up, first, second}, decks);
  e.UpCard = static_cast<int16_t>(up);
  e.FirstCard = static_cast<int16_t>(first);
  e.SecondCard = static_cast<int16_t>(second);
  e.PlayerTotal = static_cast<int16_t>(first + second);
  e.SoftAces = static_cast<int16_t>((first == 1) + (second == 1));
  e.HitCard = 0;
  return e;
}

inline std::string Three(float v) { return FormatNumber(v, "##.000"); }
inline std::string Four(float v) { return FormatNumber(v, "#.0000"); }

// A shoe of exactly these cards: {rank, how many} pairs.
inline Composition Counts(std::initializer_list<std::pair<int, int>> rankCounts) {
  Composition c;
  for (auto [r, n] : rankCounts) {
    c.RankCount[static_cast<std::size_t>(r)] = static_cast<int16_t>(n);
    c.CardsLeft = static_cast<int16_t>(c.CardsLeft + n);
  }
  return c;
}

}  // namespace bj::test
