// The history of the rounds and the statistics window: what is written comes back, a damaged
// file is put aside, rounds the file does not take wait and are written once it does, rows
// out of range are left out, and the window's figures.
#include <sys/resource.h>
#include <sys/stat.h>

#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>
#include <csignal>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

#include "stats/ChartLine.h"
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

// The session and one right count-practice answer, written to a new history at `path`.
void WriteSession(const QString& path) {
  HistoryStore store(path, {});
  for (const RoundSummary& r : Session()) store.Record(r);
  store.RecordPractice(true);
}

// The version a history file says it has; -1 when it cannot be read.
int SchemaVersionOf(const QString& path) {
  int version = -1;
  {
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
    db.setDatabaseName(path);
    if (db.open()) {
      QSqlQuery q(db);
      if (q.exec(QStringLiteral("PRAGMA user_version")) && q.next()) version = q.value(0).toInt();
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("peek"));
  return version;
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

// `count` rounds told apart by their time: the session's three again and again.
std::vector<RoundSummary> Rounds(std::size_t count) {
  std::vector<RoundSummary> out;
  const std::vector<RoundSummary> session = Session();
  for (std::size_t i = 0; i < count; ++i) {
    out.push_back(session[i % session.size()]);
    out.back().endedAt = 1'800'000'000 + static_cast<int64_t>(i);
  }
  return out;
}

std::vector<int64_t> EndedAt(const std::vector<RoundSummary>& rounds) {
  std::vector<int64_t> out;
  for (const RoundSummary& r : rounds) out.push_back(r.endedAt);
  return out;
}

// Another program holding the history file: its own connection with a transaction open.
class Locker {
 public:
  Locker(const QString& path, const QString& statements)
      : name_(QStringLiteral("locker-%1").arg(reinterpret_cast<quintptr>(this))) {
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(path);
    if (!db.open()) qFatal("no locker");
    QSqlQuery q(db);
    for (const QString& sql : statements.split(QLatin1Char(';'))) {
      if (!q.exec(sql) || (q.isSelect() && !q.next()))
        qFatal("lock not taken: %s", qPrintable(sql));
    }
    query_ = std::make_unique<QSqlQuery>(std::move(q));
  }
  ~Locker() {
    query_->finish();
    query_->exec(QStringLiteral("ROLLBACK"));
    query_.reset();
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
  }
  Locker(const Locker&) = delete;
  Locker& operator=(const Locker&) = delete;

 private:
  QString name_;
  std::unique_ptr<QSqlQuery> query_;
};

// While it lives no file may grow past `bytes`, as on a full disk: a write past it fails
// (EFBIG; SIGXFSZ is ignored meanwhile).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*handler_)(int) = nullptr;
};

struct Warnings {
  QStringList texts;
  HistoryStore::Warn Sink() {
    return [this](const QString& text) { texts << text; };
  }
};

void ExpectSame(const GradeFigures& got, const GradeFigures& want) {
  QCOMPARE(got.decisions, want.decisions);
  QCOMPARE(got.correct, want.correct);
  QCOMPARE(got.costBets, want.costBets);  // bit for bit
  QCOMPARE(got.costMoney, want.costMoney);
}

void ExpectSame(const HistoryFigures& got, const HistoryFigures& want) {
  const Figures& g = got.figures;
  const Figures& w = want.figures;
  QCOMPARE(g.rounds, w.rounds);
  QCOMPARE(g.handsWon, w.handsWon);
  QCOMPARE(g.handsLost, w.handsLost);
  QCOMPARE(g.handsPushed, w.handsPushed);
  QCOMPARE(g.blackjacks, w.blackjacks);
  QCOMPARE(g.doubles, w.doubles);
  QCOMPARE(g.splits, w.splits);
  QCOMPARE(g.surrenders, w.surrenders);
  QCOMPARE(g.insuranceTaken, w.insuranceTaken);
  QCOMPARE(g.won, w.won);
  ExpectSame(g.grades, w.grades);
  for (std::size_t k = 0; k < g.byKind.size(); ++k) ExpectSame(g.byKind[k], w.byKind[k]);
  QCOMPARE(got.running.size(), want.running.size());
  for (std::size_t i = 0; i < got.running.size(); ++i) {
    QCOMPARE(got.running[i].won, want.running[i].won);
    QCOMPARE(got.running[i].givenAway, want.running[i].givenAway);
  }
  QCOMPARE(got.lastMistakes.size(), want.lastMistakes.size());
  for (std::size_t i = 0; i < got.lastMistakes.size(); ++i) {
    QCOMPARE(got.lastMistakes[i].cards, want.lastMistakes[i].cards);
    QCOMPARE(got.lastMistakes[i].chosenValue, want.lastMistakes[i].chosenValue);
  }
}

// What a statistics window shows: every figure, the mistakes and the chart's points.
QStringList Shown(const StatisticsWindow& window) {
  QStringList out;
  for (const char* key :
       {"rounds",           "handsWon",      "handsLost",     "handsPushed",
        "blackjacks",       "doubles",       "splits",        "surrenders",
        "insuranceTaken",   "won",           "decisions",     "correct",
        "costBets",         "costMoney",     "hardDecisions", "hardCorrect",
        "hardCost",         "softDecisions", "softCorrect",   "softCost",
        "pairsDecisions",   "pairsCorrect",  "pairsCost",     "insuranceDecisions",
        "insuranceCorrect", "insuranceCost", "practiceTries", "practiceCorrect"}) {
    for (int column = 0; column < 2; ++column) {
      out << QStringLiteral("%1 %2").arg(QString::fromLatin1(key),
                                         window.Figure(QString::fromLatin1(key), column));
    }
  }
  const auto* table = window.findChild<QTableWidget*>(QStringLiteral("tblMistakes"));
  for (int row = 0; row < table->rowCount(); ++row) {
    for (int column = 0; column < table->columnCount(); ++column) {
      out << table->item(row, column)->text();
    }
  }
  QChart* chart = window.findChild<QChartView*>(QStringLiteral("chtHistory"))->chart();
  for (QAbstractSeries* series : chart->series()) {
    for (const QPointF& p : static_cast<QLineSeries*>(series)->points()) {
      out << QStringLiteral("%1,%2").arg(p.x()).arg(p.y(), 0, 'g', 17);
    }
  }
  for (QAbstractAxis* axis : chart->axes()) {
    const auto* v = static_cast<QValueAxis*>(axis);
    out << QStringLiteral("axis %1 %2 %3").arg(v->min()).arg(v->max()).arg(v->tickCount());
  }
  return out;
}

// Makes the file at `path` one that the first version of the history wrote: its three tables
// only.
void MakeFirstVersion(const QString& path) {
  {
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
    db.setDatabaseName(path);
    QVERIFY(db.open());
    QSqlQuery q(db);
    for (const char* sql :
         {"DROP TRIGGER round_added", "DROP TRIGGER round_changed", "DROP TRIGGER round_removed",
          "DROP TRIGGER decision_added", "DROP TRIGGER decision_changed",
          "DROP TRIGGER decision_removed", "DROP TABLE round_figures", "DROP TABLE unchecked",
          "PRAGMA user_version = 1"}) {
      QVERIFY2(q.exec(QString::fromLatin1(sql)), sql);
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("older"));
}

void Execute(const QString& path, const QString& sql) {
  {
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
    db.setDatabaseName(path);
    QVERIFY(db.open());
    QSqlQuery q(db);
    QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
  }
  QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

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
    std::vector<RoundSummary> rounds = Session();
    rounds.emplace_back();  // no cards, hands or results: empty texts, not NULL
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
    // The schema's version is stored for later changes.
    QCOMPARE(SchemaVersionOf(path), HistoryStore::kSchemaVersion);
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

  // Another program holds the file across round ends: the rounds wait, in order, and are
  // written once it lets go; the player is told once each way.
  void aLockHeldAcrossRoundEndsIsWaitedFor_data() {
    QTest::addColumn<QString>("lock");
    QTest::newRow("a reader") << QStringLiteral("BEGIN; SELECT COUNT(*) FROM rounds");
    QTest::newRow("a writer") << QStringLiteral("BEGIN IMMEDIATE");
    QTest::newRow("exclusive") << QStringLiteral("BEGIN EXCLUSIVE");
  }
  void aLockHeldAcrossRoundEndsIsWaitedFor() {
    QFETCH(QString, lock);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BJstats.db"));
    const std::vector<RoundSummary> rounds = Rounds(4);
    Warnings warnings;
    HistoryStore store(path, warnings.Sink());
    store.Record(rounds[0]);
    {
      Locker locker(path, lock);
      store.Record(rounds[1]);
      store.RecordPractice(true);
      store.Record(rounds[2]);
      QCOMPARE(warnings.texts.size(), 1);
      QVERIFY(warnings.texts[0].contains(QStringLiteral("cannot be written")));
      QVERIFY(!store.Writable());
      ExpectSame(store.Session(), {rounds.begin(), rounds.begin() + 3});
    }
    // Every round counted once while they wait, the file's and the waiting ones.
    ExpectSame(store.AllTime(), {rounds.begin(), rounds.begin() + 3});
    QCOMPARE(store.AllTimePractice(), (PracticeFigures{1, 1}));
    store.Record(rounds[3]);
    QCOMPARE(warnings.texts.size(), 2);
    QVERIFY(warnings.texts[1].contains(QStringLiteral("caught up")));
    QVERIFY(warnings.texts[1].contains(QStringLiteral("2 rounds and 1 count check")));
    QVERIFY(store.Writable());
    ExpectSame(store.AllTime(), rounds);
    ExpectSame(HistoryStore(path, warnings.Sink()).AllTime(), rounds);
    QCOMPARE(HistoryStore(path, warnings.Sink()).AllTimePractice(), (PracticeFigures{1, 1}));
    QCOMPARE(warnings.texts.size(), 2);
  }

  // Held when the program starts: the file is no damaged one, it stays and takes the rounds.
  void aBusyFileAtStartUpIsLeftAlone() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BJstats.db"));
    const std::vector<RoundSummary> rounds = Rounds(3);
    HistoryStore(path, {}).Record(rounds[0]);
    Warnings warnings;
    std::optional<Locker> locker(std::in_place, path, QStringLiteral("BEGIN EXCLUSIVE"));
    HistoryStore store(path, warnings.Sink());
    QVERIFY(store.MovedAside().isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("BJstats.db")});
    store.Record(rounds[1]);
    QCOMPARE(warnings.texts.size(), 1);
    locker.reset();
    store.Record(rounds[2]);
    QCOMPARE(warnings.texts.size(), 2);
    ExpectSame(store.AllTime(), rounds);
    ExpectSame(HistoryStore(path, warnings.Sink()).AllTime(), rounds);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("BJstats.db")});
  }

  // The file may not grow, as on a full disk, and then may again.
  void aFullDiskFreedAgainTakesTheRounds() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BJstats.db"));
    const std::vector<RoundSummary> rounds = Rounds(5);
    Warnings warnings;
    HistoryStore store(path, warnings.Sink());
    store.Record(rounds[0]);
    {
      const FileSizeLimit full(1024);
      for (int i = 1; i <= 3; ++i) store.Record(rounds[static_cast<std::size_t>(i)]);
    }
    QCOMPARE(warnings.texts.size(), 1);
    store.Record(rounds[4]);
    QCOMPARE(warnings.texts.size(), 2);
    QVERIFY(warnings.texts[1].contains(QStringLiteral("3 rounds")));
    ExpectSame(HistoryStore(path, warnings.Sink()).AllTime(), rounds);
  }

  // Two copies of the program on one file: each keeps every round of its own, once.
  void twoStoresOnOneFileKeepAllTheirRounds() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BJstats.db"));
    const std::vector<RoundSummary> rounds = Rounds(5);
    Warnings warnings;
    auto first = std::make_unique<HistoryStore>(path, warnings.Sink());
    HistoryStore second(path, warnings.Sink());
    first->Record(rounds[0]);
    second.Record(rounds[1]);
    {
      Locker locker(path, QStringLiteral("BEGIN EXCLUSIVE"));
      first->Record(rounds[2]);
      second.Record(rounds[3]);
    }
    second.Record(rounds[4]);
    // The first one's waiting round counts beside the file's, the second one's included.
    QCOMPARE(EndedAt(first->AllTime()),
             EndedAt({rounds[0], rounds[1], rounds[3], rounds[4], rounds[2]}));
    first.reset();  // writes the round that waits
    QCOMPARE(EndedAt(HistoryStore(path, {}).AllTime()),
             EndedAt({rounds[0], rounds[1], rounds[3], rounds[4], rounds[2]}));

    // Started together in an empty folder, again and again: nothing is moved aside or lost.
    for (int run = 0; run < 10; ++run) {
      QTemporaryDir empty;
      const QString file = empty.filePath(QStringLiteral("BJstats.db"));
      std::vector<std::thread> copies;
      for (int copy = 0; copy < 2; ++copy) {
        copies.emplace_back([&file, &rounds, copy] {
          HistoryStore store(file, [](const QString&) {});
          for (std::size_t i = 0; i < 2; ++i)
            store.Record(rounds[static_cast<std::size_t>(copy) * 2 + i]);
        });
      }
      for (std::thread& t : copies) t.join();
      QCOMPARE(QDir(empty.path()).entryList(QDir::Files),
               QStringList{QStringLiteral("BJstats.db")});
      QCOMPARE(HistoryStore(file, {}).AllTime().size(), std::size_t{4});
    }
  }

  // "Clear history" while the file is held: done when it is let go, before the new rounds.
  void clearingAHeldFileIsDoneLater() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BJstats.db"));
    const std::vector<RoundSummary> rounds = Rounds(4);
    Warnings warnings;
    HistoryStore store(path, warnings.Sink());
    store.Record(rounds[0]);
    store.RecordPractice(false);
    {
      Locker locker(path, QStringLiteral("BEGIN IMMEDIATE"));
      store.Clear();
      QVERIFY(store.AllTime().empty());
      QCOMPARE(store.AllTimePractice(), PracticeFigures{});
      store.Record(rounds[1]);
    }
    store.Record(rounds[2]);
    QCOMPARE(warnings.texts.size(), 2);
    QCOMPARE(EndedAt(HistoryStore(path, {}).AllTime()), EndedAt({rounds[1], rounds[2]}));
    QCOMPARE(HistoryStore(path, {}).AllTimePractice(), PracticeFigures{});
  }

  // A folder where no file can be made, a pipe: told once, and the session still counts.
  void aFileThatCannotBeMadeIsToldOnce() {
    QTemporaryDir dir;
    const std::vector<RoundSummary> rounds = Session();
    Warnings nowhere;
    {
      HistoryStore lost(dir.filePath(QStringLiteral("missing/BJstats.db")), nowhere.Sink());
      lost.Record(rounds[0]);
      lost.Record(rounds[1]);
      QCOMPARE(nowhere.texts.size(), 1);
      QVERIFY(lost.MovedAside().isEmpty());
      QCOMPARE(Summarise(lost.Session()).rounds, 2);
      ExpectSame(lost.AllTime(), {rounds[0], rounds[1]});
    }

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

  // A row out of range in the file is left out of the figures and counted on stderr.
  void rowsOutOfRangeAreLeftOut_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("rounds");     // of the three
    QTest::addColumn<int>("decisions");  // graded, of the six
    const auto row = [](const char* name, const char* sql, int rounds, int decisions) {
      QTest::newRow(name) << QString::fromLatin1(sql) << rounds << decisions;
    };
    row("decision kind", "UPDATE decisions SET kind = 200 WHERE round_id = 1", 3, 5);
    row("negative rank", "UPDATE decisions SET cards = '10,-3' WHERE round_id = 3 AND seq = 1", 3,
        5);
    row("up-card", "UPDATE decisions SET up_card = 11 WHERE round_id = 2 AND seq = 0", 3, 5);
    row("total", "UPDATE decisions SET total = 40 WHERE round_id = 2 AND seq = 2", 3, 5);
    row("play", "UPDATE decisions SET best = 7 WHERE round_id = 3 AND seq = 0", 3, 5);
    row("value", "UPDATE decisions SET chosen_value = 1e300 WHERE round_id = 1", 3, 5);
    row("value as text", "UPDATE decisions SET best_value = 'x' WHERE round_id = 1", 3, 5);
    row("stake", "UPDATE decisions SET stake = -1 WHERE round_id = 1", 3, 5);
    row("valued", "UPDATE decisions SET valued = 2 WHERE round_id = 1", 3, 5);
    row("dealer rank", "UPDATE rounds SET dealer = '0,7' WHERE id = 2", 2, 3);
    row("hand rank", "UPDATE rounds SET hands = '5,6,99' WHERE id = 1", 2, 5);
    row("three hands", "UPDATE rounds SET hands = '5;6;7' WHERE id = 1", 2, 5);
    row("result", "UPDATE rounds SET results = 'WX' WHERE id = 2", 2, 3);
    row("bet", "UPDATE rounds SET bet = -10 WHERE id = 3", 2, 4);
    row("won", "UPDATE rounds SET won = 9223372036854775807 WHERE id = 3", 2, 4);
    row("doubles", "UPDATE rounds SET doubles = 1000000 WHERE id = 2", 2, 3);
    row("flag", "UPDATE rounds SET blackjack = 7 WHERE id = 1", 2, 5);
    row("rules", "UPDATE rounds SET rules = 'decks=0' WHERE id = 1", 2, 5);
    row("null", "UPDATE rounds SET ended_at = NULL WHERE id = 1", 2, 5);
    row("answer", "UPDATE practice SET correct = 5", 3, 6);
  }
  void rowsOutOfRangeAreLeftOut() {
    QFETCH(QString, sql);
    QFETCH(int, rounds);
    QFETCH(int, decisions);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BJstats.db"));
    WriteSession(path);
    {
      // NOT NULL is the schema's: a file from elsewhere need not keep it.
      auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hostile"));
      db.setDatabaseName(path);
      QVERIFY(db.open());
      QSqlQuery q(db);
      QVERIFY(q.exec(QStringLiteral("PRAGMA writable_schema = ON")));
      QVERIFY(q.exec(QStringLiteral(
          "UPDATE sqlite_schema SET sql = replace(sql, 'NOT NULL', '') WHERE name = 'rounds'")));
      db.close();
      QVERIFY(db.open());
      QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hostile"));
    HistoryStore store(path, {});
    QTest::ignoreMessage(QtWarningMsg, "BJstats.db: 1 row out of range was left out");
    const Figures f = Summarise(store.AllTime());
    QCOMPARE(f.rounds, rounds);
    QCOMPARE(f.grades.decisions, decisions);
    int byKind = 0;
    for (const GradeFigures& g : f.byKind) byKind += g.decisions;
    QCOMPARE(byKind, decisions);
    QCOMPARE(store.AllTimePractice().tries, sql.contains(QStringLiteral("practice")) ? 0 : 1);
    // Told once, not at every reading.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("left out")));
    store.AllTime();
  }

  // The figures take any summary: a kind out of range is not graded, sums do not overflow.
  void figuresTakeValuesOutOfRange() {
    std::vector<RoundSummary> rounds = Session();
    rounds[0].decisions[0].kind = static_cast<PositionKind>(200);
    rounds[1].decisions[0].chosenValue = std::numeric_limits<float>::infinity();
    rounds[1].won = std::numeric_limits<Money>::max();
    rounds[2].results.push_back(static_cast<HandResult>(9));
    rounds[2].decisions[1].stake = std::numeric_limits<Money>::max();
    const Figures f = Summarise(rounds);
    QCOMPARE(f.rounds, 3);
    QCOMPARE(f.grades.decisions, 4);
    QCOMPARE(f.Of(PositionKind::Hard).decisions, 3);
    QCOMPARE(f.Of(static_cast<PositionKind>(200)).decisions, 0);
    QCOMPARE(f.won, std::numeric_limits<Money>::max() - Dollars(15));  // stopped, then -$15
    QCOMPARE(f.handsLost, 2);
    QCOMPARE(RunningTotals(rounds).back().won, std::numeric_limits<Money>::max() - Dollars(15));
    QCOMPARE(CostInMoney(rounds[1].decisions[0]), Money{0});
    Decision huge = rounds[2].decisions[1];
    huge.bestValue = 4;
    QCOMPARE(CostInMoney(huge), Money{0});
    QCOMPARE(LastMistakes(rounds, 10).size(), std::size_t{2});
  }

  // The sums the file keeps give what reading every row gives: on a file of the first version
  // (brought up to date when opened), and after another program changed rows, out of range or
  // not.
  void theSumsGiveWhatEveryRowGives_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("firstVersion");
    QTest::addColumn<int>("leftOut");
    QTest::newRow("first version") << QString() << true << 0;
    QTest::newRow("first version, a row out of range")
        << QStringLiteral("UPDATE rounds SET dealer = '0,7' WHERE id = 2") << true << 1;
    QTest::newRow("a round changed")
        << QStringLiteral("UPDATE rounds SET won = -100000, results = 'L' WHERE id = 1") << false
        << 0;
    QTest::newRow("a decision out of range")
        << QStringLiteral("UPDATE decisions SET best_value = 'x' WHERE round_id = 3 AND seq = 1")
        << false << 1;
    QTest::newRow("a round removed")
        << QStringLiteral("DELETE FROM rounds WHERE id = 2") << false << 0;
    QTest::newRow("a round added") << QStringLiteral(
                                          "INSERT INTO rounds SELECT 9, ended_at, rules, bet, "
                                          "won, dealer, hands, results, blackjack, doubles, "
                                          "split, surrendered, insurance FROM rounds WHERE id = 1")
                                   << false << 0;
  }
  void theSumsGiveWhatEveryRowGives() {
    QFETCH(QString, sql);
    QFETCH(bool, firstVersion);
    QFETCH(int, leftOut);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BJstats.db"));
    WriteSession(path);
    if (firstVersion) MakeFirstVersion(path);
    if (!sql.isEmpty()) Execute(path, sql);
    for (int store = 0; store < 2 * leftOut; ++store) {  // told once by each of the two
      QTest::ignoreMessage(QtWarningMsg, "BJstats.db: 1 row out of range was left out");
    }
    HistoryStore store(path, {});
    const HistoryFigures sums = store.AllTimeFigures(StatisticsWindow::kMistakesShown);
    ExpectSame(sums, FigureHistory(store.AllTime(), StatisticsWindow::kMistakesShown));
    // Rounds written after it are summed too.
    store.Record(Session()[2]);
    ExpectSame(store.AllTimeFigures(1), FigureHistory(store.AllTime(), 1));
    ExpectSame(HistoryStore(path, {}).AllTimeFigures(1), FigureHistory(store.AllTime(), 1));
    QCOMPARE(SchemaVersionOf(path), HistoryStore::kSchemaVersion);
  }

  // A round recorded while the window is open is added to what it shows, which is then what a
  // window opened afresh shows: written, or waiting for a file another program holds.
  void anOpenWindowAddsARoundAsAFreshOneReadsIt_data() {
    QTest::addColumn<bool>("held");
    QTest::newRow("written") << false;
    QTest::newRow("waiting") << true;
  }
  void anOpenWindowAddsARoundAsAFreshOneReadsIt() {
    QFETCH(bool, held);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BJstats.db"));
    {
      HistoryStore earlier(path, {});
      for (const RoundSummary& r : Rounds(14)) earlier.Record(r);  // past ten: nice axes
      earlier.RecordPractice(false);
    }
    Warnings warnings;
    HistoryStore store(path, warnings.Sink());
    StatisticsWindow open(store);
    open.Refresh();
    open.show();
    {
      std::optional<Locker> locker;
      if (held) locker.emplace(path, QStringLiteral("BEGIN IMMEDIATE"));
      for (const RoundSummary& r : Session()) {
        store.Record(r);  // the last one with mistakes
        store.RecordPractice(true);
        open.Refresh();
      }
      QCOMPARE(store.Waiting(), held ? std::size_t{3} : std::size_t{0});
      StatisticsWindow fresh(store);
      fresh.Refresh();
      QCOMPARE(Shown(open), Shown(fresh));
      QCOMPARE(open.Figure(QStringLiteral("rounds"), 1), QStringLiteral("17"));
    }
    QCOMPARE(warnings.texts.size(), held ? 1 : 0);
  }

  // A long line keeps its first and last points and every extreme, in order; a short one all.
  // Its points are the same whether asked for after each point or once at the end.
  void aChartLineKeepsTheExtremes() {
    for (const qsizetype count :
         {qsizetype{5}, ChartLine::kMaxRuns, ChartLine::kAllKept, ChartLine::kAllKept + 1,
          5 * ChartLine::kMaxRuns + 3, 40 * ChartLine::kMaxRuns + 3}) {
      ChartLine line;
      ChartLine drawnEachTime;
      std::vector<double> ys;
      for (qsizetype i = 0; i < count; ++i) {
        ys.push_back(static_cast<double>((i * 7919) % 1009) - (i == count / 3 ? 5000.0 : 0.0));
        line.Add(ys.back());
        drawnEachTime.Add(ys.back());
        drawnEachTime.Points();
      }
      const QList<QPointF>& points = line.Points();
      QCOMPARE(drawnEachTime.Points(), points);
      if (count <= ChartLine::kAllKept) {
        QCOMPARE(points.size(), count);
      } else {
        QVERIFY(points.size() <= 4 * ChartLine::kMaxRuns);
      }
      QCOMPARE(points.front(), QPointF(0, ys.front()));
      QCOMPARE(points.back(), QPointF(static_cast<double>(count - 1), ys.back()));
      for (qsizetype i = 1; i < points.size(); ++i) {
        QVERIFY(points[i - 1].x() < points[i].x());
        QCOMPARE(points[i].y(), ys[static_cast<std::size_t>(points[i].x())]);
      }
      const auto low = std::min_element(points.begin(), points.end(),
                                        [](auto a, auto b) { return a.y() < b.y(); });
      QCOMPARE(low->y(), *std::min_element(ys.begin(), ys.end()));
      QCOMPARE(std::max_element(points.begin(), points.end(),
                                [](auto a, auto b) { return a.y() < b.y(); })
                   ->y(),
               *std::max_element(ys.begin(), ys.end()));
    }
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
