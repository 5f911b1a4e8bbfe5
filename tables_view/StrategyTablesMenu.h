#pragma once
// The two ways into the strategy tables screen: the table's "&Strategy Tables" menu, which
// shows the stored tables with the rules they belong to, and the casino options screen's
// "Calc Basic Prob" button, which computes, stores and shows new ones.
class QWidget;

namespace bj {

struct AppContext;
class StrategyTablesWindow;

// Shows app.probTables with its stored rules in the summary; afterwards the rules in force
// are exactly as before.
void ShowStoredStrategyTables(AppContext& app, StrategyTablesWindow& window);

// Asks first (the engine is given a full shoe of the rules' decks also when the answer is
// Cancel). On OK computes the tables for the rules in force into app.probTables, writes
// "BJprob.dat" in the working folder and shows them; a failed write is reported, and the
// tables are shown all the same. Cancel writes nothing and leaves app.probTables as it was.
void RunCalcBasicProb(QWidget* parent, AppContext& app, StrategyTablesWindow& window);

}  // namespace bj
