// Whole rounds at the table, each with a stacked shoe: the cards, the player's clicks and the
// rules, against the total won, the messages, the counts and the buttons left live.
#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>
#include <numeric>

#include "context/AppContext.h"
#include "context/Clock.h"
#include "engine/Engine.h"
#include "engine/Valuer.h"
#include "files/Settings.h"
#include "present/Captions.h"
#include "rules/Cards.h"
#include "rules/MayDouble.h"
#include "support/TableHarness.h"
#include "table/TableWindow.h"
#include "widgets/AdvicePanel.h"
#include "widgets/ClickableImage.h"
#include "widgets/MessageBox.h"

using namespace bj;
using namespace bj::test;

// Plays rounds through the table window with chosen cards and checks the money, messages, counts,
// buttons, notes and advice that result. Each test builds its own TableHarness, so none leans on
// another's shoe or round. The usual order is rules, shuffle, stacked cards, insurance answer,
// bet, clicks. The bet deals the cards and, when insurance is asked about, returns only after the
// question is closed, so answers and signal handlers have to be in place before it. Tables of rows
// feed the tests that repeat one course with different cards or rules.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// Adds the count tag of each rank, repeats included, which is the running count a fresh shoe must
// show once exactly these cards have been seen. An empty list gives 0.
int TagSum(const std::vector<int>& ranks) {
  return std::accumulate(ranks.begin(), ranks.end(), 0,
                         [](int sum, int r) { return sum + CountTag(r); });
}

}  // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first to fill the rows
// of the slot it is named after. Renaming one of such a pair without the other cuts the test off
// from its rows.
class TableRoundTest : public QObject {
  Q_OBJECT

 private slots:
  void scriptedRounds_data();
  void scriptedRounds();
  void chipsGoWhereTheMoneyGoes_data();
  void chipsGoWhereTheMoneyGoes();
  void pairsOfferTheSplit_data();
  void pairsOfferTheSplit();
  void doublingByTheFirstTwoCards_data();
  void doublingByTheFirstTwoCards();
  void doublingAfterSplitIgnoresTheOtherHand();
  void surrenderEndsWithTheFirstCardDrawn_data();
  void surrenderEndsWithTheFirstCardDrawn();
  void insuranceQuestionHoldsThePlayButtons();
  void insuranceUnansweredBecomesNoAfterSevenSeconds();
  void insuranceSettlementTakesNoClick();
  void adviceForAPairOfEights();
  void adviceFollowsTheMenu();
  void aDrawnHandHidesTheSplitValue();
  void cardBackGlidesOnlyTheFirstRound();
  void exitKeepsTheRound();
  void longTotalStaysOnTheTable();
  void closingTheWindowKeepsTheRound();
  void otherEvaluationsLeaveTheTableAlone();
  void totalWonAddsUpOverRounds();
  void adviceWeighsSurrenderAndInsurance();
  void adviceAgreesUnderEachPeekRule_data();
  void adviceAgreesUnderEachPeekRule();
  void adviceRetiresWhenTheHandIsOver();
  void insuranceQuestionCountsDown();
  void mistakeNoteStaysUntilTheNextDecision();
  void mistakeNoteGoesWithTheNextDeal();
  void mistakeNotesMenuHidesTheNotesAndIsKept();
  void gradeByMenuChoosesTheStandardAndIsKept();
  void notesCarryThePanelsNumbersUnderEveryPeekRule();
  void valuesMenuChoosesTheMethodAndIsKept();
  void exactValuesInThePanel();
};

// Rules, chip, the cards dealt by rank (player, hole, player, up, then every later card),
// the clicks (H draw, S stand, D double, P split, R surrender), the insurance answer ("yes",
// "no", "none" when no question is asked, "wait" to let it time out), and what the table
// shows at the end.
void TableRoundTest::scriptedRounds_data() {
  // The values of every row below are streamed in the order of these columns and must have exactly
  // these types, which is why the ranks are written as V{...}. An empty rules string leaves the
  // harness's default rules as they are.
  QTest::addColumn<QString>("rules");
  QTest::addColumn<int>("chip");
  QTest::addColumn<std::vector<int>>("ranks");
  QTest::addColumn<QString>("clicks");
  QTest::addColumn<QString>("insurance");
  QTest::addColumn<QString>("won");
  QTest::addColumn<QString>("playerMsg");
  QTest::addColumn<QString>("dealerMsg");
  QTest::addColumn<QString>("playerTot");
  QTest::addColumn<QString>("dealerTot");

  using V = std::vector<int>;
  // Naturals.
  QTest::newRow("natural pays 3 to 2") << "" << 10 << V{1, 9, 10, 7} << ""
                                       << "none"
                                       << "$15.00"
                                       << "BLACKJACK"
                                       << ""
                                       << "Player Total 21"
                                       << "";
  // The same cards and stake as the row above, so the pay rule alone makes the difference: 10 at
  // even money instead of 15.
  QTest::newRow("natural pays 1 to 1") << "bj=1" << 10 << V{1, 9, 10, 7} << ""
                                       << "none"
                                       << "$10.00"
                                       << "BLACKJACK"
                                       << ""
                                       << "Player Total 21"
                                       << "";
  // The ten comes before the ace here, so a natural must be found in either order. Three halves of
  // 5 is 7.50, which shows that the total keeps half dollars.
  QTest::newRow("natural of 5 pays 7.50") << "" << 5 << V{10, 9, 1, 7} << ""
                                          << "none"
                                          << "$7.50"
                                          << "BLACKJACK"
                                          << ""
                                          << "Player Total 21"
                                          << "";
  // The dealer's ace is the hole card under a ten, so no insurance question comes up. Two naturals
  // cancel, and the player is not paid the 3 to 2 of his own.
  QTest::newRow("both naturals push") << "" << 25 << V{1, 1, 10, 10} << ""
                                      << "none"
                                      << "$0.00"
                                      << "BLACKJACK"
                                      << "BLACKJACK -> PUSH"
                                      << "Player Total 21"
                                      << "";
  // An ace lies under the ten. The dealer looks before the player may act, so the round is over
  // when the bet returns and no click is listed.
  QTest::newRow("peek under a ten finds a natural") << "" << 10 << V{10, 1, 9, 10} << ""
                                                    << "none"
                                                    << "-$10.00"
                                                    << ""
                                                    << "BLACKJACK"
                                                    << "Player Total 19"
                                                    << "";
  // With this rule the ten is not looked under, so the player must act first. The natural comes
  // out after the stand, and the player's label then reads "Original Tot." instead of "Player
  // Total".
  QTest::newRow("peek under aces only: natural at Stand")
      << "peek=1" << 10 << V{10, 1, 8, 10} << "S"
      << "none"
      << "-$10.00"
      << ""
      << "BLACKJACK"
      << "Original Tot. 18"
      << "";
  // Six and five make 11, and the doubled hand draws a 9 for 20. The dealer's ten and ace then
  // take 25, not the 50 at stake after doubling.
  QTest::newRow("no peek: double on 11 loses the base stake only")
      << "peek=2" << 25 << V{6, 1, 5, 10, 9} << "D"
      << "none"
      << "-$25.00"
      << ""
      << "BLACKJACK"
      << "Original Tot. 11"
      << "";
  // The split hands stand on 8+3 = 11 and 8+10 = 18, with 10 on each. The dealer's natural takes a
  // single stake, so the loss is 10 and not 20. The total shown is that of the pair before the
  // split, 16.
  QTest::newRow("no peek: split hands lose the base stake only")
      << "peek=2" << 10 << V{8, 1, 8, 10, 3, 10} << "PSS"
      << "none"
      << "-$10.00"
      << ""
      << "BLACKJACK"
      << "Original Tot. 16"
      << "";
  // The dealer has seven and ten, and under this rule does not look. The player's natural still
  // ends the round without a click and earns 15.
  QTest::newRow("no peek: player natural against a ten paid at once")
      << "peek=2" << 10 << V{1, 7, 10, 10} << ""
      << "none"
      << "$15.00"
      << "BLACKJACK"
      << ""
      << "Player Total 21"
      << "";

  // Insurance.
  QTest::newRow("insurance won against a natural") << "" << 10 << V{10, 10, 9, 1} << ""
                                                   << "yes"
                                                   << "$0.00"
                                                   << ""
                                                   << "BLACKJACK"
                                                   << "Player Total 19"
                                                   << "";
  // Insurance costs half the stake and pays 2 to 1. Here it loses 5 while 19 beats 18 for 10,
  // leaving 5. In the row above, the lost hand costs 10 and the insurance brings 10, leaving 0.
  QTest::newRow("insurance lost, hand won") << "" << 10 << V{10, 7, 9, 1} << "S"
                                            << "yes"
                                            << "$5.00"
                                            << "WIN"
                                            << "NO BLACKJACK"
                                            << "Player Total 19"
                                            << "Dealers Total 18";
  QTest::newRow("insurance refused, natural") << "" << 10 << V{10, 10, 9, 1} << ""
                                              << "no"
                                              << "-$10.00"
                                              << ""
                                              << "BLACKJACK"
                                              << "Player Total 19"
                                              << "";
  // With no answer queued the question runs out and counts as a refusal, so the win of 10 stays
  // whole where the accepted insurance two rows up left 5. No "NO BLACKJACK" is expected, since
  // there is no insurance to settle.
  QTest::newRow("insurance unanswered is refused") << "" << 10 << V{10, 7, 9, 1} << "S"
                                                   << "wait"
                                                   << "$10.00"
                                                   << "WIN"
                                                   << ""
                                                   << "Player Total 19"
                                                   << "Dealers Total 18";
  // The cards are those of the rows above with an ace up, but this rule suppresses the question.
  // The test therefore expects no signal at all, which is not the same as a question answered with
  // no.
  QTest::newRow("insurance not offered") << "ins=1" << 10 << V{10, 7, 9, 1} << "S"
                                         << "none"
                                         << "$10.00"
                                         << "WIN"
                                         << ""
                                         << "Player Total 19"
                                         << "Dealers Total 18";
  // Both bets are settled: the natural brings 15 and the insurance loses 5 because the dealer
  // holds six and ace, so 10 remains.
  QTest::newRow("insurance with a natural of the player's own") << "" << 10 << V{1, 6, 10, 1} << ""
                                                                << "yes"
                                                                << "$10.00"
                                                                << "BLACKJACK"
                                                                << "NO BLACKJACK"
                                                                << "Player Total 21"
                                                                << "";
  // The question is asked even though the dealer does not look. The insurance then stays open
  // until the hole card is turned after the stand, where its 10 makes up for the 10 lost on the
  // hand.
  QTest::newRow("no peek: insurance settled when the natural shows")
      << "peek=2" << 10 << V{10, 10, 9, 1} << "S"
      << "yes"
      << "$0.00"
      << ""
      << "BLACKJACK"
      << "Original Tot. 19"
      << "";

  // Splits.
  QTest::newRow("split eights, both win") << "" << 10 << V{8, 10, 8, 7, 10, 10} << "PSS"
                                          << "none"
                                          << "$20.00"
                                          << ""
                                          << ""
                                          << "SPLIT CARDS"
                                          << "Dealers Total 17";
  // The second hand gets its second card only when the first is finished. Hand 1 is 5+6, doubled
  // with a 10 to 21; hand 2 is 5+9 = 14. The dealer's 16 draws a 10 and busts, so the hands win 20
  // and 10.
  QTest::newRow("double after split") << "" << 10 << V{5, 10, 5, 6, 6, 10, 9, 10} << "PDS"
                                      << "none"
                                      << "$30.00"
                                      << ""
                                      << "BUSTED"
                                      << "SPLIT CARDS"
                                      << "Dealers Total 26";
  // Each ace gets one card and the hands are played out without a click, as 21 and 18. The ace
  // with a ten is paid at even money, since two stakes of 10 give 20 where a natural would have
  // made it 25.
  QTest::newRow("split aces get one card") << "" << 10 << V{1, 9, 1, 6, 10, 7, 10} << "P"
                                           << "none"
                                           << "$20.00"
                                           << ""
                                           << "BUSTED"
                                           << "SPLIT CARDS"
                                           << "Dealers Total 25";
  // With this option a split ace may draw: ace and five take a 4 for 20 and stand, then the second
  // ace gets the 9 for 20. Both beat 17, and each hand needs its own stand.
  QTest::newRow("split aces take any hits") << "splitA=1" << 10 << V{1, 10, 1, 7, 5, 4, 9} << "PHSS"
                                            << "none"
                                            << "$20.00"
                                            << ""
                                            << ""
                                            << "SPLIT CARDS"
                                            << "Dealers Total 17";
  // Hand 1 goes 8+6+10 = 24 and is lost, and play moves to hand 2 without a stand. That hand makes
  // 18 against 17, so the two stakes cancel.
  QTest::newRow("split with a busted first hand") << "" << 10 << V{8, 10, 8, 7, 6, 10, 10} << "PHS"
                                                  << "none"
                                                  << "$0.00"
                                                  << ""
                                                  << ""
                                                  << "SPLIT CARDS"
                                                  << "Dealers Total 17";
  // Both hands reach 24. With nothing left to beat, the dealer draws no card and no dealer total
  // is expected.
  QTest::newRow("split with both hands busted") << "" << 10 << V{8, 10, 8, 7, 6, 10, 6, 10} << "PHH"
                                                << "none"
                                                << "-$20.00"
                                                << ""
                                                << ""
                                                << "SPLIT CARDS"
                                                << "";
  // Hand 1 is doubled on 13 and busts at 23, losing 20. Hand 2 wins 10 with 18 against 17. A bust
  // after doubling must cost both stakes of that hand and leave the other hand's stake single.
  QTest::newRow("double busts split hand 1") << "" << 10 << V{8, 10, 8, 7, 5, 10, 10} << "PDS"
                                             << "none"
                                             << "-$10.00"
                                             << ""
                                             << ""
                                             << "SPLIT CARDS"
                                             << "Dealers Total 17";

  // Doubling.
  QTest::newRow("double down won") << "" << 25 << V{6, 10, 5, 7, 10} << "D"
                                   << "none"
                                   << "$50.00"
                                   << "WIN"
                                   << ""
                                   << "Player Total 21"
                                   << "Dealers Total 17";
  // Twelve and a 10 make 22. A bust takes the doubled stake at once, before the dealer plays, so
  // the dealer's total stays empty.
  QTest::newRow("double down busted") << "" << 10 << V{10, 10, 2, 7, 10} << "D"
                                      << "none"
                                      << "-$20.00"
                                      << "BUSTED"
                                      << ""
                                      << "Player Total 22"
                                      << "";
  // Two, three and four make 9 in three cards, and the double then adds a 10 for 19. The first
  // click is a draw, so the row depends on this option still allowing a double after it.
  QTest::newRow("double any number of cards") << "dbl=3" << 10 << V{2, 10, 3, 7, 4, 10} << "HD"
                                              << "none"
                                              << "$20.00"
                                              << "WIN"
                                              << ""
                                              << "Player Total 19"
                                              << "Dealers Total 17";

  // Surrender.
  QTest::newRow("surrender a stake of 25") << "surr=1" << 25 << V{10, 10, 6, 10} << "R"
                                           << "none"
                                           << "-$12.50"
                                           << "SURRENDER"
                                           << ""
                                           << "Player Total 16"
                                           << "";
  // Two halves are lost one after the other: 5 for the insurance at the peek and 5 for giving up
  // the hand. The message about the insurance stays beside "SURRENDER".
  QTest::newRow("surrender after insurance lost") << "surr=1" << 10 << V{10, 7, 6, 1} << "R"
                                                  << "yes"
                                                  << "-$10.00"
                                                  << "SURRENDER"
                                                  << "NO BLACKJACK"
                                                  << "Player Total 16"
                                                  << "";

  // The dealer's hand.
  QTest::newRow("stands on soft 17") << "" << 10 << V{10, 1, 8, 6} << "S"
                                     << "none"
                                     << "$10.00"
                                     << "WIN"
                                     << ""
                                     << "Player Total 18"
                                     << "Dealers Total 17";
  // Ace and six is a soft 17, which this rule makes the dealer draw to. The 10 turns the ace into
  // 1 and gives a hard 17, where the dealer must stop, so 18 wins.
  QTest::newRow("hits soft 17 to a hard 17") << "stand=1" << 10 << V{10, 1, 8, 6, 10} << "S"
                                             << "none"
                                             << "$10.00"
                                             << "WIN"
                                             << ""
                                             << "Player Total 18"
                                             << "Dealers Total 17";
  // The same soft 17 with a 3 makes a soft 20 and beats the 18 that won in the two rows above.
  QTest::newRow("hits soft 17 to a soft 20") << "stand=1" << 10 << V{10, 1, 8, 6, 3} << "S"
                                             << "none"
                                             << "-$10.00"
                                             << "LOSE"
                                             << ""
                                             << "Player Total 18"
                                             << "Dealers Total 20";
  QTest::newRow("push") << "" << 10 << V{10, 10, 10, 10} << "S"
                        << "none"
                        << "$0.00"
                        << ""
                        << "PUSH"
                        << "Player Total 20"
                        << "Dealers Total 20";
  // Ten and six must draw whatever the player holds. The player wins with 13 because the dealer
  // reaches 26.
  QTest::newRow("dealer sixteen busts") << "" << 10 << V{10, 10, 3, 6, 10} << "S"
                                        << "none"
                                        << "$10.00"
                                        << "WIN"
                                        << "BUSTED"
                                        << "Player Total 13"
                                        << "Dealers Total 26";
  QTest::newRow("dealer has more") << "" << 5 << V{10, 10, 7, 9} << "S"
                                   << "none"
                                   << "-$5.00"
                                   << "LOSE"
                                   << ""
                                   << "Player Total 17"
                                   << "Dealers Total 19";

  // The player's totals.
  QTest::newRow("ten, two and a king bust") << "" << 10 << V{10, 7, 2, 9, 10} << "H"
                                            << "none"
                                            << "-$10.00"
                                            << "BUSTED"
                                            << ""
                                            << "Player Total 22"
                                            << "";
  // Ten, six and five make a hard 21, and the round does not stop there by itself. One more draw
  // is taken, and even an ace counted as 1 makes 22.
  QTest::newRow("hard 21 then an ace busts") << "" << 10 << V{10, 9, 6, 7, 5, 1} << "HH"
                                             << "none"
                                             << "-$10.00"
                                             << "BUSTED"
                                             << ""
                                             << "Player Total 22"
                                             << "";
  // Ace, five and five make a soft 21. A further ace forces both aces down to 1, giving 1+5+5+1 =
  // 12, so the hand goes on instead of busting.
  QTest::newRow("soft 21 then an ace plays on") << "" << 10 << V{1, 9, 5, 7, 5, 1, 10} << "HHS"
                                                << "none"
                                                << "$10.00"
                                                << "WIN"
                                                << "BUSTED"
                                                << "Player Total 12"
                                                << "Dealers Total 26";
  // Counting the ace as 11 would give 27. It must drop to 1, which leaves 17, still alive but
  // beaten by the dealer's 20.
  QTest::newRow("ace and six then a ten is 17") << "" << 10 << V{1, 10, 6, 10, 10} << "HS"
                                                << "none"
                                                << "-$10.00"
                                                << "LOSE"
                                                << ""
                                                << "Player Total 17"
                                                << "Dealers Total 20";
}

// Plays one row from the bet to the end and then compares everything the table shows. The row's
// cards must be exactly those the round uses, since the checks on the shoe compare with the length
// of the list.
void TableRoundTest::scriptedRounds() {
  QFETCH(QString, rules);
  QFETCH(int, chip);
  QFETCH(std::vector<int>, ranks);
  QFETCH(QString, clicks);
  QFETCH(QString, insurance);
  QFETCH(QString, won);
  QFETCH(QString, playerMsg);
  QFETCH(QString, dealerMsg);
  QFETCH(QString, playerTot);
  QFETCH(QString, dealerTot);

  TableHarness h;
  h.ApplyRules(rules);
  h.Shuffle();
  h.Stack(ranks);
  QSignalSpy asked(&h.window(), &TableWindow::insuranceQuestionOpened);
  // The answer is queued before the bet because the question opens and closes inside it. For
  // "wait" nothing is queued, and for "none" no question may appear.
  if (insurance == "yes" || insurance == "no") h.AnswerInsurance(insurance == "yes");
  h.Bet(chip);
  // The spy was set up before the bet, so it has caught a question that is already over by now.
  // Exactly one is expected whenever the row names an answer or "wait".
  QCOMPARE(asked.count(), insurance == "none" ? 0 : 1);
  if (insurance != "none") {
    QVERIFY(h.Shown("lblIns"));
    QCOMPARE(h.Find<QAbstractButton>("optIns_yes")->isChecked(), insurance == "yes");
    // "No" must be checked both when it was chosen and when the time ran out, so "wait" passes
    // here as a refusal.
    QCOMPARE(h.Find<QAbstractButton>("optIns_No")->isChecked(), insurance != "yes");
  }

  const QMap<QChar, QString> buttons{{'H', "cmdHit"},
                                     {'S', "cmdStand"},
                                     {'D', "cmdDblDwn"},
                                     {'P', "cmdSplit"},
                                     {'R', "cmdSurrend"}};
  for (const QChar click : clicks) h.Click(buttons.value(click));

  QCOMPARE(h.Text("lblWon_Total"), "Total Won " + won);
  // This ties the list to the play: a card drawn too many or too few by either side changes the
  // number, even when the money happens to come out right.
  QCOMPARE(h.window().shoe().CardsDealt, static_cast<int16_t>(ranks.size()));
  // Every card of the round lies face up at its end and has been counted once.
  QCOMPARE(h.window().shoe().RunningCount, TagSum(ranks));
  QCOMPARE(h.Text("lblRunCnt"), QStringLiteral(" %1").arg(TagSum(ranks)));
  QCOMPARE(static_cast<int>(h.FaceUpCards().size()), static_cast<int>(ranks.size()));
  QCOMPARE(h.window().shoe().Unseen.CardsLeft, static_cast<int16_t>(52 - ranks.size()));

  auto* pmsg = h.Find<QLabel>("lblPlayer_msg");
  auto* dmsg = h.Find<QLabel>("lblDealer_Msg");
  // A message can be out of sight for a moment while its timer runs. It counts as absent only when
  // the label is hidden and the timer is idle; otherwise the result would depend on the instant of
  // the check.
  QCOMPARE(pmsg->isHidden() && !h.Find<QTimer>("TimerP")->isActive() ? QString() : pmsg->text(),
           playerMsg);
  QCOMPARE(dmsg->isHidden() && !h.Find<QTimer>("TimerD")->isActive() ? QString() : dmsg->text(),
           dealerMsg);
  QCOMPARE(h.Text("lblPlayer_Tot"), playerTot);
  // A hidden label may still hold text, so the dealer's total is compared only while it is in
  // view. Rows in which the dealer does not play expect an empty string.
  QCOMPARE(h.Shown("lblDealer_Tot") ? h.Text("lblDealer_Tot") : QString(), dealerTot);

  QVERIFY(h.WaitingForBet());
  QVERIFY(h.Find<QTimer>("TimerBet")->isActive());
  QVERIFY(h.Shown("lblDirect"));
  for (int i = 0; i < 4; ++i) QVERIFY(!h.Shown(QStringLiteral("imgChip_%1").arg(i)));
  QVERIFY(h.Shown("imgChip_4"));
}

// Where the bet chip ends, and how often the dealer's chip pays: after the round the chips are
// hidden where their last glide left them.
void TableRoundTest::chipsGoWhereTheMoneyGoes_data() {
  // "betBack" tells whether the bet chip ends at the player's place or on the rack. "payments"
  // counts how often the dealer's chip reaches the player's place.
  QTest::addColumn<int>("chip");
  QTest::addColumn<std::vector<int>>("ranks");
  QTest::addColumn<QString>("clicks");
  QTest::addColumn<bool>("insure");
  QTest::addColumn<bool>("betBack");
  QTest::addColumn<int>("payments");
  using V = std::vector<int>;
  // Six and five doubled with a 10 make 21 against 17. The extra stake is not shown by another
  // value of chip: the 25 chip makes the trip from the dealer twice.
  QTest::newRow("doubled win of 25 pays twice")
      << 25 << V{6, 10, 5, 7, 10} << "D" << false << true << 2;
  QTest::newRow("natural pays once") << 10 << V{1, 9, 10, 7} << "" << false << true << 1;
  QTest::newRow("lost hand goes to the rack") << 5 << V{10, 10, 7, 9} << "S" << false << false << 0;
  QTest::newRow("push comes back unpaid") << 100 << V{10, 10, 10, 10} << "S" << false << true << 0;
  // The hand is lost, but the insurance makes the round come out even, and the chips show that
  // result: the bet returns and no payment is made.
  QTest::newRow("insured against a natural comes back")
      << 10 << V{10, 10, 9, 1} << "" << true << true << 0;
  // Here the ace is the hole card under a ten, so insurance cannot be taken and the stake goes to
  // the rack.
  QTest::newRow("uninsured against a natural is lost")
      << 10 << V{10, 1, 9, 10} << "" << false << false << 0;
}

void TableRoundTest::chipsGoWhereTheMoneyGoes() {
  QFETCH(int, chip);
  QFETCH(std::vector<int>, ranks);
  QFETCH(QString, clicks);
  QFETCH(bool, insure);
  QFETCH(bool, betBack);
  QFETCH(int, payments);
  TableHarness h;
  h.Shuffle();
  h.Stack(ranks);
  auto* payer = h.Find<ClickableImage>("imgChip_4");
  int paid = 0;
  // Watches the dealer's chip and counts each move that ends exactly on the player's place; the
  // steps of a glide in between do not match. Returning false lets the chip handle the event as
  // usual.
  struct Arrivals : QObject {
    ClickableImage* chip;
    TwipPoint stack;
    int* count;
    Arrivals(ClickableImage* c, TwipPoint s, int* n) : chip(c), stack(s), count(n) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Move && chip->LeftTwips() == stack.left &&
          chip->TopTwips() == stack.top)
        ++*count;
      return false;
    }
  };
  // The position of the chip's value in kChipValues also indexes the two lists of places. A row
  // may only use a value found there, since otherwise the index points past the end.
  const int index = static_cast<int>(std::find(kChipValues.begin(), kChipValues.end(), chip) -
                                     kChipValues.begin());
  Arrivals arrivals(payer, kPlayerChipPlaces[index], &paid);
  payer->installEventFilter(&arrivals);
  if (insure) h.AnswerInsurance(true);
  h.Bet(chip);
  for (const QChar c : clicks) h.Click(c == 'D' ? "cmdDblDwn" : "cmdStand");
  // A bet of X shows X on every chip of the round.
  QCOMPARE(h.SpokenName("imgChip_0"), QStringLiteral("%1 chip").arg(chip));
  QCOMPARE(h.SpokenName("imgChip_4"), QStringLiteral("%1 chip").arg(chip));
  // The base stake stays that of the chip even after a double: the first row bets 25, has 50 at
  // risk, and must still read 25 here.
  QCOMPARE(h.window().state().BaseStake, chip);
  auto* bet = h.Find<ClickableImage>("imgChip_0");
  const TwipPoint end{bet->LeftTwips(), bet->TopTwips()};
  QCOMPARE(end, betBack ? kPlayerChipPlaces[index] : kRackChipPlaces[index]);
  // Arrivals were counted during the bet and the clicks, so this sees trips that the chip's final
  // position, back on the rack, would no longer reveal.
  QCOMPARE(paid, payments);
  // The dealer's chip is back on the rack, and stays in view.
  QCOMPARE((TwipPoint{payer->LeftTwips(), payer->TopTwips()}), kRackChipPlaces[index]);
  QVERIFY(payer->isVisible());
}

void TableRoundTest::pairsOfferTheSplit_data() {
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("second");
  QTest::addColumn<bool>("split");
  QTest::addColumn<int>("handTotal");
  QTest::addColumn<int>("playerTotal");
  QTest::addColumn<int>("softAces");
  // Three totals are kept apart. Two aces show as 12, one counted as 11, while PlayerTotal counts
  // both as 1 and gives 2, and SoftAces gives the number of aces.
  QTest::newRow("ace and ace") << 1 << 1 << true << 12 << 2 << 2;
  QTest::newRow("eight and eight") << 8 << 8 << true << 16 << 16 << 0;
  QTest::newRow("eight and nine") << 8 << 9 << false << 17 << 17 << 0;
  // One ace with a five reads 16 on the table and 6 in PlayerTotal. The dealer's seven up in all
  // these rows brings neither insurance nor a peek into play.
  QTest::newRow("ace and five") << 1 << 5 << false << 16 << 6 << 1;
}

void TableRoundTest::pairsOfferTheSplit() {
  QFETCH(int, first);
  QFETCH(int, second);
  QFETCH(bool, split);
  QFETCH(int, handTotal);
  QFETCH(int, playerTotal);
  QFETCH(int, softAces);
  TableHarness h;
  h.Shuffle();
  h.Stack({first, 9, second, 7});
  h.Bet(10);
  QCOMPARE(h.Live("cmdSplit"), split);
  QCOMPARE(h.window().state().HandTotal(1), handTotal);
  QCOMPARE(h.window().state().PlayerTotal, playerTotal);
  QCOMPARE(h.window().state().SoftAces, softAces);
  QCOMPARE(h.Text("lblPlayer_Tot"), QStringLiteral("Player Total %1").arg(handTotal));
}

void TableRoundTest::doublingByTheFirstTwoCards_data() {
  QTest::addColumn<int>("option");
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("second");
  QTest::addColumn<bool>("live");
  QTest::newRow("any: ace and eight") << 0 << 1 << 8 << true;
  // Ace and eight come to 9 with the ace as 1 and to 19 with it as 11. The soft total decides, so
  // the hand does not pass as a 9.
  QTest::newRow("9-10-11: ace and eight") << 1 << 1 << 8 << false;
  QTest::newRow("9-10-11: five and four") << 1 << 5 << 4 << true;
  QTest::newRow("9-10-11: six and two") << 1 << 6 << 2 << false;
  // The 9 that could be doubled under the option before is refused here, which fixes the lower
  // edge of this option at 10.
  QTest::newRow("10-11: five and four") << 2 << 5 << 4 << false;
  QTest::newRow("10-11: six and five") << 2 << 6 << 5 << true;
  QTest::newRow("any cards: ten and seven") << 3 << 10 << 7 << true;
}

void TableRoundTest::doublingByTheFirstTwoCards() {
  QFETCH(int, option);
  QFETCH(int, first);
  QFETCH(int, second);
  QFETCH(bool, live);
  TableHarness h;
  h.Apply(5, option);
  h.Shuffle();
  h.Stack({first, 9, second, 7});
  h.Bet(10);
  QCOMPARE(h.Live("cmdDblDwn"), live);
  // The advice leaves out doubling whenever the button is dead.
  QCOMPARE(h.Shown("lblDbl"), live);
}

// Plays both hands of a split under the 9-10-11 rule. The button must follow the hand in play:
// hand 1 makes 5+10 = 15 and hand 2 makes 5+4 = 9, so a total mixed up from both would give a
// wrong answer.
void TableRoundTest::doublingAfterSplitIgnoresTheOtherHand() {
  TableHarness h;
  h.Apply(5, 1);  // 9-10-11
  h.Shuffle();
  h.Stack({5, 10, 5, 7, 10, 4});
  h.Bet(10);
  h.Click("cmdSplit");
  // Hand 1 holds five and ten: no double on 15.
  QVERIFY(!h.Live("cmdDblDwn"));
  h.Click("cmdStand");
  // Hand 2 holds five and four: 9 may be doubled.
  QCOMPARE(h.Text("lblSplit_Left"), "Player Total 9");
  QVERIFY(h.Live("cmdDblDwn"));
  h.Apply(6, 1);  // no doubling after a split, read at the next decision
  h.Click("cmdHit");
  QVERIFY(!h.Live("cmdDblDwn"));
}

void TableRoundTest::surrenderEndsWithTheFirstCardDrawn_data() {
  QTest::addColumn<QString>("click");
  QTest::addColumn<std::vector<int>>("ranks");
  // Twelve and a 2 make 14, so the hand is still in play afterwards. Surrender then goes because a
  // card was drawn, not because the round ended.
  QTest::newRow("draw") << "cmdHit" << std::vector<int>{10, 10, 2, 7, 2};
  QTest::newRow("split") << "cmdSplit" << std::vector<int>{3, 10, 3, 7, 2, 2};
  // An empty click picks the separate course below, where the insurance question comes before the
  // first decision and surrender must be offered after it.
  QTest::newRow("insurance question") << "" << std::vector<int>{10, 7, 6, 1};
}

void TableRoundTest::surrenderEndsWithTheFirstCardDrawn() {
  QFETCH(QString, click);
  QFETCH(std::vector<int>, ranks);
  TableHarness h;
  h.Apply(9, 1);
  h.Shuffle();
  h.Stack(ranks);
  if (click.isEmpty()) {
    // While the question is open no play button, Surrender included, is live.
    bool checked = false;
    // A failed QCOMPARE leaves only this lambda, not the test. The flag is set after it, so
    // QVERIFY(checked) catches both a failed comparison and a question that was never asked.
    QObject::connect(&h.window(), &TableWindow::insuranceQuestionOpened, &h.window(), [&] {
      QCOMPARE(h.LivePlayButtons(), QStringList());
      checked = true;
    });
    h.AnswerInsurance(false);
    h.Bet(10);
    QVERIFY(checked);
    QVERIFY(h.Live("cmdSurrend"));
    return;
  }
  h.Bet(10);
  QVERIFY(h.Live("cmdSurrend"));
  h.Click(click);
  QVERIFY(!h.Live("cmdSurrend"));
}

// Takes insurance on a pair of nines against an ace with a seven under it. The buttons are looked
// at inside the signal, because the question is closed again by the time the bet returns.
void TableRoundTest::insuranceQuestionHoldsThePlayButtons() {
  TableHarness h;
  h.Shuffle();
  h.Stack({9, 7, 9, 1});
  QStringList liveWhileAsked;
  QObject::connect(&h.window(), &TableWindow::insuranceQuestionOpened, &h.window(),
                   [&] { liveWhileAsked = h.LivePlayButtons(); });
  h.AnswerInsurance(true);
  h.Bet(10);
  QCOMPARE(liveWhileAsked, QStringList());
  // With the question settled, the pair may be stood on, drawn to, doubled or split. Surrender is
  // missing because the default rules do not offer it.
  QCOMPARE(h.LivePlayButtons(), (QStringList{"cmdStand", "cmdHit", "cmdDblDwn", "cmdSplit"}));
  // The answer is kept, but no second answer is taken.
  QVERIFY(h.Shown("optIns_yes"));
  QVERIFY(!h.Find<QWidget>("optIns_yes")->isEnabled());
  QVERIFY(!h.Find<QWidget>("optIns_No")->isEnabled());
  QVERIFY(!h.Find<QTimer>("TimerIns")->isActive());
  QVERIFY(!h.Shown("imgPoint02"));
  // Lost at the peek: half the stake, once.
  QCOMPARE(h.Text("lblWon_Total"), "Total Won -$5.00");
  QCOMPARE(h.Text("lblDealer_Msg"), "NO BLACKJACK");
  QVERIFY(!h.window().state().InsurancePending);
}

void TableRoundTest::insuranceUnansweredBecomesNoAfterSevenSeconds() {
  TableHarness h;
  // A harness built without a clock of its own runs on a FakeClock. The cast is not checked at run
  // time, so this test must not be given another kind of clock.
  auto& clock = static_cast<FakeClock&>(*h.app().clock);
  h.Shuffle();
  h.Stack({10, 7, 9, 1});
  double opened = 0;
  QObject::connect(&h.window(), &TableWindow::insuranceQuestionOpened, &h.window(),
                   [&] { opened = clock.Now(); });
  // No answer is queued, so the bet returns only after the question has timed out. The time of
  // opening is noted by the handler above, since both moments lie inside this one call.
  h.Bet(10);
  // Nothing after the question looks at the clock in this round: its time is the answer's.
  const double answered = clock.Now();
  QVERIFY(h.Find<QAbstractButton>("optIns_No")->isChecked());
  // Between about 7 and 8 seconds by the rounded clock.
  QVERIFY2(answered - opened >= 6.75 && answered - opened <= 8.75,
           qPrintable(QString::number(answered - opened)));
  QVERIFY(!h.window().state().InsuranceTaken);
  // Played on as "No", and kept as no answer at all.
  std::vector<RoundSummary> ended;
  QObject::connect(&h.window(), &TableWindow::roundEnded,
                   [&ended](const RoundSummary& s) { ended.push_back(s); });
  h.Click("cmdStand");
  QCOMPARE(ended.size(), std::size_t{1});
  // The question is the first decision on record. It must be stored as NoAnswer, although the
  // table has "No" checked and played on that way, so that silence can be told apart from a
  // refusal.
  QCOMPARE(ended[0].decisions.at(0).chosen, Play::NoAnswer);
  QVERIFY(ended[0].decisions.at(0).Unanswered());
}

// The peek's "NO BLACKJACK" pauses let clicks through; none of them may start an action inside
// the deal.
void TableRoundTest::insuranceSettlementTakesNoClick() {
  TableHarness h;
  h.Shuffle();
  h.Stack({10, 7, 9, 1, 5});
  auto* message = h.Find<QLabel>("lblDealer_Msg");
  // Empty means the message has not been seen yet, while an empty list inside means it was seen
  // with no button live. Only the first sighting is recorded.
  std::optional<QStringList> liveDuring;
  QTimer poll;
  // With an interval of 0 the timer fires each time the event loop turns, which is how the test
  // gets a look into the pauses while the bet is still running.
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (liveDuring || message->text() != "NO BLACKJACK") return;
    // The list is stored before the click, so a further tick of the timer, even one during the
    // click, ends at the check above and does not click again.
    liveDuring = h.LivePlayButtons();
    QTest::mouseClick(h.Widget("cmdHit"), Qt::LeftButton);
  });
  poll.start();
  h.AnswerInsurance(true);
  h.Bet(10);
  poll.stop();
  QVERIFY(liveDuring.has_value());
  QCOMPARE(*liveDuring, QStringList());
  // Had the click on "cmdHit" been accepted, the 5 waiting in the stack would have been dealt as a
  // fifth card.
  QCOMPARE(h.window().shoe().CardsDealt, 4);
  QCOMPARE(h.LivePlayButtons(), (QStringList{"cmdStand", "cmdHit", "cmdDblDwn"}));
}

void TableRoundTest::adviceForAPairOfEights() {
  TableHarness h;
  h.Shuffle();
  // One full deck less the six and the two eights: the hole card is still unseen.
  h.Stack({8, 10, 8, 6});
  h.Bet(10);
  // Any card drawn to a hard 16 gives at least 17, where drawing stops. DRAW and DOUBLE therefore
  // both come down to one card, and the doubled stake makes about twice the loss: -.399 against
  // -.799.
  QCOMPARE(h.Text("lblDraw"), "DRAW    -.399");
  QCOMPARE(h.Text("lblStand"), "STAND   -.178");
  QCOMPARE(h.Text("lblDbl"), "DOUBLE   -.799");
  QCOMPARE(h.Text("lblSplit"), " SPLIT   .330");
  for (const char* name : {"lblStrat", "lblWhite", "lblDraw", "lblStand", "lblDbl", "lblSplit"}) {
    QVERIFY2(h.Shown(name), name);
  }
  // The split is the only choice with a value above zero here, so it must carry the highlight.
  QVERIFY(IsAdviceHighlighted(h.Widget("lblSplit")));
  QVERIFY(!IsAdviceHighlighted(h.Widget("lblStand")));
}

void TableRoundTest::adviceFollowsTheMenu() {
  TableHarness h;
  h.Shuffle();
  // Feeds two rounds. The first uses five cards: 12 draws a 2, and the dealer stands on 17. The
  // second starts with 2 and 10 against a 3 and draws the 7 for 19, so a hand is still in play
  // when the advice should return.
  h.Stack({10, 10, 2, 7, 2, 2, 10, 10, 3, 7, 2});
  h.Bet(10);
  QVERIFY(h.Shown("lblStrat"));
  const QString before = h.Text("lblDraw");
  h.Find<QAction>("mnuStrat_Off")->trigger();
  // What is shown stays until the next bet...
  QVERIFY(h.Shown("lblStrat"));
  h.Click("cmdHit");
  QCOMPARE(h.Text("lblDraw"), before);
  h.Click("cmdStand");
  h.Bet(10);
  // ...and the next bet hides it.
  QVERIFY(!h.Shown("lblStrat"));
  // Turning the display on does not fill the panel for the decision already waiting. The values
  // appear with the next one, here after the draw.
  h.Find<QAction>("nmuStrat_On")->trigger();
  QVERIFY(!h.Shown("lblStrat"));
  h.Click("cmdHit");
  QVERIFY(h.Shown("lblStrat"));
}

void TableRoundTest::aDrawnHandHidesTheSplitValue() {
  TableHarness h;
  h.Shuffle();
  h.Stack({3, 10, 3, 7, 2});
  h.Bet(10);
  QVERIFY(h.Shown("lblSplit"));
  h.Click("cmdHit");
  QVERIFY(!h.Shown("lblSplit"));
  // Three, three and two can no longer be split. The engine then holds exactly -2 for the split,
  // and the label is hidden instead of showing that number.
  QCOMPARE(h.window().engine().EvSplit, -2.0f);
  QCOMPARE(h.window().state().HitCard, 2);
  QCOMPARE(h.window().state().PlayerTotal, 8);
}

void TableRoundTest::cardBackGlidesOnlyTheFirstRound() {
  TableHarness h;
  // Four steps give the glide at least four moves to count. The place checked after it is in
  // twips, the unit in which the table positions its images.
  h.app().settings.Unannounced().rules().AnimSteps = 4;
  auto* back = h.Find<ClickableImage>("imgCrdBck_0");
  int moves = 0;
  struct Counter : QObject {
    int* n;
    explicit Counter(int* c) : n(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Move) ++*n;
      return false;
    }
  } counter(&moves);
  // The filter only counts and passes every event on. It is declared after the harness and so is
  // destroyed first; Qt drops the filter of a destroyed object by itself.
  back->installEventFilter(&counter);
  h.Shuffle();
  h.Stack({10, 10, 7, 9});
  h.Bet(10);
  QVERIFY(moves >= 4);
  QCOMPARE(back->LeftTwips(), 3840);
  QCOMPARE(back->TopTwips(), 120);
  h.Click("cmdStand");
  QVERIFY(!h.Shown("imgCrdBck_0"));
  moves = 0;
  // The count was set back to 0 after the first round. The same cards follow, and the back must
  // now appear without a single move.
  h.Stack({10, 10, 7, 9});
  h.Bet(10);
  QCOMPARE(moves, 0);
  QVERIFY(h.Shown("imgCrdBck_0"));
}

void TableRoundTest::longTotalStaysOnTheTable() {
  TableHarness h;
  h.Shuffle();
  h.Stack({10, 10, 2, 10});
  h.Bet(100);
  h.Click("cmdStand");
  auto* won = h.Find<QLabel>("lblWon_Total");
  QCOMPARE(won->text(), QStringLiteral("Total Won -$100.00"));
  // QRect::right() is the last column inside the rectangle, so being below the parent's width
  // means that the whole label fits. The same holds for the bottom edge and the height.
  QVERIFY(won->geometry().right() < won->parentWidget()->width());
  QVERIFY(won->geometry().bottom() < won->parentWidget()->height());
}

void TableRoundTest::exitKeepsTheRound() {
  TableHarness h;
  h.Shuffle();
  h.Stack({10, 10, 6, 9, 2});
  h.Bet(25);
  // The exit button and both menu entries raise the same signal, so the count goes from 1 to 3.
  // The 2 left in the stack then proves that the round goes on from where it was: 16 becomes 18.
  QSignalSpy casino(&h.window(), &TableWindow::casinoRequested);
  const QStringList live = h.LivePlayButtons();
  h.Click("cmdExit");
  QCOMPARE(casino.count(), 1);
  // Leaving never hides the table: the casino options come to the front over it.
  QVERIFY(h.window().isVisible());
  h.Find<QAction>("mnuCasino")->trigger();
  h.Find<QAction>("mnuExit")->trigger();
  QCOMPARE(casino.count(), 3);
  QVERIFY(h.window().isVisible());
  QCOMPARE(h.LivePlayButtons(), live);
  QCOMPARE(h.Text("lblPlayer_Tot"), "Player Total 16");
  h.Click("cmdHit");
  QCOMPARE(h.Text("lblPlayer_Tot"), "Player Total 18");
}

void TableRoundTest::closingTheWindowKeepsTheRound() {
  TableHarness h;
  h.Shuffle();
  h.Stack({10, 10, 6, 9});
  h.Bet(25);
  QSignalSpy casino(&h.window(), &TableWindow::casinoRequested);
  // close() returning false means that the window refused the close event. It is hidden all the
  // same, and showing it again brings back the hand with its four cards dealt.
  QVERIFY(!h.window().close());
  QCOMPARE(casino.count(), 1);
  QVERIFY(h.window().isHidden());
  h.window().show();
  QVERIFY(h.Live("cmdStand"));
  QCOMPARE(h.window().shoe().CardsDealt, 4);
}

void TableRoundTest::otherEvaluationsLeaveTheTableAlone() {
  TableHarness h;
  h.Shuffle();
  h.Stack({3, 10, 4, 6, 2, 10});
  h.Bet(10);
  const Composition unseen = h.window().shoe().Unseen;
  const int16_t running = h.window().shoe().RunningCount;
  const int16_t trueCount = h.window().shoe().TrueCount;
  const QString draw = h.Text("lblDraw");
  // The what-if screen and the basic tables evaluate on engines of their own...
  Engine other;
  // Evaluates an unrelated position, a pair of tens against an ace from eight decks. If engines
  // shared state, the table's shoe or its 7 against a 6 would change in the comparisons below.
  other.SetFullShoe(8);
  other.UpCard = 1;
  other.FirstCard = other.SecondCard = 10;
  other.PlayerTotal = 20;
  other.SoftAces = 0;
  other.HitCard = 0;
  other.EvaluateHand();
  // ...and the casino screen changes the number of decks in the middle of the shoe.
  h.Apply(4, 7);
  QVERIFY(h.window().shoe().Unseen == unseen);
  QCOMPARE(h.window().shoe().RunningCount, running);
  QCOMPARE(h.window().shoe().TrueCount, trueCount);
  QCOMPARE(h.window().state().UpCard, 6);
  QCOMPARE(h.window().state().PlayerTotal, 7);
  // The advice still values the table's own hand from its own shoe.
  h.Click("cmdHit");
  // Four cards are known to the player: 3, 4, 6 and the 2 just drawn. The hole card is dealt but
  // still counts as unseen, so 48 are left and not 47.
  QCOMPARE(h.window().engine().CardsLeft, 52 - 4);
  QCOMPARE(h.window().engine().PlayerTotal, 9);
  QCOMPARE(h.window().engine().UpCard, 6);
  QVERIFY(h.Text("lblDraw") != draw);
  // The new decks come with the next shuffle.
  QCOMPARE(h.window().shoe().InPlay(), 52);
  h.Click("cmdStand");
  h.Click("cmdShuffle");
  // Option 7 of the decks group stands for eight decks, counted from zero, and 8 x 52 = 416. Until
  // this shuffle the shoe stayed at 52.
  QCOMPARE(h.window().shoe().InPlay(), 416);
  QCOMPARE(h.window().shoe().Unseen.CardsLeft, 416);
}

void TableRoundTest::totalWonAddsUpOverRounds() {
  TableHarness h;
  h.Apply(9, 1);
  h.Shuffle();
  h.Stack({10, 10, 6, 9});
  h.Bet(5);
  h.Click("cmdSurrend");
  QCOMPARE(h.Text("lblWon_Total"), "Total Won -$2.50");
  h.Stack({1, 9, 10, 7});
  h.Bet(5);
  // Giving up a stake of 5 lost 2.50, and the natural adds 7.50, so the running total is 5.00. Had
  // the second round replaced the first, it would read 7.50.
  QCOMPARE(h.Text("lblWon_Total"), "Total Won $5.00");
  QCOMPARE(h.window().state().TotalWon, 5 * kMoneyUnit);
  // Shuffle never resets the total.
  h.Click("cmdShuffle");
  QCOMPARE(h.window().state().TotalWon, 5 * kMoneyUnit);
}

// One deck: 10,6 against a ten draws at -.505, surrender gives up -.500. With an ace up and
// 15 tens among the 49 unseen cards, insurance is worth 0.5 x (45/49 - 1).
void TableRoundTest::adviceWeighsSurrenderAndInsurance() {
  {
    TableHarness h;
    h.ApplyRules(QStringLiteral("surr=1"));
    h.Shuffle();
    h.Stack({10, 9, 6, 10});
    h.Bet(10);
    QVERIFY(h.Shown("lblSurrender"));
    // The two best values differ by only .005. With surrender offered it must take the highlight
    // from DRAW, which would lead without it.
    QCOMPARE(h.Text("lblSurrender"), "SURRENDER -.500");
    QCOMPARE(h.Text("lblDraw"), "DRAW    -.505");
    QVERIFY(IsAdviceHighlighted(h.Widget("lblSurrender")));
    QVERIFY(!IsAdviceHighlighted(h.Widget("lblDraw")));
    QVERIFY(!h.Shown("lblInsure"));
    // Surrender is gone with the first card drawn.
    h.Stack({2});
    h.Click("cmdHit");
    QVERIFY(!h.Shown("lblSurrender"));
  }
  TableHarness h;
  h.Shuffle();
  QStringList asked;
  QObject::connect(&h.window(), &TableWindow::insuranceQuestionOpened, &h.window(), [&] {
    // Collects the texts in view while the question is open. DRAW, STAND and SURRENDER are in the
    // list so that one of them left showing would add an entry and break the comparison below.
    for (const char* name : {"lblInsure", "lblNoInsure", "lblDraw", "lblStand", "lblSurrender"}) {
      if (h.Shown(name)) asked << h.Text(name);
    }
    if (IsAdviceHighlighted(h.Widget("lblNoInsure"))) asked << "green: no insurance";
  });
  h.Stack({10, 7, 9, 1});
  h.AnswerInsurance(false);
  h.Bet(10);
  // Refusing costs nothing and insuring loses .041 on average, so "NO INSURANCE" is the better of
  // the two and carries the green.
  QCOMPARE(asked, (QStringList{"INSURANCE -.041", "NO INSURANCE .000", "green: no insurance"}));
  // The answer closes the question: the hand's values are back.
  QVERIFY(!h.Shown("lblInsure"));
  QVERIFY(h.Shown("lblDraw"));
}

void TableRoundTest::adviceAgreesUnderEachPeekRule_data() {
  QTest::addColumn<int>("peek");
  QTest::addColumn<bool>("playingOn");
  // 16 against a ten with late surrender: only where the dealer has looked is a natural out.
  QTest::newRow("peeks under aces and tens") << 0 << false;
  QTest::newRow("peeks under aces only") << 1 << true;
  QTest::newRow("does not peek") << 2 << true;
}

// Green sits on the highest number shown, and the heading says whose values they are.
void TableRoundTest::adviceAgreesUnderEachPeekRule() {
  QFETCH(int, peek);
  QFETCH(bool, playingOn);
  TableHarness h;
  h.ApplyRules(QStringLiteral("surr=1 peek=%1").arg(peek));
  h.Shuffle();
  // The dealer has a five under the ten, so there is no natural and the player reaches the
  // decision under all three peek rules.
  h.Stack({10, 5, 6, 10});
  h.Bet(10);
  QCOMPARE(h.Text("lblStrat"),
           QString::fromLatin1(playingOn ? kAdviceHeadingPlayingOn : kAdviceHeading));
  double highest = -9;
  QString highestName, green;
  for (const char* name : {"lblDraw", "lblStand", "lblDbl", "lblSplit", "lblSurrender"}) {
    if (!h.Shown(name)) continue;
    // The number is the last word of a caption, such as "-.505" in "DRAW    -.505". Hidden labels
    // are passed over before this, since they can hold text that no longer applies.
    const double v = h.Text(name).split(QLatin1Char(' '), Qt::SkipEmptyParts).last().toDouble();
    // The start value of -9 lies below any real value, so the first label in view is taken.
    // Captions are rounded to three places, and with equal numbers the label earlier in the list
    // stays the highest.
    if (v > highest) {
      highest = v;
      highestName = name;
    }
    if (IsAdviceHighlighted(h.Widget(name))) green = name;
  }
  QCOMPARE(green, highestName);
}

// After a bust or a dealer's natural there is nothing to decide: no value stays green.
void TableRoundTest::adviceRetiresWhenTheHandIsOver() {
  const QStringList values{"lblDraw", "lblStand", "lblDbl", "lblSplit", "lblSurrender"};
  // True only if none of the five labels is highlighted, shown or not, and the heading carries a
  // spoken description. That description is empty again while a hand is live, which is checked
  // further down.
  auto noneGreen = [&](TableHarness& h) {
    for (const QString& name : values) {
      if (IsAdviceHighlighted(h.Widget(name))) return false;
    }
    return !h.Widget("lblStrat")->accessibleDescription().isEmpty();
  };
  TableHarness h;
  h.Shuffle();
  h.Stack({10, 7, 6, 5});
  h.Bet(10);
  QVERIFY(IsAdviceHighlighted(h.Widget("lblStand")));
  h.Stack({10});
  h.Click("cmdHit");
  // The numbers stay in view after the bust from 16 to 26; only the highlight goes. Hiding the
  // panel would not satisfy this check.
  QVERIFY(h.Shown("lblDraw"));
  QVERIFY(noneGreen(h));
  // The next hand's values are live again.
  h.Stack({10, 7, 10, 5});
  h.Bet(10);
  QVERIFY(IsAdviceHighlighted(h.Widget("lblStand")));
  QVERIFY(h.Widget("lblStrat")->accessibleDescription().isEmpty());
  h.Click("cmdStand");
  // The dealer peeks under a ten and has the natural.
  h.Stack({10, 1, 7, 10});
  h.Bet(10);
  QVERIFY(h.WaitingForBet());
  QVERIFY(noneGreen(h));
}

void TableRoundTest::insuranceQuestionCountsDown() {
  // The clock of the wall: a test clock lets the whole wait pass at once.
  TableHarness h(std::make_unique<SystemClock>());
  h.Shuffle();
  h.Stack({10, 7, 9, 1});
  QString shown;
  QObject::connect(
      &h.window(), &TableWindow::insuranceQuestionOpened, &h.window(),
      [&] {
        // The reading waits for the next turn of the event loop, after the signal has been
        // handled, when the countdown has its first text. The click on "No" then ends the
        // question, so the test does not sit through the real seconds.
        QTimer::singleShot(0, &h.window(), [&] {
          if (h.Shown("lblInsLeft")) shown = h.Text("lblInsLeft");
          QTest::mouseClick(h.Widget("optIns_No"), Qt::LeftButton);
        });
      },
      Qt::SingleShotConnection);
  h.Bet(10);
  // Between seven and eight seconds by the rounded clock, shown in whole seconds.
  QVERIFY2(shown == "8 s" || shown == "7 s", qPrintable("[" + shown + "]"));
  QVERIFY(!h.Shown("lblInsLeft"));
}

// Standing on 11 against a six gives up the double's value: the note names both. It goes with
// the next decision, a right one.
void TableRoundTest::mistakeNoteStaysUntilTheNextDecision() {
  TableHarness h;
  h.Find<QAction>("mnuStrat_Off")->trigger();
  h.Find<QAction>("mnuGradeBy2")->trigger();  // the best play, whose note gives both values
  h.Shuffle();
  // The dealer goes from 15 to 25 and busts, so the stand wins the round. The note must come
  // anyway, because it judges the value of the play and not its outcome.
  h.Stack({5, 9, 6, 6, 10});
  h.Bet(10);
  QVERIFY(!h.Shown("lblNote"));
  h.Click("cmdStand");
  QVERIFY(h.Shown("lblNote"));
  // Doubling 11 has a positive value and standing a negative one, which is why the first number
  // starts with a point and the second with a minus. The strategy display is off here, so the note
  // does not depend on it.
  QVERIFY2(h.Text("lblNote").startsWith("DOUBLE was best: .") &&
               h.Text("lblNote").contains(";\nSTAND -.") &&
               h.Text("lblNote").endsWith(" of the bet"),
           qPrintable(h.Text("lblNote")));
  // Over nothing the player needs to see, and no hindrance to play.
  const QRect note = h.Widget("lblNote")->geometry();
  // Looks at the direct children of the table and compares the note with images and totals that
  // are in view now. Other widgets may be overlapped, and a failure names the widget concerned.
  for (QWidget* w : h.Widget("table")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const bool card = qobject_cast<ClickableImage*>(w) != nullptr;
    const QString name = w->objectName();
    const bool total =
        name.endsWith("_Tot") || name == "lblWon_Total" || name.startsWith("lblSplit_");
    if (w->isVisible() && (card || total))
      QVERIFY2(!note.intersects(w->geometry()), qPrintable(name));
  }
  QVERIFY(h.Widget("lblNote")->testAttribute(Qt::WA_TransparentForMouseEvents));

  // Drawing to 11 against a six is a mistake too; standing on the 21 it makes is right.
  h.Stack({5, 9, 6, 6, 10});
  h.Bet(10);
  h.Click("cmdHit");
  QVERIFY(h.Shown("lblNote"));
  h.Click("cmdStand");
  QVERIFY(!h.Shown("lblNote"));
}

// A note is about the hand it was made on: the next deal takes it away.
void TableRoundTest::mistakeNoteGoesWithTheNextDeal() {
  TableHarness h;
  h.Shuffle();
  h.Stack({5, 9, 6, 6, 10});
  h.Bet(10);
  h.Click("cmdStand");
  QVERIFY(h.Shown("lblNote"));
  // A 20 against a five leaves a hand in play with no decision made yet, so only the deal can have
  // removed the note.
  h.Stack({10, 9, 10, 5});
  h.Bet(10);
  QVERIFY(!h.Shown("lblNote"));
}

void TableRoundTest::mistakeNotesMenuHidesTheNotesAndIsKept() {
  TableHarness h;
  auto* notes = h.Find<QAction>("mnuMistakeNotes");
  QVERIFY(notes && notes->isCheckable() && notes->isChecked());
  h.Shuffle();
  h.Stack({5, 9, 6, 6, 10});
  h.Bet(10);
  h.Click("cmdStand");
  QVERIFY(h.Shown("lblNote"));
  // Switching off takes away the note already on the table. The next round then stands on another
  // 11, against a five, to show that no new note appears either.
  notes->trigger();
  QVERIFY(!notes->isChecked());
  QVERIFY(!h.Shown("lblNote"));
  h.Stack({4, 9, 7, 5, 10});
  h.Bet(10);
  h.Click("cmdStand");
  QVERIFY(!h.Shown("lblNote"));
  // Kept in the settings file for the next run.
  QVERIFY(!h.app().settings.preferences().mistakeNotes);
  // A second Settings object reads the same file, so the check covers what was written to disk and
  // not just the value in memory.
  Settings reread(h.app().settings.path());
  reread.Load();
  QVERIFY(!reread.preferences().mistakeNotes);
  // Switched on again, the menu works from the next mistake on, here a stand on 11 against a four.
  notes->trigger();
  h.Stack({3, 9, 8, 4, 10});
  h.Bet(10);
  h.Click("cmdStand");
  QVERIFY(h.Shown("lblNote"));
}

// "Grade By" picks the standard of the notes: the chart by default, kept for the next run and
// followed when it changes elsewhere. A play right by the chart that the cards disfavour gets
// a note of information only, in the quieter ink.
void TableRoundTest::gradeByMenuChoosesTheStandardAndIsKept() {
  TableHarness h;
  auto* menu = h.Find<QMenu>("mnuGradeBy");
  QVERIFY(menu);
  QVERIFY(h.Find<QMenu>("mnuStrat_Adv")->actions().contains(menu->menuAction()));
  QStringList captions;
  for (QAction* a : menu->actions()) {
    QVERIFY(a->isCheckable());
    captions << a->text();
  }
  // The order of the captions gives the numbers in the object names: 0 is the chart, 1 the count
  // and 2 perfect play. Moving an entry would shift what mnuGradeBy0 to mnuGradeBy2 choose in
  // these tests.
  QCOMPARE(captions, (QStringList{"Basic strategy", "Count (Hi-Lo)", "Perfect play"}));
  auto* chart = h.Find<QAction>("mnuGradeBy0");
  auto* perfect = h.Find<QAction>("mnuGradeBy2");
  QVERIFY(chart->isChecked());

  // Standing on 11 against a six: a mistake by the chart.
  h.Shuffle();
  h.Stack({5, 9, 6, 6, 10});
  h.Bet(10);
  h.Click("cmdStand");
  QVERIFY2(h.Text("lblNote").startsWith("Chart: DOUBLE. STAND cost ."),
           qPrintable(h.Text("lblNote")));
  QVERIFY(h.Widget("lblNote")->property("noteMistake").toBool());
  // Standing on 13 of a three and a ten against a two, as the chart says; from this deck the
  // cards favour drawing.
  h.Shuffle();
  h.Stack({3, 9, 10, 2, 10});
  h.Bet(10);
  h.Click("cmdStand");
  QVERIFY(h.Shown("lblNote"));
  QVERIFY2(h.Text("lblNote").startsWith("These cards favour DRAW by ."),
           qPrintable(h.Text("lblNote")));
  // The property tells a real mistake from a remark. The text alone is not enough, since both
  // kinds use the same label.
  QVERIFY(!h.Widget("lblNote")->property("noteMistake").toBool());

  perfect->trigger();
  QVERIFY(perfect->isChecked() && !chart->isChecked());
  QCOMPARE(h.app().settings.preferences().standard, Standard::Perfect);
  Settings reread(h.app().settings.path());
  reread.Load();
  QCOMPARE(reread.preferences().standard, Standard::Perfect);
  // The shuffle and the same five cards restore the position judged before. Only the standard has
  // changed, and the stand that earned a remark now counts as a mistake.
  h.Shuffle();
  h.Stack({3, 9, 10, 2, 10});
  h.Bet(10);
  h.Click("cmdStand");
  QVERIFY2(h.Text("lblNote").startsWith("DRAW was best: "), qPrintable(h.Text("lblNote")));
  QVERIFY(h.Widget("lblNote")->property("noteMistake").toBool());

  // A change made elsewhere moves the check.
  Preferences prefs = h.app().settings.preferences();
  prefs.standard = Standard::Count;
  // Set directly in the settings and not through the menu, so the check mark can move only if the
  // menu follows the change.
  h.app().settings.SetPreferences(prefs);
  QVERIFY(h.Find<QAction>("mnuGradeBy1")->isChecked());
}

// Standing on 11: the note's two values are those the panel shows, and the best is its green,
// whether the dealer has looked for a natural or not, with surrender live or not.
void TableRoundTest::notesCarryThePanelsNumbersUnderEveryPeekRule() {
  TableHarness h;
  h.Find<QAction>("mnuGradeBy2")->trigger();
  const QMap<QString, QString> labels{{"DRAW", "lblDraw"},
                                      {"STAND", "lblStand"},
                                      {"DOUBLE", "lblDbl"},
                                      {"SURRENDER", "lblSurrender"}};
  // Captures the best play, its value, the play made and its value. The values must have the form
  // the panel uses, three digits after the point and no leading zero, so that they can be compared
  // as text.
  const QRegularExpression note(
      QStringLiteral("^(\\w+) was best: (-?\\.\\d{3});\n(\\w+) (-?\\.\\d{3}) cost "));
  // Twelve positions in all: three peek rules, surrender off or on, and an ace or a ten up. The
  // hole card is a nine, so no natural ends a round before the stand.
  for (const int peek : {0, 1, 2}) {
    for (const int surrender : {0, 1}) {
      for (const int up : {1, 10}) {
        const QString name = QStringLiteral("peek=%1 surr=%2").arg(peek).arg(surrender);
        h.ApplyRules(name);
        h.Shuffle();
        h.Stack({5, 9, 6, up, 10});
        // Only the ace brings the question. Without this answer the bet would wait for it to run
        // out.
        if (up == 1) h.AnswerInsurance(false);
        h.Bet(10);
        QMap<QString, QString> shown;  // by the play's word
        QString green;                 // the hand is over after the stand: green is read before it
        for (auto l = labels.begin(); l != labels.end(); ++l) {
          shown[l.key()] = h.Text(l.value());
          if (IsAdviceHighlighted(h.Widget(l.value()))) green = l.value();
        }
        h.Click("cmdStand");
        const QRegularExpressionMatch m = note.match(h.Text("lblNote"));
        QVERIFY2(m.hasMatch(), qPrintable(name + ": " + h.Text("lblNote")));
        const QString best = labels.value(m.captured(1));
        // The best play must be one of the four words in the table above, and the play made must
        // be the stand. An unknown word gives an empty name and fails here, before any value is
        // compared.
        QVERIFY2(!best.isEmpty() && m.captured(3) == "STAND", qPrintable(m.captured(0)));
        QVERIFY2(
            shown[m.captured(1)].endsWith(m.captured(2)) && shown["STAND"].endsWith(m.captured(4)),
            qPrintable(name + ": " + QStringList(shown.values()).join(" | ") + " / " +
                       m.captured(0)));
        QCOMPARE(green, best);
      }
    }
  }
}

// "Values" picks the method: classic by default, one of two, kept for the next run and
// followed when it changes elsewhere.
void TableRoundTest::valuesMenuChoosesTheMethodAndIsKept() {
  TableHarness h;
  auto* menu = h.Find<QMenu>("mnuValues");
  QVERIFY(menu);
  QVERIFY(h.Find<QMenu>("mnuStrat_Adv")->actions().contains(menu->menuAction()));
  QStringList captions;
  for (QAction* a : menu->actions()) {
    QVERIFY(a->isCheckable());
    captions << a->text();
  }
  // The ampersands belong to the texts, since action texts mark the access key that way. The first
  // entry is mnuValues0 and the second mnuValues1.
  QCOMPARE(captions, (QStringList{"&Classic", "&Exact"}));
  auto* classic = h.Find<QAction>("mnuValues0");
  auto* exact = h.Find<QAction>("mnuValues1");
  QVERIFY(classic->isChecked() && !exact->isChecked());

  exact->trigger();
  QVERIFY(exact->isChecked() && !classic->isChecked());
  QCOMPARE(h.app().settings.preferences().method, Method::Exact);
  Settings reread(h.app().settings.path());
  reread.Load();
  QCOMPARE(reread.preferences().method, Method::Exact);

  // Goes back to classic through the settings and not the menu. Both check marks have to follow,
  // the one that comes on and the one that goes off.
  Preferences prefs = h.app().settings.preferences();
  prefs.method = Method::Classic;
  h.app().settings.SetPreferences(prefs);
  QVERIFY(classic->isChecked() && !exact->isChecked());
}

// With the exact method chosen the panel shows the front door's exact values for the position
// (a pair of eights against a six from one deck), not the classic ones.
void TableRoundTest::exactValuesInThePanel() {
  TableHarness h;
  // The method is chosen before the deal, so the first values shown for the hand are already the
  // exact ones.
  h.Find<QAction>("mnuValues1")->trigger();
  h.Shuffle();
  h.Stack({8, 10, 8, 6});
  h.Bet(10);
  const Rules& rules = h.app().settings.rules();
  HandInputs hand;
  hand.UpCard = 6;
  hand.FirstCard = 8;
  hand.SecondCard = 8;
  hand.PlayerTotal = 16;
  Valuer valuer;
  // Only the two eights and the six are taken from the shoe. The ten in the hole stays among the
  // unseen cards, as the player cannot know it; leaving it out would give other values than the
  // panel.
  const HandValue v =
      DecisionValues(valuer, Method::Exact, rules, FullShoeLess(rules.NumDecks, {8, 8, 6}), hand,
                     MayDoubleOnTwo(rules, 16), rules.LateSurrender);
  // Both sides pass through the same caption functions, so the comparison is made on the rounded
  // text and does not fail on digits that are never shown.
  QCOMPARE(h.Text("lblDraw"), QString::fromStdString(DrawCaption(v.Draw)));
  QCOMPARE(h.Text("lblStand"), QString::fromStdString(StandCaption(v.Stand)));
  QCOMPARE(h.Text("lblDbl"), QString::fromStdString(DoubleCaption(v.Double)));
  QCOMPARE(h.Text("lblSplit"), QString::fromStdString(SplitCaption(v.Split)));
  // The classic panel of the same position (adviceForAPairOfEights) splits for .330.
  QVERIFY2(h.Text("lblSplit") != " SPLIT   .330", qPrintable(h.Text("lblSplit")));
  QVERIFY(IsAdviceHighlighted(h.Widget("lblSplit")));
}

// Supplies main() with an application object and runs the class. As the class with Q_OBJECT is
// defined in a .cpp, its moc output has to be included below, after the definition.
QTEST_MAIN(TableRoundTest)
#include "table_round_test.moc"
