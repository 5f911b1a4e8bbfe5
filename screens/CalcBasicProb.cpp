#include "screens/CalcBasicProb.h"

#include <QString>

#include "context/AppContext.h"
#include "engine/BasicTables.h"
#include "engine/ExactTables.h"
#include "files/ProbTables.h"
#include "tables_view/StrategyTablesWindow.h"
#include "widgets/BusyCursor.h"
#include "widgets/MessageBox.h"

namespace bj {

namespace {

const QString kCalcTitle = QStringLiteral("Calculate the Basic Probability Tables");

const QString kCalcQuestion =
    QStringLiteral("This takes about 45 seconds with a 60 MHz Pentium.  Do you want to continue?");

// The tables are shown but could not be written to `file`; `after` says what that means.
void ReportUnsaved(QWidget* window, const char* file, const FileWriteResult& written,
                   const QString& after) {
  MessageBoxes::Ask(window,
                    QStringLiteral("The new tables could not be saved in \"%1\" (%2).\n\n")
                            .arg(QString::fromLatin1(file), QString::fromStdString(written.error)) +
                        after,
                    kCalcTitle, MsgButtons::Ok, MsgIcon::Warning);
}

// The exact tables for the rules in force, into "BJexact.dat" and onto `window`. The classic
// record, in the file and in app.probTables, is left alone.
void CalcExactTablesAndShow(AppContext& app, StrategyTablesWindow& window) {
  const Rules& rules = app.settings.rules();
  ProbTables record;
  FileWriteResult written;
  {
    BusyCursor busy;
    CalcExactTables(rules, record.Tables);
    record.StoreRules(rules);
    written = WriteProbTables(kExactFileName, record);
    window.DrawStrategyTables(record, rules, Method::Exact);
  }
  if (!written.ok) {
    ReportUnsaved(&window, kExactFileName, written,
                  QStringLiteral("They are shown now, and worked out again the next time the "
                                 "exact tables are asked for."));
  }
}

}  // namespace

QString NoTablesQuestion() {
  return QStringLiteral(
      "No strategy tables are stored yet.\n\n"
      "Compute them now for the casino options in force?");
}

void ShowExactTables(AppContext& app, StrategyTablesWindow& window) {
  const ProbTables stored = ReadStoredProbTables(kExactFileName);
  if (!ProbTablesUsable(stored)) {
    CalcExactTablesAndShow(app, window);
    return;
  }
  BusyCursor busy;
  window.DrawStrategyTables(stored, app.settings.rules(), Method::Exact);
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
  if (app.settings.preferences().method == Method::Exact) {
    CalcExactTablesAndShow(app, window);
    return;
  }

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
    ReportUnsaved(&window, kProbFileName, written,
                  QStringLiteral("They are shown now, but the next Play Blackjack reads "
                                 "the tables from that file again."));
  }
}

}  // namespace bj
