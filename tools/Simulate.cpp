// bjanalyze simulate: real rounds played with the table's Round, the mean return and counts.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <ostream>
#include <random>

#include "game/BetRamp.h"
#include "game/CountFigures.h"
#include "game/Simulator.h"
#include "rules/Cards.h"
#include "tools/CliError.h"
#include "tools/CliText.h"
#include "tools/CommandLine.h"
#include "tools/Commands.h"
#include "tools/Json.h"
#include "tools/RuleOptions.h"

namespace bj::cli {

namespace {

// Lower limit of a --penetration that was given. ParseArgs applies it, while the option's own
// reader takes numbers from 1.
constexpr int kLeastPenetration = 26;

// Filled by the option callbacks while the arguments are read; the checks that need more than one
// option wait until ParseArgs has them all.
struct SimulateRequest {
  SimConfig config;
  bool haveRounds = false;
  // Kept apart from the value because 0 is a seed the user may ask for, so the number alone could
  // not show whether one was given.
  bool haveSeed = false;
  bool json = false;
  int64_t bankroll = 1000;          // units, for the risk of ruin
  const char* countOnly = nullptr;  // the first option given that only the counter reads
};

// Accepts the text only when the whole of it is a number in range. For "12x" stoll returns 12 with
// used = 2, which differs from the size 3, so it is refused.
int64_t ParseCount(const std::string& text, const std::string& what) {
  int64_t value = 0;
  std::size_t used = 0;
  try {
    value = std::stoll(text, &used);
  } catch (const std::exception&) {
    // stoll throws both for text without digits and for a number too large for the type; used = 0
    // sends both to the same message below.
    used = 0;
  }
  if (used == 0 || used != text.size() || value < 1 || value > 1000000000000LL) {
    throw CliError(what + " must be a whole number from 1 to 1000000000000, not '" + text + "'");
  }
  return value;
}

// The callbacks keep references to req and its config, so req must outlive the returned list and
// must not be moved while the list is in use.
std::vector<CommandOption> Options(SimulateRequest& req) {
  SimConfig& c = req.config;
  std::vector<CommandOption> options = RoundRuleOptions(c.rules);
  options.insert(
      options.end(),
      {
          {"--rounds", "N", "the rounds to play",
           [&req](const std::string& v) {
             req.config.rounds = ParseCount(v, "--rounds");
             req.haveRounds = true;
           },
           CommandOption::Required},
          {"--seed", "S", "the seed of the shoes (random by default)",
           [&req](const std::string& text) {
             std::size_t used = 0;
             try {
               req.config.seed = std::stoull(text, &used);
             } catch (const std::exception&) {
               used = 0;
             }
             // stoull takes a leading minus and wraps round, so "-1" would become
             // 18446744073709551615; the test of the first character refuses it. It comes after
             // the test of used, which has already ruled out an empty text.
             if (used == 0 || used != text.size() || text[0] == '-') {
               throw CliError("--seed must be a whole number from 0, not '" + text + "'");
             }
             req.haveSeed = true;
           }},
          {"--strategy", "best|tables|count",
           "the engine's best choice for the unseen cards,\nthe basic-strategy tables, or "
           "the charts with\nthe Hi-Lo index plays, betting by --ramp",
           [&c](const std::string& s) {
             // Choose gives a position in the list of words, so this array must keep the same
             // order as that list: "count" is position 2 in both.
             constexpr SimStrategy kChoices[] = {SimStrategy::Best, SimStrategy::Tables,
                                                 SimStrategy::Count};
             c.strategy =
                 kChoices[Choose("--strategy", s, {"best", "tables", "count"}, Case::Exact)];
           }},
          {"--ramp", "TC:units,...",
           "count: the bet by true count, e.g. \"0:1,2:2,3:5,5:20\"\n(the highest listed "
           "count at or below the true count;\nthe lowest's below it)",
           [&req](const std::string& v) {
             std::string error;
             const std::optional<BetRamp> ramp = ParseRamp(v, error);
             if (!ramp) throw CliError("--ramp: " + error);
             req.config.ramp = *ramp;
             // Only the first such option is remembered, to be named in the error. Whether it fits
             // the strategy is decided after all arguments are read, so --ramp may come before
             // --strategy.
             if (!req.countOnly) req.countOnly = "--ramp";
           }},
          {"--penetration", "N",
           "count: the cards dealt before the reshuffle,\n26 to 15 fewer than the shoe "
           "(the table's:\nat 15 or fewer left)",
           [&req](const std::string& v) {
             // The limit that depends on the decks cannot be tested here, as the option for the
             // decks may still follow. Starting at 1 keeps 0 free to mean that no penetration was
             // given.
             req.config.penetration = ParseInt(v, 1, kShoeCapacity, "--penetration");
             if (!req.countOnly) req.countOnly = "--penetration";
           }},
          {"--bankroll", "B", "count: the bankroll in units, for the risk of ruin (1000)",
           [&req](const std::string& v) {
             req.bankroll = ParseCount(v, "--bankroll");
             if (!req.countOnly) req.countOnly = "--bankroll";
           }},
          {"--threads", "N", "1..64 threads playing (2)",
           [&c](const std::string& v) { c.threads = ParseInt(v, 1, 64, "--threads"); }},
          {"--json", nullptr, "print one JSON object",
           [&req](const std::string&) { req.json = true; }},
      });
  return options;
}

// Reads the options first and then makes the checks that join several of them; a request returned
// from here has its rounds, a seed and a penetration that fits its shoe.
SimulateRequest ParseArgs(const std::vector<std::string>& argv) {
  SimulateRequest req;
  ReadOptions(argv, Options(req), "simulate");
  if (!req.haveRounds) throw CliError("simulate needs the number of rounds: --rounds N");
  // The seed drawn here is printed with the results, so a run that was given none can still be
  // repeated by passing it to --seed with the same thread count.
  if (!req.haveSeed) req.config.seed = std::random_device{}();
  if (req.countOnly && req.config.strategy != SimStrategy::Count) {
    throw CliError(std::string(req.countOnly) + " goes with --strategy count");
  }
  // At least half a deck between shuffles, and the table's own last 15 cards stay undealt.
  const int deepest = req.config.rules.NumDecks * 52 - 15;
  // Zero passes, as it means the table's own rule. Six decks give 6 * 52 - 15 = 297, so 26 to 297
  // is accepted; one deck gives 26 to 37.
  if (req.config.penetration != 0 &&
      (req.config.penetration < kLeastPenetration || req.config.penetration > deepest)) {
    throw CliError("--penetration must be from " + std::to_string(kLeastPenetration) + " to " +
                   std::to_string(deepest) + " cards for " +
                   std::to_string(req.config.rules.NumDecks) +
                   (req.config.rules.NumDecks == 1 ? " deck, not " : " decks, not ") +
                   std::to_string(req.config.penetration));
  }
  return req;
}

// Shared by the signal handler, which sets it, and the running simulation, which is handed it as
// its signal to stop. It is global because a handler can be given no other data.
std::atomic<bool> gStop{false};

// Does nothing but set the flag: very little is allowed inside a signal handler, and printing or
// allocating memory is not. The C linkage matches what sigaction expects.
extern "C" void OnInterrupt(int) { gStop.store(true); }

// Ctrl-C stops the rounds; the figures so far are still printed. The old handler comes back
// when the run is over.
class InterruptStops {
 public:
  InterruptStops() {
    // Cleared before the handler goes in. A flag left from an earlier run would stop this one at
    // once, and clearing it afterwards could wipe out a Ctrl-C that had just arrived.
    gStop.store(false);
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // Saves the previous handling of the signal in old_ at the same time, for the destructor to
    // put back.
    sigaction(SIGINT, &action, &old_);
  }
  ~InterruptStops() { sigaction(SIGINT, &old_, nullptr); }
  // A copy would put the old handler back a second time, perhaps while the first object still
  // counts on its own.
  InterruptStops(const InterruptStops&) = delete;
  InterruptStops& operator=(const InterruptStops&) = delete;

 private:
  struct sigaction old_ {};
};

// Plain decimal notation without an exponent: Fixed(2.5, 3) gives "2.500". snprintf cuts a text
// longer than 47 characters instead of writing past the buffer.
std::string Fixed(double value, int decimals) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

// Gives the same words that --strategy accepts, so the printed name can be passed back as an
// option. The last return serves only a value outside the enumeration.
const char* StrategyName(SimStrategy s) {
  switch (s) {
    case SimStrategy::Best:
      return "best";
    case SimStrategy::Tables:
      return "tables";
    case SimStrategy::Count:
      return "count";
  }
  return "best";
}

// The cards dealt before the reshuffle: as asked, or where the table's rule falls.
int Penetration(const SimConfig& c) {
  // With six decks and no --penetration this gives 297, the same figure ParseArgs uses as its
  // upper limit.
  return c.penetration > 0 ? c.penetration : c.rules.NumDecks * 52 - 15;
}

}  // namespace

std::vector<CommandOption> SimulateOptions() {
  // Static because the returned callbacks refer to it, and a local object would be gone when the
  // caller gets the list. The usage reads only the names, values and help.
  static SimulateRequest unused;
  return Options(unused);
}

int RunSimulate(const std::vector<std::string>& argv, std::istream&, std::ostream& out) {
  const SimulateRequest req = ParseArgs(argv);
  const SimConfig& c = req.config;
  // The progress line goes to a terminal only, so scripts read nothing but the result.
  const bool showProgress = isatty(STDERR_FILENO) != 0;
  // The steady clock does not jump when the system time is set, so the elapsed time cannot come
  // out negative.
  const auto start = std::chrono::steady_clock::now();
  SimTotals totals;
  {
    // The block limits the handler to the simulation: once it ends, Ctrl-C acts as it did before,
    // also while the results are printed.
    InterruptStops interrupt;
    totals = Simulate(c, gStop, [&](int64_t played) {
      if (!showProgress) return;
      // The carriage return goes back to the start of the line, so each report overwrites the one
      // before it.
      std::fprintf(stderr, "\r%lld of %lld rounds (%.0f %%) ", static_cast<long long>(played),
                   static_cast<long long>(c.rounds),
                   100.0 * static_cast<double>(played) / static_cast<double>(c.rounds));
      std::fflush(stderr);
    });
    if (showProgress) {
      // Writes 60 spaces over the last report and returns to the start of the line, so that no
      // remains of it stand beside the results.
      std::fprintf(stderr, "\r%60s\r", "");
      std::fflush(stderr);
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double perSecond = seconds > 0 ? static_cast<double>(totals.rounds) / seconds : 0.0;
  // Judged by the rounds played and not by the flag: a Ctrl-C that comes after the last round does
  // not mark the run as stopped.
  const bool stopped = totals.rounds < c.rounds;

  if (req.json) {
    out << "{\"rules\": " << RulesJson(c.rules)
        << ", \"blackjack_pays\": " << JsonNumber(static_cast<double>(c.rules.BlackjackPays))
        << ", \"late_surrender\": " << (c.rules.LateSurrender ? "true" : "false")
        << ", \"strategy\": " << JsonQuote(StrategyName(c.strategy)) << ", \"seed\": " << c.seed
        << ", \"threads\": " << c.threads << ", \"rounds_requested\": " << c.rounds
        << ", \"rounds\": " << totals.rounds << ", \"stopped\": " << (stopped ? "true" : "false")
        << ", \"mean\": " << JsonNumber(totals.Mean())
        << ", \"std_error\": " << JsonNumber(totals.StandardError())
        << ", \"rounds_per_second\": " << Fixed(perSecond, 0)
        << ", \"naturals\": " << totals.naturals << ", \"doubles\": " << totals.doubles
        << ", \"splits\": " << totals.splits << ", \"surrenders\": " << totals.surrenders
        << ", \"busts\": " << totals.busts;
    if (c.strategy == SimStrategy::Count) {
      const CountFigures f = FiguresOf(totals, static_cast<double>(req.bankroll));
      // Without a win or loss per round there is no N0, so both it and its error become null; the
      // keys stay in the object either way.
      const auto orNull = [&f](double v) { return f.haveN0 ? JsonNumber(v) : std::string("null"); };
      out << ", \"ramp\": " << JsonQuote(RampText(c.ramp))
          << ", \"penetration\": " << Penetration(c) << ", \"bankroll\": " << req.bankroll
          << ", \"mean_bet\": " << JsonNumber(f.meanBet)
          << ", \"win_per_round\": " << JsonNumber(f.win)
          << ", \"win_per_round_error\": " << JsonNumber(f.winError)
          << ", \"win_per_100\": " << JsonNumber(100 * f.win)
          << ", \"win_per_100_error\": " << JsonNumber(100 * f.winError)
          << ", \"win_per_unit_bet\": " << JsonNumber(f.perBet)
          << ", \"win_per_unit_bet_error\": " << JsonNumber(f.perBetError)
          << ", \"std_dev\": " << JsonNumber(f.sd)
          << ", \"risk_of_ruin\": " << JsonNumber(f.riskOfRuin)
          << ", \"risk_of_ruin_error\": " << JsonNumber(f.riskError) << ", \"n0\": " << orNull(f.n0)
          << ", \"n0_error\": " << orNull(f.n0Error) << ", \"score\": " << JsonNumber(f.score)
          << ", \"score_error\": " << JsonNumber(f.scoreError);
    }
    out << "}\n";
    return kExitOk;
  }

  out << "Rules: " << RulesText(c.rules) << "; " << RoundRulesText(c.rules) << "\n";
  out << "Strategy: " << StrategyName(c.strategy) << "; seed " << c.seed << ", " << c.threads
      << (c.threads == 1 ? " thread" : " threads") << "\n";
  if (stopped) {
    out << "Stopped after " << totals.rounds << " of " << c.rounds << " rounds\n";
  } else {
    out << "Rounds played: " << totals.rounds << "\n";
  }
  // The mean and its error are fractions of the unit bet. The error is multiplied by 100 to stand
  // in per cent too: 0.0005 prints as 0.0500 %.
  out << "Mean return per round: " << Percent(totals.Mean()) << " (standard error "
      << Fixed(totals.StandardError() * 100, 4) << " %)\n";
  out << "Rounds per second: " << Fixed(perSecond, 0) << "\n";
  out << "Naturals " << totals.naturals << ", doubles " << totals.doubles << ", splits "
      << totals.splits << ", surrenders " << totals.surrenders << ", busts " << totals.busts
      << "\n";
  if (c.strategy == SimStrategy::Count) {
    const CountFigures f = FiguresOf(totals, static_cast<double>(req.bankroll));
    out << "Ramp (true count:units): " << RampText(c.ramp) << "; reshuffle after " << Penetration(c)
        << " cards; bankroll " << req.bankroll << " units\n";
    out << "Mean bet: " << Fixed(f.meanBet, 4) << " units\n";
    // The win and its error are scaled alike for 100 rounds: 0.01234 units a round is shown again
    // as 1.234.
    out << "Win per round: " << Fixed(f.win, 5) << " units (standard error " << Fixed(f.winError, 5)
        << "); per 100 rounds " << Fixed(100 * f.win, 3) << " (" << Fixed(100 * f.winError, 3)
        << ")\n";
    out << "Win per unit bet: " << Percent(f.perBet) << " of the mean bet (standard error "
        << Fixed(f.perBetError * 100, 4) << " %)\n";
    out << "Standard deviation per round: " << Fixed(f.sd, 4) << " units (standard error none)\n";
    out << "Risk of ruin: " << Fixed(f.riskOfRuin, 4) << " (standard error "
        << Fixed(f.riskError, 4) << "), exp(-2 x win x bankroll / variance)\n";
    if (f.haveN0) {
      out << "N0: " << Fixed(f.n0, 0) << " rounds (standard error " << Fixed(f.n0Error, 0) << ")\n";
    } else {
      out << "N0: none (no win or loss per round)\n";
    }
    // By the formula in the line, a win of 0.01 and a variance of 20 give 10^6 x 0.0001 / 20 =
    // 5.000.
    out << "SCORE: " << Fixed(f.score, 3) << " units per 100 rounds (standard error "
        << Fixed(f.scoreError, 3) << "), 10^6 x win^2 / variance\n";
  }
  return kExitOk;
}

}  // namespace bj::cli
