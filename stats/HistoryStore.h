#pragma once
// The history of every round played, kept in "BJstats.db" (SQLite) in the data folder: one row
// per round with its decisions, written in one transaction when the round ends, so a crash
// loses at most the round in play. The count-practice answers are kept beside them.
//
// A round the file does not take (another program holds it, the disk is full) waits in memory
// and is written, in order and once, at the next round's end or answer when the file takes
// writes again, and last when the store goes away. Rows read back are checked: one out of
// range is left out of the figures and counted on stderr.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/Decision.h"
#include "stats/StatsFigures.h"

class QSqlError;
class QSqlQuery;

namespace bj {

constexpr const char* kHistoryFileName = "BJstats.db";

class HistoryStore {
 public:
  using Warn = std::function<void(const QString& text)>;

  // Opens the database at `path`, or starts one. A file that is not a database or is damaged
  // is renamed aside with the date and a new one is started; one that is busy (another program
  // holds it) or cannot be written is left alone and tried again when a round ends. The player
  // is told through `warn` (standard error when none is given; the program shows a box): once when
  // a file is moved aside, once when rounds start to wait, and once when they have all been
  // written.
  explicit HistoryStore(QString path = QString::fromLatin1(kHistoryFileName), Warn warn = {});
  // Writes what still waits, trying a busy file again for about half a second; what cannot be
  // written then is lost, and the player is told so.
  ~HistoryStore();
  HistoryStore(const HistoryStore&) = delete;
  HistoryStore& operator=(const HistoryStore&) = delete;

  // A round that ended: kept for this session and written to the database with any that wait.
  void Record(const RoundSummary& round);
  // A count-practice answer, likewise.
  void RecordPractice(bool correct);

  const std::vector<RoundSummary>& Session() const { return session_; }
  // Every round kept, the oldest first: the database's (those in range) and those waiting.
  std::vector<RoundSummary> AllTime() const;
  // What the statistics show of every round kept, with the last `mistakes` mistakes: the same
  // as FigureHistory(AllTime(), mistakes), from the sums the file keeps.
  HistoryFigures AllTimeFigures(std::size_t mistakes) const;
  const PracticeFigures& SessionPractice() const { return sessionPractice_; }
  PracticeFigures AllTimePractice() const;

  // Forgets every round and answer, this session's too.
  void Clear();
  // How many times the history was cleared: what was read of it before is gone.
  int Clears() const { return clears_; }

  // The database is open and nothing waits to be written to it.
  bool Writable() const;
  // The rounds waiting to be written.
  std::size_t Waiting() const { return waiting_.size(); }
  // Where a damaged file was moved to this run; empty when none was.
  const QString& MovedAside() const { return movedAside_; }

  // 2: each round's figures kept beside it (stats/RoundFigures.h). 3: each decision's verdicts
  // by the chart and the count, and the true count. An older file is brought up to date when
  // opened, or read row by row when it cannot be written.
  static constexpr int kSchemaVersion = 3;

 private:
  enum class Fault { None, Busy, Damaged, Other };
  struct Answer {
    int64_t at = 0;
    bool correct = false;
  };

  Fault Open(QString* why);
  // Brings the file up to date, in the caller's write transaction.
  static bool Upgrade(QSqlQuery& q, QSqlError* error);
  bool OpenOrMoveAside(QString* why, Fault* fault);
  void Close();
  bool Waits() const;
  Fault Flush(QString* why);
  bool Write(const RoundSummary& round, QSqlError* error);
  // Writes what waits, if anything does; tells the player when it starts or stops waiting.
  // `waitedRounds` and `waitedAnswers`: how many had already waited before this try.
  void CatchUp(std::size_t waitedRounds, std::size_t waitedAnswers);
  // Tells stderr how many rows are out of range, when that changed.
  void TellLeftOut(int leftOut) const;

  QString path_;
  QString connection_;
  Warn warn_;
  bool open_ = false;
  bool figures_ = false;    // the file keeps each round's figures
  bool standards_ = false;  // its decisions have the other standards' columns
  int clears_ = 0;
  bool told_ = false;        // the player was told that the history waits
  bool clearWaits_ = false;  // "Clear history" still to be done in the file
  QString movedAside_;
  std::vector<RoundSummary> session_;
  std::vector<RoundSummary> waiting_;  // rounds not written yet, the oldest first
  std::vector<Answer> waitingPractice_;
  PracticeFigures sessionPractice_;
  mutable int leftOutTold_ = 0;  // rows out of range last told on stderr
};

}  // namespace bj
