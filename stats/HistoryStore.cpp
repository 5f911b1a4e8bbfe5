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

#include "game/Hand.h"
#include "rules/Cards.h"

namespace bj {

namespace {

// ---- what a row may hold: anything else is left out of the figures ----

constexpr int kMaxHands = 2;                              // one, or two after a split
constexpr Money kMaxBet = Money{1'000'000} * kMoneyUnit;  // far above any chip
constexpr Money kMaxWonPerBet = 8;                        // two doubled hands are 4
constexpr double kMaxValue = 10;                          // values are per bet: at most 4
constexpr int kLastPlay = static_cast<int>(Play::NoInsurance);
constexpr int kLastKind = static_cast<int>(PositionKind::Insurance);

// ---- values as the database keeps them ----

QString JoinRanks(const std::vector<int>& ranks) {
  QStringList parts;
  for (int r : ranks) parts << QString::number(r);
  return parts.join(QLatin1Char(','));
}

// Ranks 1..10, at most a hand's worth of cards.
bool SplitRanks(const QString& text, std::vector<int>* out) {
  for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const int rank = part.toInt(&ok);
    if (!ok || rank < 1 || rank > 10 || out->size() >= Hand::kMaxCards) return false;
    out->push_back(rank);
  }
  return true;
}

QString JoinHands(const std::vector<std::vector<int>>& hands) {
  QStringList parts;
  for (const auto& h : hands) parts << JoinRanks(h);
  return parts.join(QLatin1Char(';'));
}

bool SplitHands(const QString& text, std::vector<std::vector<int>>* out) {
  for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    if (out->size() >= kMaxHands) return false;
    out->emplace_back();
    if (!SplitRanks(part, &out->back())) return false;
  }
  return true;
}

constexpr char kResultLetters[] = "WLPS";  // HandResult in order

QString JoinResults(const std::vector<HandResult>& results) {
  QString out;
  for (HandResult r : results) {
    const auto i = static_cast<std::size_t>(r);
    out += QLatin1Char(i < 4 ? kResultLetters[i] : '?');
  }
  return out;
}

bool SplitResults(const QString& text, std::vector<HandResult>* out) {
  if (text.size() > kMaxHands) return false;
  for (QChar c : text) {
    int i = 0;
    while (i < 4 && c != QLatin1Char(kResultLetters[i])) ++i;
    if (i == 4) return false;
    out->push_back(static_cast<HandResult>(i));
  }
  return true;
}

// A text as the database keeps it: an empty list is "", never NULL (which the schema refuses).
QVariant TextColumn(const QString& text) {
  return QVariant(text.isNull() ? QStringLiteral("") : text);
}

// A value as the database keeps it. NaN would go in as NULL and fail the whole write, so it
// goes in as text, which the reader leaves out.
QVariant ValueColumn(float v) {
  return std::isnan(v) ? QVariant(QStringLiteral("NaN")) : QVariant(static_cast<double>(v));
}

// The rules as readable words, read back into a Rules on the way out.
QString RulesText(const Rules& r) {
  auto flag = [](char c) { return QString(QLatin1Char(c)); };
  return QStringLiteral(
             "decks=%1 peek=%2 h17=%3 splitA=%4 dblMin=%5 dblAny=%6 dblAnyTotal=%7 "
             "das=%8 bjPays=%9 ins=%10 surr=%11")
      .arg(r.NumDecks)
      .arg(flag(r.PeekRule), flag(r.HitSoft17))
      .arg(r.SplitAcesRule)
      .arg(r.DoubleMinTotal)
      .arg(flag(r.DoubleAnyCards), flag(r.DoubleAnyTotal), flag(r.DoubleAfterSplit))
      .arg(static_cast<double>(r.BlackjackPays))
      .arg(flag(r.InsuranceOffered), flag(r.LateSurrender ? 'Y' : 'N'));
}

// A word missing keeps the default; a word there must be in its rule's domain.
bool ParseRules(const QString& text, Rules* out) {
  QMap<QString, QString> kv;
  for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const qsizetype eq = part.indexOf(QLatin1Char('='));
    if (eq > 0) kv.insert(part.left(eq), part.mid(eq + 1));
  }
  bool ok = true;
  auto number = [&](const char* key, int fallback, int lo, int hi) {
    const auto at = kv.constFind(QLatin1String(key));
    if (at == kv.constEnd()) return static_cast<int16_t>(fallback);
    bool read = false;
    const int v = at->toInt(&read);
    ok = ok && read && v >= lo && v <= hi;
    return static_cast<int16_t>(ok ? v : fallback);
  };
  auto flag = [&](const char* key, char fallback, const char* allowed) {
    const auto at = kv.constFind(QLatin1String(key));
    if (at == kv.constEnd()) return fallback;
    const char c = at->size() == 1 ? at->at(0).toLatin1() : '\0';
    ok = ok && c != '\0' && std::strchr(allowed, c) != nullptr;
    return ok ? c : fallback;
  };
  Rules& r = *out;
  r.NumDecks = number("decks", 1, 1, kMaxDecks);
  r.PeekRule = flag("peek", r.PeekRule, "YAN");
  r.HitSoft17 = flag("h17", r.HitSoft17, "YN");
  r.SplitAcesRule = number("splitA", 1, 1, 2);
  r.DoubleMinTotal = number("dblMin", 7, 2, 21);
  r.DoubleAnyCards = flag("dblAny", r.DoubleAnyCards, "YN");
  r.DoubleAnyTotal = flag("dblAnyTotal", r.DoubleAnyTotal, "YN");
  r.DoubleAfterSplit = flag("das", r.DoubleAfterSplit, "YN");
  bool read = false;
  const float pays = kv.value(QStringLiteral("bjPays"), QStringLiteral("1.5")).toFloat(&read);
  ok = ok && read && pays >= 1.0f && pays <= 2.0f;
  r.BlackjackPays = pays;
  r.InsuranceOffered = flag("ins", r.InsuranceOffered, "YN");
  r.LateSurrender = flag("surr", 'N', "YN") == 'Y';
  return ok;
}

// One row's columns, read with their bounds: any value of another type or out of bounds marks
// the row bad (and reads as the lower bound, never used).
class RowReader {
 public:
  explicit RowReader(const QSqlQuery& q) : q_(q) {}
  bool Bad() const { return bad_; }
  void Check(bool ok) { bad_ = bad_ || !ok; }

  qint64 Int(int column, qint64 lo, qint64 hi) {
    const QVariant v = q_.value(column);
    const int type = v.typeId();
    const bool integer = !v.isNull() && (type == QMetaType::LongLong || type == QMetaType::Int);
    const qint64 n = integer ? v.toLongLong() : lo;
    Check(integer && n >= lo && n <= hi);
    return bad_ ? lo : n;
  }
  bool Flag(int column) { return Int(column, 0, 1) != 0; }
  float Value(int column) {
    const QVariant v = q_.value(column);
    const int type = v.typeId();
    const bool number = !v.isNull() && (type == QMetaType::Double || type == QMetaType::LongLong ||
                                        type == QMetaType::Int);
    const double d = number ? v.toDouble() : 0;
    Check(number && std::isfinite(d) && std::fabs(d) <= kMaxValue);
    return bad_ ? 0.0f : static_cast<float>(d);
  }
  QString Text(int column) {
    const QVariant v = q_.value(column);
    Check(!v.isNull() && v.typeId() == QMetaType::QString);
    return bad_ ? QString() : v.toString();
  }

 private:
  const QSqlQuery& q_;
  bool bad_ = false;
};

// Columns: id, ended_at, rules, bet, won, dealer, hands, results, blackjack, doubles, split,
// surrendered, insurance.
bool ReadRound(const QSqlQuery& q, RoundSummary* r) {
  RowReader row(q);
  row.Int(0, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
  r->endedAt = row.Int(1, 0, std::numeric_limits<qint64>::max());
  row.Check(ParseRules(row.Text(2), &r->rules));
  r->bet = row.Int(3, 0, kMaxBet);
  r->won = row.Int(4, -kMaxWonPerBet * r->bet, kMaxWonPerBet * r->bet);
  row.Check(SplitRanks(row.Text(5), &r->dealerCards));
  row.Check(SplitHands(row.Text(6), &r->hands));
  row.Check(SplitResults(row.Text(7), &r->results));
  r->blackjack = row.Flag(8);
  r->doubles = static_cast<int>(row.Int(9, 0, kMaxHands));
  r->split = row.Flag(10);
  r->surrendered = row.Flag(11);
  r->insuranceTaken = row.Flag(12);
  return !row.Bad();
}

// Columns: round_id, up_card, cards, total, kind, chosen, chosen_value, best, best_value,
// stake, valued.
bool ReadDecision(const QSqlQuery& q, Decision* d) {
  RowReader row(q);
  d->upCard = static_cast<int>(row.Int(1, 1, 10));
  row.Check(SplitRanks(row.Text(2), &d->cards));
  d->total = static_cast<int>(row.Int(3, 2, 21));
  d->kind = static_cast<PositionKind>(row.Int(4, 0, kLastKind));
  d->chosen = static_cast<Play>(row.Int(5, 0, kLastPlay));
  d->chosenValue = row.Value(6);
  d->best = static_cast<Play>(row.Int(7, 0, kLastPlay));
  d->bestValue = row.Value(8);
  d->stake = row.Int(9, 0, kMaxBet);
  d->valued = row.Flag(10);
  return !row.Bad();
}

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
  if (version < kSchemaVersion) {
    const char* schema[] = {
        // (Each statement in parentheses: made of several literals, on purpose.)
        ("CREATE TABLE IF NOT EXISTS rounds(id INTEGER PRIMARY KEY, ended_at INTEGER NOT NULL, "
         "rules TEXT NOT NULL, bet INTEGER NOT NULL, won INTEGER NOT NULL, dealer TEXT NOT NULL, "
         "hands TEXT NOT NULL, results TEXT NOT NULL, blackjack INTEGER NOT NULL, "
         "doubles INTEGER NOT NULL, split INTEGER NOT NULL, surrendered INTEGER NOT NULL, "
         "insurance INTEGER NOT NULL)"),
        ("CREATE TABLE IF NOT EXISTS decisions(round_id INTEGER NOT NULL, seq INTEGER NOT NULL, "
         "up_card INTEGER NOT NULL, cards TEXT NOT NULL, total INTEGER NOT NULL, "
         "kind INTEGER NOT NULL, chosen INTEGER NOT NULL, chosen_value REAL NOT NULL, "
         "best INTEGER NOT NULL, best_value REAL NOT NULL, stake INTEGER NOT NULL, "
         "valued INTEGER NOT NULL, PRIMARY KEY(round_id, seq))"),
        ("CREATE TABLE IF NOT EXISTS practice(id INTEGER PRIMARY KEY, at INTEGER NOT NULL, "
         "correct INTEGER NOT NULL)"),
        "PRAGMA user_version = 1",
        "COMMIT",
    };
    static_assert(kSchemaVersion == 1, "the schema above sets version 1");
    // IMMEDIATE: a second copy of the program starting at the same moment waits for the write
    // lock instead of reading first and then being refused it.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return failed(q.lastError());
    for (const char* sql : schema) {
      if (!q.exec(QString::fromLatin1(sql))) {
        const QSqlError error = q.lastError();
        q.exec(QStringLiteral("ROLLBACK"));
        return failed(error);
      }
    }
  }
  return Fault::None;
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
    for (const char* sql :
         {"DELETE FROM decisions", "DELETE FROM rounds", "DELETE FROM practice"}) {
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
  for (const QVariant& v : {QVariant::fromValue<qint64>(r.endedAt), TextColumn(RulesText(r.rules)),
                            QVariant::fromValue<qint64>(r.bet), QVariant::fromValue<qint64>(r.won),
                            TextColumn(JoinRanks(r.dealerCards)), TextColumn(JoinHands(r.hands)),
                            TextColumn(JoinResults(r.results)), QVariant(r.blackjack ? 1 : 0),
                            QVariant(r.doubles), QVariant(r.split ? 1 : 0),
                            QVariant(r.surrendered ? 1 : 0), QVariant(r.insuranceTaken ? 1 : 0)}) {
    q.addBindValue(v);
  }
  if (!q.exec()) return fail();
  const QVariant id = q.lastInsertId();
  if (!q.prepare(QStringLiteral(
          "INSERT INTO decisions(round_id, seq, up_card, cards, total, kind, chosen, "
          "chosen_value, best, best_value, stake, valued) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
          "?, ?)"))) {
    return fail();
  }
  for (std::size_t i = 0; i < r.decisions.size(); ++i) {
    const Decision& d = r.decisions[i];
    for (const QVariant& v :
         {id, QVariant(static_cast<int>(i)), QVariant(d.upCard), TextColumn(JoinRanks(d.cards)),
          QVariant(d.total), QVariant(static_cast<int>(d.kind)),
          QVariant(static_cast<int>(d.chosen)), ValueColumn(d.chosenValue),
          QVariant(static_cast<int>(d.best)), ValueColumn(d.bestValue),
          QVariant::fromValue<qint64>(d.stake), QVariant(d.valued ? 1 : 0)}) {
      q.addBindValue(v);
    }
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
    if (read && q.exec(QStringLiteral(
                    "SELECT round_id, up_card, cards, total, kind, chosen, chosen_value, best, "
                    "best_value, stake, valued FROM decisions ORDER BY round_id, seq"))) {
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
  if (read && leftOut != leftOutTold_) {
    if (leftOut > 0) {
      qWarning("%s: %d %s out of range %s left out", qPrintable(QFileInfo(path_).fileName()),
               leftOut, leftOut == 1 ? "row" : "rows", leftOut == 1 ? "was" : "were");
    }
    leftOutTold_ = leftOut;
  }
  out.insert(out.end(), waiting_.begin(), waiting_.end());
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
  CatchUp(0, 0);
}

}  // namespace bj
