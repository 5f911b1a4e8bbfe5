/*
 * Takes an argument list to an exit status: the first word picks an entry of the command table, a
 * request for help is answered before anything runs, and otherwise the entry's run function gets
 * the remaining arguments and the streams. Failures travel up as exceptions to Run, which turns
 * them into a message on the error stream and a status. The usage texts read the same table, so a
 * command's name, description, option declarations and code are tied together in one entry.
 */
#include <iostream>

#include "tools/CliError.h"
#include "tools/CliText.h"
#include "tools/CommandLine.h"
#include "tools/Commands.h"
#include "tools/StdIo.h"

namespace bj::cli {

namespace {

// What each command does, for the usage; the options describe themselves.
constexpr const char* kAboutEvaluate =
    R"(The dealer's outcome probabilities and the values of drawing, standing,
doubling and splitting for one hand, dealt from a full shoe less the
up-card, the hand and the seen cards. Values are in units of the bet.
With --surrender (late surrender offered) a two-card hand also gets
SURRENDER (-.500), weighed against playing on; with an ace up, the
value of taking insurance (beside .000 for declining it). A natural
(an ace and a ten) is not played: BLACKJACK, what it pays (3:2, or 1:1
with --bj 1) and what it is worth with a push against a dealer's
natural. --method exact values the hand by its cards, every card
removed as dealt and the dealer drawing without a cut-off.)";

// The usage indents the lines after the first but does not wrap them, so a line break in these
// texts is a line break on the screen and long lines must be broken by hand.
constexpr const char* kAboutTables =
    R"(The basic-strategy tables for the rules, from a full shoe. In the text
charts each cell is the first-named play's gain with a letter for the
better play. CSV: table,row,then up-cards 2..10,A; row is the total
(soft total for soft tables, pair rank for pairs, 1 = A,A). --write FILE
stores them as a "BJprob.dat" record. --method exact values each cell
for a hand of its own (hard 12..20 as a ten and the rest, soft totals
as an ace and the rest, hard 21 as 10,6,5, soft 21 as A,4,6; doubling
and pairs on the same hands as classic); the record is the same and
does not tell the method, so keep the exact tables in a file of their
own ("BJexact.dat").)";

constexpr const char* kAboutEdge =
    R"(The player's edge of the rules: the expected return of one round, per
unit of the initial bet, when the player takes the engine's best choice
after the deal; negative is the house's advantage. Every deal from a
full shoe is valued. --breakdown adds the chance of each up-card, the
return given it and its share of the edge. --json prints one object
whose "edge" is the return per unit bet.)";

constexpr const char* kAboutSimulate =
    R"(Plays N real rounds as the table plays them (one unit bet, insurance
never taken), taking the engine's best choice for the cards actually
unseen (best, the default) or the basic-strategy tables for the rules
(tables). Prints the mean return per round with its standard error,
the rounds per second and the counts of naturals, doubles, splits,
surrenders and busts. The threads (2 by default) play from independent
streams of the seed, so a seed and a thread count repeat the figures.
A progress line shows on a terminal; Ctrl-C stops with the figures so
far. --strategy count plays the charts with the Hi-Lo index plays at the
true count shown (insurance by its index), bets by --ramp at the true
count before the deal, reshuffles after --penetration cards, and adds the
mean bet, the win per round, per 100 rounds and per unit bet, the
standard deviation, the risk of ruin of --bankroll units, N0 and SCORE,
all in units of the smallest bet.)";

constexpr const char* kAboutIndices =
    R"(The index plays of the rules: for each cell of the strategy charts, the
late-surrender chart and insurance, the Hi-Lo true counts from -10 to
+10 at which the better play changes. A true count is valued as a
shoe of the full size with low cards (2..6) swapped for tens and aces,
or the other way, so that count 0 is the full shoe and its play the
chart's. The text lists the cells that change; --json prints every
cell with its changes and whether the first-named play (draw, double,
split, surrender, insure) is the better at -10. --method exact values
every shoe by the exact method (a few seconds).)";

constexpr const char* kAboutBatch = R"(One JSON request per input line, one JSON answer per line:
{"rules": {"hit_soft_17": "N", "double_min_total": 7,
 "double_any_cards": "N", "double_after_split": "Y", "split_aces": 1,
 "surrender": "N", "peek": "Y", "blackjack_pays": 1.5},
 "rank_count": [ten counts, ace first], "cards_left": n,
 "up_card": 1..10, "player_total": n (aces as 1), "soft_aces": n,
 "first_card": 1..10, "second_card": 1..10, "hit_card": 0..10,
 "method": "classic"}
Rule keys and "method" may be left out (defaults as shown); "method":
"exact" values the hand by the exact method. The answer has
"surrender" when it is offered and "hit_card" is 0, and "insurance"
when "up_card" is 1. A natural is answered with {"natural": true,
"blackjack_pays": 1.5, "dealer_natural": chance, "value": worth}.
A bad or blank line is answered with {"error": "..."}.)";

// The usage calls an entry's option function without testing it for null, so a command without
// options needs one that returns an empty list.
std::vector<CommandOption> NoOptions() { return {}; }

// Needs at least one argument, since it reads args.front(); Run has turned an empty list away by
// then.
int RunCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out) {
  const Command* command = FindCommand(args.front());
  // Help is tested before the unknown name is refused, so a help request whose first word is not
  // in the table still prints the general usage and ends with kExitOk.
  if (HelpAsked(args)) {
    out << (command != nullptr ? CommandUsage(*command) : Usage());
    return kExitOk;
  }
  if (command == nullptr) throw CliError("unknown command '" + args.front() + "' (try --help)");
  // Drops the command's own name: {"edge", "--json"} becomes {"--json"}, and the name alone
  // becomes an empty list.
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  return command->run(rest, in, out);
}

}  // namespace

// Built on the first call and kept until the program ends, which is what lets FindCommand hand out
// pointers into it. The order of the entries is the order in which the usage lists them.
const std::vector<Command>& AllCommands() {
  static const std::vector<Command> commands = {
      {"evaluate", "", kAboutEvaluate, EvaluateOptions, RunEvaluate},
      {"tables", "", kAboutTables, TablesOptions, RunTables},
      {"edge", "", kAboutEdge, EdgeOptions, RunEdge},
      {"simulate", "", kAboutSimulate, SimulateOptions, RunSimulate},
      {"indices", "", kAboutIndices, IndicesOptions, RunIndices},
      {"batch", "< requests.jsonl", kAboutBatch, NoOptions, RunBatch},
  };
  return commands;
}

const Command* FindCommand(const std::string& name) {
  // Compares whole names with case counted, so neither "Edge" nor "sim" finds an entry; the result
  // is then null and the caller must test it.
  for (const Command& command : AllCommands()) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err) {
  // Nothing was asked for, so the usage goes to the error stream and the status is that of bad
  // input, unlike --help, which prints to the output and succeeds.
  if (args.empty()) {
    err << Usage();
    return kExitBadInput;
  }
  try {
    const int status = RunCommand(args, in, out);
    // Stands inside the try so that lost output replaces the command's own status with a message
    // and a failure status.
    CheckWritten(out);
    return status;
  } catch (const std::exception& e) {
    // Pushes out what the command had already written, so that it comes before the message when
    // both streams go to the same place.
    out.flush();
    err << "bjanalyze: " << Printable(e.what()) << "\n";
    // A CliError brings its own exit status; another standard exception, such as a failed
    // allocation, has none and ends as kExitFailed.
    const auto* bad = dynamic_cast<const CliError*>(&e);
    return bad != nullptr ? bad->code : kExitFailed;
  }
}

}  // namespace bj::cli
