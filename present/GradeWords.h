#pragma once
// The words of the grading: the names of the standards (one table, for the menu and the
// statistics) and the sentences of a decision's note.
#include <string>

#include "engine/Play.h"

namespace bj {

// "Basic strategy", "Count (Hi-Lo)", "Perfect play"; empty for a number that names none.
const char* StandardCaption(Standard s);

// What a standard says the play is. As a verdict, the chosen standard's: "Chart: STAND.",
// "At true count +3 the index says STAND."; as information, another's: "The chart says
// STAND.", the same for the index. The perfect standard says it with a margin (PerfectSays).
std::string StandardSays(Standard s, Play play, int trueCount, bool verdict);
// The best play's margin over the chosen standard's: "These cards favour DRAW by .004."
std::string PerfectSays(Play play, float margin);
// What the play taken gave away: "DRAW cost .021 of the bet."
std::string CostSays(Play chosen, float cost);
// The perfect standard's verdict on a mistake, both values given:
// "STAND was best: .220; DRAW -.514 cost .734 of the bet".
std::string BestWas(Play best, float bestValue, Play chosen, float chosenValue, float cost);

}  // namespace bj
