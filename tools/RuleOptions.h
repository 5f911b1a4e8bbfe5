#pragma once
// The rule options shared by the evaluate and tables commands, and how rules are shown.
#include <string>
#include <vector>

#include "rules/Rules.h"
#include "tools/Commands.h"

namespace bj::cli {

// The rule options of every command that values hands, bound to `rules`. They apply in the
// order given, so those after --settings override the file.
std::vector<CommandOption> RuleOptions(Rules& rules);
// The rule options and those of a whole round that valuing the tables does not need:
// --surrender (late surrender offered) and --bj 1.5|1 (the payout of a natural).
std::vector<CommandOption> RoundRuleOptions(Rules& rules);
// Those two rules in words: "blackjack pays 3:2, no surrender".
std::string RoundRulesText(const Rules& rules);

// The rules as a JSON object, with the key names of batch requests where they overlap.
std::string RulesJson(const Rules& rules);
// The rules in one line of words.
std::string RulesText(const Rules& rules);

}  // namespace bj::cli
