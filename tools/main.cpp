// bjanalyze: the probability engine from the command line, for scripts and checks.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "tools/Commands.h"
#include "tools/StdIo.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  bj::cli::FdInput input(STDIN_FILENO);
  std::istream in(&input);
  return bj::cli::Run(args, in, std::cout, std::cerr);
}
