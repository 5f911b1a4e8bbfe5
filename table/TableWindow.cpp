#include "table/TableWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "context/AppContext.h"
#include "engine/Valuer.h"
#include "present/GradeWords.h"
#include "rules/Timings.h"
#include "table/ShoeGauge.h"
#include "widgets/AdvicePanel.h"
#include "widgets/ClickableImage.h"
#include "widgets/Colours.h"
#include "widgets/Fonts.h"
#include "widgets/HelpTopics.h"
#include "widgets/MessageBox.h"
#include "widgets/ScreenPlace.h"
#include "widgets/SettingsSaveReport.h"
#include "widgets/TwipSurface.h"
#include "widgets/Twips.h"

namespace bj {

namespace {

// The table is not shown smaller than this: the writing would no longer read.
constexpr double kSmallestScale = 0.5;
// Before the window is first shown its frame is unknown: room for a common title bar and border.
const QMargins kFrameAllowance(4, 30, 4, 4);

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
      valuer_(std::make_unique<Valuer>()) {
  InstallClickableImageAccessibility();
  // The notes follow the standard in force; the index plays are shared with any other round.
  round_.GradeBy(app_.settings.preferences().standard);
  round_.ValueBy(app_.settings.preferences().method);
  round_.UseIndexPlays(&app_.indexes);
  setObjectName(QStringLiteral("frmBlkJck"));
  setWindowTitle(QStringLiteral("Blackjack"));

  table_ = new QWidget(this);
  table_->setObjectName(QStringLiteral("table"));
  table_->setFont(SansFont(8.25, true));
  // The felt: the whole client area, whatever part of it the scaled table leaves free.
  FillBackground(table_, QColor(0, 128, 0));
  setCentralWidget(table_);
  surface_ = new TwipSurface(table_, kTableWidth, kTableHeight);

  c_ = BuildTableControls(table_, this);
  advice_ = std::make_unique<AdvicePanel>(c_.lblStrat, c_.lblWhite, c_.lblSplit, c_.lblStand,
                                          c_.lblDraw, c_.lblDbl);
  advice_->SetChoiceLabels(c_.lblSurrender, c_.lblInsure, c_.lblNoInsure);
  playback_ = new TablePlayback(app_, *this, this);
  connect(playback_, &TablePlayback::idle, this, &TableWindow::idle);
  connect(playback_, &TablePlayback::answerDue, this, [this] { InsuranceDeadline(); });
  secondsLeft_ = new QTimer(this);
  secondsLeft_->setInterval(200);
  connect(secondsLeft_, &QTimer::timeout, this, [this] { ShowSecondsLeft(); });
  BuildMenus();
  ConnectControls();
  FollowSettings();
  // Count practice goes on from the last run.
  countsHidden_ = !app_.settings.preferences().countsHidden;
  SetCountsHidden(!countsHidden_);
  // Everything on the table has its designed place now; from here on it follows the scale.
  surface_->SetScale(1.0);
  connect(surface_, &TwipSurface::rescaled, this, [this] { ArrangeLabels(); });
  table_->setMinimumSize(surface_->DesignedPx(kSmallestScale));
  OpenOnScreen();
  c_.TimerShuf->start();
}

double TableWindow::Scale() const { return surface_->Scale(); }

const Engine& TableWindow::engine() const { return valuer_->engine; }

QRect TableWindow::OpeningGeometry(const QRect& available, const QMargins& frame, int menuHeight,
                                   int screenHeightTwips) {
  const int tableWidth = Px(kTableWidth);
  const int tableHeight = Px(kTableHeight);
  const QSize room = available.size() -
                     QSize(frame.left() + frame.right(), frame.top() + frame.bottom() + menuHeight);
  const double scale = std::clamp(std::min(static_cast<double>(room.width()) / tableWidth,
                                           static_cast<double>(room.height()) / tableHeight),
                                  kSmallestScale, 1.0);
  const QSize client(static_cast<int>(std::floor(tableWidth * scale)),
                     static_cast<int>(std::floor(tableHeight * scale)) + menuHeight);
  // The designed place on a short screen; otherwise centred. Either way wholly on screen.
  const QSize outer = client.grownBy(frame);
  QPoint at = available.topLeft() + QPoint((available.width() - outer.width()) / 2,
                                           (available.height() - outer.height()) / 2);
  if (auto place = ShortScreenPlace(screenHeightTwips)) at = *place;
  at.setX(std::clamp(at.x(), available.left(),
                     std::max(available.left(), available.right() + 1 - outer.width())));
  at.setY(std::clamp(at.y(), available.top(),
                     std::max(available.top(), available.bottom() + 1 - outer.height())));
  return {at + QPoint(frame.left(), frame.top()), client};
}

void TableWindow::OpenOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect client = OpeningGeometry(screen->availableGeometry(), kFrameAllowance,
                                       menuBar()->sizeHint().height(), ScreenHeightTwips());
  resize(client.size());
  move(client.topLeft() - QPoint(kFrameAllowance.left(), kFrameAllowance.top()));
}

void TableWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  // The real frame is known once the window is up: pull it back onto the screen if needed.
  QTimer::singleShot(0, this, [this] { KeepOnScreen(); });
}

void TableWindow::KeepOnScreen() {
  const QScreen* screen = this->screen();
  if (!screen || isMaximized() || isFullScreen()) return;
  const QRect avail = screen->availableGeometry();
  const QRect frame = frameGeometry();
  QPoint at = frame.topLeft();
  at.setX(
      std::clamp(at.x(), avail.left(), std::max(avail.left(), avail.right() + 1 - frame.width())));
  at.setY(
      std::clamp(at.y(), avail.top(), std::max(avail.top(), avail.bottom() + 1 - frame.height())));
  if (at != frame.topLeft()) move(at);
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
    return action;
  };
  BuildSpeedMenu(bar);

  QMenu* advice = bar->addMenu(QStringLiteral("S&trategy/Advantage"));
  advice->setObjectName(QStringLiteral("mnuStrat_Adv"));
  // The display follows at the next deal or card drawn; what is shown stays until the next bet.
  QAction* on = item(advice, "nmuStrat_On", "Strat/Adv O&n", [this] { stratAdvOn_ = true; });
  QAction* off = item(advice, "mnuStrat_Off", "Strat/Adv O&ff", [this] { stratAdvOn_ = false; });
  // On and Off are one choice: the one in force carries the check mark.
  auto* onOff = new QActionGroup(advice);
  for (QAction* a : {on, off}) {
    a->setCheckable(true);
    onOff->addAction(a);
  }
  (stratAdvOn_ ? on : off)->setChecked(true);
  // Every decision is graded either way; this only says whether a mistake's note is shown.
  advice->addSeparator();
  mistakeNotes_ = advice->addAction(QStringLiteral("&Mistake Notes"));
  mistakeNotes_->setObjectName(QStringLiteral("mnuMistakeNotes"));
  mistakeNotes_->setCheckable(true);
  mistakeNotes_->setChecked(app_.settings.preferences().mistakeNotes);
  connect(mistakeNotes_, &QAction::toggled, this, [this](bool shown) { SetMistakeNotes(shown); });
  // A choice kept in the preferences: a submenu of exclusive entries `name`0, `name`1, ...,
  // entry i setting `field` to its i-th value.
  auto choice = [&](const QString& title, const QString& name, const QStringList& captions,
                    auto field, QAction** entries) {
    QMenu* menu = advice->addMenu(title);
    menu->setObjectName(name);
    auto* group = new QActionGroup(menu);
    for (int i = 0; i < captions.size(); ++i) {
      QAction* a = menu->addAction(captions[i]);
      a->setObjectName(name + QString::number(i));
      a->setCheckable(true);
      group->addAction(a);
      using Value = std::remove_reference_t<decltype(Preferences{}.*field)>;
      connect(a, &QAction::triggered, this,
              [this, field, i] { SetPreference(field, static_cast<Value>(i)); });
      entries[i] = a;
    }
  };
  // Every decision is graded by all three; the notes follow the one chosen here.
  choice(QStringLiteral("&Grade By"), QStringLiteral("mnuGradeBy"),
         {QString::fromLatin1(StandardCaption(Standard::Chart)),
          QString::fromLatin1(StandardCaption(Standard::Count)),
          QString::fromLatin1(StandardCaption(Standard::Perfect))},
         &Preferences::standard, gradeBy_.data());
  // The advice, the perfect play's grading and the strategy tables follow the method.
  choice(QStringLiteral("&Values"), QStringLiteral("mnuValues"),
         {QStringLiteral("&Classic"), QStringLiteral("&Exact")}, &Preferences::method,
         values_.data());
  CheckChoices();
  advice->addSeparator();
  hideCounts_ = advice->addAction(QStringLiteral("&Hide Counts"));
  hideCounts_->setObjectName(QStringLiteral("mnuHideCounts"));
  hideCounts_->setCheckable(true);
  connect(hideCounts_, &QAction::toggled, this, [this](bool hidden) { SetCountsHidden(hidden); });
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
    // The keys 1 to 4 bet 5, 10, 25 and 100, as a click on the chip does.
    auto* key = new QShortcut(QKeySequence(Qt::Key_1 + i), this);
    key->setObjectName(QStringLiteral("keyChip%1").arg(kChipValues[i]));
    connect(key, &QShortcut::activated, this, [this, i] { OnChipClicked(i); });
    c_.playerChips[i]->setToolTip(QStringLiteral("Bet %1 (key %2)").arg(kChipValues[i]).arg(i + 1));
  }
  // During the deal the keyboard rests on the felt, where a key starts nothing.
  table_->setFocusPolicy(Qt::ClickFocus);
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

bool TableWindow::SurrenderOffered() const { return round_.SurrenderOffered(); }

void TableWindow::FollowSettings() {
  // The Surrender button is there exactly while the rules in force offer late surrender.
  const auto showSurrender = [this] { c_.cmdSurrend->setVisible(R().LateSurrender); };
  showSurrender();
  connect(&app_.settings, &LiveSettings::rulesChanged, this, showSurrender);
  connect(&app_.settings, &LiveSettings::speedChanged, this, [this] { RefreshSpeedMenu(); });
  connect(&app_.settings, &LiveSettings::preferencesChanged, this, [this] {
    mistakeNotes_->setChecked(app_.settings.preferences().mistakeNotes);
    CheckChoices();
  });
}

const Preferences& TableWindow::CurrentPreferences() const { return app_.settings.preferences(); }

void TableWindow::CheckChoices() {
  const Preferences& prefs = CurrentPreferences();
  const auto standard = static_cast<std::size_t>(prefs.standard);
  if (standard < gradeBy_.size()) gradeBy_[standard]->setChecked(true);
  const auto method = static_cast<std::size_t>(prefs.method);
  if (method < values_.size()) values_[method]->setChecked(true);
}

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
                                                    c_.lblTrueCnt, c_.picTherm, c_.lblShoe}) {
    w->setVisible(!hidden);
  }
  if (app_.settings.preferences().countsHidden == hidden) return;
  Preferences prefs = app_.settings.preferences();
  prefs.countsHidden = hidden;
  SavePreferences(prefs);
}

void TableWindow::SavePreferences(const Preferences& prefs) {
  // In force for this run all the same; only keeping it for the next run may fail.
  ReportSettingsSave(app_, this, app_.settings.SetPreferences(prefs));
}

void TableWindow::CheckMyCount() {
  // Asked between plays only: while the table plays, the counts are still moving.
  if (!countsHidden_ || Busy()) return;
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
