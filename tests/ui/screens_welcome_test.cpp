// The welcome screen on its own: its text, caret, place and commands.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "screens/WelcomeWindow.h"
#include "support/ScreensHarness.h"
#include "widgets/HelpText.h"
#include "widgets/Twips.h"

using namespace bj;

// Checks the welcome window in isolation: the text it loads, the caret, its look, its place on the
// screen and the signals its two commands and the frame's close button send. Qt Test calls init
// and cleanup around every test function and data row, so each run gets its own folder, held in
// folder_, for the help file. Most tests build a WelcomeWindow, find its children by object name
// and observe outcomes through signal spies. The help file must be written or removed before the
// window is constructed, because the text is checked straight after construction.
class WelcomeTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void showsTheFirst1341Characters_data();
  void showsTheFirst1341Characters();
  void caretStandsAfterTheLastCharacter();
  void looksAsDesigned();
  void placement_data();
  void placement();
  void playMenuAsksForTheCasinoScreenUnderTheHourglass();
  void exitMenuAsksToEndWithoutAQuestion();
  void frameCloseKeepsTheWindowAndAsks();

 private:
  std::unique_ptr<test::ScreensFolder> folder_;
};

void WelcomeTest::init() {
  folder_ = std::make_unique<test::ScreensFolder>();
  QVERIFY(folder_->ok());
}

void WelcomeTest::cleanup() { folder_.reset(); }

namespace {

// Words of varied length over many lines, long enough to be cut inside a word at 1341.
QByteArray WordyText() {
  // The numbering fixes where the cut falls: words 1 to 9 take 6 bytes each with their separator,
  // 10 to 99 take 7, so word100 starts at 54 + 630 = 684. At 8 bytes each from there, word182
  // starts at 1340, and the first 1341 bytes end with its "w".
  QByteArray text;
  int n = 0;
  while (text.size() < 3000) {
    ++n;
    text += "word" + QByteArray::number(n) + (n % 9 == 0 ? "\n" : " ");
  }
  return text;
}

}  // namespace

void WelcomeTest::showsTheFirst1341Characters_data() {
  QTest::addColumn<QByteArray>("file");  // empty: no file in the working folder
  QTest::addColumn<bool>("cutInsideWord");

  const QByteArray wordy = WordyText();
  QTest::newRow("cut inside a word") << wordy << true;
  // Each line break counts as one character: 1000 + 10 leaves room for 331 of the b's.
  QTest::newRow("line breaks count")
      << QByteArray(1000, 'a') + QByteArray(10, '\n') + QByteArray(2000, 'b') << true;
  QTest::newRow("no file: the built-in help") << QByteArray() << false;
}

void WelcomeTest::showsTheFirst1341Characters() {
  QFETCH(QByteArray, file);
  QFETCH(bool, cutInsideWord);
  QString expected;
  if (file.isEmpty()) {
    folder_->Remove(QString::fromLatin1(kHelpFileName));
    QFile builtIn(QString::fromLatin1(kBuiltInHelpFile));
    QVERIFY(builtIn.open(QIODevice::ReadOnly));
    // Latin-1 maps one byte to one character, so cutting bytes here equals cutting characters in
    // the window.
    expected = QString::fromLatin1(builtIn.readAll().left(1341));
  } else {
    folder_->Write(QString::fromLatin1(kHelpFileName), file);
    expected = QString::fromLatin1(file.left(1341));
  }
  // Guards the row itself: indexes 1340 and 1341 straddle the cut. The row without a file must
  // skip this, since at() may not go past the end of an empty array.
  if (cutInsideWord) {
    QVERIFY(file.at(1340) != ' ' && file.at(1341) != ' ' && file.at(1341) != '\n');
  }

  WelcomeWindow welcome;
  auto* text = welcome.findChild<QPlainTextEdit*>(QStringLiteral("txtWelcome"));
  QVERIFY(text != nullptr);
  QCOMPARE(text->toPlainText().size(), 1341);
  QCOMPARE(text->toPlainText(), expected);
}

void WelcomeTest::caretStandsAfterTheLastCharacter() {
  WelcomeWindow welcome;
  auto* text = welcome.findChild<QPlainTextEdit*>(QStringLiteral("txtWelcome"));
  // A position counts the characters before the caret, so 1341 is the end of the text.
  QCOMPARE(text->textCursor().position(), 1341);
  QVERIFY(!text->textCursor().hasSelection());

  // Once on the screen the text has scrolled as far as needed to show the caret.
  welcome.show();
  QVERIFY(QTest::qWaitForWindowExposed(&welcome));
  // Retried, because scrolling may need further events; cursorRect() is in viewport coordinates,
  // like the rectangle it is tested against.
  QTRY_VERIFY(text->viewport()->rect().contains(text->cursorRect().center()));
}

void WelcomeTest::looksAsDesigned() {
  WelcomeWindow welcome;
  QCOMPARE(welcome.objectName(), QStringLiteral("frmWelcome"));
  QCOMPARE(welcome.windowTitle(), QStringLiteral("Welcome to Blackjack"));
  QCOMPARE(welcome.size(), PxSize(8400, 7230));

  auto* text = welcome.findChild<QPlainTextEdit*>(QStringLiteral("txtWelcome"));
  QVERIFY(text->isReadOnly());
  QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QVERIFY(text->font().bold());
  QCOMPARE(text->font().pointSizeF(), 9.75);

  welcome.show();
  QVERIFY(QTest::qWaitForWindowExposed(&welcome));
  // 120 twips of green at the left and top of the text box.
  QCOMPARE(text->geometry().topLeft(), PxPoint(120, 120));
  // The central widget is grabbed rather than the window, so (2, 2) is measured from below the
  // menu bar and lands in the margin.
  const QColor margin = welcome.centralWidget()->grab().toImage().pixelColor(2, 2);
  QCOMPARE(margin, QColor(0, 128, 0));

  // The two menus are commands, not menus with items.
  for (const char* name : {"mnuExit", "mnuPlay"}) {
    auto* action = welcome.findChild<QAction*>(QString::fromLatin1(name));
    QVERIFY2(action != nullptr, name);
    QVERIFY(action->menu() == nullptr);
  }
  QCOMPARE(welcome.findChild<QAction*>(QStringLiteral("mnuExit"))->text(), QStringLiteral("E&xit"));
  QCOMPARE(welcome.findChild<QAction*>(QStringLiteral("mnuPlay"))->text(),
           QStringLiteral("&Play Blackjack"));
}

void WelcomeTest::placement_data() {
  QTest::addColumn<int>("screenHeightTwips");
  // Expected top in pixels, while the input is in twips. The rows pin the switch: 8999 gives 0,
  // 9000 already gives Px(1635).
  QTest::addColumn<int>("top");

  QTest::newRow("short screen") << 8999 << 0;
  QTest::newRow("tiny screen") << 7200 << 0;
  QTest::newRow("exactly 9000 twips") << 9000 << Px(1635);
  QTest::newRow("tall screen") << 16200 << Px(1635);
}

void WelcomeTest::placement() {
  QFETCH(int, screenHeightTwips);
  QFETCH(int, top);
  const QPoint place = WelcomeWindow::TopLeftFor(screenHeightTwips);
  QCOMPARE(place.x(), Px(945));
  QCOMPARE(place.y(), top);
}

void WelcomeTest::playMenuAsksForTheCasinoScreenUnderTheHourglass() {
  WelcomeWindow welcome;
  welcome.show();
  QSignalSpy spy(&welcome, &WelcomeWindow::casinoRequested);
  // Starts as an arrow so that the test fails if the slot never runs or finds no override cursor.
  Qt::CursorShape during = Qt::ArrowCursor;
  // The cursor has to be read while the signal is being sent, as it is gone again once trigger()
  // returns; a spy alone would only count.
  connect(&welcome, &WelcomeWindow::casinoRequested, this, [&during] {
    if (QApplication::overrideCursor() != nullptr) during = QApplication::overrideCursor()->shape();
  });

  welcome.findChild<QAction*>(QStringLiteral("mnuPlay"))->trigger();
  QCOMPARE(spy.count(), 1);
  QCOMPARE(during, Qt::WaitCursor);
  QVERIFY(QApplication::overrideCursor() == nullptr);
  QVERIFY(welcome.isVisible());  // it stays open behind the casino options screen
}

void WelcomeTest::exitMenuAsksToEndWithoutAQuestion() {
  WelcomeWindow welcome;
  QSignalSpy end(&welcome, &WelcomeWindow::endProgramRequested);
  QSignalSpy question(&welcome, &WelcomeWindow::exitQuestionRequested);
  welcome.findChild<QAction*>(QStringLiteral("mnuExit"))->trigger();
  QCOMPARE(end.count(), 1);
  QCOMPARE(question.count(), 0);
}

void WelcomeTest::frameCloseKeepsTheWindowAndAsks() {
  WelcomeWindow welcome;
  welcome.show();
  QVERIFY(QTest::qWaitForWindowExposed(&welcome));
  QSignalSpy question(&welcome, &WelcomeWindow::exitQuestionRequested);
  QSignalSpy end(&welcome, &WelcomeWindow::endProgramRequested);

  // close() returns false when the window refuses the close event.
  QVERIFY(!welcome.close());
  QVERIFY(welcome.isVisible());
  QCOMPARE(question.count(), 1);
  QCOMPARE(end.count(), 0);
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it.
QTEST_MAIN(WelcomeTest)
#include "screens_welcome_test.moc"
