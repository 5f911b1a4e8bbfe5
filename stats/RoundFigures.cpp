#include "stats/RoundFigures.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <array>
#include <limits>

#include "stats/HistoryRows.h"
#include "stats/StandardSums.h"

namespace bj {

namespace {

// The columns of round_figures after round_id, in the order of FigureValues.
constexpr const char* kColumns[] = {
    "ok",
    "won",
    "hands_won",
    "hands_lost",
    "hands_pushed",
    "blackjacks",
    "doubles",
    "splits",
    "surrenders",
    "insurance",
    "left_out",  // decisions out of range
    "given_away",
    "mistakes",
    "chart_mistakes",
    "count_mistakes",
    "hard_decisions",
    "hard_correct",
    "hard_cost",  // in CostUnits
    "hard_money",
    "soft_decisions",
    "soft_correct",
    "soft_cost",
    "soft_money",
    "pairs_decisions",
    "pairs_correct",
    "pairs_cost",
    "pairs_money",
    "insurance_decisions",
    "insurance_correct",
    "insurance_cost",
    "insurance_money",
};
constexpr std::size_t kFirstKind = 15;  // hard_decisions
constexpr std::size_t kColumnCount = std::size(kColumns);
static_assert(kColumnCount == kFirstKind + 4 * std::tuple_size_v<decltype(Figures::byKind)>);

// The columns of the mistakes under each standard, by Standard.
constexpr std::size_t kMistakes[] = {13, 14, 12};

std::array<qint64, kColumnCount> FigureValues(bool ok, const Figures& f, int leftOut) {
  std::array<qint64, kColumnCount> v{};
  if (!ok) return v;  // left out: counted by `ok` alone
  v[0] = 1;
  v[1] = f.won;
  v[2] = f.handsWon;
  v[3] = f.handsLost;
  v[4] = f.handsPushed;
  v[5] = f.blackjacks;
  v[6] = f.doubles;
  v[7] = f.splits;
  v[8] = f.surrenders;
  v[9] = f.insuranceTaken;
  v[10] = leftOut;
  v[11] = f.grades.costMoney;
  v[12] = f.grades.decisions - f.grades.correct;
  for (const auto& [key, sums] : f.positions) {
    v[kMistakes[0]] += sums.by[0].mistakes;
    v[kMistakes[1]] += sums.by[1].mistakes;
  }
  for (std::size_t k = 0; k < f.byKind.size(); ++k) {
    const GradeFigures& g = f.byKind[k];
    const std::size_t at = kFirstKind + 4 * k;
    v[at] = g.decisions;
    v[at + 1] = g.correct;
    v[at + 2] = CostUnits(g.costBets);
    v[at + 3] = g.costMoney;
  }
  return v;
}

// A sum that stops at the type's bounds: the file may hold anything.
template <typename T>
void Add(T& sum, T value) {
  if (__builtin_add_overflow(sum, value, &sum)) {
    sum = value < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
  }
}

// A count from a sum, stopped at the type's bounds as the figures' own sums are.
int Count(const QVariant& v) {
  return static_cast<int>(std::clamp<qint64>(v.toLongLong(), std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max()));
}

QString Insert() {
  QStringList names{QStringLiteral("round_id")};
  QStringList marks{QStringLiteral("?")};
  for (const char* c : kColumns) {
    names << QString::fromLatin1(c);
    marks << QStringLiteral("?");
  }
  return QStringLiteral("INSERT OR REPLACE INTO round_figures(%1) VALUES (%2)")
      .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// The figures few rounds leave at 0: summed whole, as skipping would not pay.
constexpr const char* kDense[] = {"won", "hard_decisions", "hard_correct"};

QString Sums() {
  QStringList sums{QStringLiteral("COUNT(*)")};
  for (std::size_t i = 1; i < kColumnCount; ++i) {
    const QString column = QString::fromLatin1(kColumns[i]);
    // Read round by round for the chart, or to pick the rounds with mistakes: not summed.
    if (column == QLatin1String("given_away") || column.endsWith(QLatin1String("mistakes"))) {
      sums << QStringLiteral("NULL");
      continue;
    }
    // Most of a round's figures are 0, and SQLite skips a zero for less than it takes to add
    // it: these sums are most of the time the window takes to open over a long history.
    const bool dense = std::any_of(std::begin(kDense), std::end(kDense),
                                   [&column](const char* d) { return column == QLatin1String(d); });
    sums << (dense ? QStringLiteral("SUM(%1)") : QStringLiteral("SUM(%1) FILTER (WHERE %1 <> 0)"))
                .arg(column);
  }
  return QStringLiteral("SELECT %1 FROM round_figures WHERE ok = 1")
      .arg(sums.join(QStringLiteral(", ")));
}

}  // namespace

QStringList RoundFiguresSchema() {
  QStringList columns{QStringLiteral("round_id INTEGER PRIMARY KEY")};
  for (const char* c : kColumns) columns << QString::fromLatin1(c) + QStringLiteral(" INTEGER");
  // Made anew at each version: the figures are worked out again from the rows.
  QStringList schema{
      QStringLiteral("DROP TABLE IF EXISTS round_figures"),
      QStringLiteral("CREATE TABLE round_figures(%1)").arg(columns.join(QStringLiteral(", ")))};
  schema << StandardSumsSchema();
  for (const char* name : {"round_added", "round_changed", "round_removed", "decision_added",
                           "decision_changed", "decision_removed"}) {
    schema << QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QString::fromLatin1(name));
  }
  // A round already summed that changes, or goes, takes the standards' sums with it; a round
  // of ours is summed when it is checked, its decisions written before.
  const QString forget = QString::fromLatin1(kForgetStandardSums) + QStringLiteral("; ");
  // (Each statement in parentheses: made of several literals, on purpose.)
  for (const QString& sql : {
           QStringLiteral("CREATE TABLE IF NOT EXISTS unchecked(round_id INTEGER PRIMARY KEY)"),
           QStringLiteral("CREATE TRIGGER round_added AFTER INSERT ON rounds BEGIN "
                          "INSERT OR IGNORE INTO unchecked VALUES (new.id); END"),
           QStringLiteral("CREATE TRIGGER round_changed AFTER UPDATE ON rounds BEGIN ") + forget +
               QStringLiteral("INSERT OR IGNORE INTO unchecked VALUES (old.id), (new.id); "
                              "DELETE FROM round_figures WHERE round_id IN (old.id, new.id); END"),
           QStringLiteral("CREATE TRIGGER round_removed AFTER DELETE ON rounds BEGIN ") + forget +
               QStringLiteral("DELETE FROM round_figures WHERE round_id = old.id; END"),
           QStringLiteral("CREATE TRIGGER decision_added AFTER INSERT ON decisions BEGIN "
                          "DELETE FROM standard_sums WHERE EXISTS (SELECT 1 FROM round_figures "
                          "WHERE round_id = new.round_id); "
                          "INSERT OR IGNORE INTO unchecked VALUES (new.round_id); "
                          "DELETE FROM round_figures WHERE round_id = new.round_id; END"),
           QStringLiteral("CREATE TRIGGER decision_changed AFTER UPDATE ON decisions BEGIN ") +
               forget +
               QStringLiteral("INSERT OR IGNORE INTO unchecked VALUES (old.round_id), "
                              "(new.round_id); DELETE FROM round_figures WHERE round_id IN "
                              "(old.round_id, new.round_id); END"),
           // A round's decisions removed with it need no second look.
           QStringLiteral("CREATE TRIGGER decision_removed AFTER DELETE ON decisions "
                          "WHEN EXISTS (SELECT 1 FROM rounds WHERE id = old.round_id) BEGIN ") +
               forget +
               QStringLiteral("INSERT OR IGNORE INTO unchecked VALUES (old.round_id); "
                              "DELETE FROM round_figures WHERE round_id = old.round_id; END"),
           QStringLiteral("INSERT OR IGNORE INTO unchecked SELECT id FROM rounds"),
       }) {
    schema << sql;
  }
  return schema;
}

namespace {

// Reads the rounds `which` selects (a condition on their id) with their decisions, checked as
// any reading checks them, and hands each to `take(id, ok, round, decisions left out)`.
template <typename Take>
bool ReadRounds(const QSqlDatabase& db, const QString& which, QSqlError* error, Take take) {
  QSqlQuery rounds(db);
  QSqlQuery decisions(db);
  const auto fail = [error](const QSqlQuery& q) {
    *error = q.lastError();
    return false;
  };
  rounds.setForwardOnly(true);
  decisions.setForwardOnly(true);
  // Both in order of the round, read side by side as the full reading reads them.
  if (!rounds.exec(QStringLiteral("SELECT %1 FROM rounds WHERE %2 ORDER BY id")
                       .arg(QString::fromLatin1(kRoundColumns), which.arg(QStringLiteral("id"))))) {
    return fail(rounds);
  }
  if (!decisions.exec(
          QStringLiteral("SELECT %1 FROM decisions WHERE %2 ORDER BY round_id, seq")
              .arg(QString::fromLatin1(kDecisionColumns), which.arg(QStringLiteral("round_id"))))) {
    return fail(decisions);
  }
  bool more = decisions.next();
  while (rounds.next()) {
    const qint64 id = rounds.value(0).toLongLong();
    RoundSummary r;
    const bool ok = ReadRound(rounds, &r);
    int leftOut = 0;
    while (more && decisions.value(0).toLongLong() < id) more = decisions.next();
    for (; more && decisions.value(0).toLongLong() == id; more = decisions.next()) {
      Decision d;
      if (!ok) continue;  // left out with its round
      if (ReadDecision(decisions, &d)) {
        r.decisions.push_back(std::move(d));
      } else {
        ++leftOut;
      }
    }
    if (!take(id, ok, r, leftOut)) return false;
  }
  if (rounds.lastError().isValid()) return fail(rounds);
  if (decisions.lastError().isValid()) return fail(decisions);
  return true;
}

}  // namespace

bool CheckRounds(const QSqlDatabase& db, QSqlError* error) {
  QSqlQuery insert(db);
  const auto fail = [error](const QSqlQuery& q) {
    *error = q.lastError();
    return false;
  };
  bool kept = false;
  if (!StandardSumsKept(insert, &kept)) return fail(insert);
  if (!insert.prepare(Insert())) return fail(insert);
  Figures added;  // the standards' sums of the rounds checked
  const bool read = ReadRounds(db, QStringLiteral("%1 IN (SELECT round_id FROM unchecked)"), error,
                               [&](qint64 id, bool ok, const RoundSummary& r, int leftOut) {
                                 Figures f;
                                 if (ok) Tally(f, r);
                                 if (ok && kept) Tally(added, r);
                                 insert.addBindValue(id);
                                 for (qint64 v : FigureValues(ok, f, leftOut))
                                   insert.addBindValue(v);
                                 return insert.exec() || fail(insert);
                               });
  if (!read) return false;
  if (!insert.exec(QStringLiteral("DELETE FROM unchecked"))) return fail(insert);
  if (kept) return AddStandardSums(insert, added, false, error);
  // Not kept (a round changed, or a new file): every round's, worked out again.
  Figures all;
  return ReadRounds(db, QStringLiteral("%1 IS NOT NULL"), error,
                    [&all](qint64, bool ok, const RoundSummary& r, int) {
                      if (ok) Tally(all, r);
                      return true;
                    }) &&
         AddStandardSums(insert, all, true, error);
}

bool ReadSums(QSqlQuery& q, std::size_t mistakes, SummedHistory* out) {
  if (!q.exec(QStringLiteral("SELECT EXISTS (SELECT 1 FROM unchecked)")) || !q.next() ||
      q.value(0).toInt() != 0) {
    return false;
  }
  if (!q.exec(Sums()) || !q.next()) return false;
  Figures& f = out->figures.figures;
  f.rounds = Count(q.value(0));
  f.won = q.value(1).toLongLong();
  f.handsWon = Count(q.value(2));
  f.handsLost = Count(q.value(3));
  f.handsPushed = Count(q.value(4));
  f.blackjacks = Count(q.value(5));
  f.doubles = Count(q.value(6));
  f.splits = Count(q.value(7));
  f.surrenders = Count(q.value(8));
  f.insuranceTaken = Count(q.value(9));
  out->leftOut = Count(q.value(10));
  int64_t units = 0;
  for (std::size_t k = 0; k < f.byKind.size(); ++k) {
    GradeFigures& g = f.byKind[k];
    const int at = static_cast<int>(kFirstKind + 4 * k);
    g.decisions = Count(q.value(at));
    g.correct = Count(q.value(at + 1));
    const int64_t kindUnits = q.value(at + 2).toLongLong();
    g.costBets = CostBets(kindUnits);
    g.costMoney = q.value(at + 3).toLongLong();
    Add(units, kindUnits);
    Add(f.grades.decisions, g.decisions);
    Add(f.grades.correct, g.correct);
    Add(f.grades.costMoney, g.costMoney);
  }
  f.grades.costBets = CostBets(units);
  if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM round_figures WHERE ok = 0")) || !q.next()) {
    return false;
  }
  out->leftOut += Count(q.value(0));

  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral(
          "SELECT won, given_away FROM round_figures WHERE ok = 1 ORDER BY round_id"))) {
    return false;
  }
  std::vector<RunningPoint>& running = out->figures.running;
  running.reserve(static_cast<std::size_t>(f.rounds));
  RunningPoint at;
  while (q.next()) {
    Add(at.won, static_cast<Money>(q.value(0).toLongLong()));
    Add(at.givenAway, static_cast<Money>(q.value(1).toLongLong()));
    running.push_back(at);
  }

  // The standards' sums by position and by day.
  if (!ReadStandardSums(q, &f)) return false;

  // The latest rounds with a mistake under each standard, and their decisions as the full
  // reading takes them.
  for (std::size_t s = 0; s < out->mistakeRounds.size(); ++s) {
    if (!q.prepare(QStringLiteral("SELECT %1 FROM decisions WHERE round_id IN (SELECT round_id "
                                  "FROM round_figures WHERE ok = 1 AND %2 > 0 ORDER BY round_id "
                                  "DESC LIMIT ?) ORDER BY round_id, seq")
                       .arg(QString::fromLatin1(kDecisionColumns),
                            QString::fromLatin1(kColumns[kMistakes[s]])))) {
      return false;
    }
    q.addBindValue(static_cast<qint64>(mistakes));
    if (!q.exec()) return false;
    std::vector<RoundSummary>& rounds = out->mistakeRounds[s];
    qint64 round = 0;
    while (q.next()) {
      const qint64 id = q.value(0).toLongLong();
      if (rounds.empty() || id != round) rounds.emplace_back();
      round = id;
      Decision d;
      if (ReadDecision(q, &d)) rounds.back().decisions.push_back(std::move(d));
    }
  }
  return true;
}

}  // namespace bj
