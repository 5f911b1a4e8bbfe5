// The shoe behind the table: the reshuffle at the end of a round, a shoe that runs out in the
// middle of one, the longest round there can be, and a change of decks in mid-shoe.
#include <QAction>
#include <QLabel>
#include <QTimer>
#include <QtTest>
#include <set>

#include "context/AppContext.h"
#include "rules/Cards.h"
#include "support/TableHarness.h"
#include "table/CardLayout.h"
#include "table/TableWindow.h"
#include "widgets/ClickableImage.h"
#include "widgets/MessageBox.h"

using namespace bj;
using namespace bj::test;

namespace {

// Deals `count` cards away as earlier rounds would have: dealt and seen.
void DealAway(ShoeState& shoe, int count) {
  for (int i = 0; i < count; ++i) {
    const int rank = FaceRank(CardFace(shoe.DealCard()));
    shoe.CountSeen(rank, rank);
  }
}

// The counts of a shoe of `decks` decks less the given faces, and the shoe's own counts, agree.
void CheckCountsAgainst(const ShoeState& shoe, int decks, const std::vector<int>& seenFaces) {
  std::array<int, 11> unseen{};
  for (int r = 1; r <= 10; ++r) unseen[r] = (r == 10 ? 16 : 4) * decks;
  int running = 0;
  for (int face : seenFaces) {
    --unseen[FaceRank(face)];
    running += CountTag(FaceRank(face));
  }
  for (int r = 1; r <= 10; ++r) QCOMPARE(shoe.Unseen.RankCount[r], unseen[r]);
  QCOMPARE(static_cast<int>(shoe.Unseen.CardsLeft),
           52 * decks - static_cast<int>(seenFaces.size()));
  QCOMPARE(static_cast<int>(shoe.RunningCount), running);
}

}  // namespace

class TableShoeTest : public QObject {
  Q_OBJECT

 private slots:
  void reshuffleAfterThirtySevenCards_data();
  void reshuffleAfterThirtySevenCards();
  void noBetDuringTheReshuffle();
  void shoeRunsOutInTheMiddleOfARound();
  void longestRoundFitsTheTable();
  void fewerDecksMidShoeKeepTheTrueCountSound();
};

void TableShoeTest::reshuffleAfterThirtySevenCards_data() {
  QTest::addColumn<int>("before");
  QTest::addColumn<bool>("due");
  QTest::newRow("36 cards: the shoe plays on") << 32 << false;
  QTest::newRow("37 cards: time to shuffle up") << 33 << true;
}

void TableShoeTest::reshuffleAfterThirtySevenCards() {
  QFETCH(int, before);
  QFETCH(bool, due);
  TableHarness h;
  h.Shuffle();
  DealAway(h.window().shoe(), before);
  h.Stack({10, 10, 10, 7});
  MessageBoxes::ClearAsked();
  MessageBoxes::AnswerNext(MsgAnswer::Ok);
  h.Bet(10);
  h.Click("cmdStand");
  QCOMPARE(h.Text("lblWon_Total"), "Total Won $10.00");
  if (!due) {
    QVERIFY(MessageBoxes::Asked().empty());
    QCOMPARE(h.window().shoe().CardsDealt, 36);
    QVERIFY(h.Shown("cards_0"));
    QVERIFY(h.Shown("lblDealer_Tot"));
    QVERIFY(h.WaitingForBet());
    return;
  }
  QCOMPARE(MessageBoxes::Asked().size(), std::size_t{1});
  const MsgRecord& box = MessageBoxes::Asked()[0];
  QCOMPARE(box.text, "Time to shuffle up");
  QCOMPARE(box.title, "Blackjack");
  QCOMPARE(box.buttons, MsgButtons::Ok);
  QCOMPARE(box.icon, MsgIcon::Information);
  // The table is cleared, the faces gathered and the shoe fresh.
  for (const char* name : {"cards_0", "cards_3", "lblPlayer_Tot", "lblDealer_Tot", "lblPlayer_msg",
                           "lblDealer_Msg", "imgCard_0", "imgCard_51"}) {
    QVERIFY2(!h.Shown(name), name);
  }
  QCOMPARE(h.Find<ClickableImage>("imgCard_20")->LeftTwips(), 5640);
  QCOMPARE(h.window().shoe().CardsDealt, 0);
  QCOMPARE(h.window().shoe().Unseen.CardsLeft, 52);
  QCOMPARE(h.Text("lblRunCnt"), " 0");
  QCOMPARE(h.Text("lblWon_Total"), "Total Won $10.00");
  QVERIFY(h.WaitingForBet());
}

void TableShoeTest::noBetDuringTheReshuffle() {
  TableHarness h;
  h.Shuffle();
  DealAway(h.window().shoe(), 33);
  h.Stack({10, 10, 10, 7});
  struct Look {
    int top0 = 0;
    int top30 = 0;
    bool chipLive = true;
    bool shuffleLive = true;
  };
  std::optional<Look> look;
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (look || !h.Shown("imgCard_30")) return;
    look = Look{h.Find<ClickableImage>("imgCard_0")->TopTwips(),
                h.Find<ClickableImage>("imgCard_30")->TopTwips(), h.Live("imgChip25_0"),
                h.Live("cmdShuffle")};
    // A click on a chip in the middle of the spread starts nothing.
    QTest::mouseClick(h.Widget("imgChip25_0"), Qt::LeftButton);
  });
  poll.start();
  MessageBoxes::AnswerNext(MsgAnswer::Ok);
  h.Bet(10);
  h.Click("cmdStand");
  poll.stop();
  QVERIFY(look.has_value());
  QVERIFY(!look->chipLive);
  QVERIFY(!look->shuffleLive);
  // The spread: a shallow V, 2760 at the left end, 4840 - 40 x 30 at face 30.
  QCOMPARE(look->top0, 2760);
  QCOMPARE(look->top30, 3640);
  QCOMPARE(h.window().shoe().CardsDealt, 0);
  QVERIFY(!h.Shown("imgChip_0"));
  QVERIFY(h.WaitingForBet());
}

// One deck with 16 cards left: A, 2, 3 and 4 of every suit. The round needs a seventeenth.
void TableShoeTest::shoeRunsOutInTheMiddleOfARound() {
  TableHarness h;
  h.Shuffle();
  ShoeState& shoe = h.window().shoe();
  std::vector<int> others;
  for (int face = 0; face < 52; ++face) {
    const int rank = FaceRank(face);
    if (rank > 4) others.push_back(face);
  }
  shoe.StackNext(others);
  DealAway(shoe, 36);
  QVERIFY(!shoe.DueForShuffle());
  h.Stack({2, 3, 2, 4, 1, 1, 1, 1, 3, 3, 4, 4, 2, 2, 3, 4});
  MessageBoxes::ClearAsked();
  MessageBoxes::AnswerNext(MsgAnswer::Ok);
  h.Bet(10);
  h.Click("cmdSplit");
  for (int i = 0; i < 7; ++i) h.Click("cmdHit");
  QCOMPARE(h.Text("lblSplit_Right"), "Player Total 20");
  h.Click("cmdStand");
  h.Click("cmdHit");
  h.Click("cmdHit");
  h.Click("cmdHit");
  QCOMPARE(h.Text("lblSplit_Left"), "Player Total 13");
  QCOMPARE(shoe.CardsDealt, 52);
  // Only the face-down card is unseen now: too few cards to value the hand.
  QCOMPARE(shoe.Unseen.CardsLeft, 1);
  QVERIFY(!h.Shown("lblStrat"));
  QVERIFY(MessageBoxes::Asked().empty());

  h.Click("cmdHit");  // the shoe is empty: the discards are shuffled into a new one
  QCOMPARE(MessageBoxes::Asked().size(), std::size_t{1});
  QCOMPARE(MessageBoxes::Asked()[0].text, "Time to shuffle up");
  if (h.Live("cmdStand")) h.Click("cmdStand");
  QVERIFY(h.WaitingForBet());

  // No card lost, none twice: every card on the table is a different one, and the counts are
  // those of a shoe that has shown exactly these cards.
  const std::vector<int> faces = h.FaceUpCards();
  QVERIFY(faces.size() >= 17);
  QCOMPARE(static_cast<int>(faces.size()), static_cast<int>(shoe.CardsDealt));
  QCOMPARE(std::set<int>(faces.begin(), faces.end()).size(), faces.size());
  CheckCountsAgainst(shoe, 1, faces);
  std::vector<int> inShoe(shoe.Shoe.begin(), shoe.Shoe.begin() + 52);
  std::sort(inShoe.begin(), inShoe.end());
  for (int i = 0; i < 52; ++i) QCOMPARE(inShoe[i], i);
  QCOMPARE(h.window().state().TotalWon % (5 * kMoneyUnit), 0);
}

// Eight decks, split aces that take any hits: hand 1 busts after 21 aces, hand 2 stands on
// seven aces and seven twos, and the dealer draws 2, 2, 2, 2, A, A, A, A and a ten.
void TableShoeTest::longestRoundFitsTheTable() {
  TableHarness h;
  h.ApplyRules("decks=7 splitA=1");
  h.Find<QAction>("mnuStrat_Off")->trigger();
  h.Shuffle();
  std::vector<int> ranks{1, 2, 1, 2};
  ranks.insert(ranks.end(), 20, 1);
  ranks.push_back(10);
  ranks.insert(ranks.end(), 6, 1);
  ranks.insert(ranks.end(), 7, 2);
  for (int r : {2, 2, 2, 2, 1, 1, 1, 1, 10}) ranks.push_back(r);
  QCOMPARE(static_cast<int>(ranks.size()), kCardPlaces);
  h.Stack(ranks);
  h.Bet(10);
  h.Click("cmdSplit");
  for (int i = 0; i < 20; ++i) h.Click("cmdHit");
  QCOMPARE(h.Text("lblSplit_Right"), "Player Total 31   BUSTED");
  for (int i = 0; i < 12; ++i) h.Click("cmdHit");
  QCOMPARE(h.Text("lblSplit_Left"), "Player Total 21");
  h.Click("cmdStand");
  QCOMPARE(h.Text("lblDealer_Tot"), "Dealers Total 26");
  QCOMPARE(h.Text("lblWon_Total"), "Total Won $0.00");
  QCOMPARE(h.window().state().CardsOnTable, kCardPlaces);
  QCOMPARE(static_cast<int>(h.FaceUpCards().size()), kCardPlaces);
  const QRect table = h.window().centralWidget()->rect();
  for (int i = 0; i < kCardPlaces; ++i) {
    QWidget* place = h.Widget(QStringLiteral("cards_%1").arg(i));
    QVERIFY(place->isVisible());
    QVERIFY2(table.contains(place->geometry()), qPrintable(place->objectName()));
  }
  QVERIFY(h.WaitingForBet());
}

void TableShoeTest::fewerDecksMidShoeKeepTheTrueCountSound() {
  TableHarness h;
  h.Apply(4, 1);  // two decks
  h.Shuffle();
  ShoeState& shoe = h.window().shoe();
  DealAway(shoe, 60);
  const Composition before = shoe.Unseen;
  h.Apply(4, 0);  // one deck, chosen in mid-shoe
  QVERIFY(shoe.Unseen == before);
  QCOMPARE(shoe.InPlay(), 104);
  // The table plays out its two-deck shoe to the reshuffle.
  for (int round = 0; round < 12 && shoe.InPlay() == 104; ++round) {
    MessageBoxes::AnswerNext(MsgAnswer::Ok);
    h.Bet(5);
    while (h.Live("cmdStand")) h.Click("cmdStand");
    QVERIFY(h.WaitingForBet());
    if (shoe.CardsDealt > 0) QVERIFY(shoe.Unseen.CardsLeft > 0);
  }
  QCOMPARE(shoe.InPlay(), 52);
  QCOMPARE(shoe.Unseen.CardsLeft, 52);
}

QTEST_MAIN(TableShoeTest)
#include "table_shoe_test.moc"
