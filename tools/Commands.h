#pragma once
// The analyser's commands and the options each declares. Each returns the exit status; bad
// input is thrown as CliError.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace bj {
struct Valuer;
}

namespace bj::cli {

// One option of a command, declared once: the reader, the usage and --help all take it from
// here.
struct CommandOption {
  const char* name;   // "--decks"
  const char* value;  // what the value is, as the usage shows it ("N"); nullptr for a flag
  const char* help;   // may span lines; the usage indents them
  // Sets what the option sets in the command's settings (the value is empty for a flag), or
  // throws a CliError naming the option and the value.
  std::function<void(const std::string& value)> apply;
  enum Kind { Own, Required, Rule };
  Kind kind = Own;  // Rule: a rule of the shoe, shared by the commands that value hands
};

struct Command {
  const char* name;
  const char* operands;  // what the usage line shows after the options ("< requests.jsonl")
  const char* about;     // what the command does
  // The options, bound to settings that nothing reads: for the usage and for finding where
  // "-h" asks for help.
  std::vector<CommandOption> (*declared)();
  int (*run)(const std::vector<std::string>& args, std::istream& in, std::ostream& out);
};

// Every command, in the order the usage lists them.
const std::vector<Command>& AllCommands();
// The command called `name`, or nullptr.
const Command* FindCommand(const std::string& name);

// Reads `args` (the words after the command) against `options`, applying each option in the
// order given, so that the first mistake in the line is the one told and rule options after
// --settings override the file.
void ReadOptions(const std::vector<std::string>& args, const std::vector<CommandOption>& options,
                 const std::string& command);

// The usage of every command (bjanalyze --help), and of one (bjanalyze edge --help).
std::string Usage();
std::string CommandUsage(const Command& command);

int RunEvaluate(const std::vector<std::string>& args, std::istream& in, std::ostream& out);
int RunTables(const std::vector<std::string>& args, std::istream& in, std::ostream& out);
int RunBatch(const std::vector<std::string>& args, std::istream& in, std::ostream& out);
// The answer to one batch request line (without its line break): the values, or
// {"error": "..."}. `valuer` is only working space.
std::string BatchReply(const std::string& line, Valuer& valuer);
int RunEdge(const std::vector<std::string>& args, std::istream& in, std::ostream& out);
int RunSimulate(const std::vector<std::string>& args, std::istream& in, std::ostream& out);
int RunIndices(const std::vector<std::string>& args, std::istream& in, std::ostream& out);

std::vector<CommandOption> EvaluateOptions();
std::vector<CommandOption> TablesOptions();
std::vector<CommandOption> EdgeOptions();
std::vector<CommandOption> SimulateOptions();
std::vector<CommandOption> IndicesOptions();

// Dispatches on the first argument and turns errors into a message and an exit status.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err);

}  // namespace bj::cli
