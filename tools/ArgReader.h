#pragma once
// Walks the command line: "--name value" and "--name=value" alike.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bj::cli {

class ArgReader {
 public:
  explicit ArgReader(std::vector<std::string> args) : args_(std::move(args)) {}

  bool AtEnd() const { return next_ >= args_.size(); }
  // The next argument's option name, with any "=value" split off for Value().
  std::string NextOption();
  // The value of the option just read: the attached one, or else the next argument.
  std::string Value();
  // For options that take no value: "--json=yes" is a mistake, not a flag.
  void NoValue() const;
  const std::string& Current() const { return current_; }

 private:
  std::vector<std::string> args_;
  std::size_t next_ = 0;
  std::string current_;
  std::optional<std::string> attached_;
};

// A whole number from `text` within [min, max], or a CliError naming `what`.
int ParseInt(const std::string& text, int min, int max, const std::string& what);

}  // namespace bj::cli
