// bjanalyze edge: the player's edge of the rules, by the classic or the exact method, with a
// breakdown by up-card.
#include <cstdio>
#include <ostream>

#include "engine/Engine.h"
#include "engine/ExactEdge.h"
#include "engine/PlayerEdge.h"
#include "tools/CardText.h"
#include "tools/CliError.h"
#include "tools/CliText.h"
#include "tools/CommandLine.h"
#include "tools/Commands.h"
#include "tools/Json.h"
#include "tools/MethodOption.h"
#include "tools/RuleOptions.h"

namespace bj::cli {

namespace {

// Filled by the callbacks that Options builds, then read by ComputeEdge and RunEdge. An option
// left out keeps its default, so a bare command gives the classic edge as text.
struct EdgeRequest {
  Rules rules;
  bool json = false;
  bool breakdown = false;
  Method method = Method::Classic;
};

// The callbacks write through a reference to `req`, so it must stay alive and in place for as long
// as the returned list may be applied.
std::vector<CommandOption> Options(EdgeRequest& req) {
  std::vector<CommandOption> options = RoundRuleOptions(req.rules);
  options.insert(
      options.end(),
      {
          {"--breakdown", nullptr,
           "add each up-card's chance, the return given it\nand its share of the edge",
           [&req](const std::string&) { req.breakdown = true; }},
          {"--json", nullptr, "print one object whose \"edge\" is the return per\nunit bet",
           [&req](const std::string&) { req.json = true; }},
          MethodOption(req.method),
      });
  return options;
}

PlayerEdge ComputeEdge(const EdgeRequest& req) {
  // Two workers, as the simulator runs by default; the figure does not depend on how many.
  if (req.method == Method::Exact) return ComputeExactEdge(req.rules, 2);
  Engine engine;
  return ComputePlayerEdge(engine, req.rules);
}

}  // namespace

std::vector<CommandOption> EdgeOptions() {
  // Static because the returned callbacks still refer to it after this function ends; a local
  // would leave them dangling.
  static EdgeRequest unused;
  return Options(unused);
}

int RunEdge(const std::vector<std::string>& argv, std::istream&, std::ostream& out) {
  EdgeRequest req;
  // The option list is a temporary that lasts until ReadOptions returns, by which time `req` is
  // filled. A mistake in the line throws from here, before anything is computed or printed.
  ReadOptions(argv, Options(req), "edge");
  const PlayerEdge edge = ComputeEdge(req);

  if (req.json) {
    out << "{\"rules\": " << RulesJson(req.rules)
        << ", \"blackjack_pays\": " << JsonNumber(static_cast<double>(req.rules.BlackjackPays))
        << ", \"late_surrender\": " << (req.rules.LateSurrender ? "true" : "false")
        << ", \"edge\": " << JsonNumber(edge.edge);
    if (req.breakdown) {
      out << ", \"by_up_card\": [";
      // The arrays are indexed by rank, ace as 1 up to 10; index 0 is not read.
      for (int up = 1; up <= 10; ++up) {
        out << (up > 1 ? ", " : "") << "{\"up\": " << up
            << ", \"probability\": " << JsonNumber(edge.UpCardProb[up])
            << ", \"return\": " << JsonNumber(edge.UpCardReturn[up]) << "}";
      }
      out << "]";
    }
    out << "}\n";
    return kExitOk;
  }

  out << "Rules: " << RulesText(req.rules) << "; " << RoundRulesText(req.rules) << "\n";
  out << "Player's edge: " << Percent(edge.edge) << "\n";
  if (req.breakdown) {
    out << "\nUp-card  Probability      Return   Share of the edge\n";
    for (int up = 1; up <= 10; ++up) {
      char line[96];
      // The last column is chance times return: a chance of 0.08 and a return of -0.10 give
      // -0.8000 %. At these widths a row takes 53 characters, well within the buffer.
      std::snprintf(line, sizeof line, "%-7s  %11.6f  %10s  %18s\n", CardName(up).c_str(),
                    edge.UpCardProb[up], Percent(edge.UpCardReturn[up]).c_str(),
                    Percent(edge.UpCardProb[up] * edge.UpCardReturn[up]).c_str());
      out << line;
    }
  }
  return kExitOk;
}

}  // namespace bj::cli
