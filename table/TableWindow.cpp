#include "table/TableWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "context/AppContext.h"
#include "engine/Engine.h"
#include "table/ShoeGauge.h"
#include "widgets/ClickableImage.h"
#include "widgets/Colours.h"
#include "widgets/Fonts.h"
#include "widgets/HelpTopics.h"
#include "widgets/ScreenPlace.h"
#include "widgets/Twips.h"
#include "widgets/Waits.h"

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
      engine_(std::make_unique<Engine>()),
      waiter_(std::make_shared<Waiter>(*app.clock)) {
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
  BuildMenus();
  ConnectControls();
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  // The load step: a short screen gets the window near its top.
  if (auto place = ShortScreenPlace(ScreenHeightTwips())) move(*place);
  st_.StratAdvOn = 1;
  c_.TimerShuf->start();
}

TableWindow::~TableWindow() {
  // A round waiting inside one of our waits must let go of this window.
  waiter_->Cancel();
}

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
  item(advice, "nmuStrat_On", "Strat/Adv O&n", [this] { st_.StratAdvOn = 1; });
  item(advice, "mnuStrat_Off", "Strat/Adv O&ff", [this] { st_.StratAdvOn = 0; });

  AddHelpMenu(
      bar, HelpMenuOf::Table,
      {[this] { emit helpMenuOpened(); }, [this](int offset) { emit helpTopicRequested(offset); }});
}

void TableWindow::ConnectControls() {
  connect(c_.cmdShuffle, &QPushButton::clicked, this,
          [this] { Guarded([this] { OnShuffleClicked(); }); });
  connect(c_.cmdExit, &QPushButton::clicked, this, [this] { GoToCasino(); });
  for (int i = 0; i < 4; ++i) {
    connect(c_.playerChips[i], &ClickableImage::clicked, this,
            [this, i] { Guarded([this, i] { OnChipClicked(i); }); });
  }
  // A click that arrives while an action still runs finds its button disabled and starts nothing.
  auto action = [this](QPushButton* button, std::function<void()> run) {
    connect(button, &QPushButton::clicked, this, [this, button, run] {
      if (button->isEnabled()) Guarded(run);
    });
  };
  action(c_.cmdHit, [this] { Draw(); });
  action(c_.cmdStand, [this] { Stand(); });
  action(c_.cmdDblDwn, [this] { DoubleDown(); });
  action(c_.cmdSplit, [this] { Split(); });
  action(c_.cmdSurrend, [this] { Surrender(); });

  Blink(c_.TimerShuf, c_.imgPoint2);
  Blink(c_.TimerBet, c_.imgPoint04);
  Blink(c_.TimerIns, c_.imgPoint02);
  Blink(c_.TimerP, c_.lblPlayer_msg);
  Blink(c_.TimerD, c_.lblDealer_Msg);
}

void TableWindow::Guarded(const std::function<void()>& action) {
  try {
    action();
  } catch (const RoundAborted&) {
    // The window is gone; nothing of it may be touched any more.
  }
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

void TableWindow::SetSurrenderOffered(bool offered) { c_.cmdSurrend->setVisible(offered); }

bool TableWindow::SurrenderOffered() const { return !c_.cmdSurrend->isHidden(); }

}  // namespace bj
