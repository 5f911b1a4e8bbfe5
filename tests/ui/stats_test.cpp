// The history of the rounds and the statistics window: what is written comes back, a damaged
// file is put aside, rounds the file does not take wait and are written once it does, rows
// out of range are left out, and the window's figures.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "stats/ChartLine.h"
#include "stats/DayChart.h"
#include "stats/HistoryStore.h"
#include "stats/MistakeGrid.h"
#include "stats/StandardFigures.h"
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

// `d` with the chart's and the count's verdicts.
Decision Verdicts(Decision d, Play chart, float chartValue, Play count, float countValue,
                  int trueCount) {
  d.chartPlay = chart;
  d.chartValue = chartValue;
  d.countPlay = count;
  d.countValue = countValue;
  d.trueCount = trueCount;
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

// Decisions the three standards grade differently, in one round: the chart and the index each
// miss some the other gets right, a play that beats the chart is a mistake at no cost under it,
// and an insurance question left unanswered is counted apart.
RoundSummary GradedApart() {
  RoundSummary r;
  r.endedAt = 1'800'000'000;
  r.dealerCards = {10, 7};
  r.hands = {{10, 6}};
  r.results = {HandResult::Lost};
  r.bet = Dollars(10);
  r.won = -Dollars(10);
  using P = PositionKind;
  r.decisions = {
      // right by the chart only
      Verdicts(Graded(P::Hard, {10, 6}, 16, Play::Stand, -.54f, Play::Draw, -.53f), Play::Stand,
               -.54f, Play::Draw, -.53f, -1),
      // right by the count only
      Verdicts(Graded(P::Hard, {10, 2}, 12, Play::Draw, -.21f, Play::Stand, -.20f, 4), Play::Stand,
               -.20f, Play::Draw, -.21f, -2),
      // right by all
      Verdicts(Graded(P::Hard, {5, 6}, 11, Play::Double, .6f, Play::Double, .6f, 6), Play::Double,
               .6f, Play::Double, .6f, 0),
      // right by the chart only
      Verdicts(Graded(P::Hard, {10, 5}, 15, Play::Draw, -.58f, Play::Stand, -.575f), Play::Draw,
               -.58f, Play::Stand, -.575f, 5),
      // wrong by all
      Verdicts(Graded(P::Soft, {1, 7}, 18, Play::Stand, -.18f, Play::Draw, -.10f, 9), Play::Draw,
               -.10f, Play::Draw, -.10f, 1),
      // better than the chart and the index: a mistake at no cost by both
      Verdicts(Graded(P::Pair, {8, 8}, 16, Play::Surrender, -.5f, Play::Surrender, -.5f),
               Play::Split, -.52f, Play::Split, -.52f, 2),
      // left unanswered where the count insures
      Verdicts(Graded(P::Insurance, {10, 6}, 16, Play::NoAnswer, 0, Play::Insurance, .05f, 1),
               Play::NoInsurance, 0, Play::Insurance, .05f, 4),
  };
  return r;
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
      QCOMPARE(gd.standardsKnown, wd.standardsKnown);
      if (!wd.standardsKnown) continue;
      QVERIFY(gd.chartPlay == wd.chartPlay && gd.countPlay == wd.countPlay);
      QCOMPARE(gd.chartValue, wd.chartValue);
      QCOMPARE(gd.countValue, wd.countValue);
      QCOMPARE(gd.trueCount, wd.trueCount);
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

void ExpectSame(const std::map<int64_t, StandardSums>& got,
                const std::map<int64_t, StandardSums>& want) {
  QCOMPARE(got.size(), want.size());
  for (auto g = got.begin(), w = want.begin(); g != got.end(); ++g, ++w) {
    QCOMPARE(g->first, w->first);
    QCOMPARE(g->second.decisions, w->second.decisions);
    for (std::size_t s = 0; s < g->second.by.size(); ++s) {
      QCOMPARE(g->second.by[s].mistakes, w->second.by[s].mistakes);
      QCOMPARE(g->second.by[s].costBets, w->second.by[s].costBets);  // bit for bit
      QCOMPARE(g->second.by[s].costMoney, w->second.by[s].costMoney);
    }
  }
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
  ExpectSame(g.positions, w.positions);
  ExpectSame(g.days, w.days);
  for (std::size_t s = 0; s < got.lastMistakes.size(); ++s) {
    const std::vector<Decision>& gm = got.lastMistakes[s];
    const std::vector<Decision>& wm = want.lastMistakes[s];
    QCOMPARE(gm.size(), wm.size());
    for (std::size_t i = 0; i < gm.size(); ++i) {
      QCOMPARE(gm[i].cards, wm[i].cards);
      QCOMPARE(gm[i].chosenValue, wm[i].chosenValue);
    }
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
  for (const char* label : {"lblStandardSummary", "lblThreeStandards", "lblUnanswered"}) {
    out << window.findChild<QLabel*>(QString::fromLatin1(label))->text();
  }
  for (const char* name : {"tblMistakes", "tblMistakeGrid"}) {
    const auto* table = window.findChild<QTableWidget*>(QString::fromLatin1(name));
    for (int row = 0; row < table->rowCount(); ++row) {
      for (int column = 0; column < table->columnCount(); ++column) {
        out << table->item(row, column)->text() + (table->isRowHidden(row) ? "(hidden)" : "");
      }
    }
  }
  for (const QPointF& p : window.findChild<DayChart*>()->Points()) {
    out << QStringLiteral("day %1,%2").arg(p.x()).arg(p.y(), 0, 'g', 17);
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

// A file as an older version of the program left it, with `GradedApart()`'s round in it:
// version 1 (the three tables) or 2 (and each round's figures beside it, to be worked out).
void MakeOlderFile(const QString& path, int version) {
  {
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
    db.setDatabaseName(path);
    QVERIFY(db.open());
    QSqlQuery q(db);
    QStringList sql = {
        ("CREATE TABLE rounds(id INTEGER PRIMARY KEY, ended_at INTEGER NOT NULL, rules TEXT NOT "
         "NULL, bet INTEGER NOT NULL, won INTEGER NOT NULL, dealer TEXT NOT NULL, hands TEXT NOT "
         "NULL, results TEXT NOT NULL, blackjack INTEGER NOT NULL, doubles INTEGER NOT NULL, "
         "split INTEGER NOT NULL, surrendered INTEGER NOT NULL, insurance INTEGER NOT NULL)"),
        ("CREATE TABLE decisions(round_id INTEGER NOT NULL, seq INTEGER NOT NULL, up_card "
         "INTEGER NOT NULL, cards TEXT NOT NULL, total INTEGER NOT NULL, kind INTEGER NOT NULL, "
         "chosen INTEGER NOT NULL, chosen_value REAL NOT NULL, best INTEGER NOT NULL, best_value "
         "REAL NOT NULL, stake INTEGER NOT NULL, valued INTEGER NOT NULL, PRIMARY KEY(round_id, "
         "seq))"),
        ("CREATE TABLE practice(id INTEGER PRIMARY KEY, at INTEGER NOT NULL, correct INTEGER NOT "
         "NULL)"),
        ("INSERT INTO rounds VALUES (1, 1800000000, 'decks=6', 100000, -100000, '10,7', '10,6', "
         "'L', 0, 0, 0, 0, 0)"),
        ("INSERT INTO decisions VALUES (1, 0, 10, '10,6', 16, 0, 1, -0.54, 0, -0.53, 100000, 1), "
         "(1, 1, 1, '10,6', 16, 3, 6, 0, 5, 0.05, 100000, 1)"),
    };
    if (version == 2) {
      sql << ("CREATE TABLE round_figures(round_id INTEGER PRIMARY KEY, ok INTEGER, won INTEGER, "
              "mistakes INTEGER)")
          << "CREATE TABLE unchecked(round_id INTEGER PRIMARY KEY)"
          << "INSERT INTO unchecked VALUES (1)"
          << ("CREATE TRIGGER decision_added AFTER INSERT ON decisions BEGIN INSERT OR IGNORE "
              "INTO unchecked VALUES (new.round_id); END");
    }
    sql << QStringLiteral("PRAGMA user_version = %1").arg(version);
    for (const QString& statement : sql) QVERIFY2(q.exec(statement), qPrintable(statement));
  }
  QSqlDatabase::removeDatabase(QStringLiteral("old"));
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
    row("play", "UPDATE decisions SET best = 8 WHERE round_id = 3 AND seq = 0", 3, 5);
    row("chart's play", "UPDATE decisions SET chart_play = 8 WHERE round_id = 1", 3, 5);
    row("count's value", "UPDATE decisions SET count_value = 'x' WHERE round_id = 1", 3, 5);
    row("true count", "UPDATE decisions SET true_count = 61 WHERE round_id = 1", 3, 5);
    row("one verdict missing", "UPDATE decisions SET chart_value = NULL WHERE round_id = 1", 3, 5);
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

  // Each standard grades the same decisions its own way: the figures (from the sums the file
  // keeps), the line of all three, the unanswered insurance apart, the grid and the list.
  void eachStandardGradesTheDecisionsItsOwnWay_data() {
    QTest::addColumn<int>("standard");
    QTest::addColumn<QString>("correct");
    QTest::addColumn<QString>("costBets");
    QTest::addColumn<QString>("costMoney");
    QTest::addColumn<QString>("unanswered");  // its cost
    QTest::addColumn<QString>("hard16");      // the cell of hard 16 against 10
    QTest::addColumn<int>("listed");          // mistakes in the list
    QTest::newRow("chart") << 0 << "50.0%"
                           << "0.090"
                           << "$0.90"
                           << ".000"
                           << "0" << 3;
    QTest::newRow("count") << 1 << "33.3%"
                           << "0.095"
                           << "$0.95"
                           << ".050"
                           << "1\n.010" << 5;
    QTest::newRow("perfect") << 2 << "33.3%"
                             << "0.105"
                             << "$1.05"
                             << ".050"
                             << "1\n.010" << 5;
  }
  void eachStandardGradesTheDecisionsItsOwnWay() {
    QFETCH(int, standard);
    QFETCH(QString, correct);
    QFETCH(QString, costBets);
    QFETCH(QString, costMoney);
    QFETCH(QString, unanswered);
    QFETCH(QString, hard16);
    QFETCH(int, listed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BJstats.db"));
    HistoryStore(path, {}).Record(GradedApart());
    HistoryStore store(path, {});
    // Unanswered comes back as such.
    QVERIFY(store.AllTime().at(0).decisions.back().chosen == Play::NoAnswer);
    StatisticsWindow window(store);
    window.SetStandard(static_cast<Standard>(standard));
    window.Refresh();
    QCOMPARE(window.Figure(QStringLiteral("decisions"), 1), QStringLiteral("6"));
    QCOMPARE(window.Figure(QStringLiteral("correct"), 1), correct);
    QCOMPARE(window.Figure(QStringLiteral("costBets"), 1), costBets);
    QCOMPARE(window.Figure(QStringLiteral("costMoney"), 1), costMoney);
    QCOMPARE(window.Figure(QStringLiteral("unanswered"), 1), QStringLiteral("1"));
    QVERIFY(window.findChild<QLabel*>(QStringLiteral("lblUnanswered"))
                ->text()
                .startsWith(QStringLiteral("Insurance left unanswered: 1, cost ") + unanswered));
    QCOMPARE(
        window.findChild<QLabel*>(QStringLiteral("lblThreeStandards"))->text(),
        QStringLiteral("Right: Basic strategy 50.0%, Count (Hi-Lo) 33.3%, Perfect play 33.3%"));

    const auto* grid = window.findChild<MistakeGrid*>();
    const int row = grid->RowOf(PositionKind::Hard, 16);
    const QTableWidgetItem* cell = grid->item(row, MistakeGrid::ColumnOf(10));
    QCOMPARE(cell->text(), hard16);
    const int mistakes = hard16 == QLatin1String("0") ? 0 : 1;
    QCOMPARE(cell->data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("hard 16 against 10: %1 %2 of 1, cost %3")
                 .arg(mistakes)
                 .arg(mistakes == 1 ? "mistake" : "mistakes")
                 .arg(mistakes == 1 ? ".010" : ".000"));
    // No decision there: blank, and a row without any hidden.
    QCOMPARE(grid->item(row, MistakeGrid::ColumnOf(2))->text(), QString());
    QVERIFY(grid->isRowHidden(grid->RowOf(PositionKind::Hard, 20)));
    QVERIFY(!grid->isRowHidden(grid->RowOf(PositionKind::Pair, 8)));

    const auto* list = window.findChild<QTableWidget*>(QStringLiteral("tblMistakes"));
    QCOMPARE(list->rowCount(), listed);
    // The latest first, with the standard's play and the true count.
    QCOMPARE(list->item(0, 3)->text(),
             standard == 0 ? QStringLiteral("SPLIT -.520") : QStringLiteral("INSURANCE .050"));
    QCOMPARE(list->item(0, 5)->text(), standard == 0 ? QStringLiteral("+2") : QStringLiteral("+4"));
    // The day's share right is the standard's.
    const QList<QPointF> days = window.findChild<DayChart*>()->Points();
    QCOMPARE(days.size(), 1);
    QCOMPARE(QString::number(days[0].y(), 'f', 1) + QLatin1Char('%'), correct);
  }

  // A file an older version wrote is brought up to date: its rounds stay, its decisions read
  // as not knowing the chart's and the count's verdicts (graded by the best play under every
  // standard); one that cannot be written is read as it is.
  void anOlderFileKeepsItsRounds_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("version 1") << 1 << false;
    QTest::newRow("version 2") << 2 << false;
    QTest::newRow("version 2, read-only") << 2 << true;
  }
  void anOlderFileKeepsItsRounds() {
    QFETCH(int, version);
    QFETCH(bool, readOnly);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BJstats.db"));
    MakeOlderFile(path, version);
    if (readOnly) {
      if (geteuid() == 0) QSKIP("root writes a read-only file");
      QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    }
    HistoryStore store(path, {});
    const std::vector<RoundSummary> all = store.AllTime();
    QCOMPARE(all.size(), std::size_t{1});
    QCOMPARE(all[0].decisions.size(), std::size_t{2});
    for (const Decision& d : all[0].decisions) QVERIFY(!d.standardsKnown);
    const HistoryFigures sums = store.AllTimeFigures(StatisticsWindow::kMistakesShown);
    ExpectSame(sums, FigureHistory(all, StatisticsWindow::kMistakesShown));
    for (const Standard s : {Standard::Chart, Standard::Count, Standard::Perfect}) {
      const GradeFigures g = Graded(sums.figures, s);
      QCOMPARE(g.decisions, 2);
      QCOMPARE(g.correct, 0);
      QCOMPARE(Unanswered(sums.figures, s).decisions, 0);
    }
    QCOMPARE(SchemaVersionOf(path), readOnly ? version : HistoryStore::kSchemaVersion);
    if (readOnly) return;
    // A round written after it knows its verdicts; the older ones still do not.
    store.Record(GradedApart());
    const std::vector<RoundSummary> again = HistoryStore(path, {}).AllTime();
    QCOMPARE(again.size(), std::size_t{2});
    QVERIFY(!again[0].decisions[0].standardsKnown);
    ExpectSame({again[1]}, {GradedApart()});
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
    window.SetStandard(Standard::Perfect);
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
