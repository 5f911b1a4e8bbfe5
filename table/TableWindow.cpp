#include "table/TableWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

#include "context/AppContext.h"
#include "engine/Engine.h"
#include "table/ShoeGauge.h"
#include "widgets/AdvicePanel.h"
#include "widgets/ClickableImage.h"
#include "widgets/Colours.h"
#include "widgets/Fonts.h"
#include "widgets/HelpTopics.h"
#include "widgets/MessageBox.h"
#include "widgets/ScreenPlace.h"
#include "widgets/Twips.h"

namespace bj {

namespace {

// Each tick shows a hidden control or hides a shown one: the blinking pointers and messages.
void Blink(QTimer* timer, QWidget* target) {
  QObject::connect(timer, &QTimer::timeout, target,
                   [target] { target->setVisible(target->isHidden()); });
}

}  // namespace

TableWindow::TableWindow(AppContext& app, QWidget* parent)
    : QMainWindow(parent),
      app_(app),
      round_(app.settings.rules(), shoe_),
      engine_(std::make_unique<Engine>()) {
  InstallClickableImageAccessibility();
  setObjectName(QStringLiteral("frmBlkJck"));
  setWindowTitle(QStringLiteral("Blackjack"));

  table_ = new QWidget(this);
  table_->setObjectName(QStringLiteral("table"));
  table_->setFixedSize(PxSize(kTableWidth, kTableHeight));
  table_->setFont(SansFont(8.25, true));
  FillBackground(table_, QColor(0, 128, 0));
  setCentralWidget(table_);

  c_ = BuildTableControls(table_, this);
  advice_ = std::make_unique<AdvicePanel>(c_.lblStrat, c_.lblWhite, c_.lblSplit, c_.lblStand,
                                          c_.lblDraw, c_.lblDbl);
  advice_->SetChoiceLabels(c_.lblSurrender, c_.lblInsure, c_.lblNoInsure);
  stepTimer_ = new QTimer(this);
  stepTimer_->setSingleShot(true);
  connect(stepTimer_, &QTimer::timeout, this, [this] { OnStepTimer(); });
  insuranceTimer_ = new QTimer(this);
  insuranceTimer_->setSingleShot(true);
  connect(insuranceTimer_, &QTimer::timeout, this, [this] { InsuranceDeadline(); });
  BuildMenus();
  ConnectControls();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // Count practice goes on from the last run.
  countsHidden_ = !app_.settings.preferences().countsHidden;
  SetCountsHidden(!countsHidden_);

  // The load step: a short screen gets the window near its top.
  if (auto place = ShortScreenPlace(ScreenHeightTwips())) move(*place);
  c_.TimerShuf->start();
}

TableWindow::~TableWindow() = default;

std::optional<QPoint> TableWindow::ShortScreenPlace(int screenHeightTwips) {
  if (screenHeightTwips >= kShortScreenTwips) return std::nullopt;
  return PxPoint(400, 20);
}

const Rules& TableWindow::R() const { return app_.settings.rules(); }

void TableWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  auto command = [&](const char* name, const char* caption, auto slot) {
    QAction* action = bar->addAction(QString::fromLatin1(caption));
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, slot);
  };
  command("mnuExit", "E&xit", [this] { GoToCasino(); });
  command("mnuCasino", "&Casino Rules", [this] { GoToCasino(); });
  command("mnuStrat", "&Strategy Tables", [this] { emit strategyTablesRequested(); });

  auto item = [this](QMenu* menu, const char* name, const char* caption, auto slot) {
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, slot);
  };
  QMenu* animation = bar->addMenu(QStringLiteral("&Animation"));
  animation->setObjectName(QStringLiteral("mnuAnimation"));
  item(animation, "mnuAniFast", "&Faster", [this] { OnFaster(); });
  item(animation, "mnuAniSlow", "&Slower", [this] { OnSlower(); });

  QMenu* advice = bar->addMenu(QStringLiteral("S&trategy/Advantage"));
  advice->setObjectName(QStringLiteral("mnuStrat_Adv"));
  // The display follows at the next deal or card drawn; what is shown stays until the next bet.
  item(advice, "nmuStrat_On", "Strat/Adv O&n", [this] { stratAdvOn_ = true; });
  item(advice, "mnuStrat_Off", "Strat/Adv O&ff", [this] { stratAdvOn_ = false; });
  // Every decision is graded either way; this only says whether a mistake's note is shown.
  advice->addSeparator();
  QAction* notes = advice->addAction(QStringLiteral("&Mistake Notes"));
  notes->setObjectName(QStringLiteral("mnuMistakeNotes"));
  notes->setCheckable(true);
  notes->setChecked(app_.settings.preferences().mistakeNotes);
  connect(notes, &QAction::toggled, this, [this](bool on) { SetMistakeNotes(on); });
  // The settings may be read after the menu is built.
  connect(advice, &QMenu::aboutToShow, notes,
          [this, notes] { notes->setChecked(app_.settings.preferences().mistakeNotes); });
  advice->addSeparator();
  hideCounts_ = advice->addAction(QStringLiteral("&Hide Counts"));
  hideCounts_->setObjectName(QStringLiteral("mnuHideCounts"));
  hideCounts_->setCheckable(true);
  connect(hideCounts_, &QAction::toggled, this, [this](bool on) { SetCountsHidden(on); });
  checkCount_ = advice->addAction(QStringLiteral("&Check My Count"));
  checkCount_->setObjectName(QStringLiteral("mnuCheckCount"));
  checkCount_->setShortcut(QKeySequence(Qt::Key_C));
  connect(checkCount_, &QAction::triggered, this, [this] { CheckMyCount(); });
  advice->addSeparator();
  item(advice, "mnuStatistics", "S&tatistics...", [this] { emit statisticsRequested(); });

  AddHelpMenu(
      bar, HelpMenuOf::Table,
      {[this] { emit helpMenuOpened(); }, [this](int offset) { emit helpTopicRequested(offset); }});
}

void TableWindow::ConnectControls() {
  connect(c_.cmdShuffle, &QPushButton::clicked, this, [this] { OnShuffleClicked(); });
  connect(c_.cmdExit, &QPushButton::clicked, this, [this] { GoToCasino(); });
  for (int i = 0; i < 4; ++i) {
    connect(c_.playerChips[i], &ClickableImage::clicked, this, [this, i] { OnChipClicked(i); });
  }
  auto action = [this](QPushButton* button, const RoundRecord& (Round::*run)()) {
    connect(button, &QPushButton::clicked, this, [this, button, run] {
      if (button->isEnabled()) Act(run);
    });
  };
  action(c_.cmdHit, &Round::Draw);
  action(c_.cmdStand, &Round::Stand);
  action(c_.cmdDblDwn, &Round::DoubleDown);
  action(c_.cmdSplit, &Round::Split);
  action(c_.cmdSurrend, &Round::Surrender);
  // Checked by a click, a key or the question running out.
  connect(c_.optIns_yes, &QRadioButton::toggled, this, [this](bool on) {
    if (on) OnInsuranceAnswer(true);
  });
  connect(c_.optIns_No, &QRadioButton::toggled, this, [this](bool on) {
    if (on) OnInsuranceAnswer(false);
  });

  Blink(c_.TimerShuf, c_.imgPoint2);
  Blink(c_.TimerBet, c_.imgPoint04);
  Blink(c_.TimerIns, c_.imgPoint02);
  Blink(c_.TimerP, c_.lblPlayer_msg);
  Blink(c_.TimerD, c_.lblDealer_Msg);
}

void TableWindow::GoToCasino() {
  // The table stays open behind the casino options, round, shoe and total as they are.
  emit casinoRequested();
}

void TableWindow::closeEvent(QCloseEvent* event) {
  // Closed from its frame, the table is only put away: the round goes on when it comes back.
  event->ignore();
  hide();
  GoToCasino();
}

void TableWindow::SetSurrenderOffered(bool offered) {
  c_.cmdSurrend->setVisible(offered);
  round_.SetSurrenderOffered(offered);
}

bool TableWindow::SurrenderOffered() const { return !c_.cmdSurrend->isHidden(); }

void TableWindow::SetMistakeNotes(bool on) {
  Preferences prefs = app_.settings.preferences();
  if (prefs.mistakeNotes == on) return;
  prefs.mistakeNotes = on;
  if (!on) c_.lblNote->hide();
  SavePreferences(prefs);
}

void TableWindow::SetCountsHidden(bool hidden) {
  if (hidden == countsHidden_) return;
  countsHidden_ = hidden;
  {
    const QSignalBlocker quiet(hideCounts_);
    hideCounts_->setChecked(hidden);
  }
  checkCount_->setEnabled(hidden);
  // Only what is shown changes: the labels and the gauge are still kept up to date.
  for (QWidget* w : std::initializer_list<QWidget*>{c_.Label1, c_.lblRunCnt, c_.Label2,
                                                    c_.lblTrueCnt, c_.picTherm}) {
    w->setVisible(!hidden);
  }
  if (app_.settings.preferences().countsHidden == hidden) return;
  Preferences prefs = app_.settings.preferences();
  prefs.countsHidden = hidden;
  SavePreferences(prefs);
}

void TableWindow::SavePreferences(const Preferences& prefs) {
  const FileWriteResult result = app_.settings.SetPreferences(prefs);
  if (result.ok) return;
  // In force for this run all the same; only keeping it for the next run failed.
  MessageBoxes::Ask(
      this,
      QStringLiteral("The setting could not be saved in \"%1\".\n%2")
          .arg(QString::fromStdString(app_.settings.path()), QString::fromStdString(result.error)),
      QStringLiteral("Blackjack"), MsgButtons::Ok, MsgIcon::Warning);
}

void TableWindow::CheckMyCount() {
  // Asked between plays only: while the table plays, the counts are still moving.
  if (!countsHidden_ || playing_) return;
  // On the heap: if the table goes while the question is open, it takes the question with it.
  const QPointer<QInputDialog> ask = new QInputDialog(this);
  ask->setObjectName(QStringLiteral("dlgCheckCount"));
  ask->setWindowTitle(QStringLiteral("Check My Count"));
  ask->setLabelText(QStringLiteral("Your running count:"));
  ask->setInputMode(QInputDialog::IntInput);
  ask->setIntRange(-9999, 9999);
  ask->setIntValue(0);
  const bool answered = ask->exec() == QDialog::Accepted;
  if (!ask) return;
  const int answer = ask->intValue();
  delete ask.data();
  if (!answered) return;
  const bool right = answer == shownRunning_;
  emit countChecked(right);
  MessageBoxes::Ask(this,
                    QStringLiteral("%1\nRunning count %2, true count %3; you said %4.")
                        .arg(right ? QStringLiteral("Right!") : QStringLiteral("Not quite."))
                        .arg(shownRunning_)
                        .arg(shownTrue_)
                        .arg(answer),
                    QStringLiteral("Check My Count"), MsgButtons::Ok,
                    right ? MsgIcon::Information : MsgIcon::Warning);
}

}  // namespace bj
