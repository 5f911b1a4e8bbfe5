// The history of the rounds and the statistics window: what is written comes back, a damaged
// file is put aside, a database that takes no writes is told once, and the window's figures.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "stats/HistoryStore.h"
#include "stats/StatisticsWindow.h"
#include "stats/StatsFigures.h"
#include "widgets/MessageBox.h"

using namespace bj;

namespace {

Money Dollars(int d) { return Money{d} * kMoneyUnit; }

Decision Graded(PositionKind kind, std::vector<int> cards, int total, Play chosen,
                float chosenValue, Play best, float bestValue, int up = 10) {
  Decision d;
  d.upCard = up;
  d.cards = std::move(cards);
  d.total = total;
  d.kind = kind;
  d.chosen = chosen;
  d.chosenValue = chosenValue;
  d.best = best;
  d.bestValue = bestValue;
  d.stake = Dollars(10);
  d.valued = true;
  return d;
}

// A session of three rounds: a right draw and a win; a split with a double, one hand won and
// one lost, and a draw where surrender was best; insurance taken and lost.
std::vector<RoundSummary> Session() {
  std::vector<RoundSummary> rounds(3);
  RoundSummary& a = rounds[0];
  a.endedAt = 1'800'000'000;
  a.rules.NumDecks = 6;
  a.rules.HitSoft17 = 'Y';
  a.rules.LateSurrender = true;
  a.dealerCards = {10, 7, 10};
  a.hands = {{5, 6, 9}};
  a.results = {HandResult::Won};
  a.bet = Dollars(10);
  a.won = Dollars(10);
  a.decisions = {Graded(PositionKind::Hard, {5, 6}, 11, Play::Draw, .2f, Play::Draw, .2f)};

  RoundSummary& b = rounds[1];
  b.endedAt = 1'800'000'060;
  b.dealerCards = {10, 9};
  b.hands = {{8, 3, 10}, {8, 10}};
  b.results = {HandResult::Won, HandResult::Lost};
  b.bet = Dollars(10);
  b.won = Dollars(10);
  b.doubles = 1;
  b.split = true;
  b.decisions = {
      Graded(PositionKind::Pair, {8, 8}, 16, Play::Split, -.4f, Play::Split, -.4f, 9),
      Graded(PositionKind::Hard, {8, 3}, 11, Play::Double, .1f, Play::Double, .1f, 9),
      Graded(PositionKind::Hard, {8, 10}, 18, Play::Stand, -.18f, Play::Stand, -.18f, 9)};

  RoundSummary& c = rounds[2];
  c.endedAt = 1'800'000'120;
  c.dealerCards = {7, 1, 10};
  c.hands = {{10, 6, 5}};
  c.results = {HandResult::Lost};
  c.bet = Dollars(10);
  c.won = -Dollars(15);
  c.insuranceTaken = true;
  c.decisions = {
      Graded(PositionKind::Insurance, {10, 6}, 16, Play::Insurance, -.1f, Play::NoInsurance, 0, 1),
      Graded(PositionKind::Hard, {10, 6}, 16, Play::Draw, -.534f, Play::Surrender, -.5f, 1)};
  return rounds;
}

void ExpectSame(const std::vector<RoundSummary>& got, const std::vector<RoundSummary>& want) {
  QCOMPARE(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    const RoundSummary& g = got[i];
    const RoundSummary& w = want[i];
    QCOMPARE(g.endedAt, w.endedAt);
    QCOMPARE(g.rules.NumDecks, w.rules.NumDecks);
    QCOMPARE(g.rules.HitSoft17, w.rules.HitSoft17);
    QCOMPARE(g.rules.LateSurrender, w.rules.LateSurrender);
    QCOMPARE(g.rules.BlackjackPays, w.rules.BlackjackPays);
    QCOMPARE(g.dealerCards, w.dealerCards);
    QCOMPARE(g.hands, w.hands);
    QVERIFY(g.results == w.results);
    QCOMPARE(g.bet, w.bet);
    QCOMPARE(g.won, w.won);
    QCOMPARE(g.blackjack, w.blackjack);
    QCOMPARE(g.doubles, w.doubles);
    QCOMPARE(g.split, w.split);
    QCOMPARE(g.surrendered, w.surrendered);
    QCOMPARE(g.insuranceTaken, w.insuranceTaken);
    QCOMPARE(g.decisions.size(), w.decisions.size());
    for (std::size_t k = 0; k < g.decisions.size(); ++k) {
      const Decision& gd = g.decisions[k];
      const Decision& wd = w.decisions[k];
      QCOMPARE(gd.upCard, wd.upCard);
      QCOMPARE(gd.cards, wd.cards);
      QCOMPARE(gd.total, wd.total);
      QVERIFY(gd.kind == wd.kind && gd.chosen == wd.chosen && gd.best == wd.best);
      QCOMPARE(gd.chosenValue, wd.chosenValue);  // bit for bit
      QCOMPARE(gd.bestValue, wd.bestValue);
      QCOMPARE(gd.stake, wd.stake);
      QCOMPARE(gd.valued, wd.valued);
    }
  }
}

struct Warnings {
  QStringList texts;
  HistoryStore::Warn Sink() {
    return [this](const QString& text) { texts << text; };
  }
};

}  // namespace

class StatsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    MessageBoxes::ClearAnswers();
    MessageBoxes::ClearAsked();
  }

  void historyComesBackAfterARestart() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BJstats.db"));
    const std::vector<RoundSummary> rounds = Session();
    Warnings warnings;
    {
      HistoryStore store(path, warnings.Sink());
      QVERIFY(store.Writable());
      for (const RoundSummary& r : rounds) store.Record(r);
      store.RecordPractice(true);
      store.RecordPractice(false);
      ExpectSame(store.Session(), rounds);
    }
    HistoryStore again(path, warnings.Sink());
    QVERIFY(again.Session().empty());
    QCOMPARE(again.SessionPractice(), PracticeFigures{});
    ExpectSame(again.AllTime(), rounds);
    QCOMPARE(again.AllTimePractice(), (PracticeFigures{2, 1}));
    QVERIFY(warnings.texts.isEmpty());
    {
      // The schema's version is stored for later changes.
      auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
      db.setDatabaseName(path);
      QVERIFY(db.open());
      QSqlQuery q(db);
      QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
      QCOMPARE(q.value(0).toInt(), HistoryStore::kSchemaVersion);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
  }

  void aDamagedFileIsMovedAside() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BJstats.db"));
    const QByteArray junk(4096, 'x');
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(junk);
    }
    Warnings warnings;
    HistoryStore store(path, warnings.Sink());
    QCOMPARE(warnings.texts.size(), 1);
    QVERIFY(warnings.texts[0].contains(QStringLiteral("moved aside")));
    const QString aside =
        path + QStringLiteral(".corrupt-") + QDate::currentDate().toString(Qt::ISODate);
    QCOMPARE(store.MovedAside(), aside);
    QFile kept(aside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), junk);
    // A new one is started and takes the rounds.
    QVERIFY(store.Writable());
    store.Record(Session()[0]);
    HistoryStore again(path, warnings.Sink());
    QCOMPARE(again.AllTime().size(), std::size_t{1});
    QCOMPARE(warnings.texts.size(), 1);
  }

  void aDatabaseThatTakesNoWritesIsToldOnce() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BJstats.db"));
    const std::vector<RoundSummary> rounds = Session();
    Warnings warnings;
    HistoryStore store(path, warnings.Sink());
    store.Record(rounds[0]);
    {
      // Another program holds the write lock.
      auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
      db.setDatabaseName(path);
      QVERIFY(db.open());
      QSqlQuery q(db);
      QVERIFY(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
      store.Record(rounds[1]);
      store.Record(rounds[2]);
      store.RecordPractice(true);
      QCOMPARE(warnings.texts.size(), 1);
      QVERIFY(warnings.texts[0].contains(QStringLiteral("cannot be written")));
      QVERIFY(!store.Writable());
      // Play goes on: the session keeps every round, all time what the file had besides.
      ExpectSame(store.Session(), rounds);
      ExpectSame(store.AllTime(), rounds);
      QCOMPARE(store.AllTimePractice(), (PracticeFigures{1, 1}));
      QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));

    // A folder where no file can be made: one warning, and the session still counts.
    Warnings nowhere;
    HistoryStore lost(dir.filePath(QStringLiteral("missing/BJstats.db")), nowhere.Sink());
    lost.Record(rounds[0]);
    lost.Record(rounds[1]);
    QCOMPARE(nowhere.texts.size(), 1);
    QVERIFY(lost.MovedAside().isEmpty());
    QCOMPARE(Summarise(lost.Session()).rounds, 2);

    // A pipe in its place is never opened (it would block) and never moved.
    const QString fifo = dir.filePath(QStringLiteral("pipe.db"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    Warnings piped;
    HistoryStore pipe(fifo, piped.Sink());
    pipe.Record(rounds[0]);
    QCOMPARE(piped.texts.size(), 1);
    QVERIFY(!pipe.Writable());
    QVERIFY(QFileInfo(fifo).exists() && pipe.MovedAside().isEmpty());
  }

  void theWindowShowsTheSessionBesideAllTime() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BJstats.db"));
    RoundSummary earlier;
    earlier.dealerCards = {10, 1};
    earlier.hands = {{1, 10}};
    earlier.results = {HandResult::Won};
    earlier.blackjack = true;
    earlier.bet = Dollars(10);
    earlier.won = Dollars(15);
    HistoryStore(path, {}).Record(earlier);

    HistoryStore store(path, {});
    for (const RoundSummary& r : Session()) store.Record(r);
    store.RecordPractice(true);
    StatisticsWindow window(store);
    window.Refresh();
    window.show();

    struct Row {
      const char* key;
      const char* session;
      const char* allTime;
    };
    const Row rows[] = {
        {"rounds", "3", "4"},
        {"handsWon", "2", "3"},
        {"handsLost", "2", "2"},
        {"handsPushed", "0", "0"},
        {"blackjacks", "0", "1"},
        {"doubles", "1", "1"},
        {"splits", "1", "1"},
        {"surrenders", "0", "0"},
        {"insuranceTaken", "1", "1"},
        {"won", "$5.00", "$20.00"},
        {"decisions", "6", "6"},
        {"correct", "66.7%", "66.7%"},
        {"costBets", "0.134", "0.134"},
        {"costMoney", "$1.34", "$1.34"},
        {"hardDecisions", "4", "4"},
        {"hardCorrect", "75.0%", "75.0%"},
        {"hardCost", "0.034 / $0.34", "0.034 / $0.34"},
        {"softDecisions", "0", "0"},
        {"softCorrect", "-", "-"},
        {"pairsDecisions", "1", "1"},
        {"pairsCorrect", "100.0%", "100.0%"},
        {"insuranceCost", "0.100 / $1.00", "0.100 / $1.00"},
        {"practiceTries", "1", "1"},
        {"practiceCorrect", "1", "1"},
    };
    for (const Row& r : rows) {
      const QString key = QString::fromLatin1(r.key);
      QCOMPARE(window.Figure(key, 0), QString::fromLatin1(r.session));
      QCOMPARE(window.Figure(key, 1), QString::fromLatin1(r.allTime));
    }

    // The mistakes, the latest first.
    auto* table = window.findChild<QTableWidget*>(QStringLiteral("tblMistakes"));
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 2);
    const QStringList latest = {QStringLiteral("A"), QStringLiteral("10,6 (16)"),
                                QStringLiteral("DRAW -.534"), QStringLiteral("SURRENDER -.500"),
                                QStringLiteral("0.034 = $0.34")};
    for (int column = 0; column < 5; ++column) {
      QCOMPARE(table->item(0, column)->text(), latest[column]);
    }
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("INSURANCE -.100"));
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("NO INSURANCE .000"));

    // "Clear history" asks first.
    auto* clear = window.findChild<QPushButton*>(QStringLiteral("cmdClearHistory"));
    QVERIFY(clear);
    MessageBoxes::AnswerNext(MsgAnswer::No);
    clear->click();
    QCOMPARE(MessageBoxes::Asked().size(), std::size_t{1});
    QCOMPARE(MessageBoxes::Asked()[0].buttons, MsgButtons::YesNo);
    QCOMPARE(window.Figure(QStringLiteral("rounds"), 1), QStringLiteral("4"));
    MessageBoxes::AnswerNext(MsgAnswer::Yes);
    clear->click();
    QCOMPARE(window.Figure(QStringLiteral("rounds"), 0), QStringLiteral("0"));
    QCOMPARE(window.Figure(QStringLiteral("rounds"), 1), QStringLiteral("0"));
    QCOMPARE(window.Figure(QStringLiteral("practiceTries"), 1), QStringLiteral("0"));
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(HistoryStore(path, {}).AllTime().empty());
  }
};

QTEST_MAIN(StatsTest)
#include "stats_test.moc"
