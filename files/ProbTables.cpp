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

constexpr std::size_t kHardOffset = 0;
constexpr std::size_t kSoftOffset = 840;
constexpr std::size_t kHardDoubleOffset = 1680;
constexpr std::size_t kSoftDoubleOffset = 2520;
constexpr std::size_t kPairOffset = 3360;
constexpr std::size_t kNumDecksOffset = 3760;
constexpr std::size_t kDoubleMinTotalOffset = 3762;
constexpr std::size_t kSplitAcesOffset = 3764;
constexpr std::size_t kPeekOffset = 3766;
constexpr std::size_t kDoubleAnyCardsOffset = 3767;
constexpr std::size_t kReservedOffset = 3768;
constexpr std::size_t kDoubleAnyTotalOffset = 3769;
constexpr std::size_t kHitSoft17Offset = 3770;
constexpr std::size_t kDoubleAfterSplitOffset = 3771;

// The ten up-cards of one total are consecutive, ace first.
constexpr std::size_t CellOffset(std::size_t base, int upCard, int row) {
  return base + static_cast<std::size_t>(((row - 1) * 10 + (upCard - 1)) * 4);
}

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

void ProbTables::StoreRules(const Rules& rules) {
  NumDecks = rules.NumDecks;
  DoubleMinTotal = rules.DoubleMinTotal;
  SplitAcesRule = rules.SplitAcesRule;
  PeekRule = rules.PeekRule;
  DoubleAnyCards = rules.DoubleAnyCards;
  DoubleAnyTotal = rules.DoubleAnyTotal;
  HitSoft17 = rules.HitSoft17;
  DoubleAfterSplit = rules.DoubleAfterSplit;
}

void ProbTables::LoadRulesInto(Rules& rules) const {
  rules.NumDecks = NumDecks;
  rules.DoubleMinTotal = DoubleMinTotal;
  rules.SplitAcesRule = SplitAcesRule;
  rules.PeekRule = PeekRule;
  rules.DoubleAnyCards = DoubleAnyCards;
  rules.DoubleAnyTotal = DoubleAnyTotal;
  rules.HitSoft17 = HitSoft17;
  rules.DoubleAfterSplit = DoubleAfterSplit;
}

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
  PutI16(d + kNumDecksOffset, tables.NumDecks);
  PutI16(d + kDoubleMinTotalOffset, tables.DoubleMinTotal);
  PutI16(d + kSplitAcesOffset, tables.SplitAcesRule);
  d[kPeekOffset] = static_cast<uint8_t>(tables.PeekRule);
  d[kDoubleAnyCardsOffset] = static_cast<uint8_t>(tables.DoubleAnyCards);
  d[kReservedOffset] = static_cast<uint8_t>(tables.Reserved);
  d[kDoubleAnyTotalOffset] = static_cast<uint8_t>(tables.DoubleAnyTotal);
  d[kHitSoft17Offset] = static_cast<uint8_t>(tables.HitSoft17);
  d[kDoubleAfterSplitOffset] = static_cast<uint8_t>(tables.DoubleAfterSplit);
  return out;
}

ProbTables DecodeProbTables(const uint8_t* data, std::size_t size) {
  // Missing bytes read as zero.
  std::vector<uint8_t> rec(kProbRecordData, 0);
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
  tables.NumDecks = GetI16(d + kNumDecksOffset);
  tables.DoubleMinTotal = GetI16(d + kDoubleMinTotalOffset);
  tables.SplitAcesRule = GetI16(d + kSplitAcesOffset);
  tables.PeekRule = static_cast<char>(d[kPeekOffset]);
  tables.DoubleAnyCards = static_cast<char>(d[kDoubleAnyCardsOffset]);
  tables.Reserved = static_cast<char>(d[kReservedOffset]);
  tables.DoubleAnyTotal = static_cast<char>(d[kDoubleAnyTotalOffset]);
  tables.HitSoft17 = static_cast<char>(d[kHitSoft17Offset]);
  tables.DoubleAfterSplit = static_cast<char>(d[kDoubleAfterSplitOffset]);
  return tables;
}

ProbTables ReadProbTables(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  return DecodeProbTables(bytes.data(), bytes.size());
}

bool ProbTablesUsable(const ProbTables& t) {
  auto yesNo = [](char c) { return c == 'Y' || c == 'N'; };
  const bool rules = t.NumDecks >= 1 && t.NumDecks <= 8 &&
                     (t.PeekRule == 'Y' || t.PeekRule == 'A' || t.PeekRule == 'N') &&
                     yesNo(t.HitSoft17) && yesNo(t.DoubleAnyCards) && yesNo(t.DoubleAnyTotal) &&
                     yesNo(t.DoubleAfterSplit) && (t.SplitAcesRule == 1 || t.SplitAcesRule == 2) &&
                     (t.DoubleMinTotal == 7 || t.DoubleMinTotal == 9 || t.DoubleMinTotal == 10);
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
  if (!why.empty()) tables = ProbTables{};
  if (problem != nullptr) *problem = why;
  return tables;
}

FileWriteResult WriteProbTables(const std::string& path, const ProbTables& tables) {
  return WriteFileStartAtomic(path, EncodeProbTables(tables));
}

}  // namespace bj
