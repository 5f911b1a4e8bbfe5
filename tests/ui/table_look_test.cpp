// The table as the player sees it: rendered pictures of its phases. With BJ_TABLE_SHOTS set to a
// folder, each phase is also saved there as a PNG for a person to look at.
#include <QImage>
#include <QLabel>
#include <QtTest>

#include "context/AppContext.h"
#include "support/TableHarness.h"
#include "table/TableWindow.h"
#include "widgets/MessageBox.h"

using namespace bj;
using namespace bj::test;

namespace {

QImage Snap(TableHarness& h, const char* name) {
  QCoreApplication::processEvents();
  const QImage image = h.window().grab().toImage();
  const QByteArray folder = qgetenv("BJ_TABLE_SHOTS");
  if (!folder.isEmpty())
    image.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name) + ".png");
  return image;
}

// The share of pixels of the table's green.
double GreenShare(const QImage& image) {
  int green = 0;
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3)
      green += image.pixel(x, y) == qRgb(0, 128, 0) ? 1 : 0;
  }
  return green * 9.0 / (image.width() * image.height());
}

}  // namespace

class TableLookTest : public QObject {
  Q_OBJECT

 private slots:
  void beforeTheFirstShuffle();
  void midRoundWithAdvice();
  void afterASplit();
  void duringTheReshuffleSpread();
  void insuranceQuestion();
  void longestRound();
};

void TableLookTest::beforeTheFirstShuffle() {
  TableHarness h;
  const QImage image = Snap(h, "1-before-shuffle");
  QVERIFY(!image.isNull());
  // The fan of 52 faces covers part of the green.
  QVERIFY(GreenShare(image) > 0.3);
  QVERIFY(GreenShare(image) < 0.9);
}

void TableLookTest::midRoundWithAdvice() {
  TableHarness h;
  h.Apply(9, 1);
  h.Shuffle();
  h.Stack({8, 10, 3, 6, 2});
  h.Bet(25);
  h.Click("cmdHit");
  QVERIFY(h.Shown("lblStrat"));
  Snap(h, "2-mid-round-advice");
}

void TableLookTest::afterASplit() {
  TableHarness h;
  h.Shuffle();
  h.Stack({8, 10, 8, 6, 3, 2, 5, 10});
  h.Bet(10);
  h.Click("cmdSplit");
  h.Click("cmdHit");
  QVERIFY(h.Shown("lblSplit_Right"));
  Snap(h, "3-after-split");
  h.Click("cmdStand");
  Snap(h, "3b-split-hand2");
  h.Click("cmdStand");
  Snap(h, "3c-split-settled");
}

void TableLookTest::duringTheReshuffleSpread() {
  TableHarness h;
  h.Shuffle();
  // Earlier rounds have taken 33 cards.
  for (int i = 0; i < 33; ++i) {
    const int card = h.window().shoe().DealCard();
    (void)card;
  }
  h.Stack({10, 10, 10, 7});
  bool seen = false;
  // Look while the faces lie spread, before the shoe is shuffled.
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!seen && h.Shown("imgCard_30")) {
      seen = true;
      Snap(h, "4-reshuffle-spread");
    }
  });
  poll.start();
  MessageBoxes::AnswerNext(MsgAnswer::Ok);
  h.Bet(5);
  h.Click("cmdStand");
  QVERIFY(seen);
}

void TableLookTest::insuranceQuestion() {
  TableHarness h;
  h.Apply(9, 1);
  h.Shuffle();
  h.Stack({10, 7, 9, 1});
  bool seen = false;
  QObject::connect(&h.window(), &TableWindow::insuranceQuestionOpened, &h.window(), [&] {
    seen = true;
    const QImage image = Snap(h, "5-insurance-question");
    // The question box is drawn where it belongs.
    QCOMPARE(image.pixel(h.Widget("lblIns")->mapTo(&h.window(), QPoint(2, 2))), qRgb(0, 0, 128));
  });
  h.AnswerInsurance(true);
  h.Bet(10);
  QVERIFY(seen);
  Snap(h, "5b-insurance-lost");
}

void TableLookTest::longestRound() {
  TableHarness h;
  h.ApplyRules("decks=7 splitA=1");
  h.Shuffle();
  std::vector<int> ranks{1, 2, 1, 2};
  ranks.insert(ranks.end(), 20, 1);
  ranks.push_back(10);
  ranks.insert(ranks.end(), 6, 1);
  ranks.insert(ranks.end(), 7, 2);
  for (int r : {2, 2, 2, 2, 1, 1, 1, 1, 10}) ranks.push_back(r);
  h.Stack(ranks);
  h.Bet(10);
  h.Click("cmdSplit");
  for (int i = 0; i < 32; ++i) h.Click("cmdHit");
  h.Click("cmdStand");
  const QImage image = Snap(h, "6-longest-round");
  QVERIFY(GreenShare(image) < 0.5);
}

QTEST_MAIN(TableLookTest)
#include "table_look_test.moc"
