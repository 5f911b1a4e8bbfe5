// The what-if screen: the cards chosen, the dealer's probabilities and the advice panel after
// "Probabilities", the doubling rule, the rules summary, and the ways out.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>

#include "engine/BasicTables.h"
#include "engine/Engine.h"
#include "engine/HandValue.h"
#include "engine/Valuer.h"
#include "present/Captions.h"
#include "present/Format.h"
#include "rules/Rules.h"
#include "support/ViewsHarness.h"
#include "whatif/WhatIfWindow.h"
#include "widgets/AdvicePanel.h"
#include "widgets/AdviceValueLabel.h"
#include "widgets/PictureBox.h"
#include "widgets/Twips.h"

using namespace bj;
using bj::test::ViewsHarness;

namespace {

// The window deletes itself on close; tests hold it through a guarded pointer.
QPointer<WhatIfWindow> Open(AppContext& app) {
  // Allocated with new because closing the window makes Qt delete it. A window on the stack would
  // then be destroyed twice, and a plain pointer kept by the test would dangle where the guarded
  // one turns null.
  auto* window = new WhatIfWindow(app);
  window->show();
  return window;
}

// Looks through all descendants by object name and yields null when nothing matches. Callers use
// the result unchecked, so renaming a widget stops the test with a crash, not with a failed
// comparison.
QLabel* Label(QWidget* w, const char* name) { return w->findChild<QLabel*>(name); }
// Option buttons are named group, underscore, index, and the index counts from 0. "optDealer" with
// 7 finds "optDealer_7", the button for rank 8.
QRadioButton* Option(QWidget* w, const char* group, int index) {
  return w->findChild<QRadioButton*>(QStringLiteral("%1_%2").arg(QLatin1String(group)).arg(index));
}
PictureBox* Box(QWidget* w, const char* name) { return w->findChild<PictureBox*>(name); }

// Chooses a card as the player does: a click on the option button for the rank.
void Choose(QWidget* w, const char* group, int rank) {
  // Ranks run from 1 for the ace to 10, indices from 0 to 9. A rank outside that range finds no
  // button, and the next line would then dereference null.
  QRadioButton* option = Option(w, group, rank - 1);
  // The click goes near the left edge at half height. A radio button reacts on its indicator and
  // text, not on its whole rectangle, so a click in the middle of a wide button could miss.
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

// The click is delivered synchronously, so the evaluation's results can be read from the labels in
// the very next statement.
void Probabilities(QWidget* w) {
  QTest::mouseClick(w->findChild<QPushButton*>("cmdProb"), Qt::LeftButton);
}

// The value on the second line of an advice caption.
double CaptionValue(const QLabel* label) {
  // Captions pad the word with a varying number of spaces, so empty parts are skipped and the last
  // part is the value: "DRAW    .220" splits into "DRAW" and ".220". A caption without a number
  // converts to 0, not to an error.
  return label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts).last().toDouble();
}

void CloseAll() {
  // The list is returned by value and closing only schedules the deletion, so neither disturbs the
  // loop. The cast leaves top-level widgets of other types alone.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<WhatIfWindow*>(w)) w->close();
  }
  // Deferred deletions wait for the event loop, which may not turn between two tests. Sending just
  // that event type, to every receiver, destroys the closed windows here, before the next test
  // opens its own.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

// Qt Test runs the private slots in the order declared and pairs a slot ending in _data with the
// test of the same name, which then runs once per row. Each test that needs a window builds its
// own harness and sets the rules first, then opens the window, chooses cards, presses
// "Probabilities" and reads the widgets back. The window takes up its rules when it opens, so a
// setting applied later is not seen.
class WhatIfTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();

  void loadChoosesDealerEightAgainstTwoAndNine();
  void surrenderShownWhenTheRulesOfferIt();
  void defaultExample();
  void pairOfAcesShowsSplit();
  void doubleFollowsTheRule_data();
  void doubleFollowsTheRule();
  void evaluatingAgainShowsTheSame_data();
  void evaluatingAgainShowsTheSame();
  void dealerFiveAgainstFivesLeavesOneFiveUnseen();
  void choosingDoesNotEvaluate();
  void rulesSummary_data();
  void rulesSummary();
  void valuesBelongToTheRulesOnTheScreen();
  void exactMethodGivesTheExactValues();
  void anotherUseOfTheEngineInBetweenChangesNothing();
  void dealerValuesStandUnderTheirHeadings();
  void windowLooksAsDesigned();
  void placement_data();
  void placement();
  void exitReturnsToTheCasino_data();
  void exitReturnsToTheCasino();
  void helpMenu();
  void enterRunsProbabilities_data();
  void enterRunsProbabilities();
};

// Qt Test calls this after every test function and after every data row. A failed comparison
// returns from the test at once, so windows left open by a failure are also closed here.
void WhatIfTest::cleanup() { CloseAll(); }

// One deck, 10,6 against a ten: surrender (-.500) beats drawing (-.505) where it is offered.
void WhatIfTest::surrenderShownWhenTheRulesOfferIt() {
  ViewsHarness h;
  for (const bool offered : {false, true}) {
    // Set before the window opens, because the screen values hands by the rules it was opened
    // with. Option 1 offers surrender, option 0 does not.
    SetRuleVariables(h.app->settings.Unannounced().rules(), kGroupSurrender, offered ? 1 : 0);
    QPointer<WhatIfWindow> w = Open(*h.app);
    Choose(w, "optDealer", 10);
    Choose(w, "optCard1", 10);
    Choose(w, "optCard2", 6);
    Probabilities(w);
    QCOMPARE(Label(w, "lblSurrender")->isVisible(), offered);
    // The highlight marks the best action on offer. Drawing holds it at -.505 until surrender at
    // -.500 is available, and must then give it up.
    QCOMPARE(IsAdviceHighlighted(Label(w, "lblDraw")), !offered);
    if (offered) {
      QCOMPARE(Label(w, "lblSurrender")->text(), "SURRENDER -.500");
      QVERIFY(IsAdviceHighlighted(Label(w, "lblSurrender")));
      QCOMPARE(Label(w, "lblDraw")->text(), "DRAW    -.505");
      // Geometry is relative to the parent, so this overlap check relies on the surrender label
      // and the four widgets below sharing one parent.
      const QRect surrender = Label(w, "lblSurrender")->geometry();
      for (const char* name : {"lblStrat", "cmdProb", "cmdExit", "lblDealer_Shows"}) {
        QVERIFY2(!surrender.intersects(w->findChild<QWidget*>(name)->geometry()), name);
      }
    }
    // Each pass needs a fresh window to pick up the changed rule. Closing only posts the deletion,
    // so the old object may live on until cleanup.
    w->close();
  }
}

void WhatIfTest::loadChoosesDealerEightAgainstTwoAndNine() {
  ViewsHarness h;
  QPointer<WhatIfWindow> w = Open(*h.app);
  // Indices are one less than the rank: 1 is the two, 8 the nine and 7 the dealer's eight.
  QVERIFY(Option(w, "optCard1", 1)->isChecked());
  QVERIFY(Option(w, "optCard2", 8)->isChecked());
  QVERIFY(Option(w, "optDealer", 7)->isChecked());

  // The caption at index i belongs to rank i + 1, the same numbering that Choose relies on.
  const QStringList captions{"Ace",     "2 Count", "3 Count", "4 Count", "5 Count",
                             "6 Count", "7 Count", "8 Count", "9 Count", "10 Count"};
  for (const char* group : {"optDealer", "optCard1", "optCard2"}) {
    for (int i = 0; i < 10; ++i) QCOMPARE(Option(w, group, i)->text(), captions[i]);
  }
  // Before an evaluation the labels hold only their opening words, with a trailing space to which
  // the cards are later added, as in "Dealer shows a (8)". The advice labels likewise hold the
  // word without a value.
  QCOMPARE(Label(w, "lblDealer_Shows")->text(), QStringLiteral("Dealer shows "));
  QCOMPARE(Label(w, "lblYou_Have")->text(), QStringLiteral("You have "));
  QCOMPARE(Label(w, "lblStrat")->text(), QStringLiteral("Strategy/Advantage"));
  QCOMPARE(Label(w, "lblSplit")->text(), QStringLiteral(" SPLIT"));
  QCOMPARE(Label(w, "lblStand")->text(), QStringLiteral(" STAND"));
  QCOMPARE(Label(w, "lblDraw")->text(), QStringLiteral(" DRAW"));
  QCOMPARE(Label(w, "lblDbl")->text(), QStringLiteral("DOUBLE"));
  QVERIFY(Box(w, "picDealer_Prob")->Texts().isEmpty());
}

void WhatIfTest::defaultExample() {
  ViewsHarness h;
  QPointer<WhatIfWindow> w = Open(*h.app);
  Probabilities(w);

  QCOMPARE(Label(w, "lblDealer_Shows")->text(), QStringLiteral("Dealer shows a (8)"));
  QCOMPARE(Label(w, "lblYou_Have")->text(), QStringLiteral("You have a (2) and a (9)"));
  // Seven texts: the dealer's card, then the chances of 17, 18, 19, 20, 21 and a bust. The six
  // chances add up to .9999, which is 1 but for rounding to four places.
  QCOMPARE(Box(w, "picDealer_Prob")->Texts(),
           QStringList({"8", ".1129", ".3755", ".1328", ".0645", ".0710", ".2432"}));
  QCOMPARE(Box(w, "picLabel")->LineTexts(0), QStringList({"Dealer", "Dealer's Total"}));
  // The second heading line has one entry for each of the seven values above, in the same order.
  QCOMPARE(Box(w, "picLabel")->LineTexts(1),
           QStringList({"Shows", "17", "18", "19", "20", "21", "Busts"}));

  QLabel* draw = Label(w, "lblDraw");
  QLabel* stand = Label(w, "lblStand");
  QLabel* dbl = Label(w, "lblDbl");
  QCOMPARE(draw->text(), QStringLiteral("DRAW    .220"));
  QCOMPARE(stand->text(), QStringLiteral("STAND   -.514"));
  QVERIFY(dbl->text().startsWith(QLatin1String("DOUBLE   .")));
  // The third decimal is left open: rounding to two places accepts doubling values from about .325
  // to .335.
  QCOMPARE(std::round(CaptionValue(dbl) * 100) / 100, 0.33);
  QVERIFY(dbl->isVisible());
  // Doubling at about .33 beats drawing at .220 and standing at -.514, so it alone of the three is
  // highlighted.
  QVERIFY(IsAdviceHighlighted(dbl));
  QVERIFY(!IsAdviceHighlighted(draw));
  QVERIFY(!IsAdviceHighlighted(stand));
  // A two and a nine are no pair. isHidden asks whether the label itself was hidden, while
  // isVisible also depends on its parents being shown.
  QVERIFY(Label(w, "lblSplit")->isHidden());
  QVERIFY(draw->isVisible() && stand->isVisible());
  // Valued from one deck less the three cards shown.
  QCOMPARE(w->engine().GetComposition(), FullShoeLess(1, {8, 2, 9}));
  // An override cursor applies to the whole application until it is restored, so one set during an
  // evaluation must be gone by the time the click returns.
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  bj::test::SaveScreenshot(*w, QStringLiteral("whatif_probabilities"));
}

void WhatIfTest::pairOfAcesShowsSplit() {
  ViewsHarness h;
  QPointer<WhatIfWindow> w = Open(*h.app);
  Choose(w, "optCard1", 1);
  Choose(w, "optCard2", 1);
  Choose(w, "optDealer", 6);
  Probabilities(w);
  // Each ace counts 1 in the total, so two aces give 2, and the aces are counted separately as
  // soft. The explicit int16_t is there because QCOMPARE wants the same type on both sides.
  QCOMPARE(w->engine().PlayerTotal, int16_t{2});
  QCOMPARE(w->engine().SoftAces, int16_t{2});  // a soft 12 keeps its aces
  QCOMPARE(Label(w, "lblYou_Have")->text(), QStringLiteral("You have a (1) and a (1)"));
  QCOMPARE(Label(w, "lblDealer_Shows")->text(), QStringLiteral("Dealer shows a (6)"));
  QLabel* split = Label(w, "lblSplit");
  QVERIFY(split->isVisible());
  // Only the word and its padding are fixed, including the leading space. The value itself is not
  // pinned here.
  QVERIFY(split->text().startsWith(QLatin1String(" SPLIT   ")));
  QVERIFY(IsAdviceHighlighted(split));
}

void WhatIfTest::doubleFollowsTheRule_data() {
  // Options as the rows use them: 0 is any first two cards, 1 is totals of 9 to 11, 2 is totals of
  // 10 and 11, and 3 is any number of cards.
  QTest::addColumn<int>("option");  // of the double-down group
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("second");
  QTest::addColumn<bool>("shown");
  QTest::newRow("10-11: 2 and 7 hidden") << 2 << 2 << 7 << false;
  QTest::newRow("any first 2: 2 and 7 shown") << 0 << 2 << 7 << true;
  QTest::newRow("any first 2: 10 and 10 shown") << 0 << 10 << 10 << true;
  QTest::newRow("10-11: 5 and 6 shown") << 2 << 5 << 6 << true;
  // Six and six make 12, just above the range, as two and seven make 9, just below it.
  QTest::newRow("10-11: 6 and 6 hidden") << 2 << 6 << 6 << false;
  // The ace counts 1 for this rule: 1 + 8 = 9 is in range, although the same hand can also be
  // played as a soft 19.
  QTest::newRow("9-10-11: ace and 8 counts 9") << 1 << 1 << 8 << true;
  QTest::newRow("9-10-11: 4 and 4 hidden") << 1 << 4 << 4 << false;
  QTest::newRow("any cards: 10 and 9 shown") << 3 << 10 << 9 << true;
}

void WhatIfTest::doubleFollowsTheRule() {
  QFETCH(int, option);
  QFETCH(int, first);
  QFETCH(int, second);
  QFETCH(bool, shown);

  ViewsHarness h;
  h.app->settings.Apply(kGroupDoubleDown, option);
  QPointer<WhatIfWindow> w = Open(*h.app);
  Choose(w, "optCard1", first);
  Choose(w, "optCard2", second);
  Probabilities(w);
  QLabel* dbl = Label(w, "lblDbl");
  QCOMPARE(dbl->isVisible(), shown);
  // The enabled state of this hidden button follows the doubling rule, so it is checked along with
  // the label. Being hidden does not make a widget disabled.
  QCOMPARE(w->findChild<QPushButton*>("cmdDblDwn")->isEnabled(), shown);
  // A highlight left on a hidden label would show the player no recommended action at all.
  if (!shown) QVERIFY(!IsAdviceHighlighted(dbl));
  // The dummy button is never shown.
  QVERIFY(w->findChild<QPushButton*>("cmdDblDwn")->isHidden());
}

void WhatIfTest::evaluatingAgainShowsTheSame_data() {
  // The option is one less than the number of decks: 0 is one deck and 7 is eight.
  QTest::addColumn<int>("deckOption");
  QTest::addColumn<int>("dealer");
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("second");
  // The tightest case: one deck holds four fives and the hand takes three of them, so a single one
  // is left.
  QTest::newRow("one deck, all fives") << 0 << 5 << 5 << 5;
  QTest::newRow("one deck, three aces") << 0 << 1 << 1 << 1;
  QTest::newRow("two decks, tens") << 1 << 10 << 10 << 10;
  QTest::newRow("eight decks, mixed") << 7 << 1 << 10 << 6;
}

// The engine is not restored between evaluations: each starts from a full shoe of its own.
void WhatIfTest::evaluatingAgainShowsTheSame() {
  QFETCH(int, deckOption);
  QFETCH(int, dealer);
  QFETCH(int, first);
  QFETCH(int, second);

  ViewsHarness h;
  h.app->settings.Apply(kGroupDecks, deckOption);
  QPointer<WhatIfWindow> w = Open(*h.app);
  Choose(w, "optDealer", dealer);
  Choose(w, "optCard1", first);
  Choose(w, "optCard2", second);
  Probabilities(w);
  // The first results are copied as text because the second evaluation writes to the same widgets.
  const QStringList probabilities = Box(w, "picDealer_Prob")->Texts();
  const QString draw = Label(w, "lblDraw")->text();
  const QString split = Label(w, "lblSplit")->text();
  const Composition unseen = FullShoeLess(deckOption + 1, {dealer, first, second});
  // Checked after each evaluation, since cards taken out of the previous remainder would pile up.
  // With all fives in one deck, the count would go from 1 to 1 - 3 = -2 instead of staying at 1.
  QCOMPARE(w->engine().GetComposition(), unseen);
  Probabilities(w);
  QCOMPARE(w->engine().GetComposition(), unseen);
  QCOMPARE(Box(w, "picDealer_Prob")->Texts(), probabilities);
  QCOMPARE(Label(w, "lblDraw")->text(), draw);
  QCOMPARE(Label(w, "lblSplit")->text(), split);
  // Two empty lists would also compare equal, so the size proves that there were values to
  // compare: the dealer's card and six chances.
  QCOMPARE(Box(w, "picDealer_Prob")->Texts().size(), 7);
}

void WhatIfTest::dealerFiveAgainstFivesLeavesOneFiveUnseen() {
  ViewsHarness h;
  QPointer<WhatIfWindow> w = Open(*h.app);
  Choose(w, "optDealer", 5);
  Choose(w, "optCard1", 5);
  Choose(w, "optCard2", 5);
  Probabilities(w);

  // The same hand valued by hand from one deck with three fives out.
  Engine e;
  e.SetRules(h.app->settings.rules());
  e.SetFullShoe(1);
  // The count by rank and the total are separate fields and must be changed together: 4 - 3 = 1
  // five and 52 - 3 = 49 cards. This has to follow the line that sets the full shoe.
  e.RankCount[5] = 1;
  e.CardsLeft = 49;
  e.UpCard = 5;
  e.FirstCard = 5;
  e.SecondCard = 5;
  // The total is given along with the two cards and must agree with them: 5 + 5 = 10, with no ace.
  e.PlayerTotal = 10;
  e.SoftAces = 0;
  e.HitCard = 0;
  QVERIFY(e.EvaluateHand());
  // The engine's values go through the caption functions before comparing, so the two sides must
  // agree as displayed text, not to the last bit of a double.
  QCOMPARE(Label(w, "lblDraw")->text(), QString::fromStdString(DrawCaption(e.EvDraw)));
  QCOMPARE(Label(w, "lblStand")->text(), QString::fromStdString(StandCaption(e.EvStand)));
  QCOMPARE(Label(w, "lblDbl")->text(), QString::fromStdString(DoubleCaption(e.EvDouble)));
  QCOMPARE(Label(w, "lblSplit")->text(), QString::fromStdString(SplitCaption(e.EvSplit)));
  // Index 0 holds the dealer's card, so a total t stands at index t - 16: 17 at 1 and 21 at 5,
  // with the bust chance after them at 6.
  QCOMPARE(Box(w, "picDealer_Prob")->Texts().at(1),
           QString::fromStdString(FormatNumber(e.DealerProb[17], "#.0000")));
  QCOMPARE(Box(w, "picDealer_Prob")->Texts().at(6),
           QString::fromStdString(FormatNumber(e.DealerBust, "#.0000")));
}

void WhatIfTest::choosingDoesNotEvaluate() {
  ViewsHarness h;
  QPointer<WhatIfWindow> w = Open(*h.app);
  Probabilities(w);
  const QString before = Label(w, "lblDraw")->text();
  Choose(w, "optDealer", 1);
  Choose(w, "optCard2", 10);
  // Choosing the ace must also clear the eight, since the buttons of a group exclude one another.
  QVERIFY(Option(w, "optDealer", 0)->isChecked());
  QVERIFY(!Option(w, "optDealer", 7)->isChecked());
  // The old advice and the old dealer line stay together until the button is pressed, even though
  // the buttons already show other cards. After the press both change to the new hand.
  QCOMPARE(Label(w, "lblDraw")->text(), before);
  QCOMPARE(Label(w, "lblDealer_Shows")->text(), QStringLiteral("Dealer shows a (8)"));
  Probabilities(w);
  QCOMPARE(Label(w, "lblDealer_Shows")->text(), QStringLiteral("Dealer shows a (1)"));
  QCOMPARE(Label(w, "lblYou_Have")->text(), QStringLiteral("You have a (2) and a (10)"));
  QCOMPARE(Box(w, "picDealer_Prob")->Texts().first(), QStringLiteral("1"));
}

void WhatIfTest::rulesSummary_data() {
  QTest::addColumn<QList<int>>("options");  // group k at index k - 1
  QTest::addColumn<QStringList>("lines");
  // The closing lines shared by all rows. The first is empty and still counts as a printed line,
  // so each row expects 8 + 4 = 12 lines.
  const QStringList note{"", "Note:  These rules can be", "changed by \"exiting\" back",
                         "to Casino Options"};
  QTest::newRow("defaults") << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0}
                            << QStringList{"1 Deck(s)",
                                           "Dealer:",
                                           "  Stands on Soft 17",
                                           "  Peeks under aces and 10s",
                                           "Double Down on:",
                                           "  Any 1st 2 cards",
                                           "Can Dbl Dwn after Splitting",
                                           "Split Aces get only 1 card"} +
                                   note;
  // The fourth number is the deck option, one less than the decks printed: 7 gives "8 Deck(s)".
  // The first number, 2 here, is the choice not to peek.
  QTest::newRow("eight decks, no peek, 10-11") << QList<int>{2, 1, 1, 7, 2, 1, 0, 0, 0}
                                               << QStringList{"8 Deck(s)",
                                                              "Dealer:",
                                                              "  Hits Soft 17",
                                                              "  Doesn't peek at hole card",
                                                              "Double Down on:",
                                                              "  1st 2 crds tot. of 10-11",
                                                              "cannot DblDwn after Split",
                                                              "Split Aces get any no of hits"} +
                                                      note;
  // A first number of 1 limits the peek to aces, and the fifth number selects the doubling rule,
  // here 1 for 9 to 11.
  QTest::newRow("aces only, 9-10-11") << QList<int>{1, 0, 0, 5, 1, 0, 0, 0, 0}
                                      << QStringList{"6 Deck(s)",
                                                     "Dealer:",
                                                     "  Stands on Soft 17",
                                                     "  Peeks under aces only",
                                                     "Double Down on:",
                                                     "  1st 2 crds tot. of 9-10-11",
                                                     "Can Dbl Dwn after Splitting",
                                                     "Split Aces get only 1 card"} +
                                             note;
  QTest::newRow("any number of cards") << QList<int>{0, 0, 0, 1, 3, 0, 0, 0, 0}
                                       << QStringList{"2 Deck(s)",
                                                      "Dealer:",
                                                      "  Stands on Soft 17",
                                                      "  Peeks under aces and 10s",
                                                      "Double Down on:",
                                                      "  Any no. cards, any total",
                                                      "Can Dbl Dwn after Splitting",
                                                      "Split Aces get only 1 card"} +
                                              note;
}

void WhatIfTest::rulesSummary() {
  QFETCH(QList<int>, options);
  QFETCH(QStringList, lines);
  ViewsHarness h;
  // Groups count from 1 and the list from 0. A row needs at least kGroupCount numbers, or the
  // index runs past its end. All groups are applied before the window opens and prints its
  // summary.
  for (int k = 1; k <= kGroupCount; ++k) h.app->settings.Apply(k, options[k - 1]);
  QPointer<WhatIfWindow> w = Open(*h.app);
  PictureBox* rules = Box(w, "picRules");
  QCOMPARE(rules->Texts(), lines);
  QCOMPARE(rules->PrintedLines(), lines.size());
  QVERIFY(!rules->Bordered());
}

// By the exact method the panel and the dealer's line are the front door's exact values.
void WhatIfTest::exactMethodGivesTheExactValues() {
  ViewsHarness h;
  // A copy is changed and then stored as a whole, so the other preferences keep their values.
  Preferences prefs = h.app->settings.preferences();
  prefs.method = Method::Exact;
  h.app->settings.SetPreferences(prefs);
  QPointer<WhatIfWindow> w = Open(*h.app);
  Choose(w, "optDealer", 5);
  Choose(w, "optCard1", 5);
  Choose(w, "optCard2", 5);
  Probabilities(w);
  const Rules& rules = h.app->settings.rules();
  HandInputs hand;
  hand.UpCard = 5;
  hand.FirstCard = 5;
  hand.SecondCard = 5;
  hand.PlayerTotal = 10;
  Valuer valuer;
  // The hand and the shoe must match what the screen uses: one deck less three fives, 49 cards.
  // Any difference in the cards would change the values compared below.
  const HandValue v = DecisionValues(valuer, Method::Exact, rules, FullShoeLess(1, {5, 5, 5}), hand,
                                     true, rules.LateSurrender);
  QCOMPARE(Label(w, "lblDraw")->text(), QString::fromStdString(DrawCaption(v.Draw)));
  QCOMPARE(Label(w, "lblDbl")->text(), QString::fromStdString(DoubleCaption(v.Double)));
  QCOMPARE(Label(w, "lblSplit")->text(), QString::fromStdString(SplitCaption(v.Split)));
  QCOMPARE(Box(w, "picDealer_Prob")->Texts().at(1),
           QString::fromStdString(FormatNumber(v.DealerProb[17], "#.0000")));
}

void WhatIfTest::valuesBelongToTheRulesOnTheScreen() {
  // The casino options screen stays usable while this screen is open behind it; the values
  // shown keep to the rules printed on this screen until it is opened anew.
  ViewsHarness h;
  QPointer<WhatIfWindow> w = Open(*h.app);
  // Both changes come after the window is open, on purpose. Made before Open, they would be the
  // rules of the screen.
  h.app->settings.Apply(kGroupDecks, 7);
  h.app->settings.Apply(kGroupStand, 1);
  Probabilities(w);
  // These are the one-deck figures of defaultExample, so a change of rules leaking in from the
  // settings would show up as a different value.
  QCOMPARE(Label(w, "lblDraw")->text(), QStringLiteral("DRAW    .220"));
  QCOMPARE(Box(w, "picDealer_Prob")->Texts().at(1), QStringLiteral(".1129"));
  QCOMPARE(Box(w, "picRules")->Texts().first(), QStringLiteral("1 Deck(s)"));
}

void WhatIfTest::anotherUseOfTheEngineInBetweenChangesNothing() {
  ViewsHarness h;
  QPointer<WhatIfWindow> w = Open(*h.app);
  // Whatever the screen's engine was left holding (here the basic-table computation's hand
  // inputs and counts, under other rules), Probabilities starts from the screen's own cards,
  // rules and full shoe.
  Rules other;
  // Both fields differ from the screen's own rules, so rules left over in the engine would alter
  // the results below.
  other.NumDecks = 8;
  other.HitSoft17 = 'Y';
  StrategyTables tables;
  // This works on the window's own engine, not on a separate one, so its cards, counts and rules
  // really are overwritten before the button is pressed.
  CalcBasicTables(w->engine(), other, tables);
  Probabilities(w);
  QCOMPARE(Label(w, "lblDealer_Shows")->text(), QStringLiteral("Dealer shows a (8)"));
  QCOMPARE(Label(w, "lblYou_Have")->text(), QStringLiteral("You have a (2) and a (9)"));
  // The expected figures are again those of defaultExample, where nothing else had used the
  // engine.
  QCOMPARE(Label(w, "lblStand")->text(), QStringLiteral("STAND   -.514"));
  QCOMPARE(Box(w, "picDealer_Prob")->Texts().last(), QStringLiteral(".2432"));
}

void WhatIfTest::dealerValuesStandUnderTheirHeadings() {
  ViewsHarness h;
  QPointer<WhatIfWindow> w = Open(*h.app);
  Probabilities(w);
  PictureBox* label = Box(w, "picLabel");
  PictureBox* values = Box(w, "picDealer_Prob");
  // With equal left edges and widths, one set of column limits serves both pictures in the
  // measurements below.
  QCOMPARE(label->x(), values->x());
  QCOMPARE(label->width(), values->width());
  // QRect's bottom is the last row inside the rectangle, so this lets the two boxes share one row
  // of pixels but overlap no further.
  QVERIFY(values->y() >= label->geometry().bottom());

  // The ink of each heading and of the value under it share a centre.
  const QImage head = label->grab().toImage();
  const QImage vals = values->grab().toImage();
  // Averages the x position of the dark pixels in a rectangle whose limits are all inclusive. Dark
  // pixels at 40, 41 and 45 give 42. With no dark pixel it returns -1, which no real position can
  // be.
  auto inkCentre = [](const QImage& image, int left, int right, int top, int bottom) {
    double sum = 0;
    int count = 0;
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        if (image.pixelColor(x, y).lightness() < 160) {
          sum += x;
          ++count;
        }
      }
    }
    return count ? sum / count : -1.0;
  };
  // The picture is treated as 8640 units wide. The dealer's card takes the first 1380, and the six
  // columns share the other 7260 at 1210 each, so column 1 runs from 1380 to 2590 and column 6
  // from 7430 to 8640.
  const double unit = (values->width() - 1) / 8640.0;
  const double first = 1380 * unit;
  const double width = (8640 - 1380) / 6.0 * unit;
  for (int column = 1; column <= 6; ++column) {
    // Two pixels are cut from each side so that marks on a column's edge do not pull the mean.
    const int left = static_cast<int>(first + (column - 1) * width) + 2;
    const int right = static_cast<int>(first + column * width) - 2;
    // Only the lower half of the heading is measured, because the upper line holds "Dealer's
    // Total", which spans several columns. The outermost rows are left out in both pictures.
    const double h1 = inkCentre(head, left, right, head.height() / 2, head.height() - 3);
    const double v1 = inkCentre(vals, left, right, 1, vals.height() - 2);
    // Rules out the -1 of an empty column: two empty columns would otherwise agree perfectly.
    QVERIFY2(h1 > 0 && v1 > 0, qPrintable(QString::number(column)));
    // Heading and value differ in width, so their centres may lie up to 5 pixels apart. The
    // message names the column and both centres.
    QVERIFY2(std::abs(h1 - v1) <= 5,
             qPrintable(QStringLiteral("%1: %2 %3").arg(column).arg(h1).arg(v1)));
  }
  // The thin line inside picLabel, along the bottom of its left part.
  auto* line = label->findChild<PictureBox*>("picLine");
  QVERIFY(line);
  // The size is given in twips. At 15 twips to a pixel, the ratio behind the 1080 px row of
  // placement_data, it comes to 89 by 1 pixels.
  QCOMPARE(line->size(), PxSize(1335, 15));
  QVERIFY(line->x() < label->width() / 4);
  // The line must reach into the last six rows of the picture.
  QVERIFY(line->geometry().bottom() >= label->height() - 6);
}

void WhatIfTest::windowLooksAsDesigned() {
  ViewsHarness h;
  QPointer<WhatIfWindow> w = Open(*h.app);
  QCOMPARE(w->objectName(), QStringLiteral("frmWhat_If"));
  QCOMPARE(w->windowTitle(), QStringLiteral("What if?"));
  // CloseAll and the wait in exitReturnsToTheCasino both depend on this attribute: without it a
  // closed window would never be deleted.
  QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
  // Equal minimum and maximum sizes keep the window from being resized.
  QCOMPARE(w->minimumSize(), w->maximumSize());
  const Qt::WindowFlags flags = w->windowFlags();
  QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
  QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  QVERIFY(flags & Qt::MSWindowsFixedSizeDialogHint);
  QCOMPARE(w->palette().color(QPalette::Window), QColor(Qt::white));
  QVERIFY(w->font().bold());
  QCOMPARE(w->font().pointSizeF(), 8.25);

  // The heading is found by its text, so a changed wording fails at the null check and not at the
  // alignment that is read after it.
  QLabel* heading = nullptr;
  for (QLabel* l : w->findChildren<QLabel*>()) {
    if (l->text() == QLatin1String("SELECT CARDS, THEN CLICK ON PROBABILITIES")) heading = l;
  }
  QVERIFY(heading);
  QVERIFY(heading->alignment() & Qt::AlignHCenter);
  QCOMPARE(heading->palette().color(QPalette::WindowText), QColor(0, 0, 255));

  QStringList frames;
  // Children are listed in the order they were added to their parents, so this pins the order of
  // the frames as well as their titles.
  for (QGroupBox* g : w->findChildren<QGroupBox*>()) frames << g->title();
  QCOMPARE(frames,
           QStringList({"Dealer Shows", "Your First Card", "Your 2nd Card", "Casino Rules"}));
  // The title is read as a property, so the parent need not be cast. A parent without a title
  // gives an empty string and fails the comparison.
  QCOMPARE(Box(w, "picRules")->parentWidget()->property("title").toString(),
           QStringLiteral("Casino Rules"));
  QCOMPARE(w->findChild<QPushButton*>("cmdProb")->text(), QStringLiteral("Probabilities"));
  QCOMPARE(w->findChild<QPushButton*>("cmdExit")->text(), QStringLiteral("Exit"));
  QCOMPARE(w->findChild<QPushButton*>("cmdDblDwn")->text(), QStringLiteral("Dummy DD"));
  QVERIFY(w->findChild<QPushButton*>("cmdDblDwn")->isHidden());

  QLabel* strat = Label(w, "lblStrat");
  QCOMPARE(strat->palette().color(QPalette::WindowText), QColor(Qt::white));
  QVERIFY(strat->alignment() & Qt::AlignHCenter);
  // Left to right: SPLIT, STAND, DRAW, DOUBLE, each bordered and two lines tall, on the
  // blank label.
  const QRect white = Label(w, "lblWhite")->geometry();
  // Starts below any valid position so that the first label may stand at 0. Each later one must
  // lie strictly further right.
  int previous = -1;
  for (const char* name : {"lblSplit", "lblStand", "lblDraw", "lblDbl"}) {
    QLabel* l = Label(w, name);
    QVERIFY(l->x() > previous);
    previous = l->x();
    QVERIFY(white.contains(l->geometry()));
    QVERIFY(l->wordWrap());
    QCOMPARE(l->frameShape(), QFrame::Box);
    QVERIFY(l->height() >= 2 * l->fontMetrics().height());
  }
  // After an evaluation the word stands on the first line, the value on the second.
  Probabilities(w);
  QCOMPARE(AdviceValueLabel::CaptionLines(Label(w, "lblDraw")->text()),
           QStringList({"DRAW", ".220"}));
  QCOMPARE(AdviceValueLabel::CaptionLines(Label(w, "lblStand")->text()),
           QStringList({"STAND", "-.514"}));
  // A caption without a value gives one trimmed line, not an empty second one.
  QCOMPARE(AdviceValueLabel::CaptionLines(QStringLiteral(" SPLIT")), QStringList({"SPLIT"}));
  // lblSplit is left out because the default two and nine are no pair, so it gets no value to
  // measure.
  for (const char* name : {"lblStand", "lblDraw", "lblDbl"}) {
    QLabel* l = Label(w, name);
    QVERIFY(qobject_cast<AdviceValueLabel*>(l));
    for (const QString& line : AdviceValueLabel::CaptionLines(l->text())) {
      // Each line is measured in the label's own font against the space inside its frame, so a
      // larger font or a thicker frame can break this.
      QVERIFY2(l->fontMetrics().horizontalAdvance(line) <= l->contentsRect().width(), name);
    }
    QVERIFY(l->contentsRect().height() >= 2 * l->fontMetrics().lineSpacing());
  }

  QMenuBar* bar = w->menuBar();
  QCOMPARE(bar->actions().size(), 2);
  QCOMPARE(bar->actions().at(0)->text(), QStringLiteral("E&xit"));
  QCOMPARE(bar->actions().at(0)->objectName(), QStringLiteral("mnuExit"));
  QCOMPARE(bar->actions().at(1)->text(), QStringLiteral("&Help"));
  QVERIFY(w->findChild<QMenu*>("mnuHelp"));
}

void WhatIfTest::placement_data() {
  // Screen heights in twips around the limit of 9000: 8999 still counts as short, 9000 no longer
  // does.
  QTest::addColumn<int>("screenTwips");
  QTest::addColumn<bool>("isShort");
  QTest::newRow("just under") << 8999 << true;
  QTest::newRow("600 px") << 9000 - 15 << true;
  QTest::newRow("exactly 9000") << 9000 << false;
  QTest::newRow("1080 px") << 16200 << false;
}

void WhatIfTest::placement() {
  QFETCH(int, screenTwips);
  QFETCH(bool, isShort);
  // The position is worked out by a static function from the height alone, so no window or real
  // screen of that size is needed.
  const QPoint at = WhatIfWindow::TopLeftFor(screenTwips);
  if (isShort) {
    QCOMPARE(at, PxPoint(200, 0));
  } else {
    // From the limit upwards the position no longer depends on the height, so any larger number
    // serves as the reference. Unlike on a short screen, the window then stands below the top
    // edge.
    QCOMPARE(at, WhatIfWindow::TopLeftFor(20000));
    QVERIFY(at.y() > 0);
  }
}

void WhatIfTest::exitReturnsToTheCasino_data() {
  // The first two values are also the object names of the widget and the action to use. The other
  // two are only labels for the branches in the test.
  QTest::addColumn<QString>("how");
  QTest::newRow("Exit button") << "cmdExit";
  QTest::newRow("Exit menu") << "mnuExit";
  QTest::newRow("frame close") << "close";
  QTest::newRow("Escape") << "escape";
}

void WhatIfTest::exitReturnsToTheCasino() {
  QFETCH(QString, how);
  ViewsHarness h;
  QPointer<WhatIfWindow> w = Open(*h.app);
  QSignalSpy casino(w.data(), &WhatIfWindow::casinoRequested);
  bool visibleWhenAsked = false;
  // The slot runs during the emission, so it records whether the window was still visible at that
  // moment. By the time the test reads the flag the window has closed.
  connect(w.data(), &WhatIfWindow::casinoRequested, w.data(),
          [&visibleWhenAsked, w] { visibleWhenAsked = w->isVisible(); });
  if (how == QLatin1String("cmdExit")) {
    QTest::mouseClick(w->findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
  } else if (how == QLatin1String("mnuExit")) {
    w->findChild<QAction*>("mnuExit")->trigger();
  } else if (how == QLatin1String("escape")) {
    // The key goes to a card option, not to the window, so Escape has to work while the player is
    // among the cards.
    QTest::keyClick(Option(w, "optCard1", 3), Qt::Key_Escape);
  } else {
    w->close();
  }
  // Exactly one request is expected whichever way is taken: a button that asks and then closes
  // must not make the closing ask again.
  QCOMPARE(casino.count(), 1);
  QVERIFY(visibleWhenAsked);  // asked right before it closes
  // Deletion waits for the event loop, so this keeps processing events until the guarded pointer
  // turns null or the time limit is reached.
  QTRY_VERIFY(w.isNull());
}

void WhatIfTest::helpMenu() {
  ViewsHarness h;
  QPointer<WhatIfWindow> w = Open(*h.app);
  auto* menu = w->findChild<QMenu*>("mnuHelp");
  QSignalSpy opened(w.data(), &WhatIfWindow::helpMenuOpened);
  QSignalSpy topic(w.data(), &WhatIfWindow::helpTopicRequested);
  // The signal is emitted by hand, which stands for opening the menu without a popup that would
  // wait for input.
  emit menu->aboutToShow();
  QCOMPARE(opened.count(), 1);

  const QStringList captions{"&How to run?", "&Strategy and Advantage", "Dealers P&robabilities",
                             "&Casino Rules"};
  // Matched to the captions by index: the first item must ask for 13000 and the last for 5800.
  const QList<int> offsets{13000, 14250, 16000, 5800};
  // The anchored pattern picks the topic items by the start of their names. They come back in the
  // order they were added, which the loop compares with the captions.
  const auto items = menu->findChildren<QAction*>(QRegularExpression("^mnuHelpTopic_"));
  QCOMPARE(items.size(), 4);
  for (int i = 0; i < 4; ++i) {
    QAction* item = items.at(i);
    QCOMPARE(item->text(), captions[i]);
    item->trigger();
    // Triggering an item must emit exactly one request, so the count grows by one each time and
    // the last entry belongs to this item.
    QCOMPARE(topic.count(), i + 1);
    QCOMPARE(topic.last().at(0).toInt(), offsets[i]);
  }
}

void WhatIfTest::enterRunsProbabilities_data() {
  QTest::addColumn<QString>("focus");
  QTest::addColumn<int>("key");
  // Qt has separate key codes for the main Return key and the keypad's Enter, so each gets a row.
  QTest::newRow("Return on a card") << "optDealer_4" << int(Qt::Key_Return);
  QTest::newRow("keypad Enter on a card") << "optCard2_0" << int(Qt::Key_Enter);
}

// "Probabilities" is the screen's default button: Enter from the cards evaluates.
void WhatIfTest::enterRunsProbabilities() {
  QFETCH(QString, focus);
  QFETCH(int, key);
  ViewsHarness h;
  QPointer<WhatIfWindow> w = Open(*h.app);
  QVERIFY(w->findChild<QPushButton*>("cmdProb")->isDefault());
  QSignalSpy casino(w.data(), &WhatIfWindow::casinoRequested);
  // The key is sent to an option that is not checked, such as the dealer's five. The line below
  // still expects the eight, so Enter must evaluate without choosing the card it was pressed on.
  QTest::keyClick(w->findChild<QRadioButton*>(focus), Qt::Key(key));
  QCOMPARE(Label(w, "lblDealer_Shows")->text(), QStringLiteral("Dealer shows a (8)"));
  // The window has an Exit button too, and Enter must not reach it: no request to leave, and the
  // window stays open.
  QCOMPARE(casino.count(), 0);
  QVERIFY(w->isVisible());
}

// Provides main with an application object, which widgets need before they can be created, and
// runs the test class.
QTEST_MAIN(WhatIfTest)
#include "whatif_test.moc"
