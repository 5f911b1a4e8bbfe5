// The help viewer, its text and the "&Help" menus of the screens.
#include <sys/stat.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>
#include <vector>

#include "screens/HelpViewer.h"
#include "screens/HelpWindow.h"
#include "widgets/HelpText.h"
#include "widgets/HelpTopics.h"
#include "widgets/MessageBox.h"
#include "widgets/Twips.h"

namespace bj {
namespace {

// Reads the built-in text directly, not through ReadHelpFile, so the expected values do not come
// from the code under test. Latin-1 makes one character of each byte, which keeps string positions
// equal to file offsets. A file that cannot be opened gives an empty string.
QString BuiltInHelpFile() {
  QFile file(QString::fromLatin1(kBuiltInHelpFile));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(file.readAll());
}

// Where a topic found by its heading is shown from in the built-in help: the first line of
// its text, after the heading and a blank line.
int HeadingAt(const char* heading) {
  // The newlines around the heading make it match as a whole line with a blank line after it. For
  // COUNT PRACTICE the pattern is 17 characters long, so a match at 100 gives 117, the first
  // character of the text.
  const QString line = QLatin1Char('\n') + QLatin1String(heading) + QLatin1String("\n\n");
  return static_cast<int>(BuiltInHelpFile().indexOf(line) + line.size());
}

// The name is relative, so this writes wherever initTestCase has moved the process. A failed check
// returns from this helper alone: the calling test is marked as failed but runs on. The file is
// closed on return, before the caller reads it.
void WriteWorkingHelpFile(const QByteArray& bytes) {
  QFile file(QString::fromLatin1(kHelpFileName));
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

// The bytes depend on their index alone, so a shorter filler is always the beginning of a longer
// one. Index 59 is a newline and index 60 is 'i', because 60 modulo 26 is 8; neighbouring lines
// therefore start with different letters.
QByteArray Filler(int size) {
  QByteArray bytes;
  for (int i = 0; bytes.size() < size; ++i) bytes += (i % 60 == 59) ? '\n' : char('a' + i % 26);
  bytes.resize(size);
  return bytes;
}

// Where a character lies on the screen, relative to the text box's viewport.
QRect RectOf(QPlainTextEdit* text, int position) {
  // A separate cursor is used so that measuring a position does not move the text box's own caret,
  // which the tests check too.
  QTextCursor at(text->document());
  at.setPosition(position);
  return text->cursorRect(at);
}

// Looks at the vertical extent alone. A character above the view has a negative top, and one below
// it a bottom beyond the viewport's height.
bool FullyVisible(QPlainTextEdit* text, int position) {
  const QRect r = RectOf(text, position);
  return r.top() >= 0 && r.bottom() <= text->viewport()->height();
}

// Saves a picture of the window when BJ_HELP_SHOTS names a folder: for looking at it by eye.
void MaybeSaveShot(QWidget* window, const QString& name) {
  const QString folder = qEnvironmentVariable("BJ_HELP_SHOTS");
  if (folder.isEmpty()) return;
  window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The topic items of a "&Help" menu, in menu order.
QList<QAction*> TopicItems(QMenu* menu) {
  QList<QAction*> items;
  for (QAction* action : menu->actions()) {
    // Filtering by object name leaves out the separator and the About item, which share the menu
    // with the topics.
    if (action->objectName().startsWith(QLatin1String("mnuHelpTopic_"))) items << action;
  }
  return items;
}

// The names go into row labels and picture file names. There is no default case, so a compiler can
// warn when HelpMenuOf gains a value that is not handled here.
const char* MenuName(HelpMenuOf screen) {
  switch (screen) {
    case HelpMenuOf::Casino:
      return "casino";
    case HelpMenuOf::Table:
      return "table";
    case HelpMenuOf::WhatIf:
      return "whatif";
  }
  return "";
}

}  // namespace

// The tests share the process's current folder, because the help file is looked up there by a
// relative name. initTestCase moves into a temporary folder, init clears the help file before each
// test and each data row, and cleanupTestCase moves back. A test that wants its own text writes
// the file before the code under test reads it; otherwise the built-in copy is expected.
class HelpTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanupTestCase();

  void helpFileIsPlainTextLongerThanEveryTopic();
  void welcomeIsTheStartOfTheFile_data();
  void welcomeIsTheStartOfTheFile();
  void builtInWelcomeEndsAtTheEndOfASentence();
  void workingFolderFileOrBuiltInCopy_data();
  void workingFolderFileOrBuiltInCopy();
  void unusableWorkingFileGivesTheBuiltInCopy_data();
  void unusableWorkingFileGivesTheBuiltInCopy();

  void menusListTheirTopics_data();
  void menusListTheirTopics();
  void menuCallsBackOnOpenAndOnTopic();
  void aboutNamesTheProgramItsLicenceAndItsFolder();
  void topicByHeadingFindsItsLine();

  void windowIsBuiltAsDesigned();
  void shortScreenPutsTheWindowAtTheTop_data();
  void shortScreenPutsTheWindowAtTheTop();
  void loadLeavesTheWindowAsItIsAndDropsTheLastCharacter();
  void topicShowsItsHeadingAndText_data();
  void topicShowsItsHeadingAndText();
  void noLineOfTheHelpWraps();
  void topicLooksTheSameFromWhereverTheViewWas_data();
  void topicLooksTheSameFromWhereverTheViewWas();
  void offsetInTheFirstScreenfulKeepsTheTopInView();
  void offsetPastTheEndPutsTheCaretAtTheEnd();
  void topicAfterExitShowsTheWindowAgain();
  void closingFromTheFrameOnlyHides();
  void escapeHidesAsExitDoes();

  void viewerCreatesTheWindowHiddenAndRereadsOnEveryOpening();
  void viewerShowsATopicBeforeAnyMenuWasOpened();

 private:
  // The folder is deleted with this object, which happens after cleanupTestCase has moved the
  // process out of it.
  QTemporaryDir folder_;
  QString previousFolder_;
};

// A check that fails here makes Qt Test skip all the tests, so none of them writes or removes a
// help file in the folder the run was started from.
void HelpTest::initTestCase() {
  QVERIFY(folder_.isValid());
  previousFolder_ = QDir::currentPath();
  QVERIFY(QDir::setCurrent(folder_.path()));
}

// The result is ignored because the file is usually not there. This removes files, links and FIFOs
// but not a folder, so a test that makes a folder of that name has to remove it itself.
void HelpTest::init() { QFile::remove(QString::fromLatin1(kHelpFileName)); }

void HelpTest::cleanupTestCase() { QDir::setCurrent(previousFolder_); }

void HelpTest::helpFileIsPlainTextLongerThanEveryTopic() {
  const QString file = BuiltInHelpFile();
  // 16000 is the largest fixed offset in the menus; the extra 100 characters make sure there is
  // some text to show after it.
  QVERIFY(file.size() > 16000 + 100);
  for (QChar c : file) {
    // Tabs, carriage returns and bytes above 126 are all refused, so a position in the text is
    // also a byte offset in the file. The menus' fixed offsets count on that.
    QVERIFY2(c == QLatin1Char('\n') || (c.unicode() >= 32 && c.unicode() < 127),
             qPrintable(QStringLiteral("not plain ASCII: %1").arg(c.unicode())));
  }
  // The last character is not shown by the viewer. With a newline there, nothing readable is lost.
  QVERIFY(file.endsWith(QLatin1Char('\n')));
}

void HelpTest::welcomeIsTheStartOfTheFile_data() {
  QTest::addColumn<QByteArray>("workingFile");
  QTest::addColumn<bool>("fromWorkingFile");
  QTest::newRow("no file: built-in copy") << QByteArray() << false;
  QTest::newRow("long file: cut at 1341, mid-line") << Filler(3000) << true;
  // The shortest file that is accepted: the welcome takes all of it and nothing is cut.
  QTest::newRow("exactly 1341 characters") << Filler(1341) << true;
}

void HelpTest::welcomeIsTheStartOfTheFile() {
  QFETCH(QByteArray, workingFile);
  QFETCH(bool, fromWorkingFile);
  // Empty bytes stand for no file at all here, and init has already removed one left by the row
  // before.
  if (!workingFile.isEmpty()) WriteWorkingHelpFile(workingFile);
  const QString expected = fromWorkingFile ? QString::fromLatin1(workingFile.left(kWelcomeLength))
                                           : BuiltInHelpFile().left(kWelcomeLength);
  const QString welcome = ReadWelcomeText();
  // The length is checked on its own because left() returns less when the text is too short, and
  // the comparison below would then accept two equally short strings.
  QCOMPARE(welcome.size(), kWelcomeLength);
  QCOMPARE(welcome, expected);
}

// Index 1340 is the last character of the welcome and index 1341 the first one after it. Editing
// the start of the help text can move the cut into the middle of a sentence, which this test
// notices.
void HelpTest::builtInWelcomeEndsAtTheEndOfASentence() {
  const QString file = BuiltInHelpFile();
  const QChar last = file.at(kWelcomeLength - 1);
  QVERIFY2(last == QLatin1Char('.') || last == QLatin1Char('!'), qPrintable(QString(last)));
  QCOMPARE(file.at(kWelcomeLength), QLatin1Char('\n'));
}

void HelpTest::workingFolderFileOrBuiltInCopy_data() {
  // A column of its own tells a missing file from an empty one, as both have no bytes to write.
  QTest::addColumn<bool>("writeFile");
  QTest::addColumn<QByteArray>("workingFile");
  QTest::addColumn<bool>("fromWorkingFile");
  QTest::newRow("missing") << false << QByteArray() << false;
  QTest::newRow("empty") << true << QByteArray() << false;
  // One character below the limit the whole file is passed over, not shown short: a text that
  // cannot fill the welcome counts as unusable.
  QTest::newRow("one short of the welcome") << true << Filler(kWelcomeLength - 1) << false;
  QTest::newRow("just the welcome") << true << Filler(kWelcomeLength) << true;
  QTest::newRow("a long file of its own") << true << Filler(20000) << true;
  // A lone 0xE9 is not valid UTF-8, so reading the file as UTF-8 would not give back these 1500
  // characters; Latin-1 does.
  QTest::newRow("bytes above 127 stay one character each")
      << true << QByteArray(1500, char(0xE9)) << true;
}

void HelpTest::workingFolderFileOrBuiltInCopy() {
  QFETCH(bool, writeFile);
  QFETCH(QByteArray, workingFile);
  QFETCH(bool, fromWorkingFile);
  if (writeFile) WriteWorkingHelpFile(workingFile);
  const QString whole = fromWorkingFile ? QString::fromLatin1(workingFile) : BuiltInHelpFile();
  // Without this check, a built-in file that failed to open would make both sides empty and the
  // comparison would pass.
  QVERIFY(!whole.isEmpty());
  QCOMPARE(ReadHelpFile(), whole);
  // The viewer shows every character but the file's last.
  QCOMPARE(ReadHelpText(), whole.left(whole.size() - 1));
}

// Not a help text to read: never waited on (a FIFO without a writer), never swallowed whole.
void HelpTest::unusableWorkingFileGivesTheBuiltInCopy_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("fromWorkingFile");
  QTest::newRow("fifo") << "fifo" << false;
  QTest::newRow("link to /dev/zero") << "zero" << false;
  QTest::newRow("folder") << "folder" << false;
  QTest::newRow("one byte over 1 MB") << "big" << false;
  QTest::newRow("exactly 1 MB is read") << "limit" << true;
}

void HelpTest::unusableWorkingFileGivesTheBuiltInCopy() {
  QFETCH(QString, kind);
  QFETCH(bool, fromWorkingFile);
  const QString name = QString::fromLatin1(kHelpFileName);
  // 1 << 20 is 1048576 bytes, the largest size still read. The "big" row adds one byte and must
  // get the built-in copy.
  const QByteArray limit = Filler(1 << 20);
  if (kind == "fifo") QCOMPARE(::mkfifo(kHelpFileName, 0600), 0);
  if (kind == "zero") QVERIFY(QFile::link(QStringLiteral("/dev/zero"), name));
  if (kind == "folder") QVERIFY(QDir().mkdir(name));
  if (kind == "big") WriteWorkingHelpFile(limit + 'x');
  if (kind == "limit") WriteWorkingHelpFile(limit);
  if (!fromWorkingFile) {
    // The expected warning must really appear: Qt Test fails the test when a message announced
    // here does not come. The row at the limit announces none.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^BJhelp.txt: .* the built-in help"));
  }
  const QString read = ReadHelpFile();
  // The folder goes before the comparison, because a failing QCOMPARE returns at once and init
  // could not remove a folder for the rows that follow.
  if (kind == "folder") QDir().rmdir(name);
  QCOMPARE(read, fromWorkingFile ? QString::fromLatin1(limit) : BuiltInHelpFile());
  // For the "zero" row this removes the link, not the device it points to.
  QFile::remove(name);
}

void HelpTest::menusListTheirTopics_data() {
  QTest::addColumn<int>("screen");
  QTest::addColumn<QStringList>("captions");
  // Offsets stand in the same order as the captions. Two captions may share one: splitting and
  // doubling on split both lead to 8750. Captions are compared exactly, trailing spaces included.
  QTest::addColumn<QList<int>>("offsets");
  QTest::newRow("casino options") << int(HelpMenuOf::Casino)
                                  << QStringList{"&How to select options",
                                                 "&Play Blackjack",
                                                 "&What if?",
                                                 "&Calc. Basic Prob.",
                                                 "Dealer P&eeks",
                                                 "&Double Down",
                                                 "&Insurance",
                                                 "Spli&tting ",
                                                 "Dou&bling on Split ",
                                                 "S&urrender"}
                                  << QList<int>{5735, 6360, 6650, 7200, 7700,
                                                8250, 9300, 8750, 8750, 5300};
  // Fixed numbers hold as long as the text before them keeps its length. Topics found by heading
  // take their expected offset from the built-in text, so they follow when text is inserted above
  // them.
  QTest::newRow("table") << int(HelpMenuOf::Table)
                         << QStringList{"Ho&w to play",
                                        "&Strategy/Advantage",
                                        "&Double/Split/Draw/Stand",
                                        "&Running and True Count",
                                        "S&urrender",
                                        "&Insurance",
                                        "Surrender and Insurance &Values",
                                        "&Mistake Notes",
                                        "St&atistics",
                                        "&Count Practice",
                                        "&Grading Standards",
                                        "Inde&x Plays"}
                         << QList<int>{10100,
                                       11060,
                                       8250,
                                       11690,
                                       5300,
                                       12580,
                                       HeadingAt("SURRENDER AND INSURANCE IN THE PANEL"),
                                       HeadingAt("MISTAKE NOTES: EVERY DECISION GRADED"),
                                       HeadingAt("STATISTICS AND THE HISTORY"),
                                       HeadingAt("COUNT PRACTICE"),
                                       HeadingAt("GRADING STANDARDS"),
                                       HeadingAt("INDEX PLAYS")};
  QTest::newRow("what if") << int(HelpMenuOf::WhatIf)
                           << QStringList{"&How to run?", "&Strategy and Advantage",
                                          "Dealers P&robabilities", "&Casino Rules"}
                           << QList<int>{13000, 14250, 16000, 5800};
}

void HelpTest::menusListTheirTopics() {
  QFETCH(int, screen);
  QFETCH(QStringList, captions);
  QFETCH(QList<int>, offsets);
  QMenuBar bar;
  std::vector<int> chosen;
  // The first callback, for opening the menu, is left empty: the items are triggered directly and
  // the menu is never shown.
  QMenu* menu = AddHelpMenu(&bar, HelpMenuOf(screen), {{}, [&](int at) { chosen.push_back(at); }});
  QCOMPARE(menu->objectName(), QStringLiteral("mnuHelp"));
  QCOMPARE(menu->title(), QStringLiteral("&Help"));
  QCOMPARE(bar.findChild<QMenu*>(QStringLiteral("mnuHelp")), menu);
  const QList<QAction*> items = TopicItems(menu);
  QCOMPARE(items.size(), captions.size());
  for (int i = 0; i < items.size(); ++i) {
    QCOMPARE(items[i]->text(), captions[i]);
    items[i]->trigger();
    QCOMPARE(chosen.back(), offsets[i]);
  }
  // Equal counts show that each item called back exactly once; a second call with the same offset
  // would pass the check inside the loop.
  QCOMPARE(int(chosen.size()), offsets.size());
  // Last, set apart by a separator: the About box.
  const QList<QAction*> all = menu->actions();
  QCOMPARE(all.size(), items.size() + 2);
  QVERIFY(all.at(items.size())->isSeparator());
  QCOMPARE(all.last()->objectName(), QStringLiteral("mnuAbout"));
  QCOMPARE(all.last()->text(), QStringLiteral("&About Blackjack"));
}

void HelpTest::aboutNamesTheProgramItsLicenceAndItsFolder() {
  QMenuBar bar;
  std::vector<int> chosen;
  QMenu* menu = AddHelpMenu(&bar, HelpMenuOf::WhatIf, {{}, [&](int at) { chosen.push_back(at); }});
  MessageBoxes::ClearAsked();
  // The answer is queued before the item is triggered, so the box does not wait for a person.
  // Clearing first keeps records of earlier boxes out of the count below.
  MessageBoxes::AnswerNext(MsgAnswer::Ok);
  menu->findChild<QAction*>(QStringLiteral("mnuAbout"))->trigger();
  // About shares the menu with the topics but must not report an offset to the topic callback.
  QVERIFY(chosen.empty());
  QCOMPARE(MessageBoxes::Asked().size(), std::size_t{1});
  const MsgRecord& box = MessageBoxes::Asked().front();
  QCOMPARE(box.title, QStringLiteral("About Blackjack"));
  QVERIFY(box.buttons == MsgButtons::Ok);
  QVERIFY(box.icon == MsgIcon::Information);
  QVERIFY2(box.text.startsWith(QStringLiteral("Blackjack 1.")), qPrintable(box.text));
  // The folder expected in the text is the temporary one that initTestCase made current, so the
  // box has to ask for the folder at run time.
  for (const QString& part :
       {QStringLiteral("Licence: all rights reserved"), QDir::currentPath(),
        QStringLiteral("Bjinit.dat"), QStringLiteral("BJprob.dat"), QStringLiteral("BJhelp.txt")}) {
    QVERIFY2(box.text.contains(part), qPrintable(part));
  }
  MessageBoxes::ClearAsked();
}

void HelpTest::menuCallsBackOnOpenAndOnTopic() {
  QMenuBar bar;
  int opened = 0;
  int chosen = -1;
  QMenu* menu =
      AddHelpMenu(&bar, HelpMenuOf::Table, {[&] { ++opened; }, [&](int at) { chosen = at; }});
  // Emitting the signal by hand stands in for opening the menu, with no popup on the screen.
  // Opening alone must not choose a topic.
  emit menu->aboutToShow();
  emit menu->aboutToShow();
  QCOMPARE(opened, 2);
  QCOMPARE(chosen, -1);
  // Item 3, counted from 0, is "Running and True Count" at 11690. Triggering it does not count as
  // another opening, so opened stays at 2.
  menu->actions().at(3)->trigger();
  QCOMPARE(chosen, 11690);
  QCOMPARE(opened, 2);
}

void HelpTest::windowIsBuiltAsDesigned() {
  HelpWindow window;
  QCOMPARE(window.objectName(), QStringLiteral("frmHelp"));
  QCOMPARE(window.windowTitle(), QStringLiteral("Blackjack Help"));
  // Equal minimum and maximum sizes fix the size of the window.
  QCOMPARE(window.minimumSize(), PxSize(8610, 7110));
  QCOMPARE(window.maximumSize(), PxSize(8610, 7110));
  QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
  QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
  QVERIFY(!window.isVisible());

  const QList<QAction*> menus = window.menuBar()->actions();
  QCOMPARE(menus.size(), 1);
  QCOMPARE(menus[0]->text(), QStringLiteral("E&xit"));
  QCOMPARE(menus[0]->objectName(), QStringLiteral("mnuExit"));

  auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("txtHelp"));
  QVERIFY(text);
  QCOMPARE(text, window.txtHelp());
  // Before LoadHelpText the box holds a single space, so a window that was never loaded can be
  // told from one with the help in it.
  QCOMPARE(text->toPlainText(), QStringLiteral(" "));
  QCOMPARE(text->textCursor().position(), 0);
  QVERIFY(text->isReadOnly());
  QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QVERIFY(text->font().bold());
  QCOMPARE(text->font().pointSizeF(), 9.75);
  QCOMPARE(window.centralWidget()->palette().color(QPalette::Window), QColor(0, 0, 255));

  // The layout gives the text box its final geometry when the window is shown, so the margins are
  // measured after that.
  window.show();
  const QRect box = text->geometry();
  const int margin = Px(120);
  QCOMPARE(box.topLeft(), QPoint(margin, margin));
  // QRect::right() is the last column inside the box, one less than left plus width, hence the
  // extra -1: a box at 8 that is 100 wide has right() 107.
  QCOMPARE(window.centralWidget()->width() - box.right() - 1, margin);
  QCOMPARE(window.centralWidget()->height() - box.bottom() - 1, margin);
}

void HelpTest::shortScreenPutsTheWindowAtTheTop_data() {
  QTest::addColumn<int>("screenTwips");
  QTest::addColumn<int>("topTwips");
  QTest::newRow("short screen") << 8999 << 0;
  // 9000 is the first height that gets the lowered position; one twip less puts the window at 0.
  // The left edge is 915 twips in all three rows.
  QTest::newRow("exactly 9000") << 9000 << 780;
  QTest::newRow("tall screen") << 16200 << 780;
}

void HelpTest::shortScreenPutsTheWindowAtTheTop() {
  QFETCH(int, screenTwips);
  QFETCH(int, topTwips);
  QCOMPARE(HelpWindow::TopLeftFor(screenTwips), PxPoint(915, topTwips));
}

void HelpTest::loadLeavesTheWindowAsItIsAndDropsTheLastCharacter() {
  // Filler holds no capital letters, so a Z in the shown text would mean that the last character
  // was not dropped. With 2001 bytes the file is long enough to be used.
  WriteWorkingHelpFile(Filler(2000) + "Z");
  HelpWindow window;
  window.LoadHelpText();
  QVERIFY(!window.isVisible());
  QCOMPARE(window.txtHelp()->toPlainText(), QString::fromLatin1(Filler(2000)));
}

void HelpTest::topicShowsItsHeadingAndText_data() {
  QTest::addColumn<int>("screen");
  QTest::addColumn<int>("item");
  QTest::addColumn<QString>("heading");
  const QString options = QStringLiteral("HOW TO SELECT OPTIONS: THE CASINO RULES");
  const QString draw = QStringLiteral("DRAW, STAND, DOUBLE DOWN AND SPLIT");
  const QString split = QStringLiteral("SPLITTING AND DOUBLING ON SPLIT");
  const QString surrender = QStringLiteral("SURRENDER");
  const struct {
    HelpMenuOf screen;
    QString heading;
  } rows[] = {
      {HelpMenuOf::Casino, options},
      {HelpMenuOf::Casino, QStringLiteral("PLAY BLACKJACK")},
      {HelpMenuOf::Casino, QStringLiteral("THE WHAT IF? BUTTON")},
      {HelpMenuOf::Casino, QStringLiteral("CALC. BASIC PROB.")},
      {HelpMenuOf::Casino, QStringLiteral("DEALER PEEKS")},
      {HelpMenuOf::Casino, draw},
      {HelpMenuOf::Casino, QStringLiteral("INSURANCE, THE CASINO OPTION")},
      {HelpMenuOf::Casino, split},
      {HelpMenuOf::Casino, split},
      {HelpMenuOf::Casino, surrender},
      {HelpMenuOf::Table, QStringLiteral("HOW TO PLAY")},
      {HelpMenuOf::Table, QStringLiteral("STRATEGY/ADVANTAGE AT THE TABLE")},
      {HelpMenuOf::Table, draw},
      {HelpMenuOf::Table, QStringLiteral("RUNNING AND TRUE COUNT")},
      {HelpMenuOf::Table, surrender},
      {HelpMenuOf::Table, QStringLiteral("INSURANCE AT THE TABLE")},
      {HelpMenuOf::Table, QStringLiteral("SURRENDER AND INSURANCE IN THE PANEL")},
      {HelpMenuOf::Table, QStringLiteral("MISTAKE NOTES: EVERY DECISION GRADED")},
      {HelpMenuOf::Table, QStringLiteral("STATISTICS AND THE HISTORY")},
      {HelpMenuOf::Table, QStringLiteral("COUNT PRACTICE")},
      {HelpMenuOf::WhatIf, QStringLiteral("WHAT IF? - HOW TO RUN")},
      {HelpMenuOf::WhatIf, QStringLiteral("STRATEGY AND ADVANTAGE ON THE WHAT IF? SCREEN")},
      {HelpMenuOf::WhatIf, QStringLiteral("DEALER'S PROBABILITIES")},
      {HelpMenuOf::WhatIf, options},
  };
  int item = 0;
  HelpMenuOf last = HelpMenuOf::Casino;
  for (const auto& row : rows) {
    // The item number is the topic's place in its own screen's menu, so it starts at 0 again when
    // the screen changes. The rows must therefore stay grouped by screen and in menu order, or a
    // heading is paired with the wrong topic.
    if (row.screen != last) item = 0;
    last = row.screen;
    const HelpTopic& topic = HelpTopicsOf(row.screen)[item];
    QTest::addRow("%s %s", MenuName(row.screen), topic.caption)
        << int(row.screen) << item++ << row.heading;
  }
}

// The topic's heading is the first line in view (or the view is at the end of the text), with
// the start of its text and the caret at the topic's offset below it.
void HelpTest::topicShowsItsHeadingAndText() {
  QFETCH(int, screen);
  QFETCH(int, item);
  QFETCH(QString, heading);
  const HelpTopic& topic = HelpTopicsOf(HelpMenuOf(screen))[item];
  HelpWindow window;
  window.LoadHelpText();
  // A topic found by its heading is shown from where its heading stands in the text.
  const int offset = TopicShownAt(topic, window.txtHelp()->toPlainText());
  // ShowTopic also makes the window visible, and the geometry checks below need a window that has
  // been laid out.
  window.ShowTopic(offset);
  QPlainTextEdit* text = window.txtHelp();
  QCOMPARE(text->textCursor().position(), offset);

  const QString all = text->toPlainText();
  const QString line = QLatin1Char('\n') + heading + QLatin1Char('\n');
  // The heading must stand exactly once as a whole line; with a second copy, looking for it would
  // not say which of the two the topic means.
  QCOMPARE(all.count(line), 1);
  const int start = static_cast<int>(all.indexOf(line)) + 1;
  // With the newline before SURRENDER at 99, start is 100, end is 109 and the body begins at 111,
  // after the heading's own newline and the blank line's.
  const int end = start + static_cast<int>(heading.size());
  // The heading is followed by a blank line, then its text.
  const int body = end + 2;

  const QRect view = text->viewport()->rect();
  // The characters nearest to two opposite corners of the viewport bound what is in view, and the
  // whole heading has to lie between them.
  const int firstShown = text->cursorForPosition(view.topLeft()).position();
  const int lastShown = text->cursorForPosition(view.bottomRight()).position();
  QVERIFY2(
      firstShown <= start && end <= lastShown,
      qPrintable(
          QStringLiteral("shown %1..%2, heading at %3").arg(firstShown).arg(lastShown).arg(start)));
  QVERIFY(FullyVisible(text, start));
  // A topic near the end of the text cannot scroll further than the end: then the view shows
  // the end of the text with the heading in it.
  QScrollBar* scroll = text->verticalScrollBar();
  if (scroll->value() < scroll->maximum()) QCOMPARE(firstShown, start);
  QVERIFY(FullyVisible(text, body));
  QVERIFY(FullyVisible(text, offset));
  MaybeSaveShot(&window, QStringLiteral("%1_%2").arg(MenuName(HelpMenuOf(screen))).arg(item));
}

void HelpTest::noLineOfTheHelpWraps() {
  HelpWindow window;
  window.LoadHelpText();
  // Showing the window first gives the text box its real width; lines counted before that would be
  // measured against another one.
  window.ShowTopic(0);
  QTextDocument* document = window.txtHelp()->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    // Blocks out of view are laid out only when asked for their size.
    document->documentLayout()->blockBoundingRect(block);
    // A failure prints the line that is too long. An empty line also counts as one laid-out line,
    // so the blank lines between topics pass.
    QVERIFY2(block.layout()->lineCount() == 1, qPrintable(block.text()));
  }
}

void HelpTest::topicLooksTheSameFromWhereverTheViewWas_data() {
  QTest::addColumn<int>("offset");
  QTest::newRow("surrender") << 5300;
  QTest::newRow("running and true count") << 11690;
  QTest::newRow("dealer's probabilities") << 16000;
}

void HelpTest::topicLooksTheSameFromWhereverTheViewWas() {
  QFETCH(int, offset);
  HelpWindow window;
  window.LoadHelpText();
  QScrollBar* scroll = window.txtHelp()->verticalScrollBar();
  window.ShowTopic(offset);
  const int fromTop = scroll->value();
  // A topic that needed no scrolling would make the comparisons below pass without testing
  // anything.
  QVERIFY(fromTop > 0);

  // The second visit starts from the very end of the text, so the view has to move up, where the
  // first visit moved down from the top.
  scroll->setValue(scroll->maximum());
  window.ShowTopic(offset);
  QCOMPARE(scroll->value(), fromTop);

  // The sum mirrors the offset: 5300 comes from 15700, 11690 from 9310 and 16000 from 5000. The
  // view thus arrives from another topic, above or below.
  window.ShowTopic(5000 + 16000 - offset);
  window.ShowTopic(offset);
  QCOMPARE(scroll->value(), fromTop);
  QCOMPARE(window.txtHelp()->textCursor().position(), offset);
}

void HelpTest::offsetInTheFirstScreenfulKeepsTheTopInView() {
  HelpWindow window;
  window.LoadHelpText();
  // Going far down first means that a scroll value of 0 afterwards is the work of the second call,
  // not the state of a fresh window.
  window.ShowTopic(16000);
  window.ShowTopic(200);
  QCOMPARE(window.txtHelp()->verticalScrollBar()->value(), 0);
  QCOMPARE(window.txtHelp()->textCursor().position(), 200);
  QCOMPARE(window.txtHelp()->cursorForPosition(QPoint(0, 0)).position(), 0);
}

void HelpTest::offsetPastTheEndPutsTheCaretAtTheEnd() {
  WriteWorkingHelpFile(Filler(3000));
  HelpWindow window;
  window.LoadHelpText();
  window.ShowTopic(16000);
  // Of the 3000 characters written, the last is not shown, so 2999 remain and position 2999 is
  // just after the final one. An offset of 16000 has to stop there.
  QCOMPARE(window.txtHelp()->textCursor().position(), 2999);
  QVERIFY(window.txtHelp()->textCursor().atEnd());
  QVERIFY(FullyVisible(window.txtHelp(), 2999));
  QVERIFY(window.txtHelp()->verticalScrollBar()->value() > 0);
}

void HelpTest::topicAfterExitShowsTheWindowAgain() {
  HelpWindow window;
  window.LoadHelpText();
  window.ShowTopic(11060);
  QVERIFY(window.isVisible());
  auto* exit = window.menuBar()->findChild<QAction*>(QStringLiteral("mnuExit"));
  QVERIFY(exit);
  exit->trigger();
  QVERIFY(!window.isVisible());
  // A different topic from the first shows that the caret is set anew and is not simply where it
  // stood when the window was hidden.
  window.ShowTopic(13000);
  QVERIFY(window.isVisible());
  QCOMPARE(window.txtHelp()->textCursor().position(), 13000);
  QVERIFY(FullyVisible(window.txtHelp(), 13000));
}

void HelpTest::closingFromTheFrameOnlyHides() {
  // The window lives on the heap so that a close that deletes it can be detected: the guarded
  // pointer would become null. On the stack it would be deleted a second time at the end of the
  // test.
  auto* window = new HelpWindow;
  QPointer<HelpWindow> guard(window);
  window->LoadHelpText();
  window->ShowTopic(7700);
  QVERIFY(window->close());
  // Qt deletes a window closed with delete-on-close through a deferred event. Sending those events
  // now makes such a deletion happen before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(guard);
  QVERIFY(!window->isVisible());
  window->ShowTopic(7700);
  QVERIFY(window->isVisible());
  delete window;
}

void HelpTest::escapeHidesAsExitDoes() {
  HelpWindow window;
  window.LoadHelpText();
  window.ShowTopic(11060);
  // The key goes to the text box, as it would while the player is reading, so Escape must work
  // although the box could handle keys itself.
  QTest::keyClick(window.txtHelp(), Qt::Key_Escape);
  QVERIFY(!window.isVisible());
  window.ShowTopic(13000);
  QVERIFY(window.isVisible());
  QCOMPARE(window.txtHelp()->textCursor().position(), 13000);
}

void HelpTest::viewerCreatesTheWindowHiddenAndRereadsOnEveryOpening() {
  HelpViewer viewer;
  // There is no window until a menu opens or a topic is asked for, so callers of Window() must
  // expect null before that.
  QVERIFY(!viewer.Window());
  QMainWindow screen;
  QMenu* menu = AddHelpMenu(screen.menuBar(), HelpMenuOf::WhatIf, viewer.MenuCallbacks());

  emit menu->aboutToShow();
  HelpWindow* window = viewer.Window();
  QVERIFY(window);
  QVERIFY(!window->isVisible());
  const QString builtIn = BuiltInHelpFile();
  QCOMPARE(window->txtHelp()->toPlainText(), builtIn.left(builtIn.size() - 1));

  WriteWorkingHelpFile(Filler(5000) + "\n");
  // Writing the file changes nothing yet: the text is read again when the menu opens, not when the
  // file changes.
  QCOMPARE(window->txtHelp()->toPlainText().size(), builtIn.size() - 1);
  emit menu->aboutToShow();
  // The second opening fills the window that is already there, so a pointer to it stays valid and
  // no second help window appears.
  QCOMPARE(viewer.Window(), window);
  QCOMPARE(window->txtHelp()->toPlainText(), QString::fromLatin1(Filler(5000)));

  // Item 1 is "Strategy and Advantage" at 14250, well past the 5000 characters that are left of
  // the new file.
  menu->actions().at(1)->trigger();
  QVERIFY(window->isVisible());
  // The new text is shorter than the topic's offset: the caret goes to its end.
  QCOMPARE(window->txtHelp()->textCursor().position(), 5000);
}

void HelpTest::viewerShowsATopicBeforeAnyMenuWasOpened() {
  HelpViewer viewer;
  // No menu has opened, so the viewer has to create the window and load the text on its own. With
  // only the initial single space in the box, the caret could not reach 9300.
  viewer.ShowTopic(9300);
  QVERIFY(viewer.Window());
  QVERIFY(viewer.Window()->isVisible());
  QCOMPARE(viewer.Window()->txtHelp()->textCursor().position(), 9300);
}

}  // namespace bj

namespace bj {

void HelpTest::topicByHeadingFindsItsLine() {
  // The lines start at 0, 2, 13, 19 and 27. NOTES fills a whole line at 13 and again at 27, and
  // the first one counts.
  const QString text = QStringLiteral("A\nNOTES ON X\nNOTES\nb NOTES\nNOTES");
  // Only a whole line counts: not the start of a longer line, nor the end of one.
  QCOMPARE(TopicOffset(HelpTopic{"t", 3, "NOTES"}, text), 13);
  QCOMPARE(TopicOffset(HelpTopic{"t", 3, "NOTES ON X"}, text), 2);
  // A heading that is not in the text falls back to the topic's fixed offset, here 3. A topic
  // without a heading uses its offset directly, as the next check shows with 7.
  QCOMPARE(TopicOffset(HelpTopic{"t", 3, "MISSING"}, text), 3);
  QCOMPARE(TopicOffset(HelpTopic{"t", 7}, text), 7);
}

}  // namespace bj

// QTEST_MAIN creates the application object before the tests run; the windows, menus and pixmaps
// used above cannot be made without one.
QTEST_MAIN(bj::HelpTest)
#include "help_test.moc"
