/*
 * Puts the strategy screen on view in two ways, with the tables already in app.probTables or with
 * newly computed ones. The first lends the live rules object to the tables' own rules while
 * drawing. The second computes, writes the file, then draws, and reports a failed write last.
 */
#include "tables_view/StrategyTablesMenu.h"

#include <QString>

#include "context/AppContext.h"
#include "engine/BasicTables.h"
#include "tables_view/StrategyTablesWindow.h"
#include "widgets/BusyCursor.h"
#include "widgets/MessageBox.h"

namespace bj {

namespace {

const QString kCalcTitle = QStringLiteral("Calculate the Basic Probability Tables");

}  // namespace

void ShowStoredStrategyTables(AppContext& app, StrategyTablesWindow& window) {
  Rules& rules = app.settings.rules();
  // The eight rule variables stored with the tables; the record keeps exactly those.
  ProbTables saved;
  // rules refers to the settings themselves, so the load below overwrites the rules in force; they
  // must be copied before it for the last line to put them back.
  saved.StoreRules(rules);
  app.probTables.LoadRulesInto(rules);
  {
    BusyCursor busy;
    window.DrawStrategyTables();
  }
  saved.LoadRulesInto(rules);
}

void RunCalcBasicProb(QWidget* parent, AppContext& app, StrategyTablesWindow& window) {
  const Rules& rules = app.settings.rules();
  app.engine.SetFullShoe(rules.NumDecks);
  const MsgAnswer answer = MessageBoxes::Ask(
      parent,
      QStringLiteral("This takes about 45 seconds with a 60 MHz Pentium.  Do you want to "
                     "continue?"),
      kCalcTitle, MsgButtons::OkCancel, MsgIcon::Question);
  if (answer != MsgAnswer::Ok) return;

  // Declared outside the block so the result outlives the busy cursor, which ends before a warning
  // waits for its answer.
  FileWriteResult written;
  {
    BusyCursor busy;
    CalcBasicTables(app.engine, rules, app.workTables, app.probTables);
    written = WriteProbTables(kProbFileName, app.probTables);
    window.DrawStrategyTables();
  }
  if (!written.ok) {
    // The tables are in use until the next Play Blackjack reads the file again.
    MessageBoxes::Ask(
        &window,
        QStringLiteral("The new tables could not be saved in \"%1\" (%2).\n\n"
                       "They are shown now, but the next Play Blackjack reads "
                       "the tables from that file again.")
            .arg(QString::fromLatin1(kProbFileName), QString::fromStdString(written.error)),
        kCalcTitle, MsgButtons::Ok, MsgIcon::Warning);
  }
}

}  // namespace bj
