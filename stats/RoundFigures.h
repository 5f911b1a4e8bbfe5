#pragma once
// Each round's figures kept beside it in "BJstats.db" (table round_figures), so that the
// all-time figures are sums SQLite works out instead of every row read and checked again.
//
// A round's figures are worked out from its rows as they read back, checked as any reading
// checks them, never from what was meant to be written: a row out of range counts as left out
// here exactly as when the rows are read. Triggers put every round whose rows change into the
// table `unchecked` (ours when written, another program's, an older file's when it is brought
// up to date) and drop its figures; CheckRounds works them out again.
#include <QStringList>
#include <array>
#include <cstddef>
#include <vector>

#include "stats/StatsFigures.h"

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

namespace bj {

// The tables and triggers, made anew on a file of an older version's schema (in order, in the
// caller's write transaction). The rounds already there are left unchecked.
QStringList RoundFiguresSchema();

// Works out the figures of every round in `unchecked` from its rows and empties the table. In
// the caller's write transaction; false on an error, told in `error`.
bool CheckRounds(const QSqlDatabase& db, QSqlError* error);

// The history's figures from the sums, and for each standard the rounds that may hold its last
// `mistakes` mistakes (their decisions only, the oldest first). False when some round is still to
// be checked: then only every row tells. In the caller's read transaction.
struct SummedHistory {
  HistoryFigures figures;
  std::array<std::vector<RoundSummary>, 3> mistakeRounds;  // indexed by Standard
  int leftOut = 0;                                         // rounds and decisions out of range
};
bool ReadSums(QSqlQuery& q, std::size_t mistakes, SummedHistory* out);

}  // namespace bj
