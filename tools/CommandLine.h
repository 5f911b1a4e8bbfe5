#pragma once
// The command line of one command, read with CLI11 against the options the command knows:
// "--name value" and "--name=value" alike, each option in the order given.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "tools/Commands.h"

namespace bj::cli {

class CommandLine {
 public:
  // Reads `args` (the arguments after the command). Nothing is judged yet: the options are
  // taken one at a time with NextOption(), so the first mistake in the line is the one told.
  CommandLine(const std::vector<std::string>& args, const std::vector<CommandOption>& options);

  // Whether "-h" or "--help" stands where an option is expected, not as an option's value
  // ("tables --write -h" names a file).
  bool HelpAsked() const;

  bool AtEnd() const { return next_ >= items_.size(); }
  // The next option's name ("--decks" also for "--decks=3"), or the word that stands where an
  // option should.
  std::string NextOption();
  // The value of the option just read, or a CliError that it needs one.
  std::string Value();
  // For options that take no value: "--json=yes" is a mistake, not a flag.
  void NoValue() const;

 private:
  struct Item {
    std::string name;
    std::optional<std::string> value;  // given with "=" or as the next argument
    bool attached = false;             // given with "="
  };
  std::vector<Item> items_;
  std::size_t next_ = 0;
  bool help_ = false;
};

// Whether "-h" or "--help" asks for help: as the command, or where the command expects an option.
bool HelpAsked(const std::vector<std::string>& args);

// Index of `value` among `choices` (the rules' words compared without case), or a CliError
// naming `option` and listing them.
enum class Case { Exact, Ignored };
int Choose(const std::string& option, const std::string& value,
           std::initializer_list<const char*> choices, Case match = Case::Ignored);

// A whole number from `text` within [min, max], or a CliError naming `what`.
int ParseInt(const std::string& text, int min, int max, const std::string& what);

}  // namespace bj::cli
