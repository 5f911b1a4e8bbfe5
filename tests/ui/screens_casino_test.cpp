// The casino options screen on its own: its controls, the options it applies and stores,
// and the commands that lead elsewhere.
#include <QAccessible>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QtTest>
#include <cstring>

#include "context/AppContext.h"
#include "engine/ExactEdge.h"
#include "engine/PlayerEdge.h"
#include "files/ProbTables.h"
#include "files/Settings.h"
#include "screens/CasinoCaptions.h"
#include "screens/CasinoWindow.h"
#include "support/ScreensHarness.h"
#include "widgets/HelpTopics.h"
#include "widgets/MessageBox.h"
#include "widgets/Twips.h"

using namespace bj;

// Lets MsgAnswer be a test data column: exitQuestion_data adds it with addColumn and exitQuestion
// fetches it, and both go through Qt's meta-type system.
Q_DECLARE_METATYPE(MsgAnswer)

namespace {

// Clicks an option on its round indicator, where the player clicks.
void ClickOption(QRadioButton* option) {
  // mouseClick without a position would hit the middle of the whole widget. The place of the round
  // indicator depends on the style, the widget's size and its layout direction, so the style is
  // asked for it with an option filled in from this very button.
  QStyleOptionButton style;
  style.initFrom(option);
  const QRect indicator =
      option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &style, option);
  QTest::mouseClick(option, Qt::LeftButton, {}, indicator.center());
}

// Builds the bytes of a BJprob.dat whose cell HardStrategy[1][12] serves as a marker. A test that
// writes 0.25 and later -0.5 can tell from that one cell which file was read last. NumDecks is set
// after StoreRules, so that 6 stands whatever the default rules put there.
QByteArray ProbFileWith(float hardAce12) {
  ProbTables tables;
  tables.StoreRules(Rules{});  // a record as the program stores it, rules and all
  tables.Tables.HardStrategy[1][12] = hardAce12;
  tables.NumDecks = 6;
  const std::vector<uint8_t> bytes = EncodeProbTables(tables);
  // The QByteArray constructor copies the bytes, so the result outlives the local vector.
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
}

// Reads the option index of a group straight from the raw file, apart from the program's own
// decoder. The group is 1 to 9 and the file must hold at least 40 bytes, because nothing here
// checks the bounds.
int16_t StoredIndex(const QByteArray& file, int group) {
  // Groups count from 1 and take two bytes each from offset 22 on: group 4 is at 22 + 6 = 28, and
  // group 9 at 38 and 39, the end of a 40-byte file.
  const int offset = 22 + 2 * (group - 1);
  // Low byte first. The casts to uint8_t matter where char is signed: a byte of 0x80 or more would
  // otherwise widen to a negative int and, in the OR, overwrite the high byte with ones.
  return static_cast<int16_t>(static_cast<uint8_t>(file[offset]) |
                              (static_cast<uint8_t>(file[offset + 1]) << 8));
}

}  // namespace

// Drives a real CasinoWindow with mouse and keys, then compares the places that must agree: the
// radio buttons, the live rules in app_->settings, and Bjinit.dat in the test's folder. A slot
// ending in _data feeds its rows to the test of the same name, and init and cleanup run around
// every row. The windows are locals of the tests, so they are gone before cleanup drops the
// AppContext they refer to.
class CasinoTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void groupNamesAndFrames_data();
  void groupNamesAndFrames();
  void optionCaptions_data();
  void optionCaptions();
  void hasEveryControlInItsFrame();
  void everythingFitsOnTheScreen();
  void placement_data();
  void placement();

  void loadWithoutFileSelectsTheDesignDefaults();
  void loadSelectsTheStoredOptions_data();
  void loadSelectsTheStoredOptions();
  void clickStoresTheOptionAtOnce_data();
  void clickStoresTheOptionAtOnce();
  void clickingTheChosenOptionWritesNothing_data();
  void clickingTheChosenOptionWritesNothing();
  void doubleDownChoiceLeavesNothingOfTheLast();
  void surrenderDrivesTheTableButton();
  void edgeCaption_data();
  void edgeCaption();
  void edgeFollowsEveryClick();
  void edgeFollowsTheMethod();
  void failedWriteIsReportedAndPlayGoesOn();

  void playReadsTheStoredTablesEveryTime();
  void exitQuestion_data();
  void exitQuestion();
  void whatIfAndCalcBasicProbAskTheNavigator();
  void helpMenuHasTheTenTopics();

 private:
  // Declared before app_ and so destroyed after it: the folder with the files outlives the context
  // that reads and writes them. cleanup follows the same order by hand.
  std::unique_ptr<test::ScreensFolder> folder_;
  std::unique_ptr<AppContext> app_;
};

void CasinoTest::init() {
  folder_ = std::make_unique<test::ScreensFolder>();
  // A failure here keeps the test function from running, so no test works on files outside a
  // folder of its own.
  QVERIFY(folder_->ok());
  app_ = test::MakeTestApp();
  // Queued answers and recorded questions are static state, not part of app_, so a new context
  // doesn't empty them. Without this, a test that counts boxes could see those of the test before.
  MessageBoxes::ClearAnswers();
  MessageBoxes::ClearAsked();
}

// Releases in the reverse order of init. Answers may be left over, as when a test queues four and
// one box appears; dropped here, they can't answer a question in a later test.
void CasinoTest::cleanup() {
  app_.reset();
  folder_.reset();
  MessageBoxes::ClearAnswers();
}

void CasinoTest::groupNamesAndFrames_data() {
  QTest::addColumn<int>("group");
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("frame");
  // The expected texts are written out here rather than taken from the caption functions, so a
  // changed caption shows up as a failure. The last three rows, 0, -1 and 10, lie outside groups 1
  // to 9 and must give empty strings, not a null pointer or a neighbour's name.
  const struct {
    int group;
    const char* control;
    const char* frame;
  } rows[] = {
      {kGroupPeek, "optPeek", "Dealer Peeks"},
      {kGroupStand, "optStand", "Dealer Stands or Hits"},
      {kGroupSplitAces, "optSplitA", "Splitting Aces"},
      {kGroupDecks, "optNdecks", "Number of Decks"},
      {kGroupDoubleDown, "optDblDwn", "Double Down On:"},
      {kGroupDoubleAfterSplit, "optDblSplt", "Doubling Down On Split"},
      {kGroupBlackjackPays, "optBJ_Pays", "Blackjack"},
      {kGroupInsurance, "optIns", "Insurance"},
      {kGroupSurrender, "optSurrender", "Surrender"},
      {0, "", ""},
      {-1, "", ""},
      {10, "", ""},
  };
  for (const auto& row : rows) {
    QTest::addRow("group %d", row.group)
        << row.group << QString::fromLatin1(row.control) << QString::fromLatin1(row.frame);
  }
}

// For the groups outside the table the loop also pins OptionCount: it has to be zero or less,
// since their captions are empty and a single pass would fail the length check.
void CasinoTest::groupNamesAndFrames() {
  QFETCH(int, group);
  QFETCH(QString, control);
  QFETCH(QString, frame);
  QCOMPARE(QString::fromLatin1(GroupControlName(group)), control);
  QCOMPARE(QString::fromLatin1(GroupFrameCaption(group)), frame);
  // Every option of the group has a caption.
  for (int i = 0; i < OptionCount(group); ++i) QVERIFY(std::strlen(OptionCaption(group, i)) > 0);
}

void CasinoTest::optionCaptions_data() {
  QTest::addColumn<int>("group");
  QTest::addColumn<int>("index");
  QTest::addColumn<QString>("caption");
  // The groups are plain numbers here, which fixes the numbering that the file offsets rely on as
  // well as the texts. Index 0 is the default but doesn't mean the same in each group: it offers
  // insurance in group 8 and refuses surrender in group 9.
  const struct {
    int group;
    int index;
    const char* caption;
  } rows[] = {
      {1, 0, "Peeks under Aces and 10's"},
      {1, 1, "Peeks under Aces only"},
      {1, 2, "Doesn't Peek"},
      {2, 0, "Stands on Soft 17"},
      {2, 1, "Hits Soft 17"},
      {3, 0, "Split Aces get Only 1 Card"},
      {3, 1, "Split Aces get any no. of Hits"},
      {4, 0, "1 Deck"},
      {4, 1, "2 Decks"},
      {4, 5, "6 Decks"},
      {4, 7, "8 Decks"},
      {5, 0, "Any First 2 Cards"},
      {5, 1, "First 2 Cards Total of 9-10-11"},
      {5, 2, "First 2 Cards Total of 10-11"},
      {5, 3, "Any No. of Cards, Any Total"},
      {6, 0, "Double Down after splitting"},
      {6, 1, "Cannot double Down after split"},
      {7, 0, "Blackjack Pays 3 to 2"},
      {7, 1, "Blackjack Pays 1 to 1"},
      {8, 0, "Offered"},
      {8, 1, "Not Offered"},
      {9, 0, "Not Offered"},
      {9, 1, "Late Surrrender"},
      // outside the table
      {1, 3, ""},
      {4, 8, ""},
      {5, -1, ""},
      {0, 0, ""},
      {10, 0, ""},
  };
  for (const auto& row : rows) {
    // The row name carries both numbers, as in "group 4 index 7", so a failure names the exact
    // option.
    QTest::addRow("group %d index %d", row.group, row.index)
        << row.group << row.index << QString::fromLatin1(row.caption);
  }
}

void CasinoTest::optionCaptions() {
  QFETCH(int, group);
  QFETCH(int, index);
  QFETCH(QString, caption);
  QCOMPARE(QString::fromLatin1(OptionCaption(group, index)), caption);
}

void CasinoTest::hasEveryControlInItsFrame() {
  CasinoWindow casino(*app_);
  QCOMPARE(casino.objectName(), QStringLiteral("frmCasino"));
  QCOMPARE(casino.windowTitle(), QStringLiteral("Casino Options"));
  // Constructing the window must not show it; that is left to the caller. It is shown before the
  // rest is checked because the y positions compared below are settled by the layout.
  QVERIFY(casino.isHidden());
  casino.show();
  QVERIFY(QTest::qWaitForWindowExposed(&casino));

  auto* banner = casino.findChild<QLabel*>(QStringLiteral("lblBanner"));
  QVERIFY(banner != nullptr);
  QCOMPARE(banner->text(),
           QStringLiteral("  PICK THE OPTIONS OF YOUR FAVORITE CASINO THEN PLAY BLACKJACK"));
  QCOMPARE(banner->palette().color(QPalette::Window), QColor(0, 0, 255));
  QCOMPARE(banner->palette().color(QPalette::WindowText), QColor(255, 255, 255));
  QCOMPARE(banner->frameShape(), QFrame::Box);

  // Each group's frame, and the frame around it where there is one.
  struct Expect {
    int group;
    const char* frame;
    const char* outer;
  };
  const Expect expected[] = {
      {kGroupPeek, "Dealer Peeks", "Dealer"},
      {kGroupStand, "Dealer Stands or Hits", "Dealer"},
      {kGroupSplitAces, "Splitting Aces", "Splitting"},
      {kGroupDecks, "Number of Decks", nullptr},
      {kGroupDoubleDown, "Double Down On:", nullptr},
      {kGroupDoubleAfterSplit, "Doubling Down On Split", "Splitting"},
      {kGroupBlackjackPays, "Blackjack", nullptr},
      {kGroupInsurance, "Insurance", nullptr},
      {kGroupSurrender, "Surrender", nullptr},
  };
  for (const Expect& e : expected) {
    const QString name = QString::fromLatin1(GroupControlName(e.group));
    // Starts anew for each group, since y is relative to the parent frame and can't be compared
    // across frames.
    QRadioButton* previous = nullptr;
    for (int i = 0; i < OptionCount(e.group); ++i) {
      // Control names are the group's name and the index, as in optNdecks_7 for "8 Decks".
      // Renaming a control breaks this lookup even if the screen looks the same.
      auto* option = casino.findChild<QRadioButton*>(QStringLiteral("%1_%2").arg(name).arg(i));
      QVERIFY2(option != nullptr, qPrintable(name));
      QCOMPARE(option->text(), QString::fromLatin1(OptionCaption(e.group, i)));
      auto* frame = qobject_cast<QGroupBox*>(option->parentWidget());
      QVERIFY(frame != nullptr);
      QCOMPARE(frame->title(), QString::fromLatin1(e.frame));
      // A screen reader calls every frame by its own title, the inner ones too.
      QCOMPARE(QAccessible::queryAccessibleInterface(frame)->text(QAccessible::Name),
               QString::fromLatin1(e.frame));
      auto* outer = qobject_cast<QGroupBox*>(frame->parentWidget());
      // qobject_cast gives null when the parent isn't a group box, so a group without an outer
      // frame must have none on the screen either. The comparison of the two null tests covers
      // both directions.
      QCOMPARE(outer != nullptr, e.outer != nullptr);
      if (outer != nullptr) {
        QCOMPARE(outer->title(), QString::fromLatin1(e.outer));
        QCOMPARE(QAccessible::queryAccessibleInterface(outer)->text(QAccessible::Name),
                 QString::fromLatin1(e.outer));
      }
      // One under the other, index 0 on top.
      if (previous != nullptr) QVERIFY(option->y() > previous->y());
      previous = option;
    }
    // The name one past the last must not exist, for example optNdecks_8. Together with the loop
    // this ties the number of buttons on the screen to OptionCount.
    QVERIFY(casino.findChild<QRadioButton*>(
                QStringLiteral("%1_%2").arg(name).arg(OptionCount(e.group))) == nullptr);
  }
  auto* early = casino.findChild<QLabel*>(QStringLiteral("lblEarlySurrender"));
  QCOMPARE(early->text(), QStringLiteral(" * Early Surrender Not Offered"));
  QCOMPARE(early->parentWidget()->objectName(), QStringLiteral("fraSurrender"));

  const struct {
    const char* name;
    const char* caption;
    // The access key in upper case. Qt's key codes for the letters equal their upper-case ASCII
    // codes, which is why it can be cast to Qt::Key below; a lower-case letter would not match.
    char key;
  } buttons[] = {{"cmdPlay", "Play Blackjack", 'P'},
                 {"Command1", "What if?", 'W'},
                 {"cmdProb", "Calc Basic Prob", 'C'},
                 {"cmdCancel", "Exit", 'E'}};
  // Access keys: one each, none taken twice on the screen (the menu bar has x and h).
  QSet<QChar> keys{QLatin1Char('X'), QLatin1Char('H')};
  for (const auto& b : buttons) {
    auto* button = casino.findChild<QPushButton*>(QString::fromLatin1(b.name));
    QVERIFY2(button != nullptr, b.name);
    QCOMPARE(QString(button->text()).remove(QLatin1Char('&')), QString::fromLatin1(b.caption));
    // Reads the key from the ampersand in the text: "&Play Blackjack" would give Alt+P. The
    // caption was compared with the ampersand removed, so the key's place in the word is checked
    // only here.
    const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
    QCOMPARE(mnemonic, QKeySequence(Qt::ALT | Qt::Key(b.key)));
    QVERIFY2(!keys.contains(QLatin1Char(b.key)), b.name);
    // The set grows with each button, so a key is compared with the two of the menu bar and with
    // those of the buttons before it.
    keys.insert(QLatin1Char(b.key));
  }

  auto* exit = casino.findChild<QAction*>(QStringLiteral("mnuExit"));
  // Exit sits in the menu bar as a plain action. With a submenu attached, choosing it would open a
  // menu instead of triggering the exit question.
  QVERIFY(exit != nullptr && exit->menu() == nullptr);
  QCOMPARE(exit->text(), QStringLiteral("E&xit"));
  auto* help = casino.findChild<QMenu*>(QStringLiteral("mnuHelp"));
  QVERIFY(help != nullptr);
  QCOMPARE(help->title(), QStringLiteral("&Help"));
}

void CasinoTest::everythingFitsOnTheScreen() {
  CasinoWindow casino(*app_);
  casino.Load();
  casino.show();
  QVERIFY(QTest::qWaitForWindowExposed(&casino));

  // No smaller than designed, and small enough for the smallest usual screen.
  QVERIFY(casino.width() >= Px(7665) && casino.height() >= Px(6465));
  // Upper bound to go with the lower one above. At 15 twips to the pixel, usual at 96 dpi, the
  // design size is 511 by 431, which leaves little room for larger fonts or margins within 640 by
  // 480.
  QVERIFY(casino.width() <= 640 && casino.height() <= 480);

  const QRect inside = casino.centralWidget()->rect();
  const auto options = casino.findChildren<QRadioButton*>();
  // The nine groups have 3 + 2 + 2 + 8 + 4 + 2 + 2 + 2 + 2 = 27 options. Adding an option means
  // changing this number and the expected rows elsewhere.
  QCOMPARE(options.size(), 27);
  for (QWidget* control : casino.centralWidget()->findChildren<QWidget*>()) {
    // A control's own position is relative to its parent, and the options lie inside one or two
    // frames. mapTo brings them all into the coordinates of the central widget, where they can be
    // compared with its rectangle.
    const QRect area(control->mapTo(casino.centralWidget(), QPoint(0, 0)), control->size());
    QVERIFY2(inside.contains(area), qPrintable(control->objectName()));
    // Every caption is shown whole.
    QVERIFY2(control->width() >= control->minimumSizeHint().width(),
             qPrintable(control->objectName()));
  }
  // The three columns, and the taller Play button on top of the right one.
  auto* play = casino.findChild<QPushButton*>(QStringLiteral("cmdPlay"));
  auto* whatIf = casino.findChild<QPushButton*>(QStringLiteral("Command1"));
  auto* prob = casino.findChild<QPushButton*>(QStringLiteral("cmdProb"));
  auto* exit = casino.findChild<QPushButton*>(QStringLiteral("cmdCancel"));
  QVERIFY(play->height() > whatIf->height());
  QVERIFY(play->y() < whatIf->y() && whatIf->y() < prob->y() && prob->y() < exit->y());
  // Left edge of a frame in central-widget coordinates, so that frames with different parents can
  // be compared. An unknown name would dereference null.
  auto x = [&casino](const char* frame) {
    auto* f = casino.findChild<QGroupBox*>(QString::fromLatin1(frame));
    return f->mapTo(casino.centralWidget(), QPoint(0, 0)).x();
  };
  QCOMPARE(x("fraDealer"), x("fraBJ_Pays"));
  QCOMPARE(x("fraNdecks"), x("fraSurrender"));
  QVERIFY(x("fraDealer") < x("fraNdecks"));
  QVERIFY(x("fraNdecks") < play->mapTo(casino.centralWidget(), QPoint(0, 0)).x());
}

void CasinoTest::placement_data() {
  QTest::addColumn<int>("screenHeightTwips");
  QTest::addColumn<int>("top");
  // The three rows sit around the limit: 8999 twips still puts the window at the top edge, 9000
  // already moves it down, and anything taller keeps that same offset. The distance from the left
  // doesn't depend on the height.
  QTest::newRow("short screen") << 8999 << 0;
  QTest::newRow("exactly 9000 twips") << 9000 << Px(1710);
  QTest::newRow("tall screen") << 15360 << Px(1710);
}

void CasinoTest::placement() {
  QFETCH(int, screenHeightTwips);
  QFETCH(int, top);
  // TopLeftFor is called without a window and takes the height as an argument, so the rule can be
  // tested whatever screen the test runs on.
  QCOMPARE(CasinoWindow::TopLeftFor(screenHeightTwips), QPoint(Px(1110), top));
}

void CasinoTest::loadWithoutFileSelectsTheDesignDefaults() {
  CasinoWindow casino(*app_);
  // Must exist before Load, because a spy records only what is emitted after it is attached.
  QSignalSpy rules(&app_->settings, &LiveSettings::rulesChanged);
  casino.Load();

  for (int group = 1; group <= kGroupCount; ++group) {
    QVERIFY(casino.OptionButton(group, 0)->isChecked());
  }
  QVERIFY(rules.count() >= 1);
  QVERIFY(!app_->settings.rules().LateSurrender);
  // Only the payout group writes at start-up, and it always does.
  const QByteArray file = folder_->Read(QStringLiteral("Bjinit.dat"));
  // 20 bytes at the front, two more up to offset 22, and nine indexes of two bytes: 20 + 2 + 18 =
  // 40. Only the part from byte 20 on is compared next; the content of the front is left open
  // here.
  QCOMPARE(file.size(), 40);
  QCOMPARE(file.mid(20),
           test::SettingsBytes(kDefaultAnimSteps, {0, 0, 0, 0, 0, 0, 0, 0, 0}).mid(20));
  // A missing file is a normal first start, so the player isn't asked or told anything.
  QVERIFY(MessageBoxes::Asked().empty());
}

void CasinoTest::loadSelectsTheStoredOptions_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QList<int>>("selected");
  QTest::addColumn<bool>("surrender");

  QTest::newRow("every group off its default")
      << test::SettingsBytes(35, {2, 1, 1, 7, 3, 1, 1, 1, 1})
      << QList<int>{2, 1, 1, 7, 3, 1, 1, 1, 1} << true;
  QTest::newRow("a mix") << test::SettingsBytes(1, {1, 0, 1, 5, 2, 0, 0, 1, 0})
                         << QList<int>{1, 0, 1, 5, 2, 0, 0, 1, 0} << false;
  // Each index is checked on its own. Group 1 has 3 options, so 5 becomes 0; group 4 has 8, so 12
  // becomes 0; the others, such as 3 in group 5, are kept.
  QTest::newRow("an index out of range falls back to the default")
      << test::SettingsBytes(20, {5, 1, 0, 12, 3, 0, 0, 0, 1})
      << QList<int>{0, 1, 0, 0, 3, 0, 0, 0, 1} << true;
  // Cut at 30 bytes, the file still holds bytes 22 to 29, which are groups 1 to 4. Those keep
  // their stored values 2, 1, 1, 3, and groups 5 to 9 get index 0.
  QTest::newRow("a short file fills in the defaults")
      << test::SettingsBytes(20, {2, 1, 1, 3, 0, 0, 0, 0, 0}).left(30)
      << QList<int>{2, 1, 1, 3, 0, 0, 0, 0, 0} << false;
}

void CasinoTest::loadSelectsTheStoredOptions() {
  QFETCH(QByteArray, file);
  QFETCH(QList<int>, selected);
  QFETCH(bool, surrender);
  folder_->Write(QStringLiteral("Bjinit.dat"), file);

  CasinoWindow casino(*app_);
  QSignalSpy changed(&app_->settings, &LiveSettings::rulesChanged);
  casino.Load();

  for (int group = 1; group <= kGroupCount; ++group) {
    for (int i = 0; i < OptionCount(group); ++i) {
      // Checks every button, not just the chosen one, so two checked options in one group would
      // fail as well.
      QCOMPARE(casino.OptionButton(group, i)->isChecked(), i == selected[group - 1]);
    }
  }
  // Nine groups are applied but the change is announced once, so listeners see the finished set of
  // rules and not the steps in between.
  QCOMPARE(changed.count(), 1);
  QCOMPARE(changed.at(0).at(0).toInt(), 0);  // any rule may have changed
  QCOMPARE(app_->settings.rules().LateSurrender, surrender);
  // The deck index counts from 0 and the rule from 1: index 7 is 8 decks, and the out-of-range 12
  // ends as index 0, one deck.
  QCOMPARE(app_->settings.rules().NumDecks, selected[kGroupDecks - 1] + 1);
}

void CasinoTest::clickStoresTheOptionAtOnce_data() {
  QTest::addColumn<int>("group");
  QTest::addColumn<int>("index");

  // The int cast gives the value exactly the column's type, which Qt Test checks at run time. Each
  // row has an index other than 0, because the test starts from a file of zeros and requires
  // option 0 to be unchecked afterwards.
  QTest::newRow("8 Decks") << int(kGroupDecks) << 7;
  QTest::newRow("3 Decks") << int(kGroupDecks) << 2;
  QTest::newRow("Doesn't Peek") << int(kGroupPeek) << 2;
  QTest::newRow("Hits Soft 17") << int(kGroupStand) << 1;
  QTest::newRow("Split Aces get any no. of Hits") << int(kGroupSplitAces) << 1;
  QTest::newRow("First 2 Cards Total of 10-11") << int(kGroupDoubleDown) << 2;
  QTest::newRow("Cannot double Down after split") << int(kGroupDoubleAfterSplit) << 1;
  QTest::newRow("Blackjack Pays 1 to 1") << int(kGroupBlackjackPays) << 1;
  QTest::newRow("Insurance Not Offered") << int(kGroupInsurance) << 1;
  QTest::newRow("Late Surrrender") << int(kGroupSurrender) << 1;
}

void CasinoTest::clickStoresTheOptionAtOnce() {
  QFETCH(int, group);
  QFETCH(int, index);
  // A reserved area and a tail the program never touches, and a slower animation.
  QByteArray file = test::SettingsBytes(31, {0, 0, 0, 0, 0, 0, 0, 0, 0});
  // Fills bytes 0 to 19 with the letters A to T, so that a rewrite which blanks or shifts the
  // front is noticed.
  for (int i = 0; i < 20; ++i) file[i] = static_cast<char>('A' + i);
  file += "tail";
  folder_->Write(QStringLiteral("Bjinit.dat"), file);

  CasinoWindow casino(*app_);
  casino.Load();
  casino.show();
  QVERIFY(QTest::qWaitForWindowExposed(&casino));
  ClickOption(casino.OptionButton(group, index));

  QVERIFY(casino.OptionButton(group, index)->isChecked());
  QVERIFY(!casino.OptionButton(group, 0)->isChecked());
  QByteArray expected = file;
  // The one byte allowed to differ. For "8 Decks", group 4 and index 7, it is byte 28 and becomes
  // 7; the high byte stays 0. Comparing the whole file shows that the start-up write and the click
  // both kept the front, the animation setting and the tail.
  expected[22 + 2 * (group - 1)] = static_cast<char>(index);
  QCOMPARE(folder_->Read(QStringLiteral("Bjinit.dat")), expected);
  QCOMPARE(StoredIndex(folder_->Read(QStringLiteral("Bjinit.dat")), group), int16_t(index));
  if (group == kGroupDecks) QCOMPARE(app_->settings.rules().NumDecks, index + 1);
}

void CasinoTest::edgeCaption_data() {
  QTest::addColumn<double>("edge");
  QTest::addColumn<QString>("caption");
  // The edge is a fraction shown as a percentage with two decimals: -0.004753 is -0.4753 %,
  // rounded to -0.48. The sign is always written, even for zero, as the "even" row shows.
  QTest::newRow("house edge") << -0.004753
                              << QStringLiteral("Player's edge with these rules: -0.48 %");
  QTest::newRow("player edge") << 0.001529
                               << QStringLiteral("Player's edge with these rules: +0.15 %");
  QTest::newRow("even") << 0.0 << QStringLiteral("Player's edge with these rules: +0.00 %");
  QTest::newRow("1:1 payout") << -0.02871
                              << QStringLiteral("Player's edge with these rules: -2.87 %");
}

void CasinoTest::edgeCaption() {
  QFETCH(double, edge);
  QFETCH(QString, caption);
  QCOMPARE(QString::fromStdString(EdgeCaption(edge)), caption);
}

// The method chosen at the table gives the edge shown, as it changes and at every click.
void CasinoTest::edgeFollowsTheMethod() {
  CasinoWindow casino(*app_);
  casino.Load();
  auto* edge = casino.findChild<QLabel*>(QStringLiteral("lblEdge"));
  const auto caption = [](const PlayerEdge& e) {
    return QString::fromStdString(EdgeCaption(e.edge));
  };
  // Six decks, where the two methods part in the shown figure.
  ClickOption(casino.OptionButton(kGroupDecks, 5));
  const QString classic = edge->text();
  // A copy: changing its method has no effect until SetPreferences hands it back.
  Preferences prefs = app_->settings.preferences();
  prefs.method = Method::Exact;
  app_->settings.SetPreferences(prefs);
  // No option was clicked since the method changed, so the label must follow the preferences by
  // itself.
  QCOMPARE(edge->text(), caption(ComputeExactEdge(app_->settings.rules())));
  // Guards the test: if both methods gave the same text, the comparisons could not tell which one
  // was used.
  QVERIFY2(edge->text() != classic, qPrintable(classic));
  ClickOption(casino.OptionButton(kGroupStand, 1));
  QCOMPARE(edge->text(), caption(ComputeExactEdge(app_->settings.rules())));
  // Back to the first method after another rule has changed. The figure must be computed for the
  // rules now in force, with Hits Soft 17, and not be the classic text remembered from before.
  prefs.method = Method::Classic;
  app_->settings.SetPreferences(prefs);
  Engine engine;
  QCOMPARE(edge->text(), caption(ComputePlayerEdge(engine, app_->settings.rules())));
}

void CasinoTest::edgeFollowsEveryClick() {
  CasinoWindow casino(*app_);
  casino.Load();
  casino.show();
  QVERIFY(QTest::qWaitForWindowExposed(&casino));
  auto* edge = casino.findChild<QLabel*>(QStringLiteral("lblEdge"));
  QVERIFY(edge != nullptr);
  QVERIFY(edge->isVisible());
  QCOMPARE(edge->text(), QStringLiteral("Player's edge with these rules: +0.15 %"));

  // The figures players compare: six decks S17 DAS, then H17, then late surrender.
  const struct {
    int group, index;
    const char* caption;
  } known[] = {
      {kGroupDecks, 5, "Player's edge with these rules: -0.48 %"},
      {kGroupStand, 1, "Player's edge with these rules: -0.69 %"},
      {kGroupSurrender, 1, "Player's edge with these rules: -0.60 %"},
      {kGroupBlackjackPays, 1, "Player's edge with these rules: -2.87 %"},
  };
  // The clicks add up: no rule is reset in between. From six decks at -0.48, hitting soft 17 costs
  // 0.21, late surrender gives back 0.09, and the 1 to 1 payout takes another 2.27. Reordering the
  // rows changes the expected figures.
  for (const auto& k : known) {
    ClickOption(casino.OptionButton(k.group, k.index));
    QCOMPARE(edge->text(), QString::fromLatin1(k.caption));
  }

  // Every option clicked shows the figure of the rules it leaves in force.
  Engine engine;
  for (int group = 1; group <= kGroupCount; ++group) {
    // Runs downwards so that each group ends on its default, index 0, before the next begins.
    // Group 1, for instance, goes 2, 1, 0. The first groups are thus tried with the rules left by
    // the loop above, the last ones with mostly default rules.
    for (int index = OptionCount(group) - 1; index >= 0; --index) {
      ClickOption(casino.OptionButton(group, index));
      // Computed afresh with the test's own engine from the live rules, so a label that lags one
      // click behind fails here.
      const double want = ComputePlayerEdge(engine, app_->settings.rules()).edge;
      QCOMPARE(edge->text(), QString::fromStdString(EdgeCaption(want)));
    }
  }
}

void CasinoTest::clickingTheChosenOptionWritesNothing_data() {
  QTest::addColumn<int>("group");
  QTest::addColumn<bool>("writes");
  QTest::newRow("decks") << int(kGroupDecks) << false;
  QTest::newRow("peek") << int(kGroupPeek) << false;
  QTest::newRow("surrender") << int(kGroupSurrender) << false;
  QTest::newRow("blackjack payout always writes") << int(kGroupBlackjackPays) << true;
}

void CasinoTest::clickingTheChosenOptionWritesNothing() {
  QFETCH(int, group);
  QFETCH(bool, writes);
  CasinoWindow casino(*app_);
  casino.Load();
  casino.show();
  QVERIFY(QTest::qWaitForWindowExposed(&casino));
  // Load itself writes the file, through the payout group. Removing it afterwards makes its mere
  // existence the sign that the click wrote it.
  folder_->Remove(QStringLiteral("Bjinit.dat"));

  // Load has already selected option 0, as there was no file, so this click changes nothing.
  ClickOption(casino.OptionButton(group, 0));
  QVERIFY(casino.OptionButton(group, 0)->isChecked());
  QCOMPARE(folder_->Exists(QStringLiteral("Bjinit.dat")), writes);
}

void CasinoTest::doubleDownChoiceLeavesNothingOfTheLast() {
  CasinoWindow casino(*app_);
  casino.Load();
  casino.show();
  QVERIFY(QTest::qWaitForWindowExposed(&casino));
  // The order matters: the first choice allows any number of cards and any total, and the second
  // must take both back as well as set its minimum of 10. Setting only the minimum would leave the
  // older permissions in force.
  ClickOption(casino.OptionButton(kGroupDoubleDown, 3));  // "Any No. of Cards, Any Total"
  ClickOption(casino.OptionButton(kGroupDoubleDown, 2));  // "First 2 Cards Total of 10-11"
  const Rules& rules = app_->settings.rules();
  QCOMPARE(rules.DoubleAnyCards, 'N');
  QCOMPARE(rules.DoubleAnyTotal, 'N');
  QCOMPARE(rules.DoubleMinTotal, int16_t(10));
  QVERIFY(!casino.OptionButton(kGroupDoubleDown, 3)->isChecked());
}

void CasinoTest::surrenderDrivesTheTableButton() {
  CasinoWindow casino(*app_);
  casino.Load();
  casino.show();
  QVERIFY(QTest::qWaitForWindowExposed(&casino));
  // Attached after Load, so the announcement made by loading isn't counted among the four below.
  QSignalSpy changed(&app_->settings, &LiveSettings::rulesChanged);

  ClickOption(casino.OptionButton(kGroupSurrender, 1));
  QVERIFY(app_->settings.rules().LateSurrender);
  // The option is already chosen. Clicking it again must not toggle surrender off, and it still
  // counts as an application that is announced.
  ClickOption(casino.OptionButton(kGroupSurrender, 1));
  QVERIFY(app_->settings.rules().LateSurrender);
  ClickOption(casino.OptionButton(kGroupSurrender, 0));
  QVERIFY(!app_->settings.rules().LateSurrender);
  ClickOption(casino.OptionButton(kGroupDecks, 1));
  // Each application is announced with its group, so that the table can follow the one it shows.
  QCOMPARE(changed.count(), 4);
  for (int i = 0; i < 3; ++i) QCOMPARE(changed.at(i).at(0).toInt(), int(kGroupSurrender));
  QCOMPARE(changed.at(3).at(0).toInt(), int(kGroupDecks));
}

void CasinoTest::failedWriteIsReportedAndPlayGoesOn() {
  // A folder where the file should be: it can be neither read nor replaced.
  QVERIFY(QDir(folder_->File(QString())).mkdir(QStringLiteral("Bjinit.dat")));
  // The start-up rewrite was not asked for: a line on the error output, no box.
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Bjinit.dat: .*default casino options"));
  // Each ignoreMessage covers one message, and the test fails if that message doesn't come. These
  // two therefore also prove that the failed read and the failed write at start-up are logged.
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Bjinit.dat not saved: .*Is a directory"));
  // Every box is answered at once, so that one too many is counted rather than waited on.
  for (int i = 0; i < 4; ++i) MessageBoxes::AnswerNext(MsgAnswer::Ok);
  CasinoWindow casino(*app_);
  casino.Load();
  QVERIFY(MessageBoxes::Asked().empty());
  for (int group = 1; group <= kGroupCount; ++group) {
    QVERIFY(casino.OptionButton(group, 0)->isChecked());
  }

  // Told at the first change; the choice is in force all the same.
  casino.show();
  QVERIFY(QTest::qWaitForWindowExposed(&casino));
  ClickOption(casino.OptionButton(kGroupDecks, 5));
  QCOMPARE(MessageBoxes::Asked().size(), size_t(1));
  const MsgRecord& report = MessageBoxes::Asked().front();
  QCOMPARE(report.text, QStringLiteral("Your choices apply to this run only: \"%1\" cannot be "
                                       "written (Is a directory).")
                            .arg(folder_->File(QStringLiteral("Bjinit.dat"))));
  QCOMPARE(report.buttons, MsgButtons::Ok);
  QCOMPARE(report.icon, MsgIcon::Warning);
  QCOMPARE(app_->settings.rules().NumDecks, int16_t(6));
  QVERIFY(casino.OptionButton(kGroupDecks, 5)->isChecked());

  // Once a run: the next changes, by click or by arrow key through the decks, say nothing more.
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Bjinit.dat not saved: "));
  ClickOption(casino.OptionButton(kGroupPeek, 1));
  QCOMPARE(app_->settings.rules().PeekRule, 'A');
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Bjinit.dat not saved: "));
  casino.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&casino));
  // The arrow keys move from the focused button, and focus takes effect only in the active window,
  // hence the wait before. Down goes from index 5 to 6, which is 7 decks, and selects it just as a
  // click would.
  casino.OptionButton(kGroupDecks, 5)->setFocus();
  QTest::keyClick(casino.OptionButton(kGroupDecks, 5), Qt::Key_Down);
  QCOMPARE(app_->settings.rules().NumDecks, int16_t(7));
  // Three changes have failed to save by now, and the box of the first is still the only one.
  QCOMPARE(MessageBoxes::Asked().size(), size_t(1));
}

void CasinoTest::playReadsTheStoredTablesEveryTime() {
  CasinoWindow casino(*app_);
  casino.Load();
  casino.show();
  QVERIFY(QTest::qWaitForWindowExposed(&casino));
  QSignalSpy table(&casino, &CasinoWindow::tableRequested);
  auto* play = casino.findChild<QPushButton*>(QStringLiteral("cmdPlay"));

  // Written after the window is up, so the new value can only come from a read made when Play is
  // clicked. The second file below shows that the first read isn't kept.
  folder_->Write(QStringLiteral("BJprob.dat"), ProbFileWith(0.25f));
  QTest::mouseClick(play, Qt::LeftButton);
  QCOMPARE(table.count(), 1);
  QCOMPARE(app_->probTables.Tables.HardStrategy[1][12], 0.25f);
  QCOMPARE(app_->probTables.NumDecks, int16_t(6));

  folder_->Write(QStringLiteral("BJprob.dat"), ProbFileWith(-0.5f));
  QTest::mouseClick(play, Qt::LeftButton);
  QCOMPARE(table.count(), 2);
  QCOMPARE(app_->probTables.Tables.HardStrategy[1][12], -0.5f);

  // No file: empty tables, and the table is shown all the same.
  folder_->Remove(QStringLiteral("BJprob.dat"));
  // The tables still hold the -0.5 of the second file at this point, so they must be cleared and
  // not just left as they were.
  QTest::mouseClick(play, Qt::LeftButton);
  QCOMPARE(table.count(), 3);
  QVERIFY(app_->probTables == ProbTables{});

  // Rules no option sets, or a cell that is not a number: nothing stored, as with no file.
  const QByteArray good = ProbFileWith(0.25f);
  QByteArray decks = good;
  decks[3760] = char(0xFD);  // -3 decks
  decks[3761] = char(0xFF);
  QByteArray peek = good;
  // The other case of an unusable rule: a letter in the peek field that matches no option, while
  // the deck count stays valid.
  peek[3766] = 'Z';
  QByteArray nan = good;
  // Byte order is low to high, so 00 00 C0 7F reads as 0x7FC00000, a quiet NaN, in the first cell
  // of the file.
  for (int i = 0; i < 4; ++i) nan[i] = char(i < 2 ? 0 : (i == 2 ? 0xC0 : 0x7F));  // NaN
  for (const QByteArray& bad : {decks, peek, nan}) {
    // The good file is loaded before each bad one. Without this, empty tables left from the round
    // before would pass the last check even if the bad file were simply ignored.
    folder_->Write(QStringLiteral("BJprob.dat"), good);
    QTest::mouseClick(play, Qt::LeftButton);
    QVERIFY(app_->probTables != ProbTables{});
    folder_->Write(QStringLiteral("BJprob.dat"), bad);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^BJprob.dat: .*no tables are stored"));
    QTest::mouseClick(play, Qt::LeftButton);
    QVERIFY(app_->probTables == ProbTables{});
  }
}

void CasinoTest::exitQuestion_data() {
  QTest::addColumn<QString>("how");  // the Exit button, the E&xit menu or the frame's close
  QTest::addColumn<MsgAnswer>("answer");

  // Three ways out with two answers each make six rows, all expected to ask the same question and
  // to act alike.
  for (const char* how : {"cmdCancel", "mnuExit", "close"}) {
    QTest::newRow(qPrintable(QStringLiteral("%1, Yes").arg(QLatin1String(how))))
        << QString::fromLatin1(how) << MsgAnswer::Yes;
    QTest::newRow(qPrintable(QStringLiteral("%1, No").arg(QLatin1String(how))))
        << QString::fromLatin1(how) << MsgAnswer::No;
  }
}

void CasinoTest::exitQuestion() {
  QFETCH(QString, how);
  QFETCH(MsgAnswer, answer);
  CasinoWindow casino(*app_);
  casino.Load();
  casino.show();
  QVERIFY(QTest::qWaitForWindowExposed(&casino));
  // Stored after Load with a marker of its own, so that the answer No can be seen to read the
  // tables. It is written for Yes too, where nothing is checked about it.
  folder_->Write(QStringLiteral("BJprob.dat"), ProbFileWith(0.75f));
  QSignalSpy end(&casino, &CasinoWindow::endProgramRequested);
  QSignalSpy table(&casino, &CasinoWindow::tableRequested);

  // Queued before the exit is triggered, because the question is asked and answered within that
  // call.
  MessageBoxes::AnswerNext(answer);
  if (how == QLatin1String("cmdCancel")) {
    QTest::mouseClick(casino.findChild<QPushButton*>(how), Qt::LeftButton);
  } else if (how == QLatin1String("mnuExit")) {
    casino.findChild<QAction*>(how)->trigger();
  } else {
    // The close is refused with either answer. Even after Yes the window only emits
    // endProgramRequested and leaves the ending to whoever listens.
    QVERIFY(!casino.close());
  }

  QCOMPARE(MessageBoxes::Asked().size(), size_t(1));
  const MsgRecord& question = MessageBoxes::Asked().front();
  QCOMPARE(question.text, QStringLiteral("Do you want to exit Blackjack?"));
  QCOMPARE(question.title, QStringLiteral("Exit Blackjack"));
  QCOMPARE(question.buttons, MsgButtons::YesNo);
  QCOMPARE(question.icon, MsgIcon::None);
  // Neither answer hides the window by itself; it reports the decision through exactly one of the
  // two signals.
  QVERIFY(casino.isVisible());
  if (answer == MsgAnswer::Yes) {
    QCOMPARE(end.count(), 1);
    QCOMPARE(table.count(), 0);
  } else {
    // No plays: the stored tables are read and the table is asked for.
    QCOMPARE(end.count(), 0);
    QCOMPARE(table.count(), 1);
    QCOMPARE(app_->probTables.Tables.HardStrategy[1][12], 0.75f);
  }
}

void CasinoTest::whatIfAndCalcBasicProbAskTheNavigator() {
  CasinoWindow casino(*app_);
  casino.Load();
  casino.show();
  QVERIFY(QTest::qWaitForWindowExposed(&casino));
  QSignalSpy whatIf(&casino, &CasinoWindow::whatIfRequested);
  QSignalSpy prob(&casino, &CasinoWindow::calcBasicProbRequested);
  QTest::mouseClick(casino.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
  QCOMPARE(whatIf.count(), 1);
  QCOMPARE(prob.count(), 0);
  QTest::mouseClick(casino.findChild<QPushButton*>(QStringLiteral("cmdProb")), Qt::LeftButton);
  QCOMPARE(whatIf.count(), 1);
  QCOMPARE(prob.count(), 1);
  // And by their access keys.
  casino.activateWindow();
  // Access keys are shortcuts of the window and respond only while it is active, unlike the mouse
  // clicks above.
  QVERIFY(QTest::qWaitForWindowActive(&casino));
  QTest::keyClick(&casino, Qt::Key_W, Qt::AltModifier);
  // A button pressed by its access key plays a short press animation and emits its click when that
  // ends, so the count is polled instead of being read at once.
  QTRY_COMPARE(whatIf.count(), 2);
  QTest::keyClick(&casino, Qt::Key_C, Qt::AltModifier);
  QTRY_COMPARE(prob.count(), 2);
}

void CasinoTest::helpMenuHasTheTenTopics() {
  CasinoWindow casino(*app_);
  casino.Load();
  casino.show();
  QVERIFY(QTest::qWaitForWindowExposed(&casino));
  auto* menu = casino.findChild<QMenu*>(QStringLiteral("mnuHelp"));
  QSignalSpy opened(&casino, &CasinoWindow::helpMenuOpened);
  QSignalSpy topic(&casino, &CasinoWindow::helpTopicRequested);

  test::OpenMenu(menu);
  QCOMPARE(opened.count(), 1);
  const auto topics = HelpTopicsOf(HelpMenuOf::Casino);
  QCOMPARE(topics.size(), size_t(10));
  // The name pattern leaves out other actions below the menu, such as its own menu action or
  // separators. The order found is the order of creation, which the loop compares with the order
  // of the topic list.
  const auto items = menu->findChildren<QAction*>(QRegularExpression("^mnuHelpTopic_"));
  // Also guards the loop, which indexes both lists up to 9.
  QCOMPARE(items.size(), 10);
  for (int i = 0; i < 10; ++i) {
    QCOMPARE(items[i]->text(), QString::fromLatin1(topics[i].caption));
    items[i]->trigger();
    QCOMPARE(topic.count(), i + 1);
    // The signal carries the topic's offset, not its position in the menu, so reordering the menu
    // doesn't change which help text is asked for.
    QCOMPARE(topic.at(i).at(0).toInt(), topics[i].offset);
  }
}

// Supplies main with an application object that widgets need. The moc file is included after it
// because a class with Q_OBJECT defined in a source file needs its generated code in the same
// translation unit.
QTEST_MAIN(CasinoTest)
#include "screens_casino_test.moc"
