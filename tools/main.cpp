// bjanalyze: the probability engine from the command line, for scripts and checks.
#include <iostream>
#include <string>
#include <vector>

#include "tools/Commands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return bj::cli::Run(args, std::cin, std::cout, std::cerr);
}
