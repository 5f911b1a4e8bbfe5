#pragma once
// The rule options shared by the evaluate and tables commands, and how rules are shown.
#include <string>

#include "rules/Rules.h"
#include "tools/CommandLine.h"

namespace bj::cli {

// Applies `option` (just read from `args`) to `rules` when it is a rule option; false
// otherwise. Options apply in the order given, so those after --settings override the file.
bool ApplyRuleOption(const std::string& option, CommandLine& args, Rules& rules);

// The options of a whole round that valuing one hand does not need: --surrender (late
// surrender offered) and --bj 1.5|1 (the payout of a natural). False for any other option.
bool ApplyRoundRuleOption(const std::string& option, CommandLine& args, Rules& rules);
// Those two rules in words: "blackjack pays 3:2, no surrender".
std::string RoundRulesText(const Rules& rules);

// The rules as a JSON object, with the key names of batch requests where they overlap.
std::string RulesJson(const Rules& rules);
// The rules in one line of words.
std::string RulesText(const Rules& rules);

}  // namespace bj::cli
