/*
 * Answers blackjack hand requests given as JSON, one per input line, with one JSON reply line for
 * each. RunBatch reads a line and hands it to BatchReply, which calls Answer to parse it, check it
 * through ReadRequest and value the hand, either as a natural or through the Valuer. The checks
 * report trouble by throwing CliError, and BatchReply turns that into an "error" object, so a bad
 * request does not end the run. One Valuer is shared by the whole run, while the request is built
 * afresh for each line.
 */
#include <cmath>
#include <cstddef>
#include <istream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/Engine.h"
#include "engine/HandValue.h"
#include "engine/Valuer.h"
#include "present/PlayWords.h"
#include "tools/CliError.h"
#include "tools/Commands.h"
#include "tools/EngineChecks.h"
#include "tools/HandCheck.h"
#include "tools/Json.h"
#include "tools/Natural.h"
#include "tools/StdIo.h"

namespace bj::cli {

namespace {

// The largest composition the program deals from: eight decks.
constexpr int kMaxCardsLeft = 52 * kMaxDecks;

// The value of `key` in an object, or nullptr.
const Json* Find(const Json& obj, const char* key) {
  const auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// Every number is read as a double, as JSON has no other kind.
int IntValue(const Json& v, const std::string& key, int min, int max) {
  // The 0 stands in for a non-number, because get<double>() would throw the JSON library's own
  // exception instead of a CliError. A value such as 5.0 passes as 5, while 5.5 fails the floor
  // test. The range test comes before the cast, which is undefined for a double that does not fit
  // an int.
  const double number = v.is_number() ? v.get<double>() : 0;
  if (!v.is_number() || std::floor(number) != number || number < min || number > max) {
    throw CliError("\"" + key + "\" must be a whole number from " + std::to_string(min) + " to " +
                   std::to_string(max));
  }
  return static_cast<int>(number);
}

int RequiredInt(const Json& req, const std::string& key, int min, int max) {
  const Json* v = Find(req, key.c_str());
  if (v == nullptr) throw CliError("\"" + key + "\" is missing");
  return IntValue(*v, key, min, max);
}

char Flag(const Json& v, const std::string& key) {
  if (!v.is_string() || (v != "Y" && v != "N")) {
    throw CliError("\"" + key + "\" must be \"Y\" or \"N\"");
  }
  return v.get_ref<const std::string&>()[0];
}

void CheckKeys(const Json& obj, std::initializer_list<const char*> known,
               const std::string& where) {
  // get_ref throws the library's exception on anything but an object, so callers test is_object()
  // first. Refusing unknown keys means a misspelt optional key is reported and not silently
  // replaced by its default.
  for (const auto& member : obj.get_ref<const Json::object_t&>()) {
    bool found = false;
    for (const char* k : known) found = found || member.first == k;
    if (!found) throw CliError("unknown key \"" + member.first + "\"" + where);
  }
}

Rules ParseRules(const Json* v) {
  Rules rules;
  // Absent rules, or a key left out of them, keep the defaults that Rules is constructed with.
  if (v == nullptr) return rules;
  if (!v->is_object()) throw CliError("\"rules\" must be an object");
  CheckKeys(*v,
            {"hit_soft_17", "double_min_total", "double_any_cards", "double_after_split",
             "split_aces", "surrender", "peek", "blackjack_pays"},
            " in \"rules\"");
  if (const Json* f = Find(*v, "hit_soft_17")) rules.HitSoft17 = Flag(*f, "hit_soft_17");
  if (const Json* f = Find(*v, "double_min_total")) {
    const int min = IntValue(*f, "double_min_total", 7, 10);
    // The range check alone would let 8 through, as it lies between 7 and 10.
    if (min == 8) throw CliError("\"double_min_total\" must be 7, 9 or 10");
    rules.DoubleMinTotal = static_cast<int16_t>(min);
  }
  if (const Json* f = Find(*v, "double_any_cards")) {
    rules.DoubleAnyCards = Flag(*f, "double_any_cards");
  }
  if (const Json* f = Find(*v, "double_after_split")) {
    rules.DoubleAfterSplit = Flag(*f, "double_after_split");
  }
  if (const Json* f = Find(*v, "split_aces")) {
    rules.SplitAcesRule = static_cast<int16_t>(IntValue(*f, "split_aces", 1, 2));
  }
  if (const Json* f = Find(*v, "surrender")) rules.LateSurrender = Flag(*f, "surrender") == 'Y';
  if (const Json* f = Find(*v, "peek")) {
    if (!f->is_string() || (*f != "Y" && *f != "A" && *f != "N")) {
      throw CliError("\"peek\" must be \"Y\", \"A\" or \"N\"");
    }
    rules.PeekRule = f->get_ref<const std::string&>()[0];
  }
  if (const Json* f = Find(*v, "blackjack_pays")) {
    // A non-number becomes 0, which matches neither accepted payout and so falls into the same
    // error. Both 1.5 and 1 are exact in binary, so comparing with != is sound and the cast to
    // float loses nothing.
    const double pays = f->is_number() ? f->get<double>() : 0;
    if (pays != 1.5 && pays != 1) throw CliError("\"blackjack_pays\" must be 1.5 or 1");
    rules.BlackjackPays = static_cast<float>(pays);
  }
  return rules;
}

struct Request {
  Rules rules;
  Composition unseen;
  HandInputs hand;
  Method method = Method::Classic;
};

// Reads one request, or throws saying what is wrong with it.
Request ReadRequest(const Json& req) {
  if (!req.is_object()) throw CliError("a request must be a JSON object");
  CheckKeys(req,
            {"rules", "rank_count", "cards_left", "up_card", "player_total", "soft_aces",
             "first_card", "second_card", "hit_card", "method"},
            "");
  Request out;
  out.rules = ParseRules(Find(req, "rules"));

  const Json* counts = Find(req, "rank_count");
  if (counts == nullptr) throw CliError("\"rank_count\" is missing");
  if (!counts->is_array() || counts->size() != 10) {
    throw CliError("\"rank_count\" must be an array of ten counts, ace first");
  }
  Composition c;
  int sum = 0;
  for (int r = 1; r <= 10; ++r) {
    // Rank 10 covers four ranks of four suits, hence 16 cards a deck against 4 for the others.
    // With eight decks the limits are 128 and 32, and 9 * 32 + 128 = 416 equals kMaxCardsLeft.
    const int max = r == 10 ? 16 * kMaxDecks : 4 * kMaxDecks;
    c.RankCount[r] = static_cast<int16_t>(
        IntValue((*counts)[static_cast<std::size_t>(r - 1)], "rank_count", 0, max));
    sum += c.RankCount[r];
  }
  c.CardsLeft = static_cast<int16_t>(RequiredInt(req, "cards_left", 0, kMaxCardsLeft));
  // The total is redundant on purpose: a mismatch shows that one of the counts or the total was
  // entered wrongly.
  if (sum != c.CardsLeft) {
    throw CliError("\"rank_count\" adds up to " + std::to_string(sum) + ", not \"cards_left\" " +
                   std::to_string(c.CardsLeft));
  }
  HandInputs& hand = out.hand;
  hand.UpCard = static_cast<int16_t>(RequiredInt(req, "up_card", 1, 10));
  // The unseen cards are judged before the rest of the hand is read.
  const Unvalued why = UnseenUnvalued(c, hand.UpCard);
  if (why != Unvalued::None) throw CliError(UnvaluedReason(why, c));
  out.unseen = c;
  hand.PlayerTotal = static_cast<int16_t>(RequiredInt(req, "player_total", 2, 21));
  // The upper bound is the total read just above, so player_total has to be read first: a total of
  // 12 allows at most 12 here.
  hand.SoftAces = static_cast<int16_t>(RequiredInt(req, "soft_aces", 0, hand.PlayerTotal));
  hand.FirstCard = static_cast<int16_t>(RequiredInt(req, "first_card", 1, 10));
  hand.SecondCard = static_cast<int16_t>(RequiredInt(req, "second_card", 1, 10));
  hand.HitCard = static_cast<int16_t>(RequiredInt(req, "hit_card", 0, 10));
  // Each field is in range by now; this checks the hand as a whole, after its last field has been
  // filled in.
  if (const std::string problem = HandInputsProblem(hand); !problem.empty()) {
    throw CliError(problem);
  }
  if (const Json* m = Find(req, "method")) {
    if (!m->is_string() || (*m != "classic" && *m != "exact")) {
      throw CliError("\"method\" must be \"classic\" or \"exact\"");
    }
    // "classic" needs no branch, as it is the default in Request.
    if (*m == "exact") out.method = Method::Exact;
  }
  return out;
}

bool Blank(const std::string& line) {
  return line.find_first_not_of(" \t\r\n") == std::string::npos;
}

std::string Answer(const std::string& line, Valuer& valuer) {
  // Answered like any other line, so that the answers stay line for line with the requests.
  if (Blank(line)) throw CliError("empty request");
  Json json;
  std::string error;
  if (!ParseJson(line, json, error)) throw CliError("malformed JSON: " + error);
  const Request req = ReadRequest(json);
  // A natural is settled here without the Valuer, and its reply has its own set of keys, so a
  // reader should look for "natural" before expecting "ev_draw" and the rest.
  if (IsNatural(req.hand)) {
    const NaturalValue v = ValueNatural(req.rules, req.unseen, req.hand.UpCard);
    std::string out = "{\"natural\": true, \"blackjack_pays\": " + JsonNumber(v.pays) +
                      ", \"dealer_natural\": " + JsonNumber(v.dealerNatural) +
                      ", \"value\": " + JsonNumber(v.value);
    if (req.hand.UpCard == 1) out += ", \"insurance\": " + JsonNumber(InsuranceValue(req.unseen));
    return out + "}";
  }
  // The raw engine: doubling is not judged by any rule here. Surrender is the first decision.
  const bool surrender = req.rules.LateSurrender && req.hand.HitCard == 0;
  const HandValue v = ValueChoices(valuer, req.method, req.rules, req.unseen, req.hand,
                                   /*mayDouble=*/true, surrender);
  // A hand that was not valued has a reason to report, so this comes before the look at its
  // numbers.
  if (!v.valued()) throw CliError(UnvaluedReason(v.why, req.unseen));

  // JSON has no way to write infinity or NaN, so such results must become an error before any
  // number is printed.
  if (!OutputsFinite(v)) {
    throw CliError("the dealer's hands cannot be worked out from these cards");
  }

  std::string out = "{\"ev_draw\": " + JsonNumber(v.Draw) +
                    ", \"ev_stand\": " + JsonNumber(v.Stand) +
                    ", \"ev_double\": " + JsonNumber(v.Double) +
                    ", \"ev_split\": " + JsonNumber(v.Split) + ", \"dealer_prob\": [";
  // Five probabilities in order of dealer total, 17 first, so total t sits at position t - 17 of
  // the array.
  for (int t = 17; t <= 21; ++t) out += (t > 17 ? ", " : "") + JsonNumber(v.DealerProb[t]);
  out += "], \"dealer_bust\": " + JsonNumber(v.DealerBust) +
         ", \"soft_aces\": " + std::to_string(v.SoftAces) +
         ", \"best\": " + JsonQuote(WordsOf(v.best).lower);
  if (surrender) out += ", \"surrender\": " + JsonNumber(v.Surrender);
  if (req.hand.UpCard == 1) out += ", \"insurance\": " + JsonNumber(InsuranceValue(req.unseen));
  return out + "}";
}

// No request comes near this; a longer line is refused without being kept in memory.
constexpr std::size_t kMaxLineLength = 64 * 1024;

// One line without its line break, at most kMaxLineLength bytes of it kept; `tooLong` tells
// that more were dropped. False at the end of the input.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
  // Works on the stream buffer byte by byte, since std::getline would store a line of any length
  // before its size could be tested.
  line.clear();
  tooLong = false;
  std::streambuf* buffer = in.rdbuf();
  for (;;) {
    // The result stays an int until it has been compared with eof; as a char, the byte 0xFF could
    // be mistaken for the end of the input.
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      // A last line without a line break still counts: "a\nb" gives "a", then "b", then false. An
      // empty line in the middle returns true, and Answer reports it as an empty request.
      if (line.empty() && !tooLong) {
        in.setstate(std::ios::eofbit);
        return false;
      }
      return true;
    }
    if (c == '\n') return true;
    if (line.size() < kMaxLineLength) {
      line += static_cast<char>(c);
    } else {
      // Reading goes on to the line break although nothing more is kept, so the next call starts
      // at the next request and not in the middle of this one. A line of exactly 65536 bytes is
      // still accepted.
      tooLong = true;
    }
  }
}

}  // namespace

std::string BatchReply(const std::string& line, Valuer& valuer) {
  try {
    return Answer(line, valuer);
  } catch (const CliError& e) {
    // Only CliError becomes a reply; other exceptions pass on to the caller.
    return "{\"error\": " + JsonQuote(e.what()) + "}";
  }
}

int RunBatch(const std::vector<std::string>& argv, std::istream& in, std::ostream& out) {
  if (!argv.empty()) throw CliError("batch takes no options; it reads requests from stdin");
  auto valuer = std::make_unique<Valuer>();
  std::string line;
  bool tooLong = false;
  while (ReadLine(in, line, tooLong)) {
    try {
      if (tooLong) {
        // Thrown inside the loop's try, so an overlong line gets an error reply of the usual shape
        // and the kept part is never parsed.
        throw CliError("the line is longer than " + std::to_string(kMaxLineLength) + " bytes");
      }
      out << BatchReply(line, *valuer) << "\n";
    } catch (const CliError& e) {
      out << "{\"error\": " << JsonQuote(e.what()) << "}\n";
    }
    // Answer each line at once, so a caller can talk to the analyser line by line; and stop
    // as soon as an answer is lost, as the caller would take the next one for its line.
    CheckWritten(out);
  }
  return kExitOk;
}

}  // namespace bj::cli
