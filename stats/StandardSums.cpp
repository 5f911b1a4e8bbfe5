/*
 * Keeps the sums by position and by day in one SQLite table, so that new rounds can be added
 * without reading the old ones. AddStandardSums merges rows in through Put, and ReadStandardSums
 * sorts them back into the two maps by key. A marker row tells that the sums are complete; without
 * it reading fails, and the sums have to be added afresh.
 */
#include "stats/StandardSums.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <limits>

namespace bj {

namespace {

// Keys: the positions' own (PositionKey, small), the days' after kDayBase, and kKept, the row
// that says the table holds every round's sums.
constexpr qint64 kDayBase = qint64{1} << 40;
// Reading leaves this key out, so the marker's zeros never turn into a position.
constexpr qint64 kKept = -1;

// A plain cast would wrap: 3000000000 becomes 2147483647 here instead of a negative count.
int Count(const QVariant& v) {
  return static_cast<int>(std::clamp<qint64>(v.toLongLong(), std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max()));
}

// Needs the statement AddStandardSums prepared. The eleven values are bound by place, in the order
// of the table's columns: key, decisions, then three for each standard.
bool Put(QSqlQuery& q, qint64 key, const StandardSums& sums, QSqlError* error) {
  q.addBindValue(key);
  q.addBindValue(sums.decisions);
  for (const MistakeSums& m : sums.by) {
    q.addBindValue(m.mistakes);
    q.addBindValue(static_cast<qint64>(CostUnits(m.costBets)));
    q.addBindValue(static_cast<qint64>(m.costMoney));
  }
  if (q.exec()) return true;
  *error = q.lastError();
  return false;
}

}  // namespace

// Takes the marker row too, so StandardSumsKept tells false until a fresh add.
const char* const kForgetStandardSums = "DELETE FROM standard_sums";

QStringList StandardSumsSchema() {
  return {QStringLiteral("DROP TABLE IF EXISTS standard_sums"),
          QStringLiteral("CREATE TABLE standard_sums(key INTEGER PRIMARY KEY, decisions INTEGER, "
                         "chart_mistakes INTEGER, chart_cost INTEGER, chart_money INTEGER, "
                         "count_mistakes INTEGER, count_cost INTEGER, count_money INTEGER, "
                         "perfect_mistakes INTEGER, perfect_cost INTEGER, perfect_money INTEGER)")};
}

// The return value tells whether the query worked; the answer itself is in `kept`.
bool StandardSumsKept(QSqlQuery& q, bool* kept) {
  if (!q.exec(QStringLiteral("SELECT EXISTS (SELECT 1 FROM standard_sums WHERE key = %1)")
                  .arg(kKept)) ||
      !q.next()) {
    return false;
  }
  *kept = q.value(0).toInt() != 0;
  return true;
}

// Sums add to a row already there: 5 stored and 2 new make 7. With `fresh`, f must hold every
// round and the table be empty, or rounds would count twice.
bool AddStandardSums(QSqlQuery& q, const Figures& f, bool fresh, QSqlError* error) {
  // Costs in CostUnits, whose sums are exact in any order.
  if (!q.prepare(QStringLiteral(
          "INSERT INTO standard_sums VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(key) "
          "DO UPDATE SET decisions = decisions + excluded.decisions, "
          "chart_mistakes = chart_mistakes + excluded.chart_mistakes, "
          "chart_cost = chart_cost + excluded.chart_cost, "
          "chart_money = chart_money + excluded.chart_money, "
          "count_mistakes = count_mistakes + excluded.count_mistakes, "
          "count_cost = count_cost + excluded.count_cost, "
          "count_money = count_money + excluded.count_money, "
          "perfect_mistakes = perfect_mistakes + excluded.perfect_mistakes, "
          "perfect_cost = perfect_cost + excluded.perfect_cost, "
          "perfect_money = perfect_money + excluded.perfect_money"))) {
    *error = q.lastError();
    return false;
  }
  for (const auto& [key, sums] : f.positions) {
    if (!Put(q, key, sums, error)) return false;
  }
  for (const auto& [day, sums] : f.days) {
    if (!Put(q, kDayBase + day, sums, error)) return false;
  }
  // The marker goes in after all the sums, and only when they cover every round.
  return !fresh || Put(q, kKept, {}, error);
}

// False for an error and for a missing marker alike.
bool ReadStandardSums(QSqlQuery& q, Figures* f) {
  bool kept = false;
  if (!StandardSumsKept(q, &kept) || !kept) return false;
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT * FROM standard_sums WHERE key <> %1").arg(kKept))) {
    return false;
  }
  while (q.next()) {
    const qint64 key = q.value(0).toLongLong();
    // Splitting at half of kDayBase leaves room for negative days: day -1 is stored just below
    // kDayBase and still reads back as a day.
    StandardSums& sums = key >= kDayBase / 2 ? f->days[key - kDayBase] : f->positions[key];
    sums.decisions = Count(q.value(1));
    for (std::size_t s = 0; s < sums.by.size(); ++s) {
      // Standard 1 starts at column 5: mistakes, cost, money in 5, 6 and 7. SELECT * makes this
      // depend on the column order in the schema.
      const int at = 2 + 3 * static_cast<int>(s);
      sums.by[s] = {Count(q.value(at)), CostBets(q.value(at + 1).toLongLong()),
                    q.value(at + 2).toLongLong()};
    }
  }
  // next() gives false at the end and on an error alike; only lastError tells them apart.
  return !q.lastError().isValid();
}

}  // namespace bj
