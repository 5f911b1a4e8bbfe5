#pragma once
// The history of every round played, kept in "BJstats.db" (SQLite) in the data folder: one row
// per round with its decisions, written in one transaction when the round ends, so a crash
// loses at most the round in play. The count-practice answers are kept beside them.
#include <QString>
#include <functional>
#include <vector>

#include "game/Decision.h"
#include "stats/StatsFigures.h"

namespace bj {

constexpr const char* kHistoryFileName = "BJstats.db";

class HistoryStore {
 public:
  using Warn = std::function<void(const QString& text)>;

  // Opens the database at `path`, or starts one. A file that cannot be opened or is damaged is
  // renamed aside with the date and a new one is started; a database that cannot be written is
  // left alone and the history is kept for this run only. Each problem is told once, through
  // `warn` (a warning box when none is given).
  explicit HistoryStore(QString path = QString::fromLatin1(kHistoryFileName), Warn warn = {});
  ~HistoryStore();
  HistoryStore(const HistoryStore&) = delete;
  HistoryStore& operator=(const HistoryStore&) = delete;

  // A round that ended: kept for this session and written to the database.
  void Record(const RoundSummary& round);
  // A count-practice answer.
  void RecordPractice(bool correct);

  const std::vector<RoundSummary>& Session() const { return session_; }
  // Every round kept, the oldest first: the database's and those it could not take.
  std::vector<RoundSummary> AllTime() const;
  const PracticeFigures& SessionPractice() const { return sessionPractice_; }
  PracticeFigures AllTimePractice() const;

  // Forgets every round and answer, this session's too.
  void Clear();

  // The database is open and takes writes.
  bool Writable() const { return writable_; }
  // Where a damaged file was moved to this run; empty when none was.
  const QString& MovedAside() const { return movedAside_; }

  static constexpr int kSchemaVersion = 1;

 private:
  bool Open(QString* why);
  void Close();
  void WriteFailed(const QString& why);
  bool Write(const RoundSummary& round, QString* why);

  QString path_;
  QString connection_;
  Warn warn_;
  bool open_ = false;
  bool writable_ = false;
  bool warnedWrite_ = false;
  QString movedAside_;
  std::vector<RoundSummary> session_;
  std::vector<RoundSummary> unsaved_;  // rounds the database did not take
  PracticeFigures sessionPractice_;
  PracticeFigures unsavedPractice_;
};

}  // namespace bj
