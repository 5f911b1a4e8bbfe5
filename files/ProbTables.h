#pragma once
// The five stored strategy tables with the rules they belong to, "BJprob.dat" and
// "BJexact.dat".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/StrategyTables.h"
#include "files/FileWrite.h"
#include "rules/Rules.h"

namespace bj {

constexpr const char* kProbFileName = "BJprob.dat";
// The tables by the exact method, in the same record: "BJprob.dat" cannot say which method
// made its tables, so it keeps the classic ones.
constexpr const char* kExactFileName = "BJexact.dat";
constexpr std::size_t kProbRecordData = 3772;
constexpr std::size_t kProbRecordLength = 3778;

// The tables and the rules they were computed for. Nothing stored reads as all zeros, rules
// included.
struct ProbTables : TableRules {
  ProbTables();
  StrategyTables Tables;
  char Reserved = 0;
  bool operator==(const ProbTables&) const = default;

  // Stores the rules the tables were computed for (the reserved character is kept).
  void StoreRules(const Rules& rules);
  // Puts the stored rule values into `rules`; the others are left alone.
  void LoadRulesInto(Rules& rules) const;
};

std::vector<uint8_t> EncodeProbTables(const ProbTables& tables);  // kProbRecordData bytes
// Missing bytes read as zero.
ProbTables DecodeProbTables(const uint8_t* data, std::size_t size);
// Never fails: a missing or short file gives zeros where bytes are missing.
ProbTables ReadProbTables(const std::string& path);
// What the program shows as the stored tables: the record when its rules are ones the casino
// options can set and every cell is finite, otherwise nothing stored (all zeros), with the reason
// in `problem` when asked for.
ProbTables ReadStoredProbTables(const std::string& path, std::string* problem = nullptr);
// True for a record whose rules are in their domain and whose cells are finite.
bool ProbTablesUsable(const ProbTables& tables);
FileWriteResult WriteProbTables(const std::string& path, const ProbTables& tables);

}  // namespace bj
