// How the table reads: the round's writing clear of cards, chips, other writing and the insurance
// box at any window size; the hand in play marked after a split; WIN and LOSE for each hand; the
// table scaled by one factor; a round played from the keyboard alone.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <set>

#include "context/AppContext.h"
#include "context/Clock.h"
#include "rules/Cards.h"
#include "rules/Timings.h"
#include "support/TableHarness.h"
#include "table/CardLayout.h"
#include "table/TableWindow.h"
#include "widgets/ClickableImage.h"
#include "widgets/MessageBox.h"
#include "widgets/TwipSurface.h"
#include "widgets/Twips.h"

using namespace bj;
using namespace bj::test;

namespace {

const QStringList kWriting{"lblWon_Total",   "lblDealer_Tot", "lblDealer_Msg", "lblPlayer_Tot",
                           "lblSplit_Right", "lblSplit_Left", "lblPlayer_msg"};

// A label is on the table when it has text and shows, or blinks.
bool Present(TableHarness& h, const QString& name) {
  auto* l = h.Find<QLabel>(name);
  if (!l || l->text().isEmpty()) return false;
  if (name == "lblPlayer_msg" && h.Find<QTimer>("TimerP")->isActive()) return true;
  if (name == "lblDealer_Msg" && h.Find<QTimer>("TimerD")->isActive()) return true;
  return l->isVisible();
}

// Everything the writing must keep clear of: cards, chips, the insurance box and the other
// writing; every piece of writing inside the table.
void CheckWritingClear(TableHarness& h, const QString& when) {
  QWidget* table = h.Widget("table");
  const QRect area = TwipSurface::Of(h.Widget("lblDirect"))->Area();
  std::vector<std::pair<QString, QRect>> things;
  for (QWidget* w : table->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QString n = w->objectName();
    const bool thing = n.startsWith("cards_") || n.startsWith("imgChip") ||
                       n.startsWith("imgCrdBck") || n.startsWith("lblIns") ||
                       n.startsWith("optIns") || n == "imgCard_0";
    if (thing && !kWriting.contains(n) && w->isVisible()) things.emplace_back(n, w->geometry());
  }
  for (const QString& name : kWriting) {
    if (!Present(h, name)) continue;
    const QRect r = h.Widget(name)->geometry();
    QVERIFY2(area.contains(r), qPrintable(when + ": " + name + " leaves the table"));
    for (const auto& [other, o] : things) {
      QVERIFY2(!r.intersects(o), qPrintable(when + ": " + name + " covers " + other));
    }
    things.emplace_back(name, r);
  }
}

// The window's client area shows the table at `scale` of its designed size.
void ShowAtScale(TableHarness& h, double scale) {
  TableWindow& w = h.window();
  const int menu = w.menuBar()->height();
  w.resize(qRound(592 * scale), qRound(423 * scale) + menu);
  QTRY_VERIFY(std::abs(w.Scale() - scale) < 0.01);
}

using Clicks = QStringList;

}  // namespace

class TableLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void writingKeepsClear_data();
  void writingKeepsClear();
  void everyHandSaysHowItEnded_data();
  void everyHandSaysHowItEnded();
  void tableScalesByOneFactor();
  void opensWhollyOnScreen_data();
  void opensWhollyOnScreen();
  void roundByKeyboard();
  void menusShowTheirState();
  void newShoeClearsAdviceAndInsurance_data();
  void newShoeClearsAdviceAndInsurance();
};

void TableLayoutTest::writingKeepsClear_data() {
  QTest::addColumn<double>("scale");
  QTest::addColumn<QString>("rules");
  QTest::addColumn<std::vector<int>>("ranks");
  QTest::addColumn<Clicks>("clicks");
  QTest::addColumn<int>("insurance");  // -1 not asked, 0 no, 1 yes
  // Eight decks, split aces that take any hits: the longest round there is (see the shoe test).
  std::vector<int> longest{1, 2, 1, 2};
  longest.insert(longest.end(), 20, 1);
  longest.push_back(10);
  longest.insert(longest.end(), 6, 1);
  longest.insert(longest.end(), 7, 2);
  for (int r : {2, 2, 2, 2, 1, 1, 1, 1, 10}) longest.push_back(r);
  Clicks longClicks{"cmdSplit"};
  for (int i = 0; i < 32; ++i) longClicks << "cmdHit";
  longClicks << "cmdStand";
  for (double scale : {1.0, 1.6}) {
    const QByteArray at = QByteArray::number(scale);
    QTest::newRow("split, a hit each " + at)
        << scale << "" << std::vector<int>{8, 10, 8, 7, 3, 10, 9}
        << Clicks{"cmdSplit", "cmdHit", "cmdStand", "cmdStand"} << -1;
    QTest::newRow("split, four hits each " + at)
        << scale << "" << std::vector<int>{2, 10, 2, 9, 2, 2, 2, 3, 3, 2, 2, 3, 3, 3}
        << Clicks{"cmdSplit", "cmdHit", "cmdHit", "cmdHit", "cmdHit",  "cmdStand",
                  "cmdHit",   "cmdHit", "cmdHit", "cmdHit", "cmdStand"}
        << -1;
    QTest::newRow("split beside the insurance box " + at)
        << scale << "" << std::vector<int>{8, 9, 8, 1, 10, 2, 10, 10}
        << Clicks{"cmdSplit", "cmdStand", "cmdHit", "cmdStand"} << 1;
    QTest::newRow("split, hand 1 busts, dealer draws " + at)
        << scale << "" << std::vector<int>{7, 6, 7, 10, 5, 10, 4, 2, 3, 10}
        << Clicks{"cmdSplit", "cmdHit", "cmdHit", "cmdStand"} << -1;
    QTest::newRow("longest round " + at)
        << scale << "decks=7 splitA=1" << longest << longClicks << -1;
  }
}

void TableLayoutTest::writingKeepsClear() {
  QFETCH(double, scale);
  QFETCH(QString, rules);
  QFETCH(std::vector<int>, ranks);
  QFETCH(Clicks, clicks);
  QFETCH(int, insurance);
  TableHarness h;
  h.ApplyRules(rules);
  h.Find<QAction>("mnuStrat_Off")->trigger();
  ShowAtScale(h, scale);
  h.Shuffle();
  h.Stack(ranks);
  if (insurance >= 0) h.AnswerInsurance(insurance == 1);
  h.Bet(10);
  CheckWritingClear(h, "deal");
  bool split = false;
  bool standingOnHand1 = false;
  for (int i = 0; i < clicks.size(); ++i) {
    if (!h.Live(clicks[i])) break;  // the round ended by a bust
    h.Click(clicks[i]);
    CheckWritingClear(h, QStringLiteral("click %1 %2").arg(i).arg(clicks[i]));
    if (clicks[i] == "cmdSplit") split = true;
    // The hand in play is marked: hand 1 first, hand 2 once hand 1 is done, none at the end.
    if (split && !h.WaitingForBet()) {
      const int marked = h.window().MarkedHand();
      QVERIFY(marked == 1 || marked == 2);
      QCOMPARE(h.Find<QLabel>("lblSplit_Right")->property("handInPlay").toBool(), marked == 1);
      QCOMPARE(h.Find<QLabel>("lblSplit_Left")->property("handInPlay").toBool(), marked == 2);
      if (marked == 1) standingOnHand1 = true;
      if (marked == 2) QVERIFY(standingOnHand1 || rules.contains("splitA"));
    }
  }
  QVERIFY(h.WaitingForBet());
  QCOMPARE(h.window().MarkedHand(), 0);
  CheckWritingClear(h, "end");
}

void TableLayoutTest::everyHandSaysHowItEnded_data() {
  QTest::addColumn<std::vector<int>>("ranks");
  QTest::addColumn<Clicks>("clicks");
  QTest::addColumn<QString>("playerMsg");
  QTest::addColumn<QString>("right");
  QTest::addColumn<QString>("left");
  QTest::newRow("win") << std::vector<int>{10, 10, 10, 8} << Clicks{"cmdStand"} << "WIN"
                       << ""
                       << "";
  QTest::newRow("lose") << std::vector<int>{10, 10, 7, 8} << Clicks{"cmdStand"} << "LOSE"
                        << ""
                        << "";
  QTest::newRow("win on the dealer's bust")
      << std::vector<int>{10, 10, 8, 6, 10} << Clicks{"cmdStand"} << "WIN"
      << ""
      << "";
  QTest::newRow("split: win and lose")
      << std::vector<int>{8, 10, 8, 7, 10, 7} << Clicks{"cmdSplit", "cmdStand", "cmdStand"} << ""
      << "Player Total 18   WIN"
      << "Player Total 15   LOSE";
  QTest::newRow("split: push and win")
      << std::vector<int>{9, 10, 9, 8, 9, 10} << Clicks{"cmdSplit", "cmdStand", "cmdStand"} << ""
      << "Player Total 18   PUSH"
      << "Player Total 19   WIN";
}

void TableLayoutTest::everyHandSaysHowItEnded() {
  QFETCH(std::vector<int>, ranks);
  QFETCH(Clicks, clicks);
  QFETCH(QString, playerMsg);
  QFETCH(QString, right);
  QFETCH(QString, left);
  TableHarness h;
  h.Shuffle();
  h.Stack(ranks);
  h.Bet(10);
  for (const QString& c : clicks) h.Click(c);
  QVERIFY(h.WaitingForBet());
  auto* msg = h.Find<QLabel>("lblPlayer_msg");
  const bool blinking = h.Find<QTimer>("TimerP")->isActive();
  QCOMPARE(blinking ? msg->text() : QString(), playerMsg);
  if (!right.isEmpty()) {
    QCOMPARE(h.Text("lblSplit_Right"), right);
    QCOMPARE(h.Text("lblSplit_Left"), left);
  }
}

void TableLayoutTest::tableScalesByOneFactor() {
  TableHarness h;
  QWidget* table = h.Widget("table");
  QCOMPARE(h.window().Scale(), 1.0);
  // The designed geometry of every control at the designed size.
  std::map<QString, QRect> designed;
  for (QWidget* w : table->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    designed[w->objectName()] = w->geometry();
  }
  const double designedFont = table->font().pointSizeF();
  for (double scale : {2.0, 0.75, 1.5}) {
    ShowAtScale(h, scale);
    const QRect area = TwipSurface::Of(h.Widget("lblDirect"))->Area();
    // The aspect kept, the felt around it.
    QVERIFY(table->rect().contains(area));
    QVERIFY(std::abs(area.width() - 592 * scale) <= 1);
    QVERIFY(std::abs(area.height() - 423 * scale) <= 1);
    QCOMPARE(table->font().pointSizeF(), designedFont * h.window().Scale());
    for (QWidget* w : table->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const QRect d = designed[w->objectName()];
      const QRect now = w->geometry().translated(-area.topLeft());
      const QString what = QStringLiteral("%1 at %2").arg(w->objectName()).arg(scale);
      QVERIFY2(std::abs(now.x() - d.x() * scale) <= 1.0 + scale, qPrintable(what));
      QVERIFY2(std::abs(now.y() - d.y() * scale) <= 1.0 + scale, qPrintable(what));
      // Writing sizes itself to its scaled font; everything else has its size scaled.
      static const QStringList selfSized{"lblPlayer_Tot",  "lblDealer_Tot", "lblSplit_Left",
                                         "lblSplit_Right", "lblPlayer_msg", "lblDealer_Msg",
                                         "lblDirect",      "lblWon_Total",  "lblShoe"};
      if (selfSized.contains(w->objectName())) continue;
      QVERIFY2(std::abs(now.width() - d.width() * scale) <= 1.0 + scale, qPrintable(what));
      QVERIFY2(std::abs(now.height() - d.height() * scale) <= 1.0 + scale, qPrintable(what));
    }
    // The pictures are drawn anew at the size shown, not stretched.
    auto* chip = h.Find<ClickableImage>("imgChip25_0");
    chip->grab();
    QCOMPARE(chip->Picture().size(), chip->size() * chip->devicePixelRatioF());
  }
  ShowAtScale(h, 1.0);
  for (QWidget* w : table->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    QCOMPARE(w->geometry(), designed[w->objectName()]);
  }
}

void TableLayoutTest::opensWhollyOnScreen_data() {
  QTest::addColumn<QRect>("available");
  QTest::addColumn<double>("scale");
  QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1040) << 1.0;
  QTest::newRow("1024x768") << QRect(0, 0, 1024, 740) << 1.0;
  QTest::newRow("1920x1080 at twice the scale") << QRect(0, 0, 960, 520) << 1.0;
  QTest::newRow("1024x768 at twice the scale") << QRect(0, 0, 512, 370) << 0.0;
  QTest::newRow("beside a panel") << QRect(60, 24, 500, 400) << 0.0;
}

void TableLayoutTest::opensWhollyOnScreen() {
  QFETCH(QRect, available);
  QFETCH(double, scale);
  const QMargins frame(4, 30, 4, 4);
  const int menu = 22;
  const QRect client =
      TableWindow::OpeningGeometry(available, frame, menu, Twips(available.bottom() + 1));
  QVERIFY(available.contains(client.marginsAdded(frame)));
  const QSize table = client.size() - QSize(0, menu);
  if (scale == 1.0) {
    QCOMPARE(table, QSize(592, 423));
  } else {
    // As large as fits: one more pixel of height or width would not.
    QVERIFY(table.width() < 592);
    QVERIFY(table.width() + frame.left() + frame.right() + 2 > available.width() ||
            table.height() + menu + frame.top() + frame.bottom() + 2 > available.height());
  }
}

void TableLayoutTest::roundByKeyboard() {
  TableHarness h;
  TableWindow& w = h.window();
  QApplication::setActiveWindow(&w);
  QVERIFY(QTest::qWaitForWindowActive(&w));
  // Access keys: one letter each, none taken twice on the table or its menu bar.
  std::set<QChar> keys;
  auto keyOf = [](const QString& caption) {
    const qsizetype at = caption.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < caption.size() ? caption[at + 1].toLower() : QChar();
  };
  for (QAction* a : w.menuBar()->actions()) QVERIFY(keys.insert(keyOf(a->text())).second);
  for (const char* name :
       {"cmdHit", "cmdStand", "cmdDblDwn", "cmdSplit", "cmdSurrend", "cmdShuffle"}) {
    const QChar key = keyOf(h.Find<QPushButton>(name)->text());
    QVERIFY2(!key.isNull(), name);
    QVERIFY2(keys.insert(key).second, name);
  }
  auto press = [&](Qt::Key key, Qt::KeyboardModifiers mods = Qt::AltModifier) {
    // Keys go where the keyboard is, as the player's do.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &w, key, mods);
    // An access key presses its button as a click does, visibly: the click comes a moment later.
    QTest::qWait(250);
    h.Settle();
  };
  w.shoe().SetRandomSource(std::make_unique<FixedSeedSource>(7));
  press(Qt::Key_F);  // Shu&ffle
  QVERIFY(h.WaitingForBet());
  h.Stack({10, 10, 2, 8, 5});
  press(Qt::Key_2, Qt::NoModifier);  // the 10 chip
  QCOMPARE(w.state().Stake[1], 10 * kMoneyUnit);
  // After the bet the keyboard is on a play button, never on exit.
  QCOMPARE(QApplication::focusWidget(), h.Widget("cmdHit"));
  press(Qt::Key_D);  // &Draw: 17
  QCOMPARE(h.Text("lblPlayer_Tot"), "Player Total 17");
  press(Qt::Key_N);  // Sta&nd
  QVERIFY(h.WaitingForBet());
  QCOMPARE(h.Text("lblPlayer_msg"), "LOSE");
  // The next bet is one key away: Space on the chip bet last, marked on the felt.
  QCOMPARE(QApplication::focusWidget(), h.Widget("imgChip10_0"));
  h.Stack({10, 10, 9, 7});
  press(Qt::Key_Space, Qt::NoModifier);
  QVERIFY(h.Live("cmdStand"));
  QVERIFY(QApplication::focusWidget() != h.Widget("cmdExit"));
  press(Qt::Key_N);
  QCOMPARE(h.Text("lblPlayer_msg"), "WIN");
}

void TableLayoutTest::menusShowTheirState() {
  TableHarness h;
  auto* on = h.Find<QAction>("nmuStrat_On");
  auto* off = h.Find<QAction>("mnuStrat_Off");
  QVERIFY(on->isCheckable() && off->isCheckable());
  QVERIFY(on->isChecked() && !off->isChecked());
  off->trigger();
  QVERIFY(!on->isChecked() && off->isChecked());
  QCOMPARE(h.window().StratAdvOn(), false);

  auto* speed = h.Find<QAction>("mnuAniSpeed");
  auto* faster = h.Find<QAction>("mnuAniFast");
  auto* slower = h.Find<QAction>("mnuAniSlow");
  struct Row {
    int steps;
    const char* text;
    bool faster;
    bool slower;
  };
  for (const Row& row :
       {Row{1, "Speed 20 of 20", false, true}, Row{11, "Speed 19 of 20", true, true},
        Row{20, "Speed 18 of 20", true, true}, Row{181, "Speed 2 of 20", true, true},
        Row{191, "Speed 1 of 20", true, false}, Row{30000, "Speed 1 of 20", true, false}}) {
    h.app().settings.Unannounced().rules().AnimSteps = static_cast<int16_t>(row.steps);
    emit h.app().settings.speedChanged();
    QCOMPARE(speed->text(), QString::fromLatin1(row.text));
    QCOMPARE(faster->isEnabled(), row.faster);
    QCOMPARE(slower->isEnabled(), row.slower);
  }
  // The longest glide a stored record may ask for is the one Slower reaches: Slower is live
  // up to kSlowestAnimSteps - kAnimStepsChange and no further.
  QCOMPARE(TableWindow::SpeedOf(kSlowestAnimSteps - kAnimStepsChange), 2);
  QCOMPARE(TableWindow::SpeedOf(kSlowestAnimSteps - kAnimStepsChange + 1), 1);
}

void TableLayoutTest::newShoeClearsAdviceAndInsurance_data() {
  QTest::addColumn<bool>("byButton");
  QTest::newRow("Shuffle") << true;
  QTest::newRow("reshuffle at the end of the shoe") << false;
}

void TableLayoutTest::newShoeClearsAdviceAndInsurance() {
  QFETCH(bool, byButton);
  TableHarness h;
  h.Apply(4, 0);  // one deck
  h.Shuffle();
  ShoeState& shoe = h.window().shoe();
  // 33 cards gone before: the round's fourth card makes 37, and the shoe is due.
  for (int i = 0; !byButton && i < 33; ++i) {
    const int rank = FaceRank(CardFace(shoe.DealCard()));
    shoe.CountSeen(rank, rank);
  }
  MessageBoxes::AnswerNext(MsgAnswer::Ok);
  h.Stack({10, 9, 6, 1});
  h.AnswerInsurance(false);
  h.Bet(10);
  QVERIFY(h.Shown("lblStrat"));
  QVERIFY(h.Shown("lblIns"));
  h.Click("cmdStand");
  if (byButton) h.Click("cmdShuffle");
  QCOMPARE(shoe.CardsDealt, 0);
  for (const char* name : {"lblStrat", "lblWhite", "lblStand", "lblDraw", "lblIns", "lblIns2",
                           "optIns_yes", "optIns_No", "imgPoint02", "imgChip_Half"}) {
    QVERIFY2(!h.Shown(name), name);
  }
}

QTEST_MAIN(TableLayoutTest)
#include "table_layout_test.moc"
