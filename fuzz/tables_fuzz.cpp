// "BJprob.dat" as the program reads it. Any bytes decode; a record the program would show
// (rules in their domain, every cell finite) writes and reads back the same.
#include <cstddef>
#include <cstdint>

#include "files/ProbTables.h"
#include "fuzz/FuzzCheck.h"
#include "rules/Cards.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace bj;
  const ProbTables tables = DecodeProbTables(data, size);
  if (!ProbTablesUsable(tables)) return 0;
  Rules rules;
  tables.LoadRulesInto(rules);
  BJ_FUZZ_CHECK(rules.NumDecks >= 1 && rules.NumDecks <= kMaxDecks);
  const auto bytes = EncodeProbTables(tables);
  BJ_FUZZ_CHECK(bytes.size() == kProbRecordData);
  BJ_FUZZ_CHECK(DecodeProbTables(bytes.data(), bytes.size()) == tables);
  return 0;
}
