// The analyser's command line, the arguments separated by NUL bytes. Whatever is typed, the
// exit status is 0, 1 or 2, and a message is one line that starts with "bjanalyze: ".
// Commands that compute for long (tables, edge, simulate, indices) and --write, which would
// create files, are left out: their options are the rule options that evaluate reads too.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "tools/Commands.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  std::string arg;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += static_cast<char>(data[i]);
    }
  }
  if (size > 0) args.push_back(arg);
  if (!args.empty() &&
      (args[0] == "tables" || args[0] == "edge" || args[0] == "simulate" || args[0] == "indices")) {
    return 0;
  }
  for (const std::string& a : args) {
    if (a.rfind("--write", 0) == 0) return 0;
  }
  std::istringstream in;
  std::ostringstream out, err;
  const int status = bj::cli::Run(args, in, out, err);
  BJ_FUZZ_CHECK(status == 0 || status == 1 || status == 2);
  const std::string message = err.str();
  if (status == 0) BJ_FUZZ_CHECK(message.empty());
  if (message.rfind("bjanalyze: ", 0) == 0) {
    BJ_FUZZ_CHECK(message.find('\n') == message.size() - 1);
    for (const char c : message.substr(0, message.size() - 1)) {
      BJ_FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    }
  }
  return 0;
}
