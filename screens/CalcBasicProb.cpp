#include "screens/CalcBasicProb.h"

#include <QString>

#include "context/AppContext.h"
#include "engine/BasicTables.h"
#include "files/ProbTables.h"
#include "tables_view/StrategyTablesWindow.h"
#include "widgets/BusyCursor.h"
#include "widgets/MessageBox.h"

namespace bj {

namespace {

const QString kCalcTitle = QStringLiteral("Calculate the Basic Probability Tables");

const QString kCalcQuestion =
    QStringLiteral("This takes about 45 seconds with a 60 MHz Pentium.  Do you want to continue?");

}  // namespace

QString NoTablesQuestion() {
  return QStringLiteral(
      "No strategy tables are stored yet.\n\n"
      "Compute them now for the casino options in force?");
}

void RunCalcBasicProb(QWidget* parent, AppContext& app, Engine& engine,
                      StrategyTablesWindow& window) {
  RunCalcBasicProb(parent, app, engine, window, kCalcQuestion);
}

void RunCalcBasicProb(QWidget* parent, AppContext& app, Engine& engine,
                      StrategyTablesWindow& window, const QString& question) {
  const Rules& rules = app.settings.rules();
  const MsgAnswer answer =
      MessageBoxes::Ask(parent, question, kCalcTitle, MsgButtons::OkCancel, MsgIcon::Question);
  if (answer != MsgAnswer::Ok) return;

  FileWriteResult written;
  {
    BusyCursor busy;
    // The record keeps its reserved character; the cells no computation fills keep what the
    // window showed.
    app.probTables.Tables = window.Shown().Tables;
    CalcBasicTables(engine, rules, app.probTables.Tables);
    app.probTables.StoreRules(rules);
    written = WriteProbTables(kProbFileName, app.probTables);
    window.DrawStrategyTables(app.probTables);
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
