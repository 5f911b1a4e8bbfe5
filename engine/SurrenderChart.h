#pragma once
// The late-surrender chart and the value of insurance, from any composition of unseen cards.
#include "engine/Engine.h"
#include "engine/HandValue.h"
#include "engine/StrategyTables.h"
#include "rules/Rules.h"
#include "rules/Shoe.h"

namespace bj {

// For each up-card 1..10 and hard total kSurrenderLowest..kSurrenderHighest (a ten and the
// second card): surrender's value less that of playing on, from `shoe` less the up-card and the
// two cards. Playing on is the best of drawing, standing and doubling where the rules allow it
// on that total, weighed as ValueChoices weighs it (WeighSurrender under the rules' peek).
// Other cells of `chart` keep what they hold. `shoe` must hold at least two tens and an ace.
void CalcSurrenderChart(Engine& engine, const Rules& rules, const Composition& shoe,
                        TotalTable& chart);

// The hand a surrender cell stands for: a ten and `total` - 10 against `up`.
HandInputs SurrenderHand(int up, int total);
// A surrender cell's value: surrender's less that of playing on, `v` being the values of the
// cell's hand from `unseen` (its own unseen cards, as the table reads the natural's chance).
float SurrenderGain(const Rules& rules, const HandValue& v, const Composition& unseen, int up);

// Insurance's value per unit of the bet with an ace up: `shoe` less that ace.
float InsuranceFrom(const Composition& shoe);

}  // namespace bj
