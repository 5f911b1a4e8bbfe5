#include "stats/HistoryRows.h"

#include <QMap>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstring>
#include <limits>

#include "game/Hand.h"
#include "rules/Cards.h"

namespace bj {

namespace {

// ---- what a row may hold: anything else is left out of the figures ----

constexpr int kMaxHands = 2;                              // one, or two after a split
constexpr Money kMaxBet = Money{1'000'000} * kMoneyUnit;  // far above any chip
constexpr Money kMaxWonPerBet = 8;                        // two doubled hands are 4
constexpr double kMaxValue = 10;                          // values are per bet: at most 4
constexpr int kLastPlay = static_cast<int>(Play::NoAnswer);
constexpr int kMaxTrueCount = 60;  // far beyond any count a shoe gives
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
  bool Null(int column) const { return q_.value(column).isNull(); }
  QString Text(int column) {
    const QVariant v = q_.value(column);
    Check(!v.isNull() && v.typeId() == QMetaType::QString);
    return bad_ ? QString() : v.toString();
  }

 private:
  const QSqlQuery& q_;
  bool bad_ = false;
};

}  // namespace

QVariantList RoundValues(const RoundSummary& r) {
  return {QVariant::fromValue<qint64>(r.endedAt),
          TextColumn(RulesText(r.rules)),
          QVariant::fromValue<qint64>(r.bet),
          QVariant::fromValue<qint64>(r.won),
          TextColumn(JoinRanks(r.dealerCards)),
          TextColumn(JoinHands(r.hands)),
          TextColumn(JoinResults(r.results)),
          QVariant(r.blackjack ? 1 : 0),
          QVariant(r.doubles),
          QVariant(r.split ? 1 : 0),
          QVariant(r.surrendered ? 1 : 0),
          QVariant(r.insuranceTaken ? 1 : 0)};
}

QVariantList DecisionValues(const Decision& d) {
  return {QVariant(d.upCard), TextColumn(JoinRanks(d.cards)), QVariant(d.total),
          QVariant(static_cast<int>(d.kind)), QVariant(static_cast<int>(d.chosen)),
          ValueColumn(d.chosenValue), QVariant(static_cast<int>(d.best)), ValueColumn(d.bestValue),
          QVariant::fromValue<qint64>(d.stake), QVariant(d.valued ? 1 : 0),
          // A decision that does not know the other standards' verdicts keeps none.
          d.standardsKnown ? QVariant(static_cast<int>(d.chartPlay)) : QVariant(),
          d.standardsKnown ? ValueColumn(d.chartValue) : QVariant(),
          d.standardsKnown ? QVariant(static_cast<int>(d.countPlay)) : QVariant(),
          d.standardsKnown ? ValueColumn(d.countValue) : QVariant(),
          d.standardsKnown ? QVariant(d.trueCount) : QVariant()};
}

// Columns: id, ended_at, rules, bet, won, dealer, hands, results, blackjack, doubles, split,
// surrendered, insurance.
const char* const kRoundColumns =
    "id, ended_at, rules, bet, won, dealer, hands, results, blackjack, doubles, split, "
    "surrendered, insurance";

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
// stake, valued, chart_play, chart_value, count_play, count_value, true_count.
const char* const kDecisionColumns =
    "round_id, up_card, cards, total, kind, chosen, chosen_value, best, best_value, stake, "
    "valued, chart_play, chart_value, count_play, count_value, true_count";
const char* const kOlderDecisionColumns =
    "round_id, up_card, cards, total, kind, chosen, chosen_value, best, best_value, stake, "
    "valued, NULL, NULL, NULL, NULL, NULL";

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
  // Kept before the other standards were graded: all five empty. One empty alone is damage.
  int empty = 0;
  for (int column = 11; column <= 15; ++column) empty += row.Null(column) ? 1 : 0;
  d->standardsKnown = empty == 0;
  if (d->standardsKnown) {
    d->chartPlay = static_cast<Play>(row.Int(11, 0, kLastPlay));
    d->chartValue = row.Value(12);
    d->countPlay = static_cast<Play>(row.Int(13, 0, kLastPlay));
    d->countValue = row.Value(14);
    d->trueCount = static_cast<int>(row.Int(15, -kMaxTrueCount, kMaxTrueCount));
  }
  row.Check(empty == 0 || empty == 5);
  return !row.Bad();
}

}  // namespace bj
