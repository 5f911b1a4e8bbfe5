/*
 * Values one blackjack hand against a dealer's up-card and prints the result as text or one JSON
 * object. The arguments become a request, the request's cards are taken out of a full shoe, and
 * the remaining composition feeds every later figure. A natural branches off early, as only
 * insurance is left to decide; any other hand goes through the valuer, whose result also says
 * which plays are open and which is best. Bad input and hands that cannot be valued are thrown as
 * CliError before any output is written.
 */
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/HandValue.h"
#include "engine/Valuer.h"
#include "present/Format.h"
#include "present/PlayWords.h"
#include "rules/MayDouble.h"
#include "rules/Peek.h"
#include "rules/RuleWords.h"
#include "tools/CardText.h"
#include "tools/CliError.h"
#include "tools/Commands.h"
#include "tools/EngineChecks.h"
#include "tools/Json.h"
#include "tools/MethodOption.h"
#include "tools/Natural.h"
#include "tools/RuleOptions.h"

namespace bj::cli {

namespace {

// Stands in the JSON for the value of a double or split that is not open; the text report prints
// words instead.
constexpr float kNotAvailable = -2.0f;

// An `up` of 0 means no up-card was given, since parsed ranks run from 1 to 10. `haveHand` tells a
// missing --hand from one with an empty list, so that each gets its own message.
struct EvaluateRequest {
  Rules rules;
  int up = 0;
  std::vector<int> hand;
  std::vector<int> seen;
  bool haveHand = false;
  bool json = false;
  Method method = Method::Classic;
};

// `option` serves only the error message. Empty text gives an empty list without an error, so
// callers that need cards must check the count themselves.
std::vector<int> Cards(const std::string& option, const std::string& text) {
  std::vector<int> ranks;
  std::string bad;
  if (!ParseCardList(text, ranks, bad)) {
    throw CliError(option + ": '" + bad + "' is not a card (A, 2..9, T, J, Q, K or 10)");
  }
  return ranks;
}

// The callbacks keep a reference to `req`, which must therefore outlive the returned list.
std::vector<CommandOption> Options(EvaluateRequest& req) {
  std::vector<CommandOption> options = RoundRuleOptions(req.rules);
  options.insert(options.end(),
                 {
                     {"--up", "CARD", "the dealer's up-card",
                      [&req](const std::string& v) {
                        const std::vector<int> up = Cards("--up", v);
                        // Catches both an empty value and a list such as "5,6", so up[0] below
                        // exists.
                        if (up.size() != 1) throw CliError("--up takes exactly one card");
                        req.up = up[0];
                      },
                      CommandOption::Required},
                     {"--hand", "CARD,CARD[,CARD...]", "the player's cards, in the order dealt",
                      [&req](const std::string& v) {
                        req.hand = Cards("--hand", v);
                        req.haveHand = true;
                      },
                      CommandOption::Required},
                     {"--seen", "CARD,...", "other cards seen, taken out of the shoe",
                      [&req](const std::string& v) { req.seen = Cards("--seen", v); }},
                     {"--json", nullptr, "print one JSON object",
                      [&req](const std::string&) { req.json = true; }},
                     MethodOption(req.method),
                 });
  return options;
}

// What is missing is checked after the whole line is read, so --up and --hand may come in either
// order. RunEvaluate relies on the two-card minimum when it reads hand[0] and hand[1].
EvaluateRequest ParseArgs(const std::vector<std::string>& argv) {
  EvaluateRequest req;
  ReadOptions(argv, Options(req), "evaluate");
  if (req.up == 0) throw CliError("evaluate needs the dealer's card: --up CARD");
  if (!req.haveHand) throw CliError("evaluate needs the hand: --hand CARD,CARD[,...]");
  if (req.hand.size() < 2) throw CliError("--hand needs at least two cards");
  return req;
}

// Aces count 1 here, so A,6 gives 7; callers add the 10 of a soft hand where they need it.
int HardTotal(const std::vector<int>& hand) {
  int total = 0;
  for (const int r : hand) total += r;
  return total;
}

int Aces(const std::vector<int>& hand) {
  int n = 0;
  for (const int r : hand) n += r == 1 ? 1 : 0;
  return n;
}

// The unseen cards: a full shoe less every card on the table and every card seen.
Composition Unseen(const EvaluateRequest& req) {
  // The order up-card, hand, seen matters: the position of a card that cannot be taken is turned
  // back into the option it came from.
  std::vector<int> taken{req.up};
  taken.insert(taken.end(), req.hand.begin(), req.hand.end());
  taken.insert(taken.end(), req.seen.begin(), req.seen.end());
  std::size_t missing = 0;
  const Composition c = FullShoeLess(req.rules.NumDecks, taken, &missing);
  if (missing < taken.size()) {
    // With a two-card hand, position 0 is the up-card, 1 and 2 are the hand, and 3 onwards are the
    // seen cards.
    const char* where = missing == 0 ? "--up" : (missing <= req.hand.size() ? "--hand" : "--seen");
    throw CliError(std::string(where) + ": no " + CardName(taken[missing]) + " left in a " +
                   std::to_string(req.rules.NumDecks) + "-deck shoe");
  }
  return c;
}

// As the table and the what-if screen offer the Double Down button.
bool DoubleAllowed(const Rules& rules, const std::vector<int>& hand) {
  // Beyond two cards only the any-cards rule decides; the total matters for the first two alone.
  if (hand.size() > 2) return rules.DoubleAnyCards == 'Y';
  return MayDoubleOnTwo(rules, HardTotal(hand));
}

std::string CardList(const std::vector<int>& ranks) {
  std::string s;
  for (std::size_t i = 0; i < ranks.size(); ++i) s += (i ? "," : "") + CardName(ranks[i]);
  return s;
}

std::string JsonRanks(const std::vector<int>& ranks) {
  std::string s = "[";
  for (std::size_t i = 0; i < ranks.size(); ++i) s += (i ? ", " : "") + std::to_string(ranks[i]);
  return s + "]";
}

std::string HandTotalText(const std::vector<int>& hand, bool natural) {
  if (natural) return "blackjack";
  const int hard = HardTotal(hand);
  // At most one ace can count 11. A,6 has a hard total of 7 and reads "soft 17"; A,6,8 has 15, and
  // since 25 would be over 21 it reads "total 15".
  if (Aces(hand) > 0 && hard + 10 <= 21) return "soft " + std::to_string(hard + 10);
  return "total " + std::to_string(hard);
}

std::string Padded(const std::string& s, int width) {
  std::ostringstream os;
  os << std::setw(width) << s;
  return os.str();
}

void WriteHeading(std::ostream& out, const EvaluateRequest& req, const Composition& unseen,
                  bool natural) {
  out << "Rules: " << RulesText(req.rules);
  if (req.rules.LateSurrender) {
    out << "; " << WordsOf(DescribeRules(req.rules), RuleId::Surrender).plain;
  }
  out << "\n";
  out << "Dealer shows " << CardName(req.up) << "; you have " << CardList(req.hand) << " ("
      << HandTotalText(req.hand, natural) << ")";
  if (!req.seen.empty()) out << "; seen " << CardList(req.seen);
  out << "; " << unseen.CardsLeft << " unseen cards\n\n";
}

void WriteInsurance(std::ostream& out, const Composition& unseen) {
  const float insurance = InsuranceValue(unseen);
  // A value of exactly zero is reported as a decline, because taking insurance must beat the 0 of
  // not taking it.
  out << PlayWord(Play::Insurance) << Padded(FormatNumber(insurance, "##.000"), 7) << "  against "
      << PlayWord(Play::NoInsurance) << " " << FormatNumber(0.0, "##.000")
      << (insurance > 0 ? ": take it" : ": decline") << "\n";
}

// A natural has nothing to choose but the insurance: it is paid, or pushes against the
// dealer's natural.
void WriteNatural(std::ostream& out, const EvaluateRequest& req, const Composition& unseen,
                  bool insuranceShown) {
  const NaturalValue v = ValueNatural(req.rules, unseen, req.up);
  if (req.json) {
    out << "{\"rules\": " << RulesJson(req.rules) << ", \"up\": " << req.up
        << ", \"hand\": " << JsonRanks(req.hand) << ", \"natural\": true"
        << ", \"blackjack_pays\": " << JsonNumber(v.pays)
        << ", \"dealer_natural\": " << JsonNumber(v.dealerNatural)
        << ", \"value\": " << JsonNumber(v.value);
    if (insuranceShown) out << ", \"insurance\": " << JsonNumber(InsuranceValue(unseen));
    out << "}\n";
    return;
  }
  WriteHeading(out, req, unseen, true);
  // 1.25 lies midway between the payouts 1 and 1.5, so the label does not hang on an exact
  // floating-point comparison.
  out << "BLACKJACK: pays " << FormatNumber(v.pays, "##.000")
      << (v.pays > 1.25 ? " (3:2)" : " (1:1)") << "\n";
  if (v.dealerNatural > 0) {
    out << "  a push against the dealer's natural (chance "
        << FormatNumber(v.dealerNatural, "#.0000") << "): worth " << FormatNumber(v.value, "##.000")
        << "\n";
  }
  if (insuranceShown) WriteInsurance(out, unseen);
}

}  // namespace

std::vector<CommandOption> EvaluateOptions() {
  // Static so that the references held by the returned callbacks stay valid after the return.
  static EvaluateRequest unused;
  return Options(unused);
}

int RunEvaluate(const std::vector<std::string>& argv, std::istream&, std::ostream& out) {
  const EvaluateRequest req = ParseArgs(argv);
  const int total = HardTotal(req.hand);
  // Aces are already at their lowest in this total, so no other count could bring the hand back to
  // 21.
  if (total > 21) {
    throw CliError("the hand " + CardList(req.hand) + " is over 21 (" + std::to_string(total) +
                   ")");
  }
  const Composition unseen = Unseen(req);

  HandInputs hand;
  hand.UpCard = static_cast<int16_t>(req.up);
  // The total is the hard one, with the aces counted separately. For A,3,5 the fields are total 9,
  // one ace, first card 1, second 3 and hit card 5.
  hand.PlayerTotal = static_cast<int16_t>(total);
  hand.SoftAces = static_cast<int16_t>(Aces(req.hand));
  hand.FirstCard = static_cast<int16_t>(req.hand[0]);
  hand.SecondCard = static_cast<int16_t>(req.hand[1]);
  // Only the last card drawn is passed; cards between the second and the last show up just in the
  // total and the ace count. 0 means nothing was drawn.
  hand.HitCard = static_cast<int16_t>(req.hand.size() > 2 ? req.hand.back() : 0);
  const bool insuranceShown = req.up == 1 && req.rules.InsuranceOffered == 'Y';
  if (IsNatural(hand)) {
    // Refused where any other hand would be, so that the shoes valued are the same.
    const Unvalued why = HandUnvalued(unseen, hand);
    if (why != Unvalued::None) throw CliError(UnvaluedReason(why, unseen));
    WriteNatural(out, req, unseen, insuranceShown);
    return kExitOk;
  }
  const auto valuer = std::make_unique<Valuer>();
  // Late surrender is the first decision: on the first two cards only.
  const bool surrenderShown = req.rules.LateSurrender && req.hand.size() == 2;
  const HandValue value = ValueChoices(*valuer, req.method, req.rules, unseen, hand,
                                       DoubleAllowed(req.rules, req.hand), surrenderShown);
  // This check comes before any of the figures are read, as a refused hand has only a reason to
  // report.
  if (!value.valued()) throw CliError(UnvaluedReason(value.why, unseen));

  if (!OutputsFinite(value)) {
    throw CliError("the dealer's hands cannot be worked out from these cards");
  }

  // From here on the result's own flags say what is open, so the report agrees with the choices
  // that `best` was picked from.
  const bool doubleAllowed = value.mayDouble;
  const float evDouble = doubleAllowed ? value.Double : kNotAvailable;
  // A split is offered on the first two cards of a pair: exactly a two-card pair here.
  const bool splitShown = value.maySplit;
  const float evSplit = splitShown ? value.Split : kNotAvailable;
  const Play best = value.best;

  if (req.json) {
    out << "{\"rules\": " << RulesJson(req.rules) << ", \"up\": " << req.up
        << ", \"hand\": " << JsonRanks(req.hand);
    // The method is named only when it is the exact one; a classic answer has no such field.
    if (req.method == Method::Exact) out << ", \"method\": \"exact\"";
    out << ", \"dealer_prob\": [";
    for (int t = 17; t <= 21; ++t) out << (t > 17 ? ", " : "") << JsonNumber(value.DealerProb[t]);
    out << "], \"dealer_bust\": " << JsonNumber(value.DealerBust)
        << ", \"ev_draw\": " << JsonNumber(value.Draw)
        << ", \"ev_stand\": " << JsonNumber(value.Stand)
        << ", \"ev_double\": " << JsonNumber(evDouble) << ", \"ev_split\": " << JsonNumber(evSplit)
        << ", \"double_allowed\": " << (doubleAllowed ? "true" : "false")
        << ", \"best\": " << JsonQuote(WordsOf(best).lower);
    if (surrenderShown) out << ", \"surrender\": " << JsonNumber(value.Surrender);
    if (insuranceShown) out << ", \"insurance\": " << JsonNumber(InsuranceValue(unseen));
    out << "}\n";
    return kExitOk;
  }

  WriteHeading(out, req, unseen, false);
  if (req.method == Method::Exact) {
    out << "Exact method: each hand played by its cards, every card removed as dealt\n\n";
  }
  // Both row labels take 14 characters, so the columns of 8 and the last one of 10 line up between
  // the two rows.
  out << "Dealer's total" << Padded("17", 8);
  for (int t = 18; t <= 21; ++t) out << Padded(std::to_string(t), 8);
  out << Padded("Busts", 10) << "\n";
  out << "Probability   ";
  for (int t = 17; t <= 21; ++t) out << Padded(FormatNumber(value.DealerProb[t], "#.0000"), 8);
  out << Padded(FormatNumber(value.DealerBust, "#.0000"), 10) << "\n\n";

  // The play's word in a column of seven, which a longer word overruns.
  auto line = [&](Play play, float ev, bool shown, const char* absent) {
    std::string word = PlayWord(play);
    if (word.size() < 7) word.resize(7, ' ');
    // For a play that is not open, `absent` replaces the number, so the -2 placeholder never
    // reaches the text.
    out << word << (shown ? Padded(FormatNumber(ev, "##.000"), 7) : std::string("  ") + absent);
    if (shown && play == best) out << "  <- best";
    out << "\n";
  };
  line(Play::Draw, value.Draw, true, "");
  line(Play::Stand, value.Stand, true, "");
  line(Play::Double, evDouble, doubleAllowed, "not allowed");
  line(Play::Split, evSplit, splitShown, "not available");
  if (surrenderShown) {
    line(Play::Surrender, value.Surrender, true, "");
    // The extra line appears only if the dealer does not peek under this up-card and the unseen
    // cards still allow a natural.
    if (!DealerPeeks(req.rules, req.up) && NaturalChance(unseen, req.up) > 0) {
      out << "  weighed against playing on with a dealer's natural still possible: "
          << FormatNumber(value.PlayOn, "##.000") << "\n";
    }
  }
  // Insurance is a side bet with its own verdict, so it stands apart from the plays and never
  // carries the best mark.
  if (insuranceShown) WriteInsurance(out, unseen);
  return kExitOk;
}

}  // namespace bj::cli
