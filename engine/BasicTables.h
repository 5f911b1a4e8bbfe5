#pragma once
// The basic-strategy tables for the rules in force, from a full shoe.
#include "engine/Engine.h"
#include "engine/StrategyTables.h"
#include "rules/Rules.h"

namespace bj {

// Fills the cells of `tables` that the rules' computation gives, for every up-card; the other
// cells keep what they hold. `engine` is the caller's: whatever it held before does not change
// the tables, and what it holds afterwards is not meant to be read.
void CalcBasicTables(Engine& engine, const Rules& rules, StrategyTables& tables);

}  // namespace bj
