#pragma once
// The basic-strategy tables for the rules in force, from a full shoe.
#include <string>

#include "engine/Engine.h"
#include "files/ProbTables.h"

namespace bj {

// Fills `work` for every up-card, copies it whole into `out.Tables` and stores the rules
// in `out`. Leaves the engine with a full shoe of rules.NumDecks decks, UpCard 11,
// FirstCard 11, SecondCard 10, PlayerTotal 20, SoftAces 0 and HitCard 0. Writes no file.
void CalcBasicTables(Engine& engine, const Rules& rules, StrategyTables& work, ProbTables& out);

// "Calc Basic Prob" without its questions: the tables for `rules` computed on `engine` into
// `tables`, starting from `work` (the cells no computation fills keep what it holds, and the
// reserved character what `tables` held), then written to `path` as a "BJprob.dat" record.
// `tables` holds the new tables whether or not the write succeeds.
FileWriteResult CalcAndWriteBasicTables(Engine& engine, const Rules& rules, StrategyTables work,
                                        ProbTables& tables, const std::string& path);

}  // namespace bj
