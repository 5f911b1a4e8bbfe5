// The table before and around play: its controls with their names, places, captions and
// starting states, the menus, the timers, what a screen reader hears, the card places and the
// glides.
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <vector>

#include "art/CardArt.h"
#include "context/AppContext.h"
#include "support/TableHarness.h"
#include "table/CardLayout.h"
#include "table/ShoeGauge.h"
#include "table/TableWindow.h"
#include "widgets/ClickableImage.h"
#include "widgets/HelpText.h"
#include "widgets/HelpTopics.h"
#include "widgets/MessageBox.h"
#include "widgets/Twips.h"

using namespace bj;
using namespace bj::test;

namespace {

// Records the places a control passes through, in twips.
class MoveRecorder : public QObject {
 public:
  // The image is watched, not owned. Declare the recorder after the harness, so that it is
  // destroyed while the image still exists.
  explicit MoveRecorder(ClickableImage* image) : image_(image) { image->installEventFilter(this); }
  std::vector<TwipPoint> places;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // The event itself carries pixels; asking the image gives twips, fine enough to tell places
    // such as 5383 and 5126 exactly.
    if (event->type() == QEvent::Move) places.push_back({image_->LeftTwips(), image_->TopTwips()});
    // False passes the event on, so watching does not change how the image behaves.
    return false;
  }

 private:
  ClickableImage* image_;
};

}  // namespace

// Qt Test runs the private slots in turn and calls a slot once for each row of its "_data"
// partner. Tests that need a table build their own TableHarness, so no bets, settings or files
// carry over from one to the next.
class TableControlsTest : public QObject {
  Q_OBJECT

 private slots:
  void windowIsTheGreenTable();
  void controlsStandAtTheirPlaces_data();
  void controlsStandAtTheirPlaces();
  void startingState();
  void captions_data();
  void captions();
  void menus();
  void helpMenuLeadsToTopics_data();
  void helpMenuLeadsToTopics();
  void timers();
  void chipsWaitForTheFirstShuffle();
  void shuffleOpensTheBetting();
  void surrenderButtonFollowsTheRule();
  void menusFollowTheSettings();
  void screenReaderHearsTheTable();
  void screenReaderNeverHearsTheHoleCard();
  void shortScreensGetTheWindowNearTheTop();
  void gaugeShowsTheShoeBeforeTheUpCard();
  void countBoxesShowTheCounts();
  void glideSteps_data();
  void glideSteps();
  void animationMenuChangesAndStoresTheSpeed();
  void animationWriteFailureIsReported();
  void designedCardPlaces();
  void everyCardStaysOnTheTableAndShows();
};

void TableControlsTest::windowIsTheGreenTable() {
  TableHarness h;
  TableWindow& w = h.window();
  QCOMPARE(w.objectName(), "frmBlkJck");
  QCOMPARE(w.windowTitle(), "Blackjack");
  QWidget* table = w.centralWidget();
  // The central widget is measured rather than the window, so the menu bar and the frame do not
  // count towards the table's size.
  QCOMPARE(table->size(), PxSize(8880, 6345));
  QCOMPARE(table->palette().color(QPalette::Window), QColor(0, 128, 0));
  // Without this flag the palette's green would be set but not painted as the table's background.
  QVERIFY(table->autoFillBackground());
  QVERIFY(table->font().bold());
  QCOMPARE(table->font().pointSizeF(), 8.25);
  QCOMPARE(h.Widget("lblRunCnt")->font().pointSizeF(), 12.0);
  QVERIFY(h.Widget("lblRunCnt")->font().bold());
}

// Places are in twips from the table's top left corner. Chips ending in _0 are the ones the player
// clicks, those ending in _1 lie in the rack.
void TableControlsTest::controlsStandAtTheirPlaces_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("left");
  QTest::addColumn<int>("top");
  QTest::newRow("Shuffle") << "cmdShuffle" << 2160 << 5760;
  QTest::newRow("exit") << "cmdExit" << 960 << 5760;
  QTest::newRow("Stand") << "cmdStand" << 960 << 5280;
  QTest::newRow("Draw") << "cmdHit" << 2160 << 5280;
  QTest::newRow("Double Down") << "cmdDblDwn" << 3360 << 5280;
  QTest::newRow("Surrender") << "cmdSurrend" << 960 << 4440;
  QTest::newRow("Split") << "cmdSplit" << 960 << 4860;
  QTest::newRow("5") << "imgChip5_0" << 7440 << 5400;
  QTest::newRow("10") << "imgChip10_0" << 6720 << 5640;
  QTest::newRow("25") << "imgChip25_0" << 7920 << 4800;
  QTest::newRow("100") << "imgChip100_0" << 8160 << 5520;
  QTest::newRow("rack 5") << "imgChip5_1" << 0 << 840;
  QTest::newRow("rack 10") << "imgChip10_1" << 720 << 840;
  QTest::newRow("rack 25") << "imgChip25_1" << 0 << 120;
  QTest::newRow("rack 100") << "imgChip100_1" << 720 << 120;
  QTest::newRow("shoe") << "imgCrdBck_1" << 5640 << 120;
  QTest::newRow("Split Left") << "lblSplit_Left" << 120 << 3720;
  QTest::newRow("Split Right") << "lblSplit_Right" << 5880 << 3720;
  QTest::newRow("player message") << "lblPlayer_msg" << 3120 << 3240;
  QTest::newRow("dealer message") << "lblDealer_Msg" << 3240 << 1920;
  QTest::newRow("directions") << "lblDirect" << 3960 << 5880;
  QTest::newRow("total won") << "lblWon_Total" << 7200 << 3960;
  QTest::newRow("running count") << "lblRunCnt" << 8040 << 360;
  QTest::newRow("true count") << "lblTrueCnt" << 8040 << 960;
  QTest::newRow("gauge") << "picTherm" << 6840 << 120;
  QTest::newRow("advice heading") << "lblStrat" << 5280 << 1680;
  QTest::newRow("advice box") << "lblWhite" << 5280 << 1920;
  QTest::newRow("split value") << "lblSplit" << 5340 << 2040;
  QTest::newRow("stand value") << "lblStand" << 6180 << 2040;
  QTest::newRow("draw value") << "lblDraw" << 7020 << 2040;
  QTest::newRow("double value") << "lblDbl" << 7860 << 2040;
  QTest::newRow("insurance") << "lblIns" << 120 << 3600;
  QTest::newRow("insurance box") << "lblIns2" << 120 << 3795;
  QTest::newRow("yes") << "optIns_yes" << 240 << 3840;
  QTest::newRow("no") << "optIns_No" << 240 << 4080;
  QTest::newRow("pointer to Shuffle") << "imgPoint2" << 3480 << 5760;
  QTest::newRow("pointer to the chips") << "imgPoint04" << 6120 << 5760;
  QTest::newRow("pointer to insurance") << "imgPoint02" << 1320 << 3600;
  QTest::newRow("first face") << "imgCard_0" << 120 << 1560;
  QTest::newRow("middle face") << "imgCard_25" << 3120 << 3060;
  QTest::newRow("last face") << "imgCard_51" << 6240 << 1560;
  // The card places rest exactly where the shoe stands, at 5640, 120, so a dealt card sets out
  // from there.
  QTest::newRow("card place") << "cards_0" << 5640 << 120;
  QTest::newRow("last card place") << "cards_46" << 5640 << 120;
  // Its top at 6600 is below the table's height of 6345, so it rests out of sight; that is why the
  // test exempts it from lying on the table.
  QTest::newRow("half chip") << "imgChip_Half" << 6720 << 6600;
}

void TableControlsTest::controlsStandAtTheirPlaces() {
  QFETCH(QString, name);
  QFETCH(int, left);
  QFETCH(int, top);
  TableHarness h;
  QWidget* w = h.Widget(name);
  QVERIFY2(w, qPrintable(name));
  // Both sides go through the same twips-to-pixels conversion, so the comparison does not depend
  // on the screen's resolution.
  QCOMPARE(w->pos(), PxPoint(left, top));
  // Everything but the resting half chip lies on the table.
  if (name != "imgChip_Half") QVERIFY(h.window().centralWidget()->rect().contains(w->geometry()));
}

void TableControlsTest::startingState() {
  TableHarness h;
  QVERIFY(h.Live("cmdShuffle"));
  QVERIFY(h.Live("cmdExit"));
  // These buttons are visible but disabled, while Split and Surrender are hidden altogether; Shown
  // and Live together tell the two cases apart.
  for (const char* name : {"cmdStand", "cmdHit", "cmdDblDwn"}) {
    QVERIFY2(h.Shown(name) && !h.Live(name), name);
  }
  QVERIFY(!h.Shown("cmdSplit"));
  QVERIFY(!h.Shown("cmdSurrend"));
  for (int value : {5, 10, 25, 100}) {
    QVERIFY(h.Shown(QStringLiteral("imgChip%1_0").arg(value)));
    QVERIFY(!h.Live(QStringLiteral("imgChip%1_0").arg(value)));
    QVERIFY(h.Shown(QStringLiteral("imgChip%1_1").arg(value)));
  }
  for (int i = 0; i < 4; ++i) QVERIFY(!h.Shown(QStringLiteral("imgChip_%1").arg(i)));
  QVERIFY(h.Shown("imgChip_4"));
  for (int i = 0; i < 52; ++i) QVERIFY(h.Shown(QStringLiteral("imgCard_%1").arg(i)));
  for (int i = 0; i < kCardPlaces; ++i) QVERIFY(!h.Shown(QStringLiteral("cards_%1").arg(i)));
  // One name past the end must not exist, which pins the number of places to kCardPlaces exactly.
  QVERIFY(!h.Widget(QStringLiteral("cards_%1").arg(kCardPlaces)));
  QVERIFY(h.Shown("imgCrdBck_1"));
  QVERIFY(!h.Shown("imgCrdBck_0"));
  // The pointer imgPoint2 is left out of the hidden controls because it blinks from the start and
  // could be in either phase.
  for (const char* name : {"lblPlayer_Tot", "lblDealer_Tot", "lblSplit_Left", "lblSplit_Right",
                           "lblPlayer_msg", "lblDealer_Msg", "lblStrat", "lblWhite", "lblSplit",
                           "lblStand", "lblDraw", "lblDbl", "lblIns", "lblIns2", "optIns_yes",
                           "optIns_No", "imgChip_Half", "imgPoint04", "imgPoint02"}) {
    QVERIFY2(!h.Shown(name), name);
  }
  QVERIFY(h.Shown("lblDirect"));
  QCOMPARE(h.window().StratAdvOn(), true);
  QCOMPARE(h.window().state().TotalWon, 0);
  // The gauge reports -1 until there is a shoe to measure; the first shuffle takes it to 100.
  QCOMPARE(h.Find<ShoeGauge>("picTherm")->Share(), -1);
}

// Captions are compared exactly, so leading spaces and runs of spaces inside them count.
void TableControlsTest::captions_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("caption");
  QTest::newRow("Stand") << "cmdStand"
                         << "Stand";
  QTest::newRow("Draw") << "cmdHit"
                        << "Draw";
  QTest::newRow("Double Down") << "cmdDblDwn"
                               << "Double Down";
  QTest::newRow("Split") << "cmdSplit"
                         << "Split";
  QTest::newRow("Surrender") << "cmdSurrend"
                             << "Surrender";
  QTest::newRow("Shuffle") << "cmdShuffle"
                           << "Shuffle";
  QTest::newRow("exit") << "cmdExit"
                        << "exit";
  QTest::newRow("directions") << "lblDirect"
                              << "Click on Shuffle to begin";
  QTest::newRow("total") << "lblWon_Total"
                         << "Total Won";
  QTest::newRow("running") << "Label1"
                           << "Running   Count";
  QTest::newRow("true") << "Label2"
                        << "   True       Count";
  // Two leading spaces before play; once shuffled, the box reads " 0" with one, as
  // shuffleOpensTheBetting expects.
  QTest::newRow("running count") << "lblRunCnt"
                                 << "  0";
  QTest::newRow("true count") << "lblTrueCnt"
                              << "  0";
  QTest::newRow("advice") << "lblStrat"
                          << "Strategy/Advantage";
  QTest::newRow("insurance") << "lblIns"
                             << " Insurance?";
  QTest::newRow("yes") << "optIns_yes"
                       << "Yes";
  QTest::newRow("no") << "optIns_No"
                      << "No";
  QTest::newRow("split left") << "lblSplit_Left"
                              << "Split Left";
  QTest::newRow("split right") << "lblSplit_Right"
                               << "Split Right";
}

void TableControlsTest::captions() {
  QFETCH(QString, name);
  QFETCH(QString, caption);
  TableHarness h;
  QCOMPARE(h.Text(name), caption);
  // A screen reader says the caption too.
  QCOMPARE(h.SpokenName(name), caption);
}

void TableControlsTest::menus() {
  TableHarness h;
  struct Item {
    const char* name;
    const char* caption;
  };
  // The raw action text is compared, access key marks included, whereas Text would strip them from
  // a button.
  for (const Item& item : {Item{"mnuExit", "E&xit"}, Item{"mnuCasino", "&Casino Rules"},
                           Item{"mnuStrat", "&Strategy Tables"}, Item{"mnuAniFast", "&Faster"},
                           Item{"mnuAniSlow", "&Slower"}, Item{"nmuStrat_On", "Strat/Adv O&n"},
                           Item{"mnuStrat_Off", "Strat/Adv O&ff"}}) {
    auto* action = h.Find<QAction>(item.name);
    QVERIFY2(action, item.name);
    QCOMPARE(action->text(), item.caption);
  }
  // The commands fire straight from the menu bar.
  const QList<QAction*> top = h.window().menuBar()->actions();
  // The order matters as well as the number: three plain commands come first, then three drop-down
  // menus.
  QCOMPARE(top.size(), 6);
  QCOMPARE(top[0], h.Find<QAction>("mnuExit"));
  QCOMPARE(top[1], h.Find<QAction>("mnuCasino"));
  QCOMPARE(top[2], h.Find<QAction>("mnuStrat"));
  QCOMPARE(top[3]->menu(), h.Find<QMenu>("mnuAnimation"));
  QCOMPARE(top[3]->text(), "&Animation");
  QCOMPARE(top[4]->menu(), h.Find<QMenu>("mnuStrat_Adv"));
  QCOMPARE(top[4]->text(), "S&trategy/Advantage");
  QCOMPARE(top[5]->menu(), h.Find<QMenu>("mnuHelp"));
  QCOMPARE(top[5]->text(), "&Help");

  // Both signals are watched, so a command wired to the wrong request shows up as a count in the
  // other spy.
  QSignalSpy tables(&h.window(), &TableWindow::strategyTablesRequested);
  QSignalSpy casino(&h.window(), &TableWindow::casinoRequested);
  h.Find<QAction>("mnuStrat")->trigger();
  QCOMPARE(tables.count(), 1);
  QCOMPARE(casino.count(), 0);
  // The advice starts switched on, so it is turned off first; triggering On first would prove
  // nothing.
  h.Find<QAction>("mnuStrat_Off")->trigger();
  QCOMPARE(h.window().StratAdvOn(), false);
  h.Find<QAction>("nmuStrat_On")->trigger();
  QCOMPARE(h.window().StratAdvOn(), true);
}

// Rows with a fixed offset state where in the help text the topic starts; -1 means the test works
// the offset out itself.
void TableControlsTest::helpMenuLeadsToTopics_data() {
  QTest::addColumn<int>("item");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<int>("offset");
  QTest::newRow("how to play") << 0 << "Ho&w to play" << 10100;
  QTest::newRow("strategy") << 1 << "&Strategy/Advantage" << 11060;
  QTest::newRow("double") << 2 << "&Double/Split/Draw/Stand" << 8250;
  QTest::newRow("count") << 3 << "&Running and True Count" << 11690;
  QTest::newRow("surrender") << 4 << "S&urrender" << 5300;
  QTest::newRow("insurance") << 5 << "&Insurance" << 12580;
  // Found by their headings in the help text.
  QTest::newRow("values") << 6 << "Surrender and Insurance &Values" << -1;
  QTest::newRow("notes") << 7 << "&Mistake Notes" << -1;
  QTest::newRow("statistics") << 8 << "St&atistics" << -1;
  QTest::newRow("count practice") << 9 << "&Count Practice" << -1;
  QTest::newRow("standards") << 10 << "&Grading Standards" << -1;
  QTest::newRow("index plays") << 11 << "Inde&x Plays" << -1;
}

void TableControlsTest::helpMenuLeadsToTopics() {
  QFETCH(int, item);
  QFETCH(QString, caption);
  QFETCH(int, offset);
  TableHarness h;
  auto* menu = h.Find<QMenu>("mnuHelp");
  QCOMPARE(menu->findChildren<QAction*>(QRegularExpression("^mnuHelpTopic_")).size(), 12);
  // The topics have to be the first entries of the menu, since the row number is used directly as
  // a position in it.
  QAction* action = menu->actions().at(item);
  QCOMPARE(action->text(), caption);
  QSignalSpy opened(&h.window(), &TableWindow::helpMenuOpened);
  QSignalSpy topic(&h.window(), &TableWindow::helpTopicRequested);
  // Emitting the signal by hand does the opening work without putting a popup on the screen.
  emit menu->aboutToShow();
  QCOMPARE(opened.count(), 1);
  action->trigger();
  QCOMPARE(topic.count(), 1);
  if (offset < 0) {
    // The same row number picks the topic from the table's list, so the menu and that list have to
    // keep the same order.
    offset = TopicShownAt(HelpTopicsOf(HelpMenuOf::Table)[static_cast<std::size_t>(item)],
                          ReadHelpText());
    // Makes sure a real place was found; otherwise the window and the test could agree on a failed
    // lookup.
    QVERIFY(offset > 0);
  }
  QCOMPARE(topic.at(0).at(0).toInt(), offset);
}

void TableControlsTest::timers() {
  TableHarness h;
  struct T {
    const char* name;
    int ms;
  };
  for (const T& t : {T{"TimerShuf", 500}, T{"TimerBet", 500}, T{"TimerIns", 500}, T{"TimerP", 600},
                     T{"TimerD", 600}}) {
    auto* timer = h.Find<QTimer>(t.name);
    QVERIFY2(timer, t.name);
    QCOMPARE(timer->interval(), t.ms);
    // Only the Shuffle pointer's timer runs at the start. The name is wrapped in a QByteArray
    // because comparing two char pointers would compare addresses, not text.
    QCOMPARE(timer->isActive(), QByteArray(t.name) == "TimerShuf");
  }
  // The pointer beside Shuffle blinks until the first shuffle.
  const bool before = h.Shown("imgPoint2");
  // Polls until the pointer has changed once. Comparing with the opposite of its first state works
  // whichever phase the blinking was in.
  QTRY_COMPARE(h.Shown("imgPoint2"), !before);
}

void TableControlsTest::chipsWaitForTheFirstShuffle() {
  TableHarness h;
  // Clicked directly, because the harness's Click fails the test for a control that is not live,
  // and here the chip is meant to be dead.
  QTest::mouseClick(h.Widget("imgChip25_0"), Qt::LeftButton);
  QCOMPARE(h.window().shoe().CardsDealt, 0);
  QVERIFY(!h.Shown("imgChip_0"));
  // The fan of faces still lies on the table, so the ignored click did not start a deal either.
  QVERIFY(h.Shown("imgCard_0"));
}

void TableControlsTest::shuffleOpensTheBetting() {
  TableHarness h;
  // Group 4 is the number of decks and index 1 means two, hence the 2 x 52 = 104 cards checked
  // below.
  h.Apply(4, 1);
  h.Shuffle();
  QVERIFY(h.WaitingForBet());
  QCOMPARE(h.Text("lblDirect"), "  Click on a chip to bet");
  // The blinking passes from the Shuffle pointer to the chips' pointer: one timer starts as the
  // other stops.
  QVERIFY(h.Find<QTimer>("TimerBet")->isActive());
  QVERIFY(!h.Find<QTimer>("TimerShuf")->isActive());
  QVERIFY(!h.Shown("imgPoint2"));
  QCOMPARE(h.Text("lblRunCnt"), " 0");
  QCOMPARE(h.Text("lblTrueCnt"), " 0");
  QCOMPARE(h.Find<ShoeGauge>("picTherm")->Share(), 100);
  for (int i = 0; i < 52; ++i) {
    auto* face = h.Find<ClickableImage>(QStringLiteral("imgCard_%1").arg(i));
    QVERIFY(!face->isVisible());
    // Besides being hidden, the faces have been gathered at the left edge of the shoe, 5640.
    QCOMPARE(face->LeftTwips(), 5640);
  }
  const ShoeState& shoe = h.window().shoe();
  QCOMPARE(shoe.InPlay(), 104);
  QCOMPARE(shoe.Unseen.CardsLeft, 104);
  // Shuffling alone deals nothing, so all 104 cards are both in play and unseen.
  QCOMPARE(shoe.CardsDealt, 0);
}

void TableControlsTest::surrenderButtonFollowsTheRule() {
  TableHarness h;
  QVERIFY(!h.Shown("cmdSurrend"));
  h.Apply(kGroupSurrender, 1);
  QVERIFY(h.Shown("cmdSurrend"));
  QVERIFY(h.window().SurrenderOffered());
  h.window().hide();
  // Offered or not does not depend on the window being on screen.
  QVERIFY(h.window().SurrenderOffered());
  // The rule is withdrawn while the window is hidden. Showing a window brings back children that
  // were not hidden themselves, so the last check proves that the button was.
  h.Apply(kGroupSurrender, 0);
  QVERIFY(!h.window().SurrenderOffered());
  h.window().show();
  QVERIFY(!h.Shown("cmdSurrend"));
}

// The menus show the settings as they change, whoever changes them, without being opened.
void TableControlsTest::menusFollowTheSettings() {
  TableHarness h;
  auto* notes = h.window().findChild<QAction*>(QStringLiteral("mnuMistakeNotes"));
  auto* speed = h.window().findChild<QAction*>(QStringLiteral("mnuAniSpeed"));
  QVERIFY(notes && speed);
  Preferences prefs = h.app().settings.preferences();
  // The preference is flipped rather than set to a fixed value, so there is a change to follow
  // whatever the menu started with.
  prefs.mistakeNotes = !notes->isChecked();
  h.app().settings.SetPreferences(prefs);
  QCOMPARE(notes->isChecked(), prefs.mistakeNotes);
  const QString before = speed->text();
  h.app().settings.Slower();
  QVERIFY(speed->text() != before);
}

void TableControlsTest::screenReaderHearsTheTable() {
  TableHarness h;
  // Faces run thirteen to a suit, from the two up to the ace: 10 is the queen of clubs, 24 = 13 +
  // 11 the king of diamonds and 51 = 39 + 12 the ace of spades.
  QCOMPARE(h.SpokenName("imgCard_10"), "Queen of Clubs");
  QCOMPARE(h.SpokenName("imgCard_51"), "Ace of Spades");
  QCOMPARE(h.SpokenName("imgChip25_0"), "25 chip");
  QCOMPARE(h.SpokenName("imgChip100_1"), "100 chip");
  QCOMPARE(h.SpokenName("imgChip_Half"), "half chip");
  QAccessibleInterface* chip = QAccessible::queryAccessibleInterface(h.Widget("imgChip5_0"));
  QCOMPARE(chip->role(), QAccessible::Button);
  h.Shuffle();
  // Queen of clubs, king of diamonds, king of clubs, seven of clubs.
  h.window().shoe().StackNext({10, 24, 11, 5});
  // Cards are dealt to places 0 to 3 as player, hole, player, up card. The player gets queen and
  // king, 20, and the dealer hides a king behind the seven.
  h.Bet(100);
  QCOMPARE(h.SpokenName("cards_0"), "Queen of Clubs");
  QCOMPARE(h.SpokenName("cards_2"), "King of Clubs");
  QCOMPARE(h.SpokenName("imgChip_0"), "100 chip");
  QCOMPARE(h.SpokenName("lblPlayer_Tot"), "Player Total 20");
  QCOMPARE(h.SpokenName("cmdStand"), "Stand");
  // Standing turns the hole card over, and only then may its place be read out by name.
  h.Click("cmdStand");
  QCOMPARE(h.SpokenName("cards_1"), "King of Diamonds");
}

void TableControlsTest::screenReaderNeverHearsTheHoleCard() {
  TableHarness h;
  h.Shuffle();
  h.window().shoe().StackNext({3, 51, 4, 20});  // the hole card is the ace of spades
  // The dealer holds an ace under a nine, 20 and no blackjack, so the round does not end at once
  // and the hole card stays hidden until the player stands.
  h.Bet(5);
  QCOMPARE(h.SpokenName("cards_1"), "face-down card");
  QCOMPARE(h.SpokenName("imgCrdBck_0"), "face-down card");
  QVERIFY(h.Shown("imgCrdBck_0"));
  // No control on the table names the hidden card.
  for (QWidget* w : h.window().findChildren<QWidget*>()) {
    // Hidden widgets have to be skipped: the fan's imgCard_51 carries this very name, though the
    // shuffle has taken it out of sight.
    if (!w->isVisible()) continue;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (!iface) continue;
    QVERIFY2(!iface->text(QAccessible::Name).contains("Ace of Spades"),
             qPrintable(w->objectName()));
    QVERIFY(!iface->text(QAccessible::Description).contains("Ace of Spades"));
  }
  h.Click("cmdStand");
  // The same place now gives the name, which shows that it was held back before and not simply
  // missing.
  QCOMPARE(h.SpokenName("cards_1"), "Ace of Spades");
}

void TableControlsTest::shortScreensGetTheWindowNearTheTop() {
  // The limit is exclusive: a height of 8999 twips still counts as short, while 9000 gets no
  // special place.
  QCOMPARE(TableWindow::ShortScreenPlace(8999), std::optional<QPoint>(PxPoint(400, 20)));
  QCOMPARE(TableWindow::ShortScreenPlace(9000), std::nullopt);
}

void TableControlsTest::gaugeShowsTheShoeBeforeTheUpCard() {
  TableHarness h;
  h.Shuffle();
  // Ranks in dealing order: the player has 10 and 7, the dealer 10 in the hole and 9 showing. On
  // 19 the dealer draws nothing.
  h.Stack({10, 10, 7, 9});
  h.Bet(5);
  // (52 - 3) x 100 / 52 = 94.2
  QCOMPARE(h.Find<ShoeGauge>("picTherm")->Share(), 94);
  h.Click("cmdStand");
  // The reading stays as it was: with the up card included it would be 48 x 100 / 52 = 92.3, shown
  // as 92.
  QCOMPARE(h.Find<ShoeGauge>("picTherm")->Share(), 94);
  QCOMPARE(ShoeGauge::ShareLeft(104, 1), 99);
  // Halves go to the even neighbour, so 87.5 rises to 88 while 62.5 falls to 62. Rounding halves
  // up would give 63 for the second.
  QCOMPARE(ShoeGauge::ShareLeft(8, 1), 88);  // 87.5 to even
  QCOMPARE(ShoeGauge::ShareLeft(8, 3), 62);  // 62.5 to even
}

void TableControlsTest::countBoxesShowTheCounts() {
  TableHarness h;
  h.Shuffle();
  // The player gets 10 and 10, the dealer a hidden 2 and a 10 showing. The fifth card is for the
  // dealer, who has to draw on 12 and goes to 22.
  h.Stack({10, 2, 10, 10, 10});
  h.Bet(5);
  // Three tens face up: -3; the face-down two is not counted yet.
  QCOMPARE(h.Text("lblRunCnt"), " -3");
  // The divisor is 49 because the face-down card still counts as unseen: 52 less the three cards
  // showing.
  QCOMPARE(h.Text("lblTrueCnt"), " -3");  // 52 x -3 / 49 = -3.18
  h.Click("cmdStand");
  QCOMPARE(h.Text("lblRunCnt"), " -3");  // the two turned (+1) and the dealer's ten (-1)
  // All five cards are known by now, the hole card included: 52 - 5 = 47.
  QCOMPARE(h.window().shoe().Unseen.CardsLeft, 47);
}

void TableControlsTest::glideSteps_data() {
  QTest::addColumn<int>("steps");
  QTest::addColumn<std::vector<int>>("lefts");
  // The glide runs from the shoe at 5640 to the place at 3840, 1800 twips to the left. One step
  // covers it in a single move, four steps take 450 each.
  QTest::newRow("1 step") << 1 << std::vector<int>{3840};
  QTest::newRow("4 steps of -450") << 4 << std::vector<int>{5190, 4740, 4290, 3840};
  // The seventh step ends one twip right of the place; the last move puts it there.
  QTest::newRow("7 steps of -257")
      << 7 << std::vector<int>{5383, 5126, 4869, 4612, 4355, 4098, 3841};
}

void TableControlsTest::glideSteps() {
  QFETCH(int, steps);
  QFETCH(std::vector<int>, lefts);
  TableHarness h;
  // Replaces the harness's single step, and has to be set before the bet, which plays the whole
  // glide before it returns.
  h.app().settings.Unannounced().rules().AnimSteps = static_cast<int16_t>(steps);
  h.Shuffle();
  h.Stack({10, 10, 7, 9});
  // Attached after the shuffle, so that only the moves of this deal are recorded.
  MoveRecorder recorder(h.Find<ClickableImage>("cards_0"));
  h.Bet(5);
  std::vector<int> seen;
  for (const TwipPoint& p : recorder.places) {
    if (p.left != 5640) seen.push_back(p.left);  // the reset to the shoe before the deal
  }
  // With seven steps the list ends at 3841, because 1800 / 7 is cut to 257 and 7 x 257 = 1799. The
  // closing move of one twip does not show up as a move event, so the exact end place is read from
  // the card itself below.
  QCOMPARE(seen, lefts);
  auto* card = h.Find<ClickableImage>("cards_0");
  QCOMPARE((TwipPoint{card->LeftTwips(), card->TopTwips()}), kPlayerPlace1);
}

void TableControlsTest::animationMenuChangesAndStoresTheSpeed() {
  TableHarness h;
  h.Find<QAction>("mnuAniSlow")->trigger();
  // The new speed has to reach the rules in force and the stored record alike, so both are checked
  // before the file is.
  QCOMPARE(h.app().settings.rules().AnimSteps, 30);
  QCOMPARE(h.app().settings.record().AnimSteps, 30);
  // The bare name is enough, since the harness has made its temporary folder the working folder.
  QVERIFY(QFile::exists("Bjinit.dat"));
  h.Find<QAction>("mnuAniFast")->trigger();
  h.Find<QAction>("mnuAniFast")->trigger();
  h.Find<QAction>("mnuAniFast")->trigger();
  // Three presses bring 30 down to 1, the fastest glide: the card arrives in one step.
  QCOMPARE(h.app().settings.rules().AnimSteps, 1);
  QFile file("Bjinit.dat");
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // The step count is stored at offset 20 with its low byte first, as SettingsBytes packs it, so a
  // value of 1 can be read from that one byte.
  QCOMPARE(static_cast<int>(bytes.at(20)), 1);
}

void TableControlsTest::animationWriteFailureIsReported() {
  TableHarness h;
  // A folder where the settings file should be: the write fails, play goes on.
  QVERIFY(QDir().mkdir("Bjinit.dat"));
  // Cleared just before the action, so that the count below covers this failed write alone.
  MessageBoxes::ClearAsked();
  // Every box is answered at once, so that one too many is counted rather than waited on.
  for (int i = 0; i < 3; ++i) MessageBoxes::AnswerNext(MsgAnswer::Ok);
  h.Find<QAction>("mnuAniSlow")->trigger();
  // Exactly one box. Surplus answers stay queued and do no harm, as the harness clears them when
  // it goes.
  QCOMPARE(MessageBoxes::Asked().size(), std::size_t{1});
  QCOMPARE(MessageBoxes::Asked()[0].title, "Blackjack");
  QCOMPARE(MessageBoxes::Asked()[0].icon, MsgIcon::Warning);
  QVERIFY(MessageBoxes::Asked()[0].text.contains("Bjinit.dat"));
  // The speed changes in memory although it could not be saved.
  QCOMPARE(h.app().settings.rules().AnimSteps, 30);
  // Told once a run: the next speed and the trainer's preferences fail without a word.
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Bjinit.dat not saved: "));
  // The expected warning has to appear, since Qt Test fails a test whose ignored message never
  // comes. That proves the write was tried again and failed without a second box.
  h.Find<QAction>("mnuAniSlow")->trigger();
  QCOMPARE(h.app().settings.rules().AnimSteps, 40);
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Bjinit.dat not saved: "));
  h.Find<QAction>("mnuMistakeNotes")->trigger();
  QVERIFY(!h.app().settings.preferences().mistakeNotes);
  QCOMPARE(MessageBoxes::Asked().size(), std::size_t{1});
  // Back to one step, so that the round below is played quickly. It shows that the failed writes
  // leave the table playable.
  h.app().settings.Unannounced().rules().AnimSteps = 1;
  h.Shuffle();
  h.Stack({10, 10, 7, 9});
  h.Bet(5);
  QVERIFY(h.Live("cmdStand"));
}

void TableControlsTest::designedCardPlaces() {
  // Each card drawn moves 500 twips for the first and 300 for every later one.
  QCOMPARE(PlayerCardPlace(1, 1), (TwipPoint{4340, 3220}));
  // From the first draw at 4340, 3220, each later card goes 300 right and 300 up. The eleventh is
  // ten such moves on: 4340 + 3000 = 7340 and 3220 - 3000 = 220.
  QCOMPARE(PlayerCardPlace(1, 2), (TwipPoint{4640, 2920}));
  QCOMPARE(PlayerCardPlace(1, 11), (TwipPoint{7340, 220}));
  // The second hand spreads the other way, to the left, so the two hands move apart. Its seventh
  // draw is at 1900 - 6 x 300 = 100, close to the table's edge.
  QCOMPARE(PlayerCardPlace(2, 1), (TwipPoint{1900, 3220}));
  QCOMPARE(PlayerCardPlace(2, 2), (TwipPoint{1600, 2920}));
  QCOMPARE(PlayerCardPlace(2, 7), (TwipPoint{100, 1420}));
  // The dealer's cards go 450 left and 450 down each.
  QCOMPARE(DealerCardPlace(1, 4), (TwipPoint{1950, 570}));
  // The first argument counts the dealer's own draws, the second is the card's place number on the
  // table. For the fifth draw the place follows from the first: 1950 - 4 x 450 = 150 and 570 + 4 x
  // 450 = 2370.
  QCOMPARE(DealerCardPlace(2, 5), (TwipPoint{1500, 1020}));
  QCOMPARE(DealerCardPlace(5, 15), (TwipPoint{150, 2370}));
}

// Every round up to the longest: each card lies wholly on the table, and later cards never
// cover an earlier one completely.
void TableControlsTest::everyCardStaysOnTheTableAndShows() {
  // Pixels are looked at on a grid of kGrid x kGrid: the test stays quick.
  constexpr int kGrid = 3;
  const QSize table = PxSize(kTableWidth, kTableHeight);
  const QSize card = PxSize(kCardWidth, kCardHeight);
  const QRect onTable(QPoint(0, 0), table);
  // One more than the division gives, so that a grid point in the last, partly filled column still
  // has a cell of its own.
  const int columns = table.width() / kGrid + 1;
  // One cell for each grid point, row after row, holding the number of the topmost card there or
  // -1 for bare table. It is allocated once and refilled for each layout.
  std::vector<int> owner(columns * (table.height() / kGrid + 1));
  // Starts at the area of a fully visible card and only ever falls, so at the end it is the
  // smallest visible area over all layouts.
  int worst = card.width() * card.height();
  for (int h1 = 0; h1 <= kMaxPlayerDraws; ++h1) {
    for (int h2 = 0; h2 <= kMaxPlayerDraws; ++h2) {
      for (int d = 0; d <= kMaxDealerDraws; ++d) {
        if (h2 > 0 && h1 == 0) continue;  // a second hand comes only with a split
        // Four cards are dealt before any draw. Layouts needing more cards than the table has
        // places are left out.
        if (4 + h1 + h2 + d > kCardPlaces) continue;
        // In dealing order, so that an index in this list is also the number of the card's place
        // and a later card lies on top of an earlier one.
        std::vector<TwipPoint> places{kPlayerPlace1, kHolePlace, kPlayerPlace2, kUpPlace};
        for (int k = 1; k <= h1; ++k) places.push_back(PlayerCardPlace(1, k));
        for (int k = 1; k <= h2; ++k) places.push_back(PlayerCardPlace(2, k));
        for (int k = 1; k <= d; ++k)
          places.push_back(DealerCardPlace(k, static_cast<int>(places.size())));
        std::fill(owner.begin(), owner.end(), -1);
        for (int i = 0; i < static_cast<int>(places.size()); ++i) {
          const QRect r(PxPoint(places[i].left, places[i].top), card);
          // The whole rectangle has to fit. The message gives the draws of both hands and of the
          // dealer, then the card, to name the layout that failed.
          QVERIFY2(onTable.contains(r),
                   qPrintable(QStringLiteral("%1 %2 %3 card %4").arg(h1).arg(h2).arg(d).arg(i)));
          // Starts at the first grid line inside the card: a top of 10 gives (10 + 2) / 3 = 4,
          // which is pixel 12. Later cards overwrite the cells of earlier ones, which leaves the
          // topmost card in each.
          for (int y = (r.top() + kGrid - 1) / kGrid; y * kGrid <= r.bottom(); ++y) {
            for (int x = (r.left() + kGrid - 1) / kGrid; x * kGrid <= r.right(); ++x)
              owner[y * columns + x] = i;
          }
        }
        std::vector<int> shown(places.size());
        for (int o : owner) {
          if (o >= 0) ++shown[o];
        }
        // Each visible grid point stands for 3 x 3 = 9 pixels, so the area is an estimate. The
        // limit of 256 needs 29 points, 261 pixels; 28 would give only 252. A card covered
        // everywhere has 0 points and fails.
        for (int s : shown) worst = std::min(worst, s * kGrid * kGrid);
      }
    }
  }
  // At least a 16 x 16 pixel corner of every card shows.
  QVERIFY2(worst >= 256, qPrintable(QString::number(worst)));
}

// Supplies a main() that creates the application and runs the test slots. The .moc include has to
// follow because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TableControlsTest)
#include "table_controls_test.moc"
