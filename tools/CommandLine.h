#pragma once
// The command line of one command, read with CLI11 against the options the command declares,
// and the readers of option values the commands share.
#include <initializer_list>
#include <string>
#include <vector>

namespace bj::cli {

// Whether "-h" or "--help" asks for help: as the command, or where the command expects an option
// ("tables --write -h" names a file).
bool HelpAsked(const std::vector<std::string>& args);

// Index of `value` among `choices` (the rules' words compared without case), or a CliError
// naming `option` and listing them.
enum class Case { Exact, Ignored };
int Choose(const std::string& option, const std::string& value,
           std::initializer_list<const char*> choices, Case match = Case::Ignored);

// A whole number from `text` within [min, max], or a CliError naming `what`.
int ParseInt(const std::string& text, int min, int max, const std::string& what);

}  // namespace bj::cli
