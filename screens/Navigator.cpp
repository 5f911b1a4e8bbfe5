#include "screens/Navigator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>

#include "context/AppContext.h"
#include "engine/Engine.h"
#include "files/ProbTables.h"
#include "screens/CalcBasicProb.h"
#include "screens/CasinoWindow.h"
#include "screens/HelpWindow.h"
#include "screens/WelcomeWindow.h"
#include "stats/HistoryStore.h"
#include "stats/StatisticsWindow.h"
#include "table/TableWindow.h"
#include "tables_view/StrategyTablesWindow.h"
#include "whatif/WhatIfWindow.h"
#include "widgets/BusyCursor.h"
#include "widgets/MessageBox.h"

namespace bj {

namespace {

void ShowInFront(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

// The history in the working folder; what it has to tell the player comes in a warning box.
std::unique_ptr<HistoryStore> OpenHistory() {
  return std::make_unique<HistoryStore>(
      QString::fromLatin1(kHistoryFileName), [](const QString& text) {
        MessageBoxes::Ask(nullptr, text, QStringLiteral("Blackjack"), MsgButtons::Ok,
                          MsgIcon::Warning);
      });
}

}  // namespace

Navigator::Navigator(AppContext& app, QObject* parent)
    : QObject(parent), app_(app), tablesEngine_(std::make_unique<Engine>()) {}

Navigator::~Navigator() {
  // Nothing may be shown again while the screens go.
  ending_ = true;
  delete whatIf_.data();
}

void Navigator::Start() {
  welcome_ = std::make_unique<WelcomeWindow>();
  connect(welcome_.get(), &WelcomeWindow::casinoRequested, this, &Navigator::ShowCasino);
  connect(welcome_.get(), &WelcomeWindow::endProgramRequested, this, &Navigator::EndProgram);
  connect(welcome_.get(), &WelcomeWindow::exitQuestionRequested, this,
          [this] { casino_->Exit(welcome_.get()); });

  casino_ = std::make_unique<CasinoWindow>(app_);
  connect(casino_.get(), &CasinoWindow::tableRequested, this, &Navigator::ShowTable);
  connect(casino_.get(), &CasinoWindow::whatIfRequested, this, &Navigator::OpenWhatIf);
  connect(casino_.get(), &CasinoWindow::calcBasicProbRequested, this, &Navigator::CalcBasicProb);
  connect(casino_.get(), &CasinoWindow::endProgramRequested, this, &Navigator::EndProgram);
  ConnectHelp(casino_.get());
  casino_->Load();

  welcome_->show();
  // The table, hidden, with every stored rule, and the history it records into are the
  // slowest part of the start (a large history is checked as it opens): they are made as soon
  // as the welcome screen is on the screen, or earlier when something asks for them.
  welcome_->installEventFilter(this);
}

WhatIfWindow* Navigator::WhatIf() const { return whatIf_.data(); }

void Navigator::ShowCasino() {
  if (ending_ || !casino_) return;
  ShowInFront(casino_.get());
}

void Navigator::ShowTable() {
  if (ending_) return;
  ShowInFront(&EnsureTable());
}

void Navigator::OpenWhatIf() {
  if (ending_) return;
  if (whatIf_) {
    ShowInFront(whatIf_.data());
    return;
  }
  auto* whatIf = new WhatIfWindow(app_);
  whatIf->setAttribute(Qt::WA_DeleteOnClose);
  connect(whatIf, &WhatIfWindow::casinoRequested, this, &Navigator::ShowCasino);
  ConnectHelp(whatIf);
  whatIf_ = whatIf;
  ShowInFront(whatIf);
}

void Navigator::ShowStoredTables() {
  if (ending_) return;
  StrategyTablesWindow& window = EnsureStrategyTables();
  if (app_.settings.preferences().method == Method::Exact) {
    ShowExactTables(app_, window);
    ShowInFront(&window);
    return;
  }
  if (!ProbTablesUsable(app_.probTables)) {
    // Empty grids would say nothing: offer the computation "Calc Basic Prob" runs.
    RunCalcBasicProb(table_.get(), app_, *tablesEngine_, window, NoTablesQuestion());
    return;
  }
  {
    BusyCursor busy;
    // The record carries its own rules: the summary shows them, the rules in force stay,
    // and a line above the charts tells when the two differ.
    window.DrawStrategyTables(app_.probTables, app_.settings.rules());
  }
  ShowInFront(&window);
}

void Navigator::CalcBasicProb() {
  if (ending_) return;
  RunCalcBasicProb(casino_.get(), app_, *tablesEngine_, EnsureStrategyTables());
}

void Navigator::ShowStatistics() {
  if (ending_) return;
  if (!history_) history_ = OpenHistory();
  if (!statistics_) {
    statistics_ = std::make_unique<StatisticsWindow>(*history_);
  }
  // Opened on the standard the player grades by; once open, his own choice stays.
  if (!statistics_->isVisible()) statistics_->SetStandard(app_.settings.preferences().standard);
  statistics_->Refresh();
  ShowInFront(statistics_.get());
}

void Navigator::RefreshOpenStatistics() {
  if (statistics_ && statistics_->isVisible()) statistics_->Refresh();
}

void Navigator::EndProgram() {
  if (ending_) return;
  ending_ = true;
  emit programEnding();
  // Gone from the screen at once, even while a wait somewhere still has to return.
  if (whatIf_) whatIf_->hide();
  if (HelpWindow* help = help_.Window()) help->hide();
  for (QWidget* window : std::initializer_list<QWidget*>{
           statistics_.get(), strategy_.get(), table_.get(), casino_.get(), welcome_.get()}) {
    if (window != nullptr) window->hide();
  }
  // Straight out of every event loop: closing the windows one by one would ask the exit
  // question again and could be refused. Before the first loop runs there is none to leave.
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

bool Navigator::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && welcome_ && watched == welcome_.get()) {
    welcome_->removeEventFilter(this);
    // After this paint has reached the screen.
    QTimer::singleShot(0, this, [this] {
      if (ending_) return;
      emit welcomeShown();
      EnsureTable();
    });
  }
  if (event->type() == QEvent::Close && strategy_ && watched == strategy_.get()) {
    // Closed from its frame: back to the table, as its Exit does, once the close is done.
    QTimer::singleShot(0, this, [this] {
      if (!ending_ && strategy_ && !strategy_->isVisible()) ShowTable();
    });
  }
  return QObject::eventFilter(watched, event);
}

TableWindow& Navigator::EnsureTable() {
  if (!table_) {
    // Before the table exists: every round it plays is recorded.
    if (!history_) history_ = OpenHistory();
    table_ = std::make_unique<TableWindow>(app_);
    connect(table_.get(), &TableWindow::casinoRequested, this, &Navigator::ShowCasino);
    connect(table_.get(), &TableWindow::strategyTablesRequested, this,
            &Navigator::ShowStoredTables);
    connect(table_.get(), &TableWindow::statisticsRequested, this, &Navigator::ShowStatistics);
    connect(table_.get(), &TableWindow::roundEnded, this, [this](const RoundSummary& round) {
      if (!history_) return;
      history_->Record(round);
      RefreshOpenStatistics();
    });
    connect(table_.get(), &TableWindow::countChecked, this, [this](bool correct) {
      if (!history_) return;
      history_->RecordPractice(correct);
      RefreshOpenStatistics();
    });
    ConnectHelp(table_.get());
  }
  return *table_;
}

StrategyTablesWindow& Navigator::EnsureStrategyTables() {
  if (!strategy_) {
    strategy_ = std::make_unique<StrategyTablesWindow>();
    connect(strategy_.get(), &StrategyTablesWindow::tableRequested, this, &Navigator::ShowTable);
    strategy_->installEventFilter(this);
  }
  return *strategy_;
}

template <typename Screen>
void Navigator::ConnectHelp(Screen* screen) {
  connect(screen, &Screen::helpMenuOpened, this, [this] { help_.LoadHelpText(); });
  connect(screen, &Screen::helpTopicRequested, this,
          [this](int offset) { help_.ShowTopic(offset); });
}

}  // namespace bj
