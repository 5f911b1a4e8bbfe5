#pragma once
// A problem with what the user asked for, told in one line.
#include <stdexcept>
#include <string>

namespace bj::cli {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;    // a file or the output could not be written
constexpr int kExitBadInput = 2;  // the request itself is wrong

struct CliError : std::runtime_error {
  explicit CliError(const std::string& what, int exitCode = kExitBadInput)
      : std::runtime_error(what), code(exitCode) {}
  int code;
};

}  // namespace bj::cli
