/*
 * Builds the --method option, whose handler stores the choice in the caller's variable, which must
 * outlive the option.
 */
#include "tools/MethodOption.h"

#include "tools/CommandLine.h"

namespace bj::cli {

CommandOption MethodOption(Method& method) {
  return {"--method", "classic|exact",
          "classic, the program's usual method, or exact,\nwhich plays each hand by its cards "
          "with every\ncard removed as dealt and no cut-off (slower)",
          [&method](const std::string& v) {
            // Choose gives the word's position, so "exact" is 1.
            method = Choose("--method", v, {"classic", "exact"}, Case::Exact) == 1
                         ? Method::Exact
                         : Method::Classic;
          }};
}

}  // namespace bj::cli
