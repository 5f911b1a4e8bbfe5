#pragma once
// A round and its decisions as the rows of "BJstats.db" hold them: the values written, and the
// rows read back with every column checked. A row out of range reads as false.
#include <QVariant>
#include <QVariantList>

#include "game/Decision.h"

class QSqlQuery;

namespace bj {

// The columns of a round after its id: ended_at, rules, bet, won, dealer, hands, results,
// blackjack, doubles, split, surrendered, insurance.
QVariantList RoundValues(const RoundSummary& round);
// The columns of a decision after round_id and seq: up_card, cards, total, kind, chosen,
// chosen_value, best, best_value, stake, valued, chart_play, chart_value, count_play,
// count_value, true_count (the last five NULL when the decision does not know them).
QVariantList DecisionValues(const Decision& decision);

// The select lists the readers take, in their order.
extern const char* const kRoundColumns;
extern const char* const kDecisionColumns;
// The same from a file whose decisions have no columns for the other standards.
extern const char* const kOlderDecisionColumns;

// A row of kRoundColumns; its decisions are not read.
bool ReadRound(const QSqlQuery& q, RoundSummary* round);
// A row of kDecisionColumns.
bool ReadDecision(const QSqlQuery& q, Decision* decision);

}  // namespace bj
