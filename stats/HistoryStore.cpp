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
#include <utility>

#include "widgets/MessageBox.h"

namespace bj {

namespace {

// ---- values as the database keeps them ----

QString JoinRanks(const std::vector<int>& ranks) {
  QStringList parts;
  for (int r : ranks) parts << QString::number(r);
  return parts.join(QLatin1Char(','));
}

std::vector<int> SplitRanks(const QString& text) {
  std::vector<int> out;
  for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    out.push_back(part.toInt());
  }
  return out;
}

QString JoinHands(const std::vector<std::vector<int>>& hands) {
  QStringList parts;
  for (const auto& h : hands) parts << JoinRanks(h);
  return parts.join(QLatin1Char(';'));
}

std::vector<std::vector<int>> SplitHands(const QString& text) {
  std::vector<std::vector<int>> out;
  for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    out.push_back(SplitRanks(part));
  }
  return out;
}

constexpr char kResultLetters[] = "WLPS";  // HandResult in order

QString JoinResults(const std::vector<HandResult>& results) {
  QString out;
  for (HandResult r : results) out += QLatin1Char(kResultLetters[static_cast<int>(r)]);
  return out;
}

std::vector<HandResult> SplitResults(const QString& text) {
  std::vector<HandResult> out;
  for (QChar c : text) {
    for (int i = 0; i < 4; ++i) {
      if (c == QLatin1Char(kResultLetters[i])) out.push_back(static_cast<HandResult>(i));
    }
  }
  return out;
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

Rules ParseRules(const QString& text) {
  QMap<QString, QString> kv;
  for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const qsizetype eq = part.indexOf(QLatin1Char('='));
    if (eq > 0) kv.insert(part.left(eq), part.mid(eq + 1));
  }
  Rules r;
  auto flag = [&](const char* key, char fallback) {
    const QString v = kv.value(QLatin1String(key));
    return v.size() == 1 ? v[0].toLatin1() : fallback;
  };
  r.NumDecks = static_cast<int16_t>(kv.value(QStringLiteral("decks"), QStringLiteral("1")).toInt());
  r.PeekRule = flag("peek", r.PeekRule);
  r.HitSoft17 = flag("h17", r.HitSoft17);
  r.SplitAcesRule =
      static_cast<int16_t>(kv.value(QStringLiteral("splitA"), QStringLiteral("1")).toInt());
  r.DoubleMinTotal =
      static_cast<int16_t>(kv.value(QStringLiteral("dblMin"), QStringLiteral("7")).toInt());
  r.DoubleAnyCards = flag("dblAny", r.DoubleAnyCards);
  r.DoubleAnyTotal = flag("dblAnyTotal", r.DoubleAnyTotal);
  r.DoubleAfterSplit = flag("das", r.DoubleAfterSplit);
  r.BlackjackPays = kv.value(QStringLiteral("bjPays"), QStringLiteral("1.5")).toFloat();
  r.InsuranceOffered = flag("ins", r.InsuranceOffered);
  r.LateSurrender = flag("surr", 'N') == 'Y';
  return r;
}

bool Exec(QSqlQuery& q, QString* why) {
  if (q.exec()) return true;
  *why = q.lastError().text();
  return false;
}

bool Exec(QSqlQuery& q, const QString& sql, QString* why) {
  if (q.exec(sql)) return true;
  *why = q.lastError().text();
  return false;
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
  if (!warn_) {
    warn_ = [](const QString& text) {
      MessageBoxes::Ask(nullptr, text, QStringLiteral("Blackjack"), MsgButtons::Ok,
                        MsgIcon::Warning);
    };
  }
  QString why;
  const QFileInfo info(path_);
  if (info.exists() && !info.isFile()) {
    // A device or a pipe is never opened: it could block or never end.
    WriteFailed(QStringLiteral("not a regular file"));
    return;
  }
  if (Open(&why)) return;
  const bool there = QFileInfo::exists(path_);
  Close();
  if (!there) {
    WriteFailed(why);
    return;
  }
  // Unreadable: keep it for whoever wants to look, and start again.
  const QString aside = AsideName(path_);
  if (!QFile::rename(path_, aside)) {
    WriteFailed(why);
    return;
  }
  movedAside_ = aside;
  QString again;
  const bool fresh = Open(&again);
  if (!fresh) Close();
  warnedWrite_ = !fresh;
  warn_(QStringLiteral("The statistics history \"%1\" could not be read (%2). It was moved aside "
                       "to \"%3\"%4.")
            .arg(QFileInfo(path_).fileName(), why, QFileInfo(aside).fileName(),
                 fresh ? QStringLiteral(" and a new one was started")
                       : QStringLiteral("; no new one could be started (") + again +
                             QStringLiteral("), so this run's statistics are not kept")));
}

HistoryStore::~HistoryStore() { Close(); }

bool HistoryStore::Open(QString* why) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path_);
    // Another program holding the file must not hold up the end of a round for long.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=250"));
    if (!db.open()) {
      *why = db.lastError().text();
      return false;
    }
    open_ = true;
    QSqlQuery q(db);
    // A file that is not a database fails here; a damaged one answers something else than "ok".
    if (!Exec(q, QStringLiteral("PRAGMA quick_check"), why)) return false;
    if (!q.next() || q.value(0).toString() != QLatin1String("ok")) {
      *why = q.value(0).toString();
      return false;
    }
    if (!Exec(q, QStringLiteral("PRAGMA user_version"), why) || !q.next()) return false;
    const int version = q.value(0).toInt();
    if (version > kSchemaVersion) {
      *why = QStringLiteral("written by a newer version of the program");
      return false;
    }
    if (version < kSchemaVersion) {
      const char* schema[] = {
          "CREATE TABLE IF NOT EXISTS rounds(id INTEGER PRIMARY KEY, ended_at INTEGER NOT NULL, "
          "rules TEXT NOT NULL, bet INTEGER NOT NULL, won INTEGER NOT NULL, dealer TEXT NOT NULL, "
          "hands TEXT NOT NULL, results TEXT NOT NULL, blackjack INTEGER NOT NULL, "
          "doubles INTEGER NOT NULL, split INTEGER NOT NULL, surrendered INTEGER NOT NULL, "
          "insurance INTEGER NOT NULL)",
          "CREATE TABLE IF NOT EXISTS decisions(round_id INTEGER NOT NULL, seq INTEGER NOT NULL, "
          "up_card INTEGER NOT NULL, cards TEXT NOT NULL, total INTEGER NOT NULL, "
          "kind INTEGER NOT NULL, chosen INTEGER NOT NULL, chosen_value REAL NOT NULL, "
          "best INTEGER NOT NULL, best_value REAL NOT NULL, stake INTEGER NOT NULL, "
          "valued INTEGER NOT NULL, PRIMARY KEY(round_id, seq))",
          "CREATE TABLE IF NOT EXISTS practice(id INTEGER PRIMARY KEY, at INTEGER NOT NULL, "
          "correct INTEGER NOT NULL)",
          "PRAGMA user_version = 1",
      };
      static_assert(kSchemaVersion == 1, "the schema above sets version 1");
      if (!db.transaction()) {
        *why = db.lastError().text();
        return false;
      }
      for (const char* sql : schema) {
        if (!Exec(q, QString::fromLatin1(sql), why)) {
          db.rollback();
          return false;
        }
      }
      if (!db.commit()) {
        *why = db.lastError().text();
        return false;
      }
    }
  }
  writable_ = true;
  return true;
}

void HistoryStore::Close() {
  writable_ = false;
  if (!open_ && !QSqlDatabase::contains(connection_)) return;
  {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(connection_);
  open_ = false;
}

void HistoryStore::WriteFailed(const QString& why) {
  writable_ = false;
  if (warnedWrite_) return;
  warnedWrite_ = true;
  warn_(QStringLiteral("The statistics history \"%1\" cannot be written (%2). Play goes on; "
                       "this run's statistics are not kept.")
            .arg(QFileInfo(path_).fileName(), why));
}

void HistoryStore::Record(const RoundSummary& round) {
  session_.push_back(round);
  if (writable_) {
    QString why;
    if (Write(round, &why)) return;
    WriteFailed(why);
  }
  unsaved_.push_back(round);
}

bool HistoryStore::Write(const RoundSummary& r, QString* why) {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  if (!db.transaction()) {
    *why = db.lastError().text();
    return false;
  }
  QSqlQuery q(db);
  q.prepare(QStringLiteral(
      "INSERT INTO rounds(ended_at, rules, bet, won, dealer, hands, results, blackjack, doubles, "
      "split, surrendered, insurance) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  for (const QVariant& v : {QVariant::fromValue<qint64>(r.endedAt), QVariant(RulesText(r.rules)),
                            QVariant::fromValue<qint64>(r.bet), QVariant::fromValue<qint64>(r.won),
                            QVariant(JoinRanks(r.dealerCards)), QVariant(JoinHands(r.hands)),
                            QVariant(JoinResults(r.results)), QVariant(r.blackjack ? 1 : 0),
                            QVariant(r.doubles), QVariant(r.split ? 1 : 0),
                            QVariant(r.surrendered ? 1 : 0), QVariant(r.insuranceTaken ? 1 : 0)}) {
    q.addBindValue(v);
  }
  bool ok = Exec(q, why);
  const QVariant id = q.lastInsertId();
  q.prepare(QStringLiteral(
      "INSERT INTO decisions(round_id, seq, up_card, cards, total, kind, chosen, chosen_value, "
      "best, best_value, stake, valued) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  for (std::size_t i = 0; ok && i < r.decisions.size(); ++i) {
    const Decision& d = r.decisions[i];
    for (const QVariant& v :
         {id, QVariant(static_cast<int>(i)), QVariant(d.upCard), QVariant(JoinRanks(d.cards)),
          QVariant(d.total), QVariant(static_cast<int>(d.kind)),
          QVariant(static_cast<int>(d.chosen)), QVariant(static_cast<double>(d.chosenValue)),
          QVariant(static_cast<int>(d.best)), QVariant(static_cast<double>(d.bestValue)),
          QVariant::fromValue<qint64>(d.stake), QVariant(d.valued ? 1 : 0)}) {
      q.addBindValue(v);
    }
    ok = Exec(q, why);
  }
  if (ok && db.commit()) return true;
  if (ok) *why = db.lastError().text();
  db.rollback();
  return false;
}

void HistoryStore::RecordPractice(bool correct) {
  ++sessionPractice_.tries;
  sessionPractice_.correct += correct ? 1 : 0;
  if (writable_) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("INSERT INTO practice(at, correct) VALUES (?, ?)"));
    q.addBindValue(QVariant::fromValue<qint64>(QDateTime::currentSecsSinceEpoch()));
    q.addBindValue(correct ? 1 : 0);
    QString why;
    if (Exec(q, &why)) return;
    WriteFailed(why);
  }
  ++unsavedPractice_.tries;
  unsavedPractice_.correct += correct ? 1 : 0;
}

std::vector<RoundSummary> HistoryStore::AllTime() const {
  std::vector<RoundSummary> out;
  if (open_) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    QMap<qint64, std::size_t> byId;
    if (q.exec(QStringLiteral(
            "SELECT id, ended_at, rules, bet, won, dealer, hands, results, blackjack, doubles, "
            "split, surrendered, insurance FROM rounds ORDER BY id"))) {
      while (q.next()) {
        RoundSummary r;
        r.endedAt = q.value(1).toLongLong();
        r.rules = ParseRules(q.value(2).toString());
        r.bet = q.value(3).toLongLong();
        r.won = q.value(4).toLongLong();
        r.dealerCards = SplitRanks(q.value(5).toString());
        r.hands = SplitHands(q.value(6).toString());
        r.results = SplitResults(q.value(7).toString());
        r.blackjack = q.value(8).toInt() != 0;
        r.doubles = q.value(9).toInt();
        r.split = q.value(10).toInt() != 0;
        r.surrendered = q.value(11).toInt() != 0;
        r.insuranceTaken = q.value(12).toInt() != 0;
        byId.insert(q.value(0).toLongLong(), out.size());
        out.push_back(std::move(r));
      }
    }
    if (q.exec(QStringLiteral(
            "SELECT round_id, up_card, cards, total, kind, chosen, chosen_value, best, "
            "best_value, stake, valued FROM decisions ORDER BY round_id, seq"))) {
      while (q.next()) {
        const auto at = byId.find(q.value(0).toLongLong());
        if (at == byId.end()) continue;
        Decision d;
        d.upCard = q.value(1).toInt();
        d.cards = SplitRanks(q.value(2).toString());
        d.total = q.value(3).toInt();
        d.kind = static_cast<PositionKind>(q.value(4).toInt());
        d.chosen = static_cast<Play>(q.value(5).toInt());
        d.chosenValue = static_cast<float>(q.value(6).toDouble());
        d.best = static_cast<Play>(q.value(7).toInt());
        d.bestValue = static_cast<float>(q.value(8).toDouble());
        d.stake = q.value(9).toLongLong();
        d.valued = q.value(10).toInt() != 0;
        out[*at].decisions.push_back(std::move(d));
      }
    }
  }
  out.insert(out.end(), unsaved_.begin(), unsaved_.end());
  return out;
}

PracticeFigures HistoryStore::AllTimePractice() const {
  PracticeFigures f = unsavedPractice_;
  if (!open_) return f;
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  if (q.exec(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(correct), 0) FROM practice")) &&
      q.next()) {
    f.tries += q.value(0).toInt();
    f.correct += q.value(1).toInt();
  }
  return f;
}

void HistoryStore::Clear() {
  session_.clear();
  unsaved_.clear();
  sessionPractice_ = {};
  unsavedPractice_ = {};
  if (!writable_) return;
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery q(db);
  QString why;
  const bool ok = db.transaction() && Exec(q, QStringLiteral("DELETE FROM decisions"), &why) &&
                  Exec(q, QStringLiteral("DELETE FROM rounds"), &why) &&
                  Exec(q, QStringLiteral("DELETE FROM practice"), &why) && db.commit();
  if (!ok) {
    if (why.isEmpty()) why = db.lastError().text();
    db.rollback();
    WriteFailed(why);
  }
}

}  // namespace bj
