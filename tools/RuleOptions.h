#pragma once
// The rule options shared by the evaluate and tables commands, and how rules are shown.
#include <string>

#include "rules/Rules.h"
#include "tools/ArgReader.h"

namespace bj::cli {

// Applies `option` (just read from `args`) to `rules` when it is a rule option; false
// otherwise. Options apply in the order given, so those after --settings override the file.
bool ApplyRuleOption(const std::string& option, ArgReader& args, Rules& rules);

// The rules as a JSON object, with the key names of batch requests where they overlap.
std::string RulesJson(const Rules& rules);
// The rules in one line of words.
std::string RulesText(const Rules& rules);

}  // namespace bj::cli
