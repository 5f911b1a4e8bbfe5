// The table's waits: the window closed or destroyed while a round waits, and waits that leave
// the processor idle.
#include <sys/resource.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "context/AppContext.h"
#include "context/Clock.h"
#include "support/TableHarness.h"
#include "table/CardLayout.h"
#include "table/TableWindow.h"
#include "widgets/ClickableImage.h"
#include "widgets/MessageBox.h"

using namespace bj;
using namespace bj::test;

namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Calls `act` from the event loop the first time `when` holds.
class Watch : public QObject {
 public:
  Watch(std::function<bool()> when, std::function<void()> act)
      : when_(std::move(when)), act_(std::move(act)) {
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] {
      if (done_ || !when_()) return;
      done_ = true;
      timer_.stop();
      act_();
    });
    timer_.start();
  }
  bool done() const { return done_; }

 private:
  QTimer timer_;
  std::function<bool()> when_;
  std::function<void()> act_;
  bool done_ = false;
};

}  // namespace

class TableWaitsTest : public QObject {
  Q_OBJECT

 private slots:
  void destroyedDuringTheInsuranceQuestion();
  void destroyedDuringAPause();
  void destroyedDuringAGlide_data();
  void destroyedDuringAGlide();
  void destroyedDuringTheReshuffleSpread();
  void closedDuringTheInsuranceQuestion();
  void waitsLeaveTheProcessorIdle();
  void clicksDuringAGlideAreDropped();
  void accessibilityPressReturnsAtOnce();
};

void TableWaitsTest::destroyedDuringTheInsuranceQuestion() {
  TableHarness h;
  h.Shuffle();
  h.Stack({10, 7, 9, 1});
  int dealt = -1;
  QObject::connect(&h.window(), &TableWindow::insuranceQuestionOpened, &h.window(), [&] {
    QTimer::singleShot(0, [&] {
      dealt = h.window().shoe().CardsDealt;
      h.DestroyWindow();
    });
  });
  h.Bet(10);
  QVERIFY(!h.HasWindow());
  QCOMPARE(dealt, 4);
}

void TableWaitsTest::destroyedDuringAPause() {
  TableHarness h;
  h.Apply(9, 1);
  h.Shuffle();
  h.Stack({10, 10, 6, 9});
  h.Bet(25);
  auto* message = h.Find<QLabel>("lblPlayer_msg");
  // The surrender pauses a second once its message shows.
  bool counted = false;
  Watch watch([message] { return message->text() == "SURRENDER"; },
              [&] {
                // The face-down card has been turned: the round stands in its pause.
                counted = !h.window().state().HoleCovered;
                h.DestroyWindow();
              });
  h.Click("cmdSurrend");
  QVERIFY(watch.done());
  QVERIFY(counted);
  QVERIFY(!h.HasWindow());
}

void TableWaitsTest::destroyedDuringAGlide_data() {
  QTest::addColumn<QString>("click");
  QTest::addColumn<QString>("gliding");
  QTest::addColumn<int>("dealt");
  QTest::newRow("bet chip") << ""
                            << "imgChip_0" << 0;
  QTest::newRow("draw") << "cmdHit"
                        << "cards_4" << 5;
  QTest::newRow("dealer's play") << "cmdStand"
                                 << "cards_4" << 5;
}

void TableWaitsTest::destroyedDuringAGlide() {
  QFETCH(QString, click);
  QFETCH(QString, gliding);
  QFETCH(int, dealt);
  TableHarness h;
  h.app().settings.Unannounced().rules().AnimSteps = 5;
  h.Shuffle();
  h.Stack({10, 10, 3, 6, 2, 10});
  if (!click.isEmpty()) h.Bet(10);
  auto* moving = h.Find<ClickableImage>(gliding);
  // The bet chip starts from the player's chip; a card from the shoe.
  const QPoint from = click.isEmpty() ? h.Widget("imgChip10_0")->pos() : moving->pos();
  int dealtThen = -1;
  // Destroyed while the control is on its way: shown, and off the place it started from.
  Watch watch([&] { return h.HasWindow() && moving->isVisible() && moving->pos() != from; },
              [&] {
                dealtThen = 0;
                for (int i = 0; i < kCardPlaces; ++i) {
                  if (h.Shown(QStringLiteral("cards_%1").arg(i))) ++dealtThen;
                }
                h.DestroyWindow();
              });
  if (click.isEmpty()) {
    QTest::mouseClick(h.Widget("imgChip10_0"), Qt::LeftButton);
  } else {
    // The click comes through the button's signal: the button goes with the window.
    emit h.Find<QAbstractButton>(click)->clicked();
  }
  QTRY_VERIFY(watch.done());
  QVERIFY(!h.HasWindow());
  QCOMPARE(dealtThen, dealt);
}

void TableWaitsTest::destroyedDuringTheReshuffleSpread() {
  TableHarness h;
  h.Shuffle();
  for (int i = 0; i < 33; ++i) h.window().shoe().DealCard();
  h.Stack({10, 10, 10, 7});
  h.Bet(10);
  Watch watch([&h] { return h.HasWindow() && h.Shown("imgCard_40"); }, [&h] { h.DestroyWindow(); });
  MessageBoxes::AnswerNext(MsgAnswer::Ok);
  emit h.Find<QAbstractButton>("cmdStand")->clicked();
  QTRY_VERIFY(watch.done());
  QVERIFY(!h.HasWindow());
}

void TableWaitsTest::closedDuringTheInsuranceQuestion() {
  TableHarness h;
  h.Shuffle();
  h.Stack({10, 7, 9, 1});
  QSignalSpy casino(&h.window(), &TableWindow::casinoRequested);
  bool closed = false;
  QObject::connect(&h.window(), &TableWindow::insuranceQuestionOpened, &h.window(),
                   [&] { QTimer::singleShot(0, [&] { closed = !h.window().close(); }); });
  h.Bet(10);
  QVERIFY(closed);
  QCOMPARE(casino.count(), 1);
  QVERIFY(h.window().isHidden());
  // The unanswered question ran out while the window was away; the round waits for the player.
  QVERIFY(h.Find<QAbstractButton>("optIns_No")->isChecked());
  h.window().show();
  QVERIFY(h.Live("cmdStand"));
  h.Click("cmdStand");
  QCOMPARE(h.Text("lblWon_Total"), "Total Won $10.00");
}

void TableWaitsTest::waitsLeaveTheProcessorIdle() {
  TableHarness h(std::make_unique<SystemClock>());
  h.Shuffle();
  h.Stack({10, 7, 9, 1});
  double cpuAtOpen = 0;
  double cpuAtAnswer = 0;
  QElapsedTimer wall;
  qint64 waited = 0;
  QObject::connect(&h.window(), &TableWindow::insuranceQuestionOpened, &h.window(), [&] {
    cpuAtOpen = CpuSeconds();
    wall.start();
    QTimer::singleShot(1000, [&] {
      waited = wall.elapsed();
      cpuAtAnswer = CpuSeconds();
      QTest::mouseClick(h.Widget("optIns_No"), Qt::LeftButton);
    });
  });
  h.Bet(10);
  QVERIFY(waited >= 1000);
  QVERIFY2(cpuAtAnswer - cpuAtOpen < 0.3, qPrintable(QString::number(cpuAtAnswer - cpuAtOpen)));
  QVERIFY(h.Live("cmdStand"));
}

void TableWaitsTest::clicksDuringAGlideAreDropped() {
  TableHarness h;
  h.app().settings.Unannounced().rules().AnimSteps = 5;
  h.Shuffle();
  h.Stack({10, 9, 2, 6, 3, 4, 5});
  h.Bet(10);
  auto* draw = h.Find<QAbstractButton>("cmdHit");
  // A double-click: the second click (and a key) land while the first card glides.
  bool busy = false;
  Watch second([&] { return h.Shown("cards_4"); },
               [&] {
                 busy = h.window().Busy();
                 QTest::mouseClick(draw, Qt::LeftButton);
                 QTest::keyClick(draw, Qt::Key_Space);
               });
  QTest::mouseClick(draw, Qt::LeftButton);
  QTRY_VERIFY(second.done());
  h.Settle();
  QVERIFY(busy);
  QVERIFY(!h.Shown("cards_5"));
  QCOMPARE(h.window().shoe().CardsDealt, 5);
  QCOMPARE(h.Text("lblPlayer_Tot"), "Player Total 15");
  // Once the card is down, the next click is the player's next action.
  h.Click("cmdHit");
  QCOMPARE(h.Text("lblPlayer_Tot"), "Player Total 19");
}

void TableWaitsTest::accessibilityPressReturnsAtOnce() {
  TableHarness h;
  h.Shuffle();
  // An ace up: the deal asks the insurance question and waits for it.
  h.Stack({10, 7, 9, 1});
  QAccessibleInterface* chip = QAccessible::queryAccessibleInterface(h.Widget("imgChip10_0"));
  QVERIFY(chip && chip->actionInterface());
  QSignalSpy asked(&h.window(), &TableWindow::insuranceQuestionOpened);
  chip->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // The press came back before anything of the deal was played.
  QCOMPARE(asked.count(), 0);
  QVERIFY(h.window().Busy());
  QVERIFY(!h.Shown("cards_0"));
  h.Settle();
  QCOMPARE(asked.count(), 1);
  QCOMPARE(h.FaceUpCards().size(), std::size_t{3});
}

QTEST_MAIN(TableWaitsTest)
#include "table_waits_test.moc"
