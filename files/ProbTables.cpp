// The probability tables record and its file "BJprob.dat", packed field by field,
// little-endian, at fixed offsets.
#include "files/ProbTables.h"

#include <cmath>

#include "files/ByteOrder.h"

namespace bj {
namespace {

using le::GetFloat;
using le::GetI16;
using le::PutFloat;
using le::PutI16;

// A total table holds 21 rows of 10 four-byte floats, 21 * 10 * 4 = 840 bytes, which is the step
// between these bases. The pair table has 10 rows, so its 400 bytes end at 3760, where the rules
// begin.
constexpr std::size_t kHardOffset = 0;
constexpr std::size_t kSoftOffset = 840;
constexpr std::size_t kHardDoubleOffset = 1680;
constexpr std::size_t kSoftDoubleOffset = 2520;
constexpr std::size_t kPairOffset = 3360;
// This byte lies between the one-byte flags at 3767 and 3769, so the rule offsets step over it.
constexpr std::size_t kReservedOffset = 3768;

// Where each rule is kept: the counts as two bytes, the flags as one.
constexpr std::size_t RuleOffset(TableRule rule) {
  switch (rule) {
    case TableRule::NumDecks:
      return 3760;
    case TableRule::DoubleMinTotal:
      return 3762;
    case TableRule::SplitAcesRule:
      return 3764;
    case TableRule::PeekRule:
      return 3766;
    case TableRule::DoubleAnyCards:
      return 3767;
    case TableRule::DoubleAnyTotal:
      return 3769;
    case TableRule::HitSoft17:
      return 3770;
    case TableRule::DoubleAfterSplit:
      return 3771;
  }
  return kProbRecordData;
}

// The member's type picks the overload, and with it the number of bytes used at RuleOffset.
// Widening a flag from char to int16_t would spill into the next field: PeekRule at 3766 would run
// onto DoubleAnyCards at 3767.
void PutRule(uint8_t* at, int16_t value) { PutI16(at, value); }
void PutRule(uint8_t* at, char value) { *at = static_cast<uint8_t>(value); }
void GetRule(const uint8_t* at, int16_t& value) { value = GetI16(at); }
void GetRule(const uint8_t* at, char& value) { value = static_cast<char>(*at); }

// Clears the rules explicitly instead of relying on what a default TableRules holds, because a
// default ProbTables must equal a record decoded from zero bytes.
TableRules NoRules() {
  TableRules none;
  ForEachTableRule([&none](TableRule, auto member) { none.*member = 0; });
  return none;
}

// The ten up-cards of one total are consecutive, ace first.
constexpr std::size_t CellOffset(std::size_t base, int upCard, int row) {
  // Rows and up-cards both count from 1: up-card 3 of row 2 lies (1 * 10 + 2) * 4 = 48 bytes past
  // the base.
  return base + static_cast<std::size_t>(((row - 1) * 10 + (upCard - 1)) * 4);
}

// Memory is indexed by up-card first, the file is ordered by row first. GetTotals makes the same
// swap, so the two must change together.
void PutTotals(uint8_t* data, std::size_t base, const TotalTable& t) {
  for (int row = 1; row <= 21; ++row) {
    for (int u = 1; u <= 10; ++u) PutFloat(data + CellOffset(base, u, row), t[u][row]);
  }
}
void GetTotals(const uint8_t* data, std::size_t base, TotalTable& t) {
  for (int row = 1; row <= 21; ++row) {
    for (int u = 1; u <= 10; ++u) t[u][row] = GetFloat(data + CellOffset(base, u, row));
  }
}

}  // namespace

ProbTables::ProbTables() : TableRules(NoRules()) {}

// Assigning through the base reference copies the TableRules part alone; Tables must be filled
// separately to match.
void ProbTables::StoreRules(const Rules& rules) { static_cast<TableRules&>(*this) = rules; }

void ProbTables::LoadRulesInto(Rules& rules) const { static_cast<TableRules&>(rules) = *this; }

std::vector<uint8_t> EncodeProbTables(const ProbTables& tables) {
  std::vector<uint8_t> out(kProbRecordData, 0);
  uint8_t* d = out.data();
  const StrategyTables& t = tables.Tables;
  PutTotals(d, kHardOffset, t.HardStrategy);
  PutTotals(d, kSoftOffset, t.SoftStrategy);
  PutTotals(d, kHardDoubleOffset, t.HardDoubleStrategy);
  PutTotals(d, kSoftDoubleOffset, t.SoftDoubleStrategy);
  for (int pair = 1; pair <= 10; ++pair) {
    for (int u = 1; u <= 10; ++u) {
      PutFloat(d + CellOffset(kPairOffset, u, pair), t.PairSplitStrategy[u][pair]);
    }
  }
  ForEachTableRule(
      [&](TableRule rule, auto member) { PutRule(d + RuleOffset(rule), tables.*member); });
  d[kReservedOffset] = static_cast<uint8_t>(tables.Reserved);
  return out;
}

ProbTables DecodeProbTables(const uint8_t* data, std::size_t size) {
  // Missing bytes read as zero.
  std::vector<uint8_t> rec(kProbRecordData, 0);
  // Null data leaves the record all zeros, and bytes past 3772 are ignored. The cut is by byte,
  // not by field: with 3361 bytes, the first pair cell is built from one stored byte and three
  // zeros.
  if (data != nullptr) {
    const std::size_t n = size < kProbRecordData ? size : kProbRecordData;
    for (std::size_t i = 0; i < n; ++i) rec[i] = data[i];
  }
  const uint8_t* d = rec.data();
  ProbTables tables;
  StrategyTables& t = tables.Tables;
  GetTotals(d, kHardOffset, t.HardStrategy);
  GetTotals(d, kSoftOffset, t.SoftStrategy);
  GetTotals(d, kHardDoubleOffset, t.HardDoubleStrategy);
  GetTotals(d, kSoftDoubleOffset, t.SoftDoubleStrategy);
  for (int pair = 1; pair <= 10; ++pair) {
    for (int u = 1; u <= 10; ++u) {
      t.PairSplitStrategy[u][pair] = GetFloat(d + CellOffset(kPairOffset, u, pair));
    }
  }
  ForEachTableRule(
      [&](TableRule rule, auto member) { GetRule(d + RuleOffset(rule), tables.*member); });
  tables.Reserved = static_cast<char>(d[kReservedOffset]);
  return tables;
}

// Applies no check to the values and drops the reason for a failed read; ReadStoredProbTables does
// both.
ProbTables ReadProbTables(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  return DecodeProbTables(bytes.data(), bytes.size());
}

bool ProbTablesUsable(const ProbTables& t) {
  bool rules = true;
  ForEachTableRule(
      [&](TableRule rule, auto member) { rules = rules && TableRuleValueValid(rule, t.*member); });
  auto finite = [](const auto& table) {
    for (const auto& row : table) {
      for (const float v : row) {
        if (!std::isfinite(v)) return false;
      }
    }
    return true;
  };
  const StrategyTables& s = t.Tables;
  return rules && finite(s.HardStrategy) && finite(s.SoftStrategy) &&
         finite(s.HardDoubleStrategy) && finite(s.SoftDoubleStrategy) &&
         finite(s.PairSplitStrategy);
}

ProbTables ReadStoredProbTables(const std::string& path, std::string* problem) {
  const FileReadResult read = ReadFileBounded(path, kRecordReadLimit);
  std::string why = read.problem;
  ProbTables tables = DecodeProbTables(read.bytes.data(), read.bytes.size());
  // An all-zero record is how nothing stored has always looked; anything else must make sense.
  if (why.empty() && tables != ProbTables{} && !ProbTablesUsable(tables)) {
    why = "rules out of range or cells that are not numbers";
  }
  // A read problem and a rejected record end the same way, with nothing of the file's contents
  // returned.
  if (!why.empty()) tables = ProbTables{};
  if (problem != nullptr) *problem = why;
  return tables;
}

// Replaces the first 3772 bytes only: an existing file of 3778 bytes keeps its last 6.
FileWriteResult WriteProbTables(const std::string& path, const ProbTables& tables) {
  return WriteFileStartAtomic(path, EncodeProbTables(tables));
}

}  // namespace bj
