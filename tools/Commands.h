#pragma once
// The analyser's commands. Each returns the exit status; bad input is thrown as CliError.
#include <iosfwd>
#include <string>
#include <vector>

namespace bj {
class Engine;
}

namespace bj::cli {

int RunEvaluate(const std::vector<std::string>& args, std::ostream& out);
int RunTables(const std::vector<std::string>& args, std::ostream& out);
int RunBatch(const std::vector<std::string>& args, std::istream& in, std::ostream& out);
// The answer to one batch request line (without its line break): the values, or
// {"error": "..."}. `engine` is only working space.
std::string BatchReply(const std::string& line, Engine& engine);
int RunEdge(const std::vector<std::string>& args, std::ostream& out);
int RunSimulate(const std::vector<std::string>& args, std::ostream& out);

// Dispatches on the first argument and turns errors into a message and an exit status.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err);

extern const char* const kUsage;
// The usage of the commands that play whole rounds, shown by "bjanalyze edge --help" and the like.
extern const char* const kRoundUsage;

}  // namespace bj::cli
