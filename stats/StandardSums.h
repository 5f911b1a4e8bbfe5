#pragma once
// The sums by position and by day of the decisions graded by each standard (Figures::positions
// and Figures::days), kept for the whole history in "BJstats.db" (table standard_sums), so that
// the statistics of every standard open without every decision read again. Each round checked
// adds to them; a round changed or removed by another program empties the table (the triggers of
// stats/RoundFigures.cpp do), and the next check works it out again from every row.
#include <QStringList>

#include "stats/StatsFigures.h"

class QSqlError;
class QSqlQuery;

namespace bj {

// The table, empty: to be worked out.
QStringList StandardSumsSchema();
// The statement that empties the table, for the triggers.
extern const char* const kForgetStandardSums;

// Whether the table holds the sums of every round checked.
bool StandardSumsKept(QSqlQuery& q, bool* kept);
// Adds the sums of `f` to the table (`fresh`: to an empty one, which then holds them all).
bool AddStandardSums(QSqlQuery& q, const Figures& f, bool fresh, QSqlError* error);
// The sums into `f`; false when they are not kept.
bool ReadStandardSums(QSqlQuery& q, Figures* f);

}  // namespace bj
