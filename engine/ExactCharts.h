#pragma once
// The charts by the exact method: the exact strategy tables, the late-surrender chart valued
// by the exact method and insurance, from any composition of unseen cards.
#include "engine/ChartPlay.h"
#include "engine/Valuer.h"
#include "rules/Rules.h"
#include "rules/Shoe.h"

namespace bj {

// As CalcChartsFrom, each value by the exact method on `valuer`'s solver: the tables as
// CalcExactTablesFrom gives them (on this thread), the surrender chart for a ten and the second
// card weighed as the classic chart weighs it. `shoe` must hold at least three cards of every
// rank.
Charts CalcExactChartsFrom(Valuer& valuer, const Rules& rules, const Composition& shoe);

}  // namespace bj
