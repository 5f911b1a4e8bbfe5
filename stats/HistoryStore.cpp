#include "stats/HistoryStore.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <utility>

#include "stats/HistoryRows.h"
#include "stats/RoundFigures.h"

namespace bj {

namespace {

// The SQLite result code of an error (its primary code: 5 busy, 13 full, 26 not a database...).
int Code(const QSqlError& e) { return e.nativeErrorCode().toInt() & 0xff; }

// A reason a player can act on where there is one, SQLite's words otherwise.
QString Reason(const QSqlError& e) {
  switch (Code(e)) {
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
      return QStringLiteral("another program is using it");
    case 8:
      return QStringLiteral("it is read-only");
    case 13:
      return QStringLiteral("the disk is full");
    default:
      return e.databaseText().isEmpty() ? e.text().trimmed() : e.databaseText();
  }
}

QString Plural(std::size_t n, const char* one, const char* many) {
  return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

// "the 3 rounds and 1 count check that waited are" / "the 1 round that waited is"; empty when
// both are none.
QString ThoseThatWaited(std::size_t rounds, std::size_t answers) {
  QStringList parts;
  if (rounds > 0) parts << Plural(rounds, "round", "rounds");
  if (answers > 0) parts << Plural(answers, "count check", "count checks");
  if (parts.isEmpty()) return {};
  return QStringLiteral("the %1 that waited %2")
      .arg(parts.join(QStringLiteral(" and ")),
           rounds + answers == 1 ? QStringLiteral("is") : QStringLiteral("are"));
}

// A name beside `path` that no file has yet: "BJstats.db.corrupt-2026-12-14", then "-2", ...
QString AsideName(const QString& path) {
  const QString base =
      path + QStringLiteral(".corrupt-") + QDate::currentDate().toString(Qt::ISODate);
  QString name = base;
  for (int n = 2; QFileInfo::exists(name); ++n) name = base + QStringLiteral("-%1").arg(n);
  return name;
}

}  // namespace

HistoryStore::HistoryStore(QString path, Warn warn)
    : path_(std::move(path)),
      connection_(QStringLiteral("bj-history-%1").arg(reinterpret_cast<quintptr>(this))),
      warn_(std::move(warn)) {
  if (!warn_) warn_ = [](const QString& text) { qWarning("%s", qPrintable(text)); };
  // A file that cannot be opened now (busy, no folder) is tried again when a round waits.
  QString why;
  Fault fault = Fault::None;
  OpenOrMoveAside(&why, &fault);
}

HistoryStore::~HistoryStore() {
  // The last chance: a file another program holds is given about half a second, so that the
  // program still ends promptly.
  QString why;
  for (int attempt = 0; attempt < 2 && Waits(); ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Fault fault = Fault::None;
    if (open_ || OpenOrMoveAside(&why, &fault)) fault = Flush(&why);
    if (fault != Fault::Busy) break;
  }
  const QString lost = ThoseThatWaited(waiting_.size(), waitingPractice_.size());
  if (!lost.isEmpty()) {
    warn_(QStringLiteral("The history of your rounds could not be written to \"%1\" before the "
                         "program ended (%2): %3 lost.")
              .arg(QFileInfo(path_).fileName(), why, lost));
  }
  Close();
}

bool HistoryStore::Writable() const { return open_ && !Waits(); }

bool HistoryStore::Waits() const {
  return !waiting_.empty() || !waitingPractice_.empty() || clearWaits_;
}

HistoryStore::Fault HistoryStore::Open(QString* why) {
  Close();
  const auto failed = [why](const QSqlError& e) {
    *why = Reason(e);
    switch (Code(e)) {
      case 5:
      case 6:
        return Fault::Busy;
      case 11:  // SQLITE_CORRUPT
      case 26:  // SQLITE_NOTADB
        return Fault::Damaged;
      default:
        return Fault::Other;
    }
  };
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
  db.setDatabaseName(path_);
  // Another program holding the file must not hold up the end of a round for long.
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=250"));
  if (!db.open()) return failed(db.lastError());
  open_ = true;
  QSqlQuery q(db);
  // A file that is not a database fails here; a damaged one answers something else than "ok".
  // A busy one fails with "busy", which is no damage: it is left alone.
  if (!q.exec(QStringLiteral("PRAGMA quick_check"))) return failed(q.lastError());
  if (!q.next()) {
    if (q.lastError().isValid()) return failed(q.lastError());
    *why = QStringLiteral("no answer to the integrity check");
    return Fault::Damaged;
  }
  if (q.value(0).toString() != QLatin1String("ok")) {
    *why = q.value(0).toString();
    return Fault::Damaged;
  }
  if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) return failed(q.lastError());
  const int version = q.value(0).toInt();
  if (version > kSchemaVersion) {
    *why = QStringLiteral("written by a newer version of the program");
    return Fault::Other;
  }
  figures_ = version == kSchemaVersion;
  standards_ = version == kSchemaVersion;
  if (version < kSchemaVersion) {
    // An older file that cannot be written is still read, row by row.
    const auto readOnly = [version](const QSqlError& error) {
      return version >= 1 && Code(error) == 8;
    };
    // IMMEDIATE: a second copy of the program starting at the same moment waits for the write
    // lock instead of reading first and then being refused it.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
      const QSqlError error = q.lastError();
      if (readOnly(error)) return Fault::None;
      return failed(error);
    }
    QSqlError error;
    bool ok = q.exec(QStringLiteral("PRAGMA user_version")) && q.next();
    // Not done by another copy meanwhile.
    if (ok && q.value(0).toInt() < kSchemaVersion) ok = Upgrade(q, &error);
    if (!ok && !error.isValid()) error = q.lastError();
    // The rounds of an older file are worked out once, here.
    ok = ok && CheckRounds(QSqlDatabase::database(connection_, false), &error);
    if (ok && !q.exec(QStringLiteral("COMMIT"))) {
      ok = false;
      error = q.lastError();
    }
    if (!ok) {
      q.exec(QStringLiteral("ROLLBACK"));
      if (readOnly(error)) return Fault::None;
      return failed(error);
    }
    figures_ = true;
    standards_ = true;
  }
  return Fault::None;
}

bool HistoryStore::Upgrade(QSqlQuery& q, QSqlError* error) {
  const auto run = [&q, error](const QString& sql) {
    if (q.exec(sql)) return true;
    *error = q.lastError();
    return false;
  };
  // (Each statement in parentheses: made of several literals, on purpose.)
  for (const char* sql : {
           ("CREATE TABLE IF NOT EXISTS rounds(id INTEGER PRIMARY KEY, ended_at INTEGER NOT NULL, "
            "rules TEXT NOT NULL, bet INTEGER NOT NULL, won INTEGER NOT NULL, dealer TEXT NOT "
            "NULL, hands TEXT NOT NULL, results TEXT NOT NULL, blackjack INTEGER NOT NULL, "
            "doubles INTEGER NOT NULL, split INTEGER NOT NULL, surrendered INTEGER NOT NULL, "
            "insurance INTEGER NOT NULL)"),
           ("CREATE TABLE IF NOT EXISTS decisions(round_id INTEGER NOT NULL, seq INTEGER NOT "
            "NULL, up_card INTEGER NOT NULL, cards TEXT NOT NULL, total INTEGER NOT NULL, "
            "kind INTEGER NOT NULL, chosen INTEGER NOT NULL, chosen_value REAL NOT NULL, "
            "best INTEGER NOT NULL, best_value REAL NOT NULL, stake INTEGER NOT NULL, "
            "valued INTEGER NOT NULL, PRIMARY KEY(round_id, seq))"),
           ("CREATE TABLE IF NOT EXISTS practice(id INTEGER PRIMARY KEY, at INTEGER NOT NULL, "
            "correct INTEGER NOT NULL)"),
       }) {
    if (!run(QString::fromLatin1(sql))) return false;
  }
  // Version 3: the chart's and the count's verdicts and the true count of each decision; those
  // of before keep none (NULL), and read as not knowing them.
  QStringList have;
  if (!run(QStringLiteral("PRAGMA table_info(decisions)"))) return false;
  while (q.next()) have << q.value(1).toString();
  for (const char* column : {"chart_play INTEGER", "chart_value REAL", "count_play INTEGER",
                             "count_value REAL", "true_count INTEGER"}) {
    const QString definition = QString::fromLatin1(column);
    if (have.contains(definition.section(QLatin1Char(' '), 0, 0))) continue;
    if (!run(QStringLiteral("ALTER TABLE decisions ADD COLUMN ") + definition)) return false;
  }
  // Version 2, made again at 3: each round's figures beside it.
  for (const QString& sql : RoundFiguresSchema()) {
    if (!run(sql)) return false;
  }
  return run(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
}

bool HistoryStore::OpenOrMoveAside(QString* why, Fault* fault) {
  const QFileInfo info(path_);
  if (info.exists() && !info.isFile()) {
    // A device or a pipe is never opened: it could block or never end.
    *why = QStringLiteral("not a regular file");
    *fault = Fault::Other;
    return false;
  }
  *fault = Open(why);
  if (*fault == Fault::None) return true;
  Close();
  if (*fault != Fault::Damaged || !QFileInfo::exists(path_)) return false;
  // Not a database, or damaged: keep it for whoever wants to look, and start again.
  const QString aside = AsideName(path_);
  if (!QFile::rename(path_, aside)) {
    *fault = Fault::Other;
    return false;
  }
  movedAside_ = aside;
  const QString damage = *why;
  QString again;
  *fault = Open(&again);
  const bool fresh = *fault == Fault::None;
  if (!fresh) {
    Close();
    *why = again;
    told_ = true;  // the message below says that the rounds wait
  }
  warn_(QStringLiteral("The statistics history \"%1\" could not be read (%2). It was moved aside "
                       "to \"%3\"%4.")
            .arg(QFileInfo(path_).fileName(), damage, QFileInfo(aside).fileName(),
                 fresh ? QStringLiteral(" and a new one was started")
                       : QStringLiteral("; a new one cannot be started just now (") + again +
                             QStringLiteral("): your rounds are kept and written to it as soon "
                                            "as it can be")));
  return fresh;
}

void HistoryStore::Close() {
  if (!open_ && !QSqlDatabase::contains(connection_)) return;
  {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(connection_);
  open_ = false;
}

void HistoryStore::Record(const RoundSummary& round) {
  const std::size_t rounds = waiting_.size();
  const std::size_t answers = waitingPractice_.size();
  session_.push_back(round);
  waiting_.push_back(round);
  CatchUp(rounds, answers);
}

void HistoryStore::RecordPractice(bool correct) {
  const std::size_t rounds = waiting_.size();
  const std::size_t answers = waitingPractice_.size();
  ++sessionPractice_.tries;
  sessionPractice_.correct += correct ? 1 : 0;
  waitingPractice_.push_back({QDateTime::currentSecsSinceEpoch(), correct});
  CatchUp(rounds, answers);
}

void HistoryStore::CatchUp(std::size_t waitedRounds, std::size_t waitedAnswers) {
  if (!Waits()) return;
  QString why;
  Fault fault = Fault::None;
  if (open_ || OpenOrMoveAside(&why, &fault)) fault = Flush(&why);
  const QString file = QFileInfo(path_).fileName();
  if (fault == Fault::None) {
    if (!told_) return;
    told_ = false;
    const QString what = ThoseThatWaited(waitedRounds, waitedAnswers);
    warn_(what.isEmpty()
              ? QStringLiteral("The history of your rounds has caught up: \"%1\" takes them "
                               "again.")
                    .arg(file)
              : QStringLiteral("The history of your rounds has caught up: %1 now written to "
                               "\"%2\".")
                    .arg(what, file));
    return;
  }
  if (told_) return;
  told_ = true;
  warn_(QStringLiteral("The history of your rounds cannot be written to \"%1\" just now (%2). "
                       "Play goes on: your rounds are kept and will be written to it as soon "
                       "as it can be written again.")
            .arg(file, why));
}

HistoryStore::Fault HistoryStore::Flush(QString* why) {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery q(db);
  QSqlError error;
  // IMMEDIATE takes the write lock first (waiting for it), so that no reader of ours ever has
  // to give way to a writer: only another program's lock makes this fail.
  bool ok = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
  const bool begun = ok;
  if (ok && clearWaits_) {
    // The rounds before their decisions: the triggers then have nothing to look at again.
    for (const char* sql :
         {"DELETE FROM rounds", "DELETE FROM decisions", "DELETE FROM practice"}) {
      ok = ok && q.exec(QString::fromLatin1(sql));
    }
  }
  if (!ok) error = q.lastError();
  for (const RoundSummary& r : waiting_) {
    if (!ok) break;
    ok = Write(r, &error);
  }
  for (const Answer& a : waitingPractice_) {
    if (!ok) break;
    q.prepare(QStringLiteral("INSERT INTO practice(at, correct) VALUES (?, ?)"));
    q.addBindValue(QVariant::fromValue<qint64>(a.at));
    q.addBindValue(a.correct ? 1 : 0);
    ok = q.exec();
    if (!ok) error = q.lastError();
  }
  // The figures of the rounds just written, and of any another program changed.
  if (ok && figures_) ok = CheckRounds(db, &error);
  q.finish();
  if (ok) {
    ok = q.exec(QStringLiteral("COMMIT"));
    if (!ok) error = q.lastError();
  }
  if (!ok) {
    if (begun) q.exec(QStringLiteral("ROLLBACK"));
    *why = Reason(error);
    const int code = Code(error);
    if (code == 5 || code == 6) return Fault::Busy;
    // Damaged since it was opened: opened again next time, and then moved aside.
    if (code == 11 || code == 26) {
      q = QSqlQuery();
      db = QSqlDatabase();
      Close();
      return Fault::Damaged;
    }
    return Fault::Other;
  }
  waiting_.clear();
  waitingPractice_.clear();
  clearWaits_ = false;
  return Fault::None;
}

bool HistoryStore::Write(const RoundSummary& r, QSqlError* error) {
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  const auto fail = [&] {
    *error = q.lastError();
    return false;
  };
  if (!q.prepare(QStringLiteral(
          "INSERT INTO rounds(ended_at, rules, bet, won, dealer, hands, results, blackjack, "
          "doubles, split, surrendered, insurance) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))) {
    return fail();
  }
  for (const QVariant& v : RoundValues(r)) q.addBindValue(v);
  if (!q.exec()) return fail();
  const QVariant id = q.lastInsertId();
  if (!q.prepare(QStringLiteral(
          "INSERT INTO decisions(round_id, seq, up_card, cards, total, kind, chosen, "
          "chosen_value, best, best_value, stake, valued, chart_play, chart_value, count_play, "
          "count_value, true_count) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))) {
    return fail();
  }
  for (std::size_t i = 0; i < r.decisions.size(); ++i) {
    q.addBindValue(id);
    q.addBindValue(static_cast<int>(i));
    for (const QVariant& v : DecisionValues(r.decisions[i])) q.addBindValue(v);
    if (!q.exec()) return fail();
  }
  return true;
}

std::vector<RoundSummary> HistoryStore::AllTime() const {
  std::vector<RoundSummary> out;
  int leftOut = 0;
  bool read = false;
  if (open_ && !clearWaits_) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // One read transaction: the rounds and their decisions as they stood together.
    const bool begun = q.exec(QStringLiteral("BEGIN"));
    QMap<qint64, std::size_t> byId;
    // A file another program holds is waited for once, not at every query.
    read = q.exec(QStringLiteral(
        "SELECT id, ended_at, rules, bet, won, dealer, hands, results, blackjack, doubles, "
        "split, surrendered, insurance FROM rounds ORDER BY id"));
    if (read) {
      while (q.next()) {
        RoundSummary r;
        if (!ReadRound(q, &r)) {
          ++leftOut;  // and its decisions with it
          continue;
        }
        byId.insert(q.value(0).toLongLong(), out.size());
        out.push_back(std::move(r));
      }
    }
    if (read && q.exec(QStringLiteral("SELECT %1 FROM decisions ORDER BY round_id, seq")
                           .arg(QString::fromLatin1(standards_ ? kDecisionColumns
                                                               : kOlderDecisionColumns)))) {
      while (q.next()) {
        const auto at = byId.find(q.value(0).toLongLong());
        if (at == byId.end()) continue;
        Decision d;
        if (!ReadDecision(q, &d)) {
          ++leftOut;
          continue;
        }
        out[*at].decisions.push_back(std::move(d));
      }
    }
    if (read &&
        q.exec(QStringLiteral("SELECT COUNT(*) FROM practice WHERE typeof(correct) <> 'integer' OR "
                              "correct NOT IN (0, 1)")) &&
        q.next()) {
      leftOut += q.value(0).toInt();
    }
    q.finish();
    if (begun) q.exec(QStringLiteral("COMMIT"));
  }
  if (read) TellLeftOut(leftOut);
  out.insert(out.end(), waiting_.begin(), waiting_.end());
  return out;
}

void HistoryStore::TellLeftOut(int leftOut) const {
  if (leftOut == leftOutTold_) return;
  if (leftOut > 0) {
    qWarning("%s: %d %s out of range %s left out", qPrintable(QFileInfo(path_).fileName()), leftOut,
             leftOut == 1 ? "row" : "rows", leftOut == 1 ? "was" : "were");
  }
  leftOutTold_ = leftOut;
}

HistoryFigures HistoryStore::AllTimeFigures(std::size_t mistakes) const {
  SummedHistory sums;
  bool summed = false;
  if (open_ && figures_ && !clearWaits_) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    // One read transaction: the sums, the running totals and the mistakes as they stood
    // together.
    const bool begun = q.exec(QStringLiteral("BEGIN"));
    summed = ReadSums(q, mistakes, &sums) &&
             q.exec(QStringLiteral("SELECT COUNT(*) FROM practice WHERE typeof(correct) <> "
                                   "'integer' OR correct NOT IN (0, 1)")) &&
             q.next();
    if (summed) sums.leftOut += q.value(0).toInt();
    q.finish();
    if (begun) q.exec(QStringLiteral("COMMIT"));
  }
  // A round still to be checked (another program changed the file since it was written), or
  // a file that could not be brought up to date: every row is read.
  if (open_ && !clearWaits_ && !summed) return FigureHistory(AllTime(), mistakes);
  TellLeftOut(sums.leftOut);
  HistoryFigures out = std::move(sums.figures);
  for (const RoundSummary& r : waiting_) {
    Tally(out.figures, r);
    out.running.push_back(After(out.running.empty() ? RunningPoint{} : out.running.back(), r));
  }
  for (std::size_t s = 0; s < out.lastMistakes.size(); ++s) {
    std::vector<RoundSummary>& latest = sums.mistakeRounds[s];
    latest.insert(latest.end(), waiting_.begin(), waiting_.end());
    out.lastMistakes[s] = LastMistakes(latest, mistakes, static_cast<Standard>(s));
  }
  return out;
}

PracticeFigures HistoryStore::AllTimePractice() const {
  PracticeFigures f;
  for (const Answer& a : waitingPractice_) {
    ++f.tries;
    f.correct += a.correct ? 1 : 0;
  }
  if (!open_ || clearWaits_) return f;
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  // Rows out of range (told by AllTime) are not counted.
  if (q.exec(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(correct), 0) FROM practice WHERE "
                            "typeof(correct) = 'integer' AND correct IN (0, 1)")) &&
      q.next()) {
    f.tries += q.value(0).toInt();
    f.correct += q.value(1).toInt();
  }
  return f;
}

void HistoryStore::Clear() {
  session_.clear();
  waiting_.clear();
  waitingPractice_.clear();
  sessionPractice_ = {};
  clearWaits_ = true;
  ++clears_;
  CatchUp(0, 0);
}

}  // namespace bj
