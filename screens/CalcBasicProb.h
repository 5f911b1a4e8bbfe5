#pragma once
// "Calc Basic Prob" on the casino options screen: the question, the computation on an engine
// of its own, "BJprob.dat" (or, by the exact method, "BJexact.dat"), and the new tables on the
// strategy tables screen.
class QString;
class QWidget;

namespace bj {

struct AppContext;
class Engine;
class StrategyTablesWindow;

// Asks first. On OK computes the tables for the rules in force on `engine` into app.probTables,
// writes "BJprob.dat" in the working folder and shows them on `window`; a failed write is
// reported, and the tables are shown all the same. The cells no computation fills keep what
// `window` showed last. Cancel writes nothing and leaves app.probTables as it was. With the
// exact method in force the tables are the exact ones, written to "BJexact.dat" instead, and
// neither app.probTables nor "BJprob.dat" changes.
void RunCalcBasicProb(QWidget* parent, AppContext& app, Engine& engine,
                      StrategyTablesWindow& window);
// The same, asking `question` first in place of the usual one.
void RunCalcBasicProb(QWidget* parent, AppContext& app, Engine& engine,
                      StrategyTablesWindow& window, const QString& question);

// The table's "&Strategy Tables" menu by the exact method: the tables of "BJexact.dat" on
// `window`, or, where there are none, the exact tables for the rules in force, computed, stored
// and shown without asking (a few seconds at most).
void ShowExactTables(AppContext& app, StrategyTablesWindow& window);

// Asked by the table's "&Strategy Tables" menu while no tables are stored.
QString NoTablesQuestion();

}  // namespace bj
