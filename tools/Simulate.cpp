// bjanalyze simulate: real rounds played with the table's Round, the mean return and counts.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <ostream>
#include <random>

#include "game/Simulator.h"
#include "tools/CliError.h"
#include "tools/CliText.h"
#include "tools/CommandLine.h"
#include "tools/Commands.h"
#include "tools/Json.h"
#include "tools/RuleOptions.h"

namespace bj::cli {

namespace {

struct SimulateRequest {
  SimConfig config;
  bool haveRounds = false;
  bool haveSeed = false;
  bool json = false;
};

int64_t ParseCount(const std::string& text, const std::string& what) {
  int64_t value = 0;
  std::size_t used = 0;
  try {
    value = std::stoll(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != text.size() || value < 1 || value > 1000000000000LL) {
    throw CliError(what + " must be a whole number from 1 to 1000000000000, not '" + text + "'");
  }
  return value;
}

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
             if (used == 0 || used != text.size() || text[0] == '-') {
               throw CliError("--seed must be a whole number from 0, not '" + text + "'");
             }
             req.haveSeed = true;
           }},
          {"--strategy", "best|tables",
           "the engine's best choice for the unseen cards,\nor the basic-strategy tables",
           [&c](const std::string& s) {
             c.strategy = Choose("--strategy", s, {"best", "tables"}, Case::Exact) == 0
                              ? SimStrategy::Best
                              : SimStrategy::Tables;
           }},
          {"--threads", "N", "1..64 threads playing (2)",
           [&c](const std::string& v) { c.threads = ParseInt(v, 1, 64, "--threads"); }},
          {"--json", nullptr, "print one JSON object",
           [&req](const std::string&) { req.json = true; }},
      });
  return options;
}

SimulateRequest ParseArgs(const std::vector<std::string>& argv) {
  SimulateRequest req;
  ReadOptions(argv, Options(req), "simulate");
  if (!req.haveRounds) throw CliError("simulate needs the number of rounds: --rounds N");
  if (!req.haveSeed) req.config.seed = std::random_device{}();
  return req;
}

std::atomic<bool> gStop{false};

extern "C" void OnInterrupt(int) { gStop.store(true); }

// Ctrl-C stops the rounds; the figures so far are still printed. The old handler comes back
// when the run is over.
class InterruptStops {
 public:
  InterruptStops() {
    gStop.store(false);
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &old_);
  }
  ~InterruptStops() { sigaction(SIGINT, &old_, nullptr); }
  InterruptStops(const InterruptStops&) = delete;
  InterruptStops& operator=(const InterruptStops&) = delete;

 private:
  struct sigaction old_ {};
};

std::string Fixed(double value, int decimals) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

const char* StrategyName(SimStrategy s) { return s == SimStrategy::Best ? "best" : "tables"; }

}  // namespace

std::vector<CommandOption> SimulateOptions() {
  static SimulateRequest unused;
  return Options(unused);
}

int RunSimulate(const std::vector<std::string>& argv, std::istream&, std::ostream& out) {
  const SimulateRequest req = ParseArgs(argv);
  const SimConfig& c = req.config;
  // The progress line goes to a terminal only, so scripts read nothing but the result.
  const bool showProgress = isatty(STDERR_FILENO) != 0;
  const auto start = std::chrono::steady_clock::now();
  SimTotals totals;
  {
    InterruptStops interrupt;
    totals = Simulate(c, gStop, [&](int64_t played) {
      if (!showProgress) return;
      std::fprintf(stderr, "\r%lld of %lld rounds (%.0f %%) ", static_cast<long long>(played),
                   static_cast<long long>(c.rounds),
                   100.0 * static_cast<double>(played) / static_cast<double>(c.rounds));
      std::fflush(stderr);
    });
    if (showProgress) {
      std::fprintf(stderr, "\r%60s\r", "");
      std::fflush(stderr);
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double perSecond = seconds > 0 ? static_cast<double>(totals.rounds) / seconds : 0.0;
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
        << ", \"busts\": " << totals.busts << "}\n";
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
  out << "Mean return per round: " << Percent(totals.Mean()) << " (standard error "
      << Fixed(totals.StandardError() * 100, 4) << " %)\n";
  out << "Rounds per second: " << Fixed(perSecond, 0) << "\n";
  out << "Naturals " << totals.naturals << ", doubles " << totals.doubles << ", splits "
      << totals.splits << ", surrenders " << totals.surrenders << ", busts " << totals.busts
      << "\n";
  return kExitOk;
}

}  // namespace bj::cli
