// Count practice at the table: hiding the counts hides them and nothing else, "Check My Count"
// asks and tells, and the end of a round is handed on with its summary.
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QInputDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "context/AppContext.h"
#include "files/Settings.h"
#include "support/TableHarness.h"
#include "table/ShoeGauge.h"
#include "table/TableWindow.h"
#include "widgets/MessageBox.h"

using namespace bj;
using namespace bj::test;

namespace {

// What the table knows and shows of the counts after a round.
struct Counts {
  int running;
  int trueCount;
  QString runningText;
  QString trueText;
  int gauge;
  bool operator==(const Counts&) const = default;
};

// A round of three draws against a dealer who draws too: the count moves with every card.
Counts PlayARound(TableHarness& h) {
  h.Shuffle(3);
  h.Stack({2, 5, 3, 6, 2, 1, 10, 4});
  h.Bet(10);
  h.Click(QStringLiteral("cmdHit"));
  h.Click(QStringLiteral("cmdStand"));
  return {h.window().shoe().RunningCount, h.window().shoe().TrueCount,
          h.Text(QStringLiteral("lblRunCnt")), h.Text(QStringLiteral("lblTrueCnt")),
          h.Find<ShoeGauge>(QStringLiteral("picTherm"))->Share()};
}

const char* const kCountControls[] = {"Label1", "lblRunCnt", "Label2", "lblTrueCnt", "picTherm"};

// Answers the running-count question with `answer` as soon as it opens.
void AnswerCountQuestion(int answer) {
  QTimer::singleShot(0, [answer] {
    auto* ask = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    QVERIFY(ask);
    ask->setIntValue(answer);
    ask->accept();
  });
}

}  // namespace

class TablePracticeTest : public QObject {
  Q_OBJECT

 private slots:
  void hidingTheCountsChangesNoCount() {
    Counts shown;
    {
      TableHarness h;
      shown = PlayARound(h);
      for (const char* name : kCountControls) QVERIFY(h.Shown(QString::fromLatin1(name)));
    }
    TableHarness h;
    auto* hide = h.Find<QAction>(QStringLiteral("mnuHideCounts"));
    QVERIFY(hide && hide->isCheckable());
    hide->trigger();
    QVERIFY(h.window().CountsHidden());
    const Counts hidden = PlayARound(h);
    QVERIFY(hidden == shown);
    QVERIFY(shown.running != 0);
    for (const char* name : kCountControls) QVERIFY(!h.Shown(QString::fromLatin1(name)));
    // Kept for the next run.
    QVERIFY(h.app().settings.preferences().countsHidden);
    Settings next;
    next.Load();
    QVERIFY(next.preferences().countsHidden);
  }

  void checkMyCountTellsTheAnswer_data() {
    QTest::addColumn<int>("offBy");
    QTest::addColumn<bool>("right");
    QTest::newRow("right") << 0 << true;
    QTest::newRow("one off") << 1 << false;
  }

  void checkMyCountTellsTheAnswer() {
    QFETCH(int, offBy);
    QFETCH(bool, right);
    TableHarness h;
    auto* check = h.Find<QAction>(QStringLiteral("mnuCheckCount"));
    QVERIFY(check);
    QCOMPARE(check->shortcut(), QKeySequence(Qt::Key_C));
    QVERIFY(!check->isEnabled());  // only while the counts are hidden
    h.Find<QAction>(QStringLiteral("mnuHideCounts"))->trigger();
    QVERIFY(check->isEnabled());
    const Counts counts = PlayARound(h);

    QSignalSpy checked(&h.window(), &TableWindow::countChecked);
    MessageBoxes::AnswerNext(MsgAnswer::Ok);
    AnswerCountQuestion(counts.running + offBy);
    check->trigger();
    QCOMPARE(checked.size(), 1);
    QCOMPARE(checked[0][0].toBool(), right);
    QCOMPARE(MessageBoxes::Asked().size(), std::size_t{1});
    const QString told = MessageBoxes::Asked()[0].text;
    QVERIFY2(told.contains(QStringLiteral("Running count %1, true count %2")
                               .arg(counts.running)
                               .arg(counts.trueCount)),
             qPrintable(told));
    QCOMPARE(told.startsWith(QStringLiteral("Right!")), right);
  }

  void theEndOfARoundCarriesItsSummary() {
    TableHarness h;
    std::vector<RoundSummary> ended;
    QObject::connect(&h.window(), &TableWindow::roundEnded,
                     [&ended](const RoundSummary& s) { ended.push_back(s); });
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    PlayARound(h);
    QCOMPARE(ended.size(), std::size_t{1});
    QCOMPARE(ended[0].hands, (std::vector<std::vector<int>>{{2, 3, 2}}));
    QCOMPARE(ended[0].won, h.window().state().TotalWon);
    QVERIFY(ended[0].endedAt >= before);
    QVERIFY(ended[0].endedAt <= QDateTime::currentSecsSinceEpoch());
  }
};

QTEST_MAIN(TablePracticeTest)
#include "table_practice_test.moc"
