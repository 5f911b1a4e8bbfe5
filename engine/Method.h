#pragma once
// How the engine values a hand. The numbers are stored: a new method goes at the end.
#include <cstdint>

namespace bj {

enum class Method : uint8_t {
  // The program's usual method, approximate by design: the dealer's hand is cut off after six
  // cards, the drawing values come from a simplified pass, and the cards a drawing hand takes
  // stay in the shoe for the dealer.
  Classic,
  // Composition-dependent play: every card is removed as it is dealt, and the dealer draws
  // without a cut-off (engine/ExactPlayer.h).
  Exact,
};

}  // namespace bj
