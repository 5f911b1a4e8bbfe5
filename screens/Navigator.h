#pragma once
// Creates the screens in the start-up order and moves the player between them. Screens never
// know each other: each asks for another by a signal, and the navigator answers.
#include <QObject>
#include <QPointer>
#include <memory>

#include "screens/HelpViewer.h"

namespace bj {

struct AppContext;
class CasinoWindow;
class Engine;
class HistoryStore;
class StatisticsWindow;
class StrategyTablesWindow;
class TableWindow;
class WelcomeWindow;
class WhatIfWindow;

class Navigator : public QObject {
  Q_OBJECT

 public:
  explicit Navigator(AppContext& app, QObject* parent = nullptr);
  ~Navigator() override;

  // Start-up: the welcome screen reads its text; the casino options screen is created hidden
  // and applies the stored rules; the welcome screen is shown, and once it has been painted
  // the history is opened and the table screen created hidden, with every stored rule.
  void Start();

  // Shows a screen and brings it to the front.
  void ShowCasino();
  void ShowTable();
  // "What if?": a new what-if screen, or the open one brought to the front untouched.
  void OpenWhatIf();
  // The table's "&Strategy Tables" menu: the stored tables with their own rules.
  void ShowStoredTables();
  // "Calc Basic Prob": the question, then the computation on the navigator's own engine,
  // "BJprob.dat" and the tables.
  void CalcBasicProb();
  // The table's "Statistics": the window, read again from the history.
  void ShowStatistics();
  // Ends the program at once, whatever is open: every screen goes, nothing is asked.
  void EndProgram();

  WelcomeWindow* Welcome() const { return welcome_.get(); }
  CasinoWindow* Casino() const { return casino_.get(); }
  TableWindow* Table() const { return table_.get(); }
  // Created on first use; nullptr until then.
  StrategyTablesWindow* StrategyTables() const { return strategy_.get(); }
  // The open what-if screen, or nullptr.
  WhatIfWindow* WhatIf() const;
  // The history of the rounds ("BJstats.db" in the working folder), opened with the table.
  HistoryStore* History() const { return history_.get(); }
  // Created on first use; nullptr until then.
  StatisticsWindow* Statistics() const { return statistics_.get(); }
  HelpViewer& Help() { return help_; }
  bool Ending() const { return ending_; }

 signals:
  // The program is ending: every screen is hidden and the event loop is told to stop.
  void programEnding();
  // The welcome screen has been painted for the first time: what the start put off may
  // follow.
  void welcomeShown();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TableWindow& EnsureTable();
  StrategyTablesWindow& EnsureStrategyTables();
  void RefreshOpenStatistics();
  template <typename Screen>
  void ConnectHelp(Screen* screen);

  AppContext& app_;
  std::unique_ptr<Engine> tablesEngine_;  // the basic-table computation's
  HelpViewer help_;
  std::unique_ptr<WelcomeWindow> welcome_;
  std::unique_ptr<CasinoWindow> casino_;
  std::unique_ptr<TableWindow> table_;
  std::unique_ptr<StrategyTablesWindow> strategy_;
  std::unique_ptr<HistoryStore> history_;
  std::unique_ptr<StatisticsWindow> statistics_;
  QPointer<WhatIfWindow> whatIf_;  // deletes itself when closed
  bool ending_ = false;
};

}  // namespace bj
