/*
 * Runs the what-if screen: option clicks store card ranks, and the Probabilities button turns the
 * stored ranks into a hand, has it valued and shows the result. The constructor copies the rules
 * and method, builds the form, connects the signals and only then clicks the starting options.
 * Choosing a card merely stores it, so the values on the screen change only when Probabilities
 * runs. Requests for help and for the casino options screen leave as signals for other code to
 * answer.
 */
#include "whatif/WhatIfWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include "context/AppContext.h"
#include "engine/HandValue.h"
#include "present/Format.h"
#include "rules/MayDouble.h"
#include "rules/RulesSummary.h"
#include "widgets/AdvicePanel.h"
#include "widgets/BusyCursor.h"
#include "widgets/Colours.h"
#include "widgets/Fonts.h"
#include "widgets/HelpTopics.h"
#include "widgets/PictureBox.h"
#include "widgets/ScreenPlace.h"
#include "widgets/Twips.h"

namespace bj {

namespace {

// In twips, like the short-screen place below; TopLeftFor turns them into pixels.
constexpr int kDesignedLeft = 1440;
constexpr int kDesignedTop = 1080;
constexpr int kShortScreenLeft = 200;

QString Whole(int value) { return QString::fromStdString(FormatNumber(value, "#0")); }
QString Probability(float value) { return QString::fromStdString(FormatNumber(value, "#.0000")); }

}  // namespace

WhatIfWindow::WhatIfWindow(AppContext& app, QWidget* parent)
    : QMainWindow(parent),
      rules_(app.settings.rules()),
      method_(app.settings.preferences().method) {
  setObjectName(QStringLiteral("frmWhat_If"));
  setWindowTitle(QStringLiteral("What if?"));
  setAttribute(Qt::WA_DeleteOnClose);
  // A fixed single border: no minimise or maximise, and the size cannot change.
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(SansFont(8.25, true));
  FillBackground(this, Qt::white, Qt::black);

  QAction* exit = menuBar()->addAction(QStringLiteral("E&xit"));
  exit->setObjectName(QStringLiteral("mnuExit"));
  connect(exit, &QAction::triggered, this, &QWidget::close);
  // Both help callbacks only pass the request on as signals; this window opens no help itself.
  AddHelpMenu(
      menuBar(), HelpMenuOf::WhatIf,
      {[this] { emit helpMenuOpened(); }, [this](int offset) { emit helpTopicRequested(offset); }});

  auto* body = new QWidget(this);
  body->setObjectName(QStringLiteral("frmWhat_IfBody"));
  c_ = BuildWhatIfForm(body);
  setCentralWidget(body);
  // The body's height leaves out the menu bar, so that is added here. The menus are filled in
  // first because the bar's size hint depends on them.
  setFixedSize(Px(kWhatIfBodyWidth), Px(kWhatIfBodyHeight) + menuBar()->sizeHint().height());

  // A radio button also emits toggled when it loses the choice, so only the "on" half is acted on.
  // Index i gives rank i + 1: option 0 is the ace and option 9 a ten.
  for (int i = 0; i < 10; ++i) {
    connect(c_.optDealer[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) ChooseDealer(i + 1);
    });
    connect(c_.optCard1[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) ChooseFirst(i + 1);
    });
    connect(c_.optCard2[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) ChooseSecond(i + 1);
    });
  }
  connect(c_.cmdProb, &QPushButton::clicked, this, &WhatIfWindow::Probabilities);
  connect(c_.cmdExit, &QPushButton::clicked, this, &QWidget::close);
  // Qt lets a default button answer Enter only inside dialogs, so in this main window
  // keyPressEvent has to do that work.
  c_.cmdProb->setDefault(true);

  // Load.
  move(TopLeftFor(ScreenHeightTwips()));
  // Clicked after the connections are made, so the stored ranks and the marked options are set
  // together: index 1 is a 2, index 8 a 9 and index 7 an 8.
  c_.optCard1[1]->click();
  c_.optCard2[8]->click();
  c_.optDealer[7]->click();
  PrintRules();
}

QPoint WhatIfWindow::TopLeftFor(int screenHeightTwips) {
  if (screenHeightTwips < kShortScreenTwips) return PxPoint(kShortScreenLeft, 0);
  return PxPoint(kDesignedLeft, kDesignedTop);
}

// The menu, the Exit button and Escape all go through close(), so the signal is sent from this one
// place however the window is left. Accepting the event then lets Qt delete the window, as
// WA_DeleteOnClose asks.
void WhatIfWindow::closeEvent(QCloseEvent* event) {
  // At the end of the program there is no casino options screen to go back to.
  if (!QCoreApplication::closingDown()) emit casinoRequested();
  event->accept();
}

void WhatIfWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      c_.cmdProb->click();
      return;
    case Qt::Key_Escape:
      close();
      return;
    default:
      QMainWindow::keyPressEvent(event);
  }
}

void WhatIfWindow::ChooseDealer(int rank) { upCard_ = rank; }

void WhatIfWindow::ChooseFirst(int rank) { firstCard_ = rank; }

void WhatIfWindow::ChooseSecond(int rank) { secondCard_ = rank; }

// Clears the box first, so a second call would not add to the old lines. One print at loading is
// enough, since rules_ is not changed afterwards.
void WhatIfWindow::PrintRules() {
  PictureBox& box = *c_.picRules;
  box.Clear();
  for (const std::string& line : DealerSummaryLines(rules_))
    box.Print(QString::fromStdString(line));
  for (const std::string& line : DoubleSummaryLines(rules_))
    box.Print(QString::fromStdString(line));
  box.Print(QString());
  box.Print(QStringLiteral("Note:  These rules can be"));
  box.Print(QStringLiteral("changed by \"exiting\" back"));
  box.Print(QStringLiteral("to Casino Options"));
}

// Starts afresh from the three chosen ranks each time, so nothing carries over from the previous
// hand.
void WhatIfWindow::Probabilities() {
  HandInputs hand;
  hand.UpCard = static_cast<int16_t>(upCard_);
  hand.FirstCard = static_cast<int16_t>(firstCard_);
  hand.SecondCard = static_cast<int16_t>(secondCard_);
  // Counts the aces among the player's two cards: 0, 1 or, for a pair of aces, 2. The total below
  // has each of them as one, so ace and 8 give 9 with one soft ace.
  hand.SoftAces = static_cast<int16_t>((firstCard_ == 1 ? 1 : 0) + (secondCard_ == 1 ? 1 : 0));
  hand.HitCard = 0;
  hand.PlayerTotal = static_cast<int16_t>(firstCard_ + secondCard_);
  // Aces count one here, so an ace and an eight may double under "9-10-11".
  const bool mayDouble = MayDoubleOnTwo(rules_, hand.PlayerTotal);
  // The button is never shown; its enabled state only records the doubling rule for this hand.
  c_.cmdDblDwn->setEnabled(mayDouble);

  // The screen's own full shoe less the three cards, and its own rules.
  const Composition unseen = FullShoeLess(rules_.NumDecks, {upCard_, firstCard_, secondCard_});
  // Declared outside the block because the dealer's table needs it after the pointer is restored.
  HandValue value;
  {
    // The block ends the busy pointer as soon as the panel is filled, and also if the valuing
    // throws.
    BusyCursor busy;
    // A fresh deal: surrender is live wherever the rules offer it.
    value = DecisionValues(valuer_, method_, rules_, unseen, hand, mayDouble, rules_.LateSurrender);
    // The panel object lives only for this evaluation; what it shows stays in the labels, which
    // the form owns. The two nulls stand for the insurance labels this screen does not have.
    AdvicePanel panel(c_.lblStrat, c_.lblWhite, c_.lblSplit, c_.lblStand, c_.lblDraw, c_.lblDbl);
    panel.SetChoiceLabels(c_.lblSurrender, nullptr, nullptr);
    panel.Show(value);
  }

  c_.lblDealer_Shows->setText(QStringLiteral("Dealer shows a (%1)").arg(Whole(upCard_)));
  c_.lblYou_Have->setText(
      QStringLiteral("You have a (%1) and a (%2)").arg(Whole(firstCard_), Whole(secondCard_)));
  PrintDealerTable(value);
}

// Both boxes get the same scale, so one column number means the same place in each. Totals 17 to
// 21 go to columns 1 to 5 by subtracting 16, while DealerProb is indexed by the total itself.
void WhatIfWindow::PrintDealerTable(const HandValue& value) {
  // Fixed columns: each value stands centred under its heading.
  PictureBox& label = *c_.picLabel;
  label.Clear();
  label.SetScale(0, 0, kDealerScaleWidth, 1);
  label.WriteCentred(DealerColumnCentre(0), QStringLiteral("Dealer"));
  // The middle of columns 1 and 5, (1985 + 6825) / 2 = 4405, which is also the centre of the
  // column for 19.
  label.WriteCentred((DealerColumnCentre(1) + DealerColumnCentre(5)) / 2,
                     QStringLiteral("Dealer's Total"));
  label.EndLine();
  label.WriteCentred(DealerColumnCentre(0), QStringLiteral("Shows"));
  for (int total = 17; total <= 21; ++total) {
    label.WriteCentred(DealerColumnCentre(total - 16), QString::number(total));
  }
  label.WriteCentred(DealerColumnCentre(6), QStringLiteral("Busts"));
  label.EndLine();

  PictureBox& values = *c_.picDealer_Prob;
  values.Clear();
  values.SetScale(0, 0, kDealerScaleWidth, 1);
  values.WriteCentred(DealerColumnCentre(0), Whole(upCard_));
  for (int total = 17; total <= 21; ++total) {
    values.WriteCentred(DealerColumnCentre(total - 16), Probability(value.DealerProb[total]));
  }
  values.WriteCentred(DealerColumnCentre(6), Probability(value.DealerBust));
}

}  // namespace bj
