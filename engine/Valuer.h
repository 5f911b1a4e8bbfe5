#pragma once
// The front door for either method. A caller creates one Valuer, keeps it and passes it to
// every valuation, as it would an Engine: the classic method works in its engine, the exact one
// in its solver, and nothing another caller values can touch either.
#include <memory>

#include "engine/Engine.h"
#include "engine/ExactPlayer.h"
#include "engine/HandValue.h"
#include "engine/Method.h"
#include "rules/Rules.h"
#include "rules/Shoe.h"

namespace bj {

struct Valuer {
  Engine engine;
  // The solver, made at the first exact valuation: its memos take some megabytes, which a
  // caller of the classic method alone never needs.
  ExactSolver& Exact() {
    if (!exact_) exact_ = std::make_unique<ExactSolver>();
    return *exact_;
  }

 private:
  std::unique_ptr<ExactSolver> exact_;
};

// ValueHand, ValueChoices and DecisionValues (engine/HandValue.h) by `method`. Classic is those
// functions on the valuer's engine, bit for bit. Exact refuses what the classic method refuses
// and values the hand by ExactSolver: the cards a hand holds are out of `unseen` already, so
// its value depends only on its total, whether it is soft and whether it is still its first
// two cards (a pair may split); a hand that has drawn is valued as any hand of its total and
// softness (as one hand, not one of a split pair). It fills the same fields: Stand, Draw, Double
// (where `mayDouble`, -2 otherwise), Split (on the first two cards of a pair, -2 otherwise), the
// best by BestChoice, mayDouble and maySplit as the classic method sets them, SoftAces, and
// DealerProb[17..21] and DealerBust from the dealer's exact outcomes for the unseen cards,
// given no natural. Surrender and playing on are weighed on top as for the classic method.
HandValue ValueHand(Valuer& valuer, Method method, const Rules& rules, const Composition& unseen,
                    const HandInputs& hand, bool mayDouble);
HandValue ValueChoices(Valuer& valuer, Method method, const Rules& rules, const Composition& unseen,
                       const HandInputs& hand, bool mayDouble, bool maySurrender);
HandValue DecisionValues(Valuer& valuer, Method method, const Rules& rules,
                         const Composition& unseen, const HandInputs& hand, bool mayDouble,
                         bool maySurrender);

}  // namespace bj
