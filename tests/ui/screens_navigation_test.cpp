// The whole set of screens as the navigator wires them: start-up order, the way between the
// screens, the exit question, the frame close controls, stored options and the help topics.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include "context/AppContext.h"
#include "files/ProbTables.h"
#include "screens/CasinoWindow.h"
#include "screens/HelpWindow.h"
#include "screens/Navigator.h"
#include "screens/WelcomeWindow.h"
#include "stats/HistoryStore.h"
#include "stats/StatisticsWindow.h"
#include "support/ScreensHarness.h"
#include "table/TableWindow.h"
#include "tables_view/StrategyTablesWindow.h"
#include "whatif/WhatIfWindow.h"
#include "widgets/ClickableImage.h"
#include "widgets/HelpText.h"
#include "widgets/HelpTopics.h"
#include "widgets/MessageBox.h"

using namespace bj;

namespace {

// Looks a screen up by object name instead of asking the navigator, so hidden windows are found as
// well, and a screen not yet made or already deleted gives null. The first match is returned.
QWidget* TopLevel(const QString& name) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == name) return window;
  }
  return nullptr;
}

// One step of a walk through the screens: "frmName:control" clicks a button or chooses a
// menu command of a screen; "answer:Yes" / "answer:No" answers the next question.
bool Do(const QString& step) {
  // A step splits at its colon: "frmCasino:cmdPlay" gives the screen "frmCasino" and the control
  // "cmdPlay".
  const QString where = step.section(QLatin1Char(':'), 0, 0);
  const QString what = step.section(QLatin1Char(':'), 1, 1);
  if (where == QLatin1String("answer")) {
    // The answer is only left waiting here, so an "answer:" step has to stand before the step that
    // raises the question. Any word other than "Yes" counts as No; tests that need Ok or Cancel
    // call AnswerNext themselves.
    MessageBoxes::AnswerNext(what == QLatin1String("Yes") ? MsgAnswer::Yes : MsgAnswer::No);
    return true;
  }
  QWidget* window = TopLevel(where);
  // Qt would find and trigger the controls of a hidden window just as well. Refusing here makes a
  // walk fail where a player could not have taken that step. A window that lies behind others
  // still counts as visible.
  if (window == nullptr || !window->isVisible()) return false;
  // The word "close" is taken before any child is looked up, so it can't name a control. close()
  // sends the window a close event, and a screen may refuse it. The result is therefore ignored,
  // and the caller checks what became of the window.
  if (what == QLatin1String("close")) {
    window->close();
    return true;
  }
  // True means that the control was found, not that it did something: a disabled button ignores
  // the click. The tests check the effect for themselves.
  if (auto* button = window->findChild<QPushButton*>(what)) {
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
  }
  // A menu command is found anywhere below the window and triggered without its menu being opened.
  // Whatever hangs on the opening of a menu needs test::OpenMenu, as in the help tests.
  if (auto* action = window->findChild<QAction*>(what)) {
    action->trigger();
    return true;
  }
  return false;
}

// Builds the bytes of a tables file that can be recognised by a single cell. The values used,
// 0.125 and 0.25, are powers of two and so exact as floats, which lets the tests compare the cell
// directly after it has been encoded, written and read back.
QByteArray ProbFileWith(float value) {
  ProbTables tables;
  tables.StoreRules(Rules{});  // a record as the program stores it, rules and all
  tables.Tables.PairSplitStrategy[10][8] = value;
  const std::vector<uint8_t> bytes = EncodeProbTables(tables);
  // The constructor copies the bytes, so the array stays valid after the local vector is gone.
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
}

}  // namespace

// Each test function, and each row of its data, runs between init and cleanup with a folder, an
// application context and a navigator of its own. A slot ending in "_data" supplies the rows for
// the slot of the same name and is not a test itself.
class NavigationTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void startUpCreatesTheScreensInOrder();
  void tableIsCreatedWithEveryStoredRuleSet();
  void welcomePlayTwiceOnlyRaises();
  void walkBetweenScreens_data();
  void walkBetweenScreens();
  void yesEndsTheProgram_data();
  void yesEndsTheProgram();
  void noOpensTheTableAfterReadingTheTables_data();
  void noOpensTheTableAfterReadingTheTables();
  void frameCloseNeverLeavesNothingOnScreen_data();
  void frameCloseNeverLeavesNothingOnScreen();
  void whatIfIsRaisedWhileOpenAndNewAfterExit();
  void calcBasicProbAsksThenShowsTheNewTables_data();
  void calcBasicProbAsksThenShowsTheNewTables();
  void exactTablesLiveInAFileOfTheirOwn();
  void optionsAreStoredAndAppliedAtTheNextStart();
  void aFolderThatCannotBeWrittenIsToldOnceAtTheFirstChange();
  void accessibleOptionActionsWorkAsAClick_data();
  void accessibleOptionActionsWorkAsAClick();
  void roundInProgressSurvivesAVisitToTheCasinoScreen();
  void endingWhileTheTableWaitsForAnAnswer();
  void roundsReachTheStatisticsAndLast();
  void helpTopicsShowTheHelpAtTheirOffset_data();
  void helpTopicsShowTheHelpAtTheirOffset();
  void helpTopicAfterExitShowsTheHelpAgain();

 private:
  // Kept out of the private slots, since Qt Test would run it there as a test.
  void StartNavigator();

  // Members are destroyed in reverse order of declaration, so the navigator goes before the
  // context it was built on, and the folder goes last. Keep this order when adding a member.
  std::unique_ptr<test::ScreensFolder> folder_;
  std::unique_ptr<AppContext> app_;
  std::unique_ptr<Navigator> nav_;
};

// The folder comes first because the files of the context made after it are looked for there. A
// failed check in init makes Qt Test skip the test function.
void NavigationTest::init() {
  folder_ = std::make_unique<test::ScreensFolder>();
  QVERIFY(folder_->ok());
  app_ = test::MakeTestApp();
  // The waiting answers and the list of questions asked are shared by all tests through static
  // calls. A leftover answer would reply to the wrong question, and a leftover record would upset
  // the counts that tests take from Asked().
  MessageBoxes::ClearAnswers();
  MessageBoxes::ClearAsked();
}

// Takes things down in the reverse order of their making, the user before what it uses. The
// questions asked are left alone here, as init clears them before the next test.
void NavigationTest::cleanup() {
  nav_.reset();
  app_.reset();
  folder_.reset();
  MessageBoxes::ClearAnswers();
}

// Brings the program to the state in which most tests begin: the welcome screen exposed and the
// table made but hidden. The table appears only while events are processed, after Start has
// returned, so it is polled for.
void NavigationTest::StartNavigator() {
  nav_ = std::make_unique<Navigator>(*app_);
  nav_->Start();
  QVERIFY(QTest::qWaitForWindowExposed(nav_->Welcome()));
  QTRY_VERIFY(nav_->Table() != nullptr);
}

// Does the steps of StartNavigator by hand, since the states between them are what is tested:
// constructed, started, and exposed.
void NavigationTest::startUpCreatesTheScreensInOrder() {
  nav_ = std::make_unique<Navigator>(*app_);
  QVERIFY(nav_->Welcome() == nullptr);
  // The spy has to be connected before Start, or a signal sent during that call would be missed.
  QSignalSpy shown(nav_.get(), &Navigator::welcomeShown);
  nav_->Start();

  QVERIFY(nav_->Welcome() != nullptr && nav_->Welcome()->isVisible());
  // Loaded, hidden, before any Play: the stored rules applied.
  QVERIFY(nav_->Casino() != nullptr && nav_->Casino()->isHidden());
  // The folder was empty, so the options file shows that the casino screen really was loaded:
  // applying its options stores them.
  QVERIFY(folder_->Exists(QStringLiteral("Bjinit.dat")));
  // The table behind them once the welcome screen is up, without being asked for.
  QVERIFY(nav_->Table() == nullptr);
  // This wait is the first time the test lets events run after Start. Until then the table can't
  // have been made by the event loop, which is why the null check just above does not depend on
  // timing.
  QVERIFY(QTest::qWaitForWindowExposed(nav_->Welcome()));
  QTRY_VERIFY(nav_->Table() != nullptr);
  QCOMPARE(shown.count(), 1);
  QVERIFY(nav_->History() != nullptr);
  QVERIFY(nav_->Table()->isHidden());
  QCOMPARE(nav_->Table()->objectName(), QStringLiteral("frmBlkJck"));
  QVERIFY(!nav_->Table()->SurrenderOffered());
  // The others wait until they are first wanted.
  QVERIFY(nav_->StrategyTables() == nullptr);
  QVERIFY(nav_->WhatIf() == nullptr);
  QVERIFY(nav_->Help().Window() == nullptr);
  QVERIFY(MessageBoxes::Asked().empty());
}

void NavigationTest::tableIsCreatedWithEveryStoredRuleSet() {
  // The nine numbers are option indexes counted from zero, with the decks fourth and surrender
  // last. Index 5 for the decks therefore means six decks below. The context already exists when
  // the file is written, so the test relies on the options being read at start-up and not when the
  // context is made.
  folder_->Write(QStringLiteral("Bjinit.dat"),
                 test::SettingsBytes(20, {1, 1, 1, 5, 2, 1, 1, 1, 1}));
  // The table comes with the surrender option, the last one the casino screen applies.
  StartNavigator();

  QVERIFY(nav_->Table()->isHidden());
  QVERIFY(nav_->Table()->SurrenderOffered());
  const Rules& rules = app_->settings.rules();
  QCOMPARE(rules.NumDecks, int16_t(6));
  QCOMPARE(rules.PeekRule, 'A');
  QCOMPARE(rules.HitSoft17, 'Y');
  // Index 1 means the second choice of a group, not "yes": for the soft 17 rule it comes out as
  // 'Y', for insurance as 'N'.
  QCOMPARE(rules.InsuranceOffered, 'N');
  QVERIFY(nav_->Casino()->OptionButton(kGroupDecks, 5)->isChecked());
  QVERIFY(nav_->Casino()->OptionButton(kGroupSurrender, 1)->isChecked());

  // Asked for before the welcome screen is painted, the table is made at once, the same.
  nav_.reset();
  // The first navigator is gone before the second is made, so the two sets of screens never exist
  // side by side under the same object names.
  nav_ = std::make_unique<Navigator>(*app_);
  nav_->Start();
  // Called straight after Start, with no wait in between, so the table can't come from the
  // deferred creation that StartNavigator waits for.
  nav_->ShowTable();
  QVERIFY(nav_->Table() != nullptr && nav_->Table()->SurrenderOffered());
  QVERIFY(nav_->History() != nullptr);
}

void NavigationTest::welcomePlayTwiceOnlyRaises() {
  StartNavigator();
  CasinoWindow* casino = nav_->Casino();
  // The missing file serves as a probe. Start-up has already stored it once, so if it comes back
  // later, the casino screen was loaded a second time.
  folder_->Remove(QStringLiteral("Bjinit.dat"));

  QVERIFY(Do(QStringLiteral("frmWelcome:mnuPlay")));
  QVERIFY(casino->isVisible());
  // The window system activates windows in its own time, so the active window is polled for here
  // and in the other tests instead of being compared once.
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(casino));
  // No wait cursor may be left over. Override cursors are stacked, so one that is not restored
  // would stay for the whole application.
  QVERIFY(QApplication::overrideCursor() == nullptr);

  // The welcome screen is brought to the front first; otherwise the casino screen would already be
  // active and the second Play would prove nothing about raising it.
  nav_->Welcome()->activateWindow();
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(nav_->Welcome()));
  QVERIFY(Do(QStringLiteral("frmWelcome:mnuPlay")));
  QCOMPARE(nav_->Casino(), casino);
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(casino));
  // Not loaded again: the load step would have stored the payout option.
  QVERIFY(!folder_->Exists(QStringLiteral("Bjinit.dat")));
  QVERIFY(nav_->Welcome()->isVisible());
}

// A row is a list of steps for Do and the object name of the screen that must end in front. Names
// are used because the rows are built before any screen exists.
void NavigationTest::walkBetweenScreens_data() {
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QString>("front");

  const QString play = QStringLiteral("frmWelcome:mnuPlay");
  const QString table = QStringLiteral("frmCasino:cmdPlay");
  QTest::newRow("welcome Play Blackjack") << QStringList{play} << QStringLiteral("frmCasino");
  QTest::newRow("casino Play Blackjack") << QStringList{play, table} << QStringLiteral("frmBlkJck");
  QTest::newRow("casino What if?")
      << QStringList{play, QStringLiteral("frmCasino:Command1")} << QStringLiteral("frmWhat_If");
  // The answer stands before the exit step, since the question is answered while that step is
  // still running.
  QTest::newRow("casino Exit, No")
      << QStringList{play, QStringLiteral("answer:No"), QStringLiteral("frmCasino:cmdCancel")}
      << QStringLiteral("frmBlkJck");
  QTest::newRow("casino E&xit, No")
      << QStringList{play, QStringLiteral("answer:No"), QStringLiteral("frmCasino:mnuExit")}
      << QStringLiteral("frmBlkJck");
  QTest::newRow("table exit") << QStringList{play, table, QStringLiteral("frmBlkJck:cmdExit")}
                              << QStringLiteral("frmCasino");
  QTest::newRow("table E&xit") << QStringList{play, table, QStringLiteral("frmBlkJck:mnuExit")}
                               << QStringLiteral("frmCasino");
  QTest::newRow("table Casino Rules")
      << QStringList{play, table, QStringLiteral("frmBlkJck:mnuCasino")}
      << QStringLiteral("frmCasino");
  QTest::newRow("table Strategy Tables")
      << QStringList{play, table, QStringLiteral("frmBlkJck:mnuStrat")}
      << QStringLiteral("frmProb");
  QTest::newRow("strategy tables E&xit")
      << QStringList{play, table, QStringLiteral("frmBlkJck:mnuStrat"),
                     QStringLiteral("frmProb:mnuExit")}
      << QStringLiteral("frmBlkJck");
  QTest::newRow("what-if Exit") << QStringList{play, QStringLiteral("frmCasino:Command1"),
                                               QStringLiteral("frmWhat_If:cmdExit")}
                                << QStringLiteral("frmCasino");
  QTest::newRow("what-if E&xit") << QStringList{play, QStringLiteral("frmCasino:Command1"),
                                                QStringLiteral("frmWhat_If:mnuExit")}
                                 << QStringLiteral("frmCasino");
  // Leaves and enters the casino, table and what-if screens in turn, so that a screen made anew on
  // a later visit would show up as a changed pointer.
  QTest::newRow("back and forth") << QStringList{play,
                                                 table,
                                                 QStringLiteral("frmBlkJck:cmdExit"),
                                                 table,
                                                 QStringLiteral("frmBlkJck:mnuCasino"),
                                                 QStringLiteral("frmCasino:Command1"),
                                                 QStringLiteral("frmWhat_If:cmdExit"),
                                                 table}
                                  << QStringLiteral("frmBlkJck");
}

void NavigationTest::walkBetweenScreens() {
  QFETCH(QStringList, steps);
  QFETCH(QString, front);
  // Tables are stored, so the table's Strategy Tables menu shows them without an offer.
  folder_->Write(QStringLiteral("BJprob.dat"), ProbFileWith(0.125f));
  // The tables file has to be in place before the walk reaches the Strategy Tables menu; without
  // it the table would offer to calculate, and that question would upset the count of questions
  // below.
  StartNavigator();
  WelcomeWindow* welcome = nav_->Welcome();
  CasinoWindow* casino = nav_->Casino();
  TableWindow* table = nav_->Table();

  // The walk stops at the first step that can't be taken, and the message names it.
  for (const QString& step : steps) QVERIFY2(Do(step), qPrintable(step));

  // Looked up only after the walk, since the strategy tables and the what-if screen do not exist
  // until a step has asked for them.
  QWidget* expected = TopLevel(front);
  QVERIFY(expected != nullptr);
  QTRY_VERIFY(expected->isVisible());
  QTRY_COMPARE(QApplication::activeWindow(), expected);
  // Screens are never destroyed when left; the welcome and casino screens stay open behind.
  QCOMPARE(nav_->Welcome(), welcome);
  QCOMPARE(nav_->Casino(), casino);
  QCOMPARE(nav_->Table(), table);
  QVERIFY(welcome->isVisible());
  QVERIFY(casino->isVisible());
  // One question for each answer supplied, neither more nor fewer. The row "casino Exit, No" holds
  // one "answer:" step and so expects one; a row without such a step expects none.
  QVERIFY(MessageBoxes::Asked().size() == size_t(steps.filter(QStringLiteral("answer:")).size()));
  // The what-if screen is closed by its Exit and goes.
  if (steps.last().startsWith(QLatin1String("frmWhat_If"))) {
    // Only rows that end on the what-if screen come here; "back and forth" closes it midway but
    // ends on the table. A window that deletes itself on close does so from the event loop, hence
    // the polling.
    QTRY_VERIFY(nav_->WhatIf() == nullptr);
    QVERIFY(TopLevel(QStringLiteral("frmWhat_If")) == nullptr);
  }
}

// The number in each row is how many questions the steps must raise: none for the welcome screen's
// own exit command, one for the casino exits and for the frame controls.
void NavigationTest::yesEndsTheProgram_data() {
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<int>("questions");

  const QString play = QStringLiteral("frmWelcome:mnuPlay");
  QTest::newRow("welcome E&xit, no question")
      << QStringList{QStringLiteral("frmWelcome:mnuExit")} << 0;
  QTest::newRow("welcome E&xit while the table is open")
      << QStringList{play, QStringLiteral("frmCasino:cmdPlay"),
                     QStringLiteral("frmWelcome:mnuExit")}
      << 0;
  // The casino screen stays visible behind the what-if screen, so its Play button can still be
  // clicked in the next step and both screens are open when the program ends.
  QTest::newRow("welcome E&xit with every screen open")
      << QStringList{play, QStringLiteral("frmCasino:Command1"),
                     QStringLiteral("frmCasino:cmdPlay"), QStringLiteral("frmBlkJck:mnuStrat"),
                     QStringLiteral("frmWelcome:mnuExit")}
      << 0;
  QTest::newRow("casino Exit, Yes")
      << QStringList{play, QStringLiteral("answer:Yes"), QStringLiteral("frmCasino:cmdCancel")}
      << 1;
  QTest::newRow("casino E&xit, Yes")
      << QStringList{play, QStringLiteral("answer:Yes"), QStringLiteral("frmCasino:mnuExit")} << 1;
  QTest::newRow("casino frame close, Yes")
      << QStringList{play, QStringLiteral("answer:Yes"), QStringLiteral("frmCasino:close")} << 1;
  QTest::newRow("welcome frame close, Yes")
      << QStringList{QStringLiteral("answer:Yes"), QStringLiteral("frmWelcome:close")} << 1;
  QTest::newRow("welcome frame close with the table open, Yes")
      << QStringList{play, QStringLiteral("frmCasino:cmdPlay"), QStringLiteral("answer:Yes"),
                     QStringLiteral("frmWelcome:close")}
      << 1;
}

void NavigationTest::yesEndsTheProgram() {
  QFETCH(QStringList, steps);
  QFETCH(int, questions);
  // Tables are stored, so the table's Strategy Tables menu shows them without an offer.
  folder_->Write(QStringLiteral("BJprob.dat"), ProbFileWith(0.125f));
  StartNavigator();
  QSignalSpy aboutToQuit(qApp, &QCoreApplication::aboutToQuit);
  QSignalSpy ending(nav_.get(), &Navigator::programEnding);

  // The steps run inside a lambda, where a failed QVERIFY would leave only the lambda. The outcome
  // is carried out in this flag instead, and once a step fails, the short circuit skips those
  // after it.
  bool walked = true;
  const bool ended = test::RunUntilProgramEnds([&steps, &walked] {
    for (const QString& step : steps) walked = walked && Do(step);
  });
  // Checked before the ending itself, so that a step that could not be taken is reported as such
  // and not as a program that would not end.
  QVERIFY(walked);
  QVERIFY2(ended, "the program did not end");
  QCOMPARE(aboutToQuit.count(), 1);
  // Ending closes several windows, each of which could start the ending again; it must still be
  // announced just once.
  QCOMPARE(ending.count(), 1);
  QCOMPARE(int(MessageBoxes::Asked().size()), questions);
  // Every screen is gone from the screen, however many were open.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // Screens that are hidden but not destroyed remain in the list of top-level widgets, so
    // visibility is checked and not existence.
    QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
  }
}

void NavigationTest::noOpensTheTableAfterReadingTheTables_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Exit button") << QStringLiteral("frmCasino:cmdCancel");
  QTest::newRow("E&xit menu") << QStringLiteral("frmCasino:mnuExit");
  QTest::newRow("casino frame close") << QStringLiteral("frmCasino:close");
  QTest::newRow("welcome frame close") << QStringLiteral("frmWelcome:close");
}

void NavigationTest::noOpensTheTableAfterReadingTheTables() {
  QFETCH(QString, how);
  StartNavigator();
  // The tables are written only after start-up, so the marked value can reach memory only through
  // a later read. The check before the exit step makes sure that it is not there already.
  QVERIFY(Do(QStringLiteral("frmWelcome:mnuPlay")));
  folder_->Write(QStringLiteral("BJprob.dat"), ProbFileWith(0.125f));
  QVERIFY(app_->probTables.Tables.PairSplitStrategy[10][8] != 0.125f);

  QVERIFY(Do(QStringLiteral("answer:No")));
  QVERIFY(Do(how));

  QCOMPARE(MessageBoxes::Asked().size(), size_t(1));
  QCOMPARE(MessageBoxes::Asked().front().text, QStringLiteral("Do you want to exit Blackjack?"));
  // Compared without waiting: the tables must have been read by the time the exit step returns.
  QCOMPARE(app_->probTables.Tables.PairSplitStrategy[10][8], 0.125f);
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(nav_->Table()));
  QVERIFY(nav_->Welcome()->isVisible());
  QVERIFY(nav_->Casino()->isVisible());
  QVERIFY(!nav_->Ending());
}

// The columns are the steps before the close, the window to be closed, the screen expected in
// front, and whether the closed window stays on screen because the close was refused. An empty
// front, as for the help, leaves out the check of the active window.
void NavigationTest::frameCloseNeverLeavesNothingOnScreen_data() {
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QString>("closed");
  QTest::addColumn<QString>("front");
  QTest::addColumn<bool>("stillShown");

  const QString play = QStringLiteral("frmWelcome:mnuPlay");
  const QString table = QStringLiteral("frmCasino:cmdPlay");
  QTest::newRow("table: back to the casino screen")
      << QStringList{play, table} << QStringLiteral("frmBlkJck") << QStringLiteral("frmCasino")
      << false;
  QTest::newRow("strategy tables: back to the table")
      << QStringList{play, table, QStringLiteral("frmBlkJck:mnuStrat")} << QStringLiteral("frmProb")
      << QStringLiteral("frmBlkJck") << false;
  QTest::newRow("what-if: back to the casino screen")
      << QStringList{play, QStringLiteral("frmCasino:Command1")} << QStringLiteral("frmWhat_If")
      << QStringLiteral("frmCasino") << false;
  QTest::newRow("help: hidden") << QStringList{play, QStringLiteral("frmCasino:mnuHelpTopic_0")}
                                << QStringLiteral("frmHelp") << QString() << false;
  QTest::newRow("casino screen: the question, No plays")
      << QStringList{play, QStringLiteral("answer:No")} << QStringLiteral("frmCasino")
      << QStringLiteral("frmBlkJck") << true;
  QTest::newRow("welcome screen: the question, No plays")
      << QStringList{QStringLiteral("answer:No")} << QStringLiteral("frmWelcome")
      << QStringLiteral("frmBlkJck") << true;
}

void NavigationTest::frameCloseNeverLeavesNothingOnScreen() {
  QFETCH(QStringList, steps);
  QFETCH(QString, closed);
  QFETCH(QString, front);
  QFETCH(bool, stillShown);
  folder_->Write(QStringLiteral("BJprob.dat"), ProbFileWith(0.125f));
  StartNavigator();
  for (const QString& step : steps) QVERIFY2(Do(step), qPrintable(step));
  // A guarded pointer, because the what-if screen deletes itself when closed. It then turns null,
  // where a plain pointer would dangle in the checks below.
  QPointer<QWidget> window = TopLevel(closed);
  QVERIFY(window != nullptr && window->isVisible());

  window->close();

  if (!front.isEmpty()) {
    QWidget* expected = TopLevel(front);
    QTRY_VERIFY(expected != nullptr && expected->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), expected);
  }
  if (stillShown) QVERIFY(window->isVisible());
  // Hidden and deleted both count as gone. A hidden window stays alive while a deleted one clears
  // the pointer, so both cases have to be accepted.
  if (!stillShown) QTRY_VERIFY(window.isNull() || !window->isVisible());
  QVERIFY(!nav_->Ending());
  QVERIFY(nav_->Welcome()->isVisible());
  // The flag also gives the number of questions: the two rows in which the window stays, casino
  // and welcome, are those whose frame control asks first.
  QCOMPARE(int(MessageBoxes::Asked().size()), stillShown ? 1 : 0);
}

void NavigationTest::whatIfIsRaisedWhileOpenAndNewAfterExit() {
  StartNavigator();
  QVERIFY(Do(QStringLiteral("frmWelcome:mnuPlay")));
  QVERIFY(Do(QStringLiteral("frmCasino:Command1")));
  // Watches the window without owning it, so its deletion after Exit can be seen.
  QPointer<WhatIfWindow> first = nav_->WhatIf();
  QVERIFY(first != nullptr);
  QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));

  // Behind the casino screen, then asked for again: the same screen, not loaded again.
  nav_->ShowCasino();
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(nav_->Casino()));
  QVERIFY(Do(QStringLiteral("frmCasino:Command1")));
  QCOMPARE(nav_->WhatIf(), first.data());
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(first.data()));
  QCOMPARE(QApplication::topLevelWidgets().count(TopLevel(QStringLiteral("frmWhat_If"))), 1);

  QVERIFY(Do(QStringLiteral("frmWhat_If:cmdExit")));
  QTRY_VERIFY(first.isNull());
  QVERIFY(nav_->WhatIf() == nullptr);
  QVERIFY(Do(QStringLiteral("frmCasino:Command1")));
  // The new window is not compared with the first by address, since a new object may be given the
  // memory of a deleted one. That the first has gone was proved before this click.
  QVERIFY(nav_->WhatIf() != nullptr);
  QVERIFY(nav_->WhatIf()->isVisible());
}

void NavigationTest::calcBasicProbAsksThenShowsTheNewTables_data() {
  QTest::addColumn<QString>("answer");
  QTest::newRow("Cancel") << QStringLiteral("Cancel");
  QTest::newRow("OK") << QStringLiteral("OK");
}

void NavigationTest::calcBasicProbAsksThenShowsTheNewTables() {
  QFETCH(QString, answer);
  const bool ok = answer == QLatin1String("OK");
  StartNavigator();
  QVERIFY(Do(QStringLiteral("frmWelcome:mnuPlay")));
  // Set directly, because an "answer:" step of Do knows only Yes and No.
  MessageBoxes::AnswerNext(ok ? MsgAnswer::Ok : MsgAnswer::Cancel);
  QVERIFY(Do(QStringLiteral("frmCasino:cmdProb")));

  QCOMPARE(MessageBoxes::Asked().size(), size_t(1));
  QCOMPARE(MessageBoxes::Asked().front().title,
           QStringLiteral("Calculate the Basic Probability Tables"));
  // The folder starts out without the file, so it must exist exactly when the answer was OK;
  // Cancel must not leave even an empty one.
  QCOMPARE(folder_->Exists(QStringLiteral("BJprob.dat")), ok);
  if (ok) {
    QVERIFY(nav_->StrategyTables() != nullptr);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(nav_->StrategyTables()));
    // Its Exit leads to the table, as from the table's own menu.
    QVERIFY(Do(QStringLiteral("frmProb:mnuExit")));
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(nav_->Table()));
  } else {
    // Cancel may leave the strategy tables unmade or made but hidden; what matters is that they
    // don't show.
    QVERIFY(nav_->StrategyTables() == nullptr || nav_->StrategyTables()->isHidden());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(nav_->Casino()));
  }
}

// By the exact method the strategy tables are those of "BJexact.dat", computed and stored
// without a question where there are none, and "BJprob.dat" is neither read nor written.
void NavigationTest::exactTablesLiveInAFileOfTheirOwn() {
  // The marked cell tells which file is being shown: 0.125 stands for the classic file, 0.25 later
  // for an exact file written by the test, and any other value for a fresh calculation.
  const QByteArray classic = ProbFileWith(0.125f);
  folder_->Write(QStringLiteral("BJprob.dat"), classic);
  StartNavigator();
  Preferences prefs = app_->settings.preferences();
  prefs.method = Method::Exact;
  app_->settings.SetPreferences(prefs);
  QVERIFY(Do(QStringLiteral("frmWelcome:mnuPlay")));
  QVERIFY(Do(QStringLiteral("frmCasino:cmdPlay")));
  // Both lambdas ask the navigator at every call, because the strategy tables screen does not
  // exist until the menu command has been used once. Don't call them before that.
  const auto cell = [this] {
    return nav_->StrategyTables()->Shown().Tables.PairSplitStrategy[10][8];
  };
  const auto line = [this] {
    return nav_->StrategyTables()->findChild<QLabel*>(QStringLiteral("lblMismatch"));
  };

  // None stored: worked out for the rules in force, stored and shown.
  QVERIFY(!folder_->Exists(QStringLiteral("BJexact.dat")));
  QVERIFY(Do(QStringLiteral("frmBlkJck:mnuStrat")));
  QVERIFY(MessageBoxes::Asked().empty());
  QVERIFY(folder_->Exists(QStringLiteral("BJexact.dat")));
  const QByteArray stored = folder_->Read(QStringLiteral("BJexact.dat"));
  // The file is decoded here independently of the screen, so the comparison below shows that what
  // was stored and what is shown are the same record.
  const ProbTables record = DecodeProbTables(reinterpret_cast<const uint8_t*>(stored.constData()),
                                             static_cast<std::size_t>(stored.size()));
  QVERIFY(ProbTablesUsable(record));
  QCOMPARE(nav_->StrategyTables()->Shown(), record);
  QVERIFY(cell() != 0.125f);
  // Asks whether the label would show if the screen did, which does not depend on the window being
  // on screen at that moment.
  QVERIFY(line()->isVisibleTo(nav_->StrategyTables()));
  QVERIFY2(line()->text().startsWith(QStringLiteral("Values: exact")), qPrintable(line()->text()));

  // Stored: read from the file as it is.
  folder_->Write(QStringLiteral("BJexact.dat"), ProbFileWith(0.25f));
  // The screen is still open from the step before, so this also shows that asking again reads the
  // file afresh. A recalculation would have replaced the 0.25.
  QVERIFY(Do(QStringLiteral("frmBlkJck:mnuStrat")));
  QCOMPARE(cell(), 0.25f);

  // "Calc Basic Prob" asks, then writes the exact tables to their file.
  MessageBoxes::AnswerNext(MsgAnswer::Ok);
  QVERIFY(Do(QStringLiteral("frmCasino:cmdProb")));
  // Counts from the beginning of the test, so it also confirms that the read just before asked
  // nothing.
  QCOMPARE(MessageBoxes::Asked().size(), size_t(1));
  // The rules have not changed, so the new calculation must give the first file byte for byte,
  // overwriting the marked one.
  QCOMPARE(folder_->Read(QStringLiteral("BJexact.dat")), stored);
  QCOMPARE(nav_->StrategyTables()->Shown(), record);
  QCOMPARE(folder_->Read(QStringLiteral("BJprob.dat")), classic);

  // Back to classic: the classic record, shown as ever.
  prefs.method = Method::Classic;
  app_->settings.SetPreferences(prefs);
  QVERIFY(Do(QStringLiteral("frmBlkJck:mnuStrat")));
  QCOMPARE(cell(), 0.125f);
  QVERIFY(!line()->isVisibleTo(nav_->StrategyTables()));
  QCOMPARE(folder_->Read(QStringLiteral("BJprob.dat")), classic);
}

void NavigationTest::optionsAreStoredAndAppliedAtTheNextStart() {
  StartNavigator();
  QVERIFY(Do(QStringLiteral("frmWelcome:mnuPlay")));
  for (const char* name : {"optNdecks_7", "optSurrender_1", "optStand_1", "optDblDwn_1"}) {
    nav_->Casino()->findChild<QRadioButton*>(QString::fromLatin1(name))->click();
  }
  const QByteArray file = folder_->Read(QStringLiteral("Bjinit.dat"));
  // The nine options are two-byte numbers starting at byte 22: 22 + 9 * 2 = 40. The decks are the
  // fourth, at 22 + 3 * 2 = 28, stored low byte first, so index 7 reads 07 00.
  QCOMPARE(file.size(), 40);
  QCOMPARE(file.mid(28, 2), QByteArray("\x07\x00", 2));  // "8 Decks"
  // Only the options part is compared; the bytes before position 22 are left out of this check.
  QCOMPARE(file.mid(22), test::SettingsBytes(20, {0, 1, 0, 7, 1, 0, 0, 0, 1}).mid(22));
  QVERIFY(nav_->Table()->SurrenderOffered());
  // The navigator has to go before the context is replaced, since it was built on a reference to
  // it.
  nav_.reset();

  // The next run, in the same folder.
  app_ = test::MakeTestApp();
  StartNavigator();
  CasinoWindow* casino = nav_->Casino();
  // Covers all nine groups: the four options chosen above and the five left at their first choice,
  // so an option read into the wrong group would be noticed.
  for (const char* name :
       {"optNdecks_7", "optSurrender_1", "optStand_1", "optDblDwn_1", "optPeek_0", "optSplitA_0",
        "optDblSplt_0", "optBJ_Pays_0", "optIns_0"}) {
    QVERIFY2(casino->findChild<QRadioButton*>(QString::fromLatin1(name))->isChecked(), name);
  }
  QCOMPARE(app_->settings.rules().NumDecks, int16_t(8));
  QCOMPARE(app_->settings.rules().DoubleMinTotal, int16_t(9));
  QVERIFY(nav_->Table()->SurrenderOffered());
  // Start-up stores options again while it applies them. The whole file must come out unchanged,
  // including the part before the options.
  QCOMPARE(folder_->Read(QStringLiteral("Bjinit.dat")), file);
}

// Nothing before the first window, one box at the player's first change, and not a word after
// it: neither at the next changes, on either screen, nor at a round's end.
void NavigationTest::aFolderThatCannotBeWrittenIsToldOnceAtTheFirstChange() {
  // This folder is never created. A missing folder fails for every user, whereas a write-protected
  // one would not stop a user with full rights.
  const QString data = folder_->File(QStringLiteral("gone"));
  // Replaced before the navigator starts, so the stores made during start-up fail too and show
  // that they do so without a box.
  app_->settings.Unannounced() = Settings((data + QStringLiteral("/Bjinit.dat")).toStdString());
  const QRegularExpression notSaved("Bjinit.dat not saved: .*No such file or directory");
  // Every box is answered at once, so that one too many is counted rather than waited on.
  for (int i = 0; i < 8; ++i) MessageBoxes::AnswerNext(MsgAnswer::Ok);
  // ignoreMessage also expects: the test fails if the announced warning never comes. Each call
  // therefore stands for a store that must have been tried and have failed, even when the player
  // is not told.
  QTest::ignoreMessage(QtWarningMsg, notSaved);
  StartNavigator();
  QVERIFY(MessageBoxes::Asked().empty());

  QVERIFY(Do(QStringLiteral("frmWelcome:mnuPlay")));
  nav_->Casino()->findChild<QRadioButton*>(QStringLiteral("optNdecks_5"))->click();
  QCOMPARE(MessageBoxes::Asked().size(), size_t(1));
  const MsgRecord& told = MessageBoxes::Asked().front();
  QCOMPARE(told.text, QStringLiteral("Your choices apply to this run only: the folder \"%1\" "
                                     "cannot be written (No such file or directory).")
                          .arg(data));
  QCOMPARE(told.title, QStringLiteral("Blackjack"));
  QCOMPARE(told.icon, MsgIcon::Warning);
  // The choice holds in memory although it could not be stored: index 5 is six decks.
  QCOMPARE(app_->settings.rules().NumDecks, int16_t(6));

  QTest::ignoreMessage(QtWarningMsg, notSaved);
  nav_->Casino()->findChild<QRadioButton*>(QStringLiteral("optPeek_1"))->click();
  QVERIFY(Do(QStringLiteral("frmCasino:cmdPlay")));
  for (const char* command : {"mnuAniSlow", "mnuHideCounts"}) {
    QTest::ignoreMessage(QtWarningMsg, notSaved);
    QVERIFY(Do(QStringLiteral("frmBlkJck:") + QLatin1String(command)));
  }
  QCOMPARE(app_->settings.rules().AnimSteps, int16_t(30));
  QVERIFY(nav_->Table()->CountsHidden());

  TableWindow* table = nav_->Table();
  QVERIFY(Do(QStringLiteral("frmBlkJck:cmdShuffle")));
  // Dealt in the order player, dealer, player, dealer: the player holds 10 + 6 = 16, the dealer 7
  // + 9 = 16. When the player stands, the dealer draws the last 10 and busts with 26.
  table->shoe().StackNextRanks({10, 7, 6, 9, 10});
  auto* chip = table->findChild<ClickableImage*>(QStringLiteral("imgChip10_0"));
  QTRY_VERIFY(chip->isEnabled());
  QSignalSpy ended(table, &TableWindow::roundEnded);
  QTest::mouseClick(chip, Qt::LeftButton);
  auto* stand = table->findChild<QPushButton*>(QStringLiteral("cmdStand"));
  // The button alone is not enough; the table must also have finished its own work before the
  // click. The long limit allows for the card glides, which run here at the slow setting chosen
  // above.
  QTRY_VERIFY_WITH_TIMEOUT(stand->isEnabled() && !table->Busy(), 30000);
  QTest::mouseClick(stand, Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(ended.count() == 1 && !table->Busy(), 30000);
  // Still the first box only. Unused answers were waiting, so a second box would have been
  // answered and counted here instead of blocking the test.
  QCOMPARE(MessageBoxes::Asked().size(), size_t(1));
}

void NavigationTest::accessibleOptionActionsWorkAsAClick_data() {
  QTest::addColumn<QString>("action");
  QTest::newRow("Toggle") << QAccessibleActionInterface::toggleAction();
  QTest::newRow("Press") << QAccessibleActionInterface::pressAction();
}

// A screen reader's action on a casino option chooses it as a click does: applied, stored and,
// for surrender, shown on the table.
void NavigationTest::accessibleOptionActionsWorkAsAClick() {
  QFETCH(QString, action);
  StartNavigator();
  QVERIFY(Do(QStringLiteral("frmWelcome:mnuPlay")));
  // Gives null both when the button has no accessible interface and when it offers no actions, so
  // the one check below covers both for all three options.
  auto option = [this](const char* name) {
    QRadioButton* button = nav_->Casino()->findChild<QRadioButton*>(QString::fromLatin1(name));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
    return iface != nullptr && iface->actionInterface() != nullptr ? iface : nullptr;
  };
  QAccessibleInterface* late = option("optSurrender_1");
  QAccessibleInterface* none = option("optSurrender_0");
  QAccessibleInterface* eight = option("optNdecks_7");
  QVERIFY(late != nullptr && none != nullptr && eight != nullptr);
  // Heard as before.
  QCOMPARE(late->role(), QAccessible::RadioButton);
  QCOMPARE(late->text(QAccessible::Name), QStringLiteral("Late Surrrender"));
  QVERIFY(
      late->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  QVERIFY(late->state().checkable && !late->state().checked);

  // Taken just before the actions, so that the comparison after them shows that nothing has been
  // stored yet.
  const QByteArray before = folder_->Read(QStringLiteral("Bjinit.dat"));
  eight->actionInterface()->doAction(action);
  late->actionInterface()->doAction(action);
  // The actions return at once; the choices are made from the event loop.
  QCOMPARE(folder_->Read(QStringLiteral("Bjinit.dat")), before);
  QTRY_VERIFY(nav_->Table()->SurrenderOffered());
  // Polled separately from the table: surrender may already be offered there while the file is not
  // yet written. The 7 and the final 1 show that both actions took effect, though no events ran
  // between them.
  QTRY_COMPARE(folder_->Read(QStringLiteral("Bjinit.dat")).mid(22),
               test::SettingsBytes(20, {0, 0, 0, 7, 0, 0, 0, 0, 1}).mid(22));
  QCOMPARE(app_->settings.rules().NumDecks, int16_t(8));
  QVERIFY(late->state().checked);

  // Goes back the other way, to show that the action can also choose the option that turns
  // surrender off again.
  none->actionInterface()->doAction(action);
  QTRY_VERIFY(!nav_->Table()->SurrenderOffered());
  QTRY_COMPARE(folder_->Read(QStringLiteral("Bjinit.dat")).mid(22),
               test::SettingsBytes(20, {0, 0, 0, 7, 0, 0, 0, 0, 0}).mid(22));
  QVERIFY(!app_->settings.rules().LateSurrender);
}

void NavigationTest::roundInProgressSurvivesAVisitToTheCasinoScreen() {
  StartNavigator();
  QVERIFY(Do(QStringLiteral("frmWelcome:mnuPlay")));
  QVERIFY(Do(QStringLiteral("frmCasino:cmdPlay")));
  TableWindow* table = nav_->Table();
  // The shoe is shuffled first and stacked afterwards, so that the arranged ranks are the next
  // ones dealt.
  QVERIFY(Do(QStringLiteral("frmBlkJck:cmdShuffle")));
  // Player 10 and 6 against a dealer 9 with a 7 below: no insurance, a hand to play.
  table->shoe().StackNextRanks({10, 7, 6, 9});
  auto* chip = table->findChild<ClickableImage*>(QStringLiteral("imgChip10_0"));
  QVERIFY(chip != nullptr);
  QTRY_VERIFY(chip->isEnabled());
  QTest::mouseClick(chip, Qt::LeftButton);
  auto* stand = table->findChild<QPushButton*>(QStringLiteral("cmdStand"));
  // The deal is played at the program's own speed; then the hand waits for the player.
  QTRY_VERIFY_WITH_TIMEOUT(stand->isEnabled() && !table->Busy(), 30000);
  QVERIFY(!chip->isEnabled());  // no new bet while the hand is in play
  // A copy, not a reference, so that it keeps the state from before the visit while the table's
  // own state may move on.
  const RoundState before = table->state();
  const int dealt = table->shoe().CardsDealt;

  QVERIFY(Do(QStringLiteral("frmBlkJck:cmdExit")));
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(nav_->Casino()));
  QVERIFY(Do(QStringLiteral("frmCasino:cmdPlay")));
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(table));

  QCOMPARE(nav_->Table(), table);
  QVERIFY(!chip->isEnabled());
  QCOMPARE(table->state().HandTotal(1), before.HandTotal(1));
  QCOMPARE(table->state().UpCard, before.UpCard);
  QCOMPARE(table->state().TotalWon, before.TotalWon);
  // No card may have been dealt while the table was hidden.
  QCOMPARE(int(table->shoe().CardsDealt), dealt);
  QVERIFY(stand->isEnabled());

  // And it plays on to its end, with glides at the program's own speed.
  QTest::mouseClick(stand, Qt::LeftButton);
  // The chips are enabled again only once the hand is over, so this marks the end of the round.
  // The dealer's 16 needs a card beyond the four stacked ones, so the result is not checked.
  QTRY_VERIFY_WITH_TIMEOUT(chip->isEnabled(), 30000);
  QVERIFY(!stand->isEnabled());
}

void NavigationTest::roundsReachTheStatisticsAndLast() {
  StartNavigator();
  QVERIFY(Do(QStringLiteral("frmWelcome:mnuPlay")));
  QVERIFY(Do(QStringLiteral("frmCasino:cmdPlay")));
  TableWindow* table = nav_->Table();
  QVERIFY(Do(QStringLiteral("frmBlkJck:cmdShuffle")));
  // Player 10 and 6 stand against a dealer's 9 and 7, who draws a 10 and busts.
  table->shoe().StackNextRanks({10, 7, 6, 9, 10});
  auto* chip = table->findChild<ClickableImage*>(QStringLiteral("imgChip10_0"));
  QTRY_VERIFY(chip->isEnabled());
  // Whole seconds, the same unit as the recorded end of the round. Both bounds are inclusive,
  // since the round may end in the very second in which it was started or checked.
  const qint64 before = QDateTime::currentSecsSinceEpoch();
  QTest::mouseClick(chip, Qt::LeftButton);
  auto* stand = table->findChild<QPushButton*>(QStringLiteral("cmdStand"));
  QTRY_VERIFY_WITH_TIMEOUT(stand->isEnabled() && !table->Busy(), 30000);
  QTest::mouseClick(stand, Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(chip->isEnabled() && !table->Busy(), 30000);

  QCOMPARE(nav_->History()->Session().size(), std::size_t{1});
  const RoundSummary& round = nav_->History()->Session()[0];
  // The $10 chip wins even money when the dealer busts, which the statistics screen later shows as
  // "$10.00".
  QCOMPARE(round.won, 10 * kMoneyUnit);
  // The cards are listed in the order dealt: the 7 underneath, the 9 showing, then the 10 drawn.
  QCOMPARE(round.dealerCards, (std::vector<int>{7, 9, 10}));
  QVERIFY(round.endedAt >= before && round.endedAt <= QDateTime::currentSecsSinceEpoch());
  QVERIFY(folder_->Exists(QStringLiteral("BJstats.db")));

  // The statistics open on the standard the player grades by.
  QVERIFY(Do(QStringLiteral("frmBlkJck:mnuGradeBy1")));
  QVERIFY(Do(QStringLiteral("frmBlkJck:mnuStatistics")));
  QVERIFY(nav_->Statistics() && nav_->Statistics()->isVisible());
  QVERIFY(nav_->Statistics()->ShownStandard() == Standard::Count);
  QCOMPARE(nav_->Statistics()->Figure(QStringLiteral("rounds"), 0), QStringLiteral("1"));
  QCOMPARE(nav_->Statistics()->Figure(QStringLiteral("won"), 0), QStringLiteral("$10.00"));

  // The next run starts a new session over the same history.
  nav_.reset();
  // A new context as well as a new navigator, so that the round counted below can only come from
  // the stored history and not from memory.
  app_ = test::MakeTestApp();
  StartNavigator();
  QVERIFY(nav_->History()->Session().empty());
  QCOMPARE(nav_->History()->AllTime().size(), std::size_t{1});
}

void NavigationTest::endingWhileTheTableWaitsForAnAnswer() {
  StartNavigator();
  QVERIFY(Do(QStringLiteral("frmWelcome:mnuPlay")));
  QVERIFY(Do(QStringLiteral("frmCasino:cmdPlay")));
  TableWindow* table = nav_->Table();
  QVERIFY(Do(QStringLiteral("frmBlkJck:cmdShuffle")));
  // The dealer shows an ace: the table waits for the insurance answer, and the player ends
  // the program from the welcome screen meanwhile.
  table->shoe().StackNextRanks({10, 9, 6, 1});
  int asked = 0;
  // Runs while the table is sending its signal, so the exit command arrives in the middle of the
  // deal. The result of Do is dropped, since the checks that follow show whether the exit worked.
  connect(table, &TableWindow::insuranceQuestionOpened, this, [&asked] {
    ++asked;
    Do(QStringLiteral("frmWelcome:mnuExit"));
  });
  QSignalSpy ending(nav_.get(), &Navigator::programEnding);

  const bool ended = test::RunUntilProgramEnds([table] {
    QTest::mouseClick(table->findChild<ClickableImage*>(QStringLiteral("imgChip5_0")),
                      Qt::LeftButton);
  });
  QVERIFY2(ended, "the program did not end");
  // Ending the program must not make the table open the question a second time.
  QCOMPARE(asked, 1);
  QCOMPARE(ending.count(), 1);
  for (QWidget* window : QApplication::topLevelWidgets()) {
    QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
  }
}

// Makes one row for each topic of each screen's help menu, taken from the program's own lists, so
// a topic added there is tested without a change here.
void NavigationTest::helpTopicsShowTheHelpAtTheirOffset_data() {
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QString>("screen");
  QTest::addColumn<int>("item");
  QTest::addColumn<int>("offset");
  QTest::addColumn<QString>("heading");  // a topic found by its heading line

  const QString play = QStringLiteral("frmWelcome:mnuPlay");
  const struct {
    HelpMenuOf menu;
    const char* screen;
    QStringList steps;
  } screens[] = {
      {HelpMenuOf::Casino, "frmCasino", {play}},
      {HelpMenuOf::Table, "frmBlkJck", {play, QStringLiteral("frmCasino:cmdPlay")}},
      {HelpMenuOf::WhatIf, "frmWhat_If", {play, QStringLiteral("frmCasino:Command1")}},
  };
  for (const auto& s : screens) {
    // Counts from zero for each screen and is used later as the position of the command in the
    // menu. The menu must therefore keep the order of the list, with no other entry in between.
    int item = 0;
    for (const HelpTopic& topic : HelpTopicsOf(s.menu)) {
      // A topic found by its heading is shown where the built-in help has it.
      QTest::addRow("%s %s", s.screen, topic.caption)
          << s.steps << QString::fromLatin1(s.screen) << item++ << topic.offset
          << QString::fromLatin1(topic.heading ? topic.heading : "");
    }
  }
}

void NavigationTest::helpTopicsShowTheHelpAtTheirOffset() {
  QFETCH(QStringList, steps);
  QFETCH(QString, screen);
  QFETCH(int, item);
  QFETCH(int, offset);
  QFETCH(QString, heading);
  StartNavigator();
  for (const QString& step : steps) QVERIFY2(Do(step), qPrintable(step));
  QWidget* window = TopLevel(screen);
  QVERIFY(window != nullptr);

  auto* menu = window->findChild<QMenu*>(QStringLiteral("mnuHelp"));
  QVERIFY(menu != nullptr);
  // Has to come before the window is asked for: the help window is null until a help menu has been
  // opened or a topic chosen.
  test::OpenMenu(menu);
  HelpWindow* help = nav_->Help().Window();
  QVERIFY(help != nullptr);
  QVERIFY(help->isHidden());  // opening the menu only loads the text
  menu->actions().at(item)->trigger();

  QVERIFY(help->isVisible());
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(help));
  auto* text = help->findChild<QPlainTextEdit*>(QStringLiteral("txtHelp"));
  QCOMPARE(text->toPlainText(), ReadHelpText());
  if (!heading.isEmpty()) {
    // Shown from the first line of its text, under the heading and a blank line.
    const QString line = QLatin1Char('\n') + heading + QLatin1String("\n\n");
    // Checked before the search, because a heading that is not found would give position -1 and so
    // a wrong offset near the start of the text. When found at position p, a heading of 5 letters
    // makes a line of 8 characters and the text begins at p + 8.
    QVERIFY(text->toPlainText().contains(line));
    offset = static_cast<int>(text->toPlainText().indexOf(line) + line.size());
  }
  // An offset beyond the end of the text is expected to put the cursor at the end: 900 in a text
  // of 800 characters gives 800.
  QCOMPARE(text->textCursor().position(),
           std::min(offset, static_cast<int>(text->toPlainText().size())));
  QVERIFY(window->isVisible());
}

void NavigationTest::helpTopicAfterExitShowsTheHelpAgain() {
  StartNavigator();
  QVERIFY(Do(QStringLiteral("frmWelcome:mnuPlay")));
  auto* menu = nav_->Casino()->findChild<QMenu*>(QStringLiteral("mnuHelp"));
  test::OpenMenu(menu);
  menu->actions().at(9)->trigger();  // "S&urrender"
  HelpWindow* help = nav_->Help().Window();
  QVERIFY(help->isVisible());

  QVERIFY(Do(QStringLiteral("frmHelp:mnuExit")));
  QVERIFY(help->isHidden());
  QCOMPARE(nav_->Help().Window(), help);  // only hidden

  test::OpenMenu(menu);
  // A different topic from the first, so the position checked below proves that the text was moved
  // and does not merely remain from the earlier visit.
  menu->actions().at(5)->trigger();  // "&Double Down"
  QVERIFY(help->isVisible());
  QCOMPARE(help->findChild<QPlainTextEdit*>(QStringLiteral("txtHelp"))->textCursor().position(),
           8250);
}

// Supplies main with a QApplication, which must exist before any widget is made. The moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(NavigationTest)
#include "screens_navigation_test.moc"
