#pragma once
// The basic-strategy tables for the rules in force, from a full shoe or any other one.
#include "engine/Engine.h"
#include "engine/StrategyTables.h"
#include "rules/Rules.h"
#include "rules/Shoe.h"

namespace bj {

// Fills the cells of `tables` that the rules' computation gives, for every up-card; the other
// cells keep what they hold. `engine` is the caller's: whatever it held before does not change
// the tables, and what it holds afterwards is not meant to be read.
void CalcBasicTables(Engine& engine, const Rules& rules, StrategyTables& tables);

// The same from the unseen cards `shoe` instead of a full shoe (CalcBasicTables is this with
// FullShoeLess(rules.NumDecks, {})). Each up-card and hand is taken out of `shoe`, so it must
// hold at least three cards of every rank (an up-card and a pair).
void CalcTablesFrom(Engine& engine, const Rules& rules, const Composition& shoe,
                    StrategyTables& tables);

}  // namespace bj
