/*
 * Pins down the binary record that holds the strategy tables and the rules: its byte layout, its
 * tolerance of short and long input, its file round trip and its exchange with Rules. Filled
 * builds a record with a different value in each table cell, and the tests encode, decode or write
 * it and compare the result. The layout test reads raw bytes through FloatAt instead of the
 * decoder, because an encoder and decoder that shared a mistake would still agree with each other.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

#include "TempDir.h"
#include "files/ProbTables.h"

namespace bj {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Every cell a different value, so that a swapped index shows.
ProbTables Filled() {
  ProbTables t;
  // Steps of 0.25 are exact in a float, so the cells can be compared with ==. The 840 total cells
  // run from 0.75 to 210.5 and the 100 pair cells from -210.75 to -235.5.
  float v = 0.5f;
  for (TotalTable* table : {&t.Tables.HardStrategy, &t.Tables.SoftStrategy,
                            &t.Tables.HardDoubleStrategy, &t.Tables.SoftDoubleStrategy}) {
    // Index 0 keeps its default: the record has no place for it, so a value there could not
    // survive a round trip.
    for (int u = 1; u <= 10; ++u) {
      for (int row = 1; row <= 21; ++row) (*table)[u][row] = (v += 0.25f);
    }
  }
  for (int u = 1; u <= 10; ++u) {
    for (int p = 1; p <= 10; ++p) t.Tables.PairSplitStrategy[u][p] = -(v += 0.25f);
  }
  t.NumDecks = 6;
  t.DoubleMinTotal = 9;
  t.SplitAcesRule = 2;
  t.PeekRule = 'A';
  t.DoubleAnyCards = 'N';
  t.Reserved = 'x';
  t.DoubleAnyTotal = 'N';
  t.HitSoft17 = 'Y';
  t.DoubleAfterSplit = 'Y';
  return t;
}

// Joins four bytes, lowest first, whatever the host's byte order; 00 00 40 3F gives 0x3F400000,
// which is 0.75. The caller must make sure that offset + 3 is inside the vector.
float FloatAt(const std::vector<uint8_t>& bytes, std::size_t offset) {
  const uint32_t bits = static_cast<uint32_t>(bytes[offset]) |
                        static_cast<uint32_t>(bytes[offset + 1]) << 8 |
                        static_cast<uint32_t>(bytes[offset + 2]) << 16 |
                        static_cast<uint32_t>(bytes[offset + 3]) << 24;
  float f;
  // Copying the bits avoids the undefined behaviour of reading an integer through a float pointer.
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

TEST(ProbTables, EncodesAtTheDocumentedOffsets) {
  const ProbTables t = Filled();
  const std::vector<uint8_t> bytes = EncodeProbTables(t);
  // Fatal on a mismatch, since the reads below index the vector unchecked.
  ASSERT_EQ(bytes.size(), kProbRecordData);
  struct Cell {
    std::size_t base;
    const TotalTable& table;
  };
  const Cell totals[] = {{0, t.Tables.HardStrategy},
                         {840, t.Tables.SoftStrategy},
                         {1680, t.Tables.HardDoubleStrategy},
                         {2520, t.Tables.SoftDoubleStrategy}};
  for (const Cell& c : totals) {
    for (int u = 1; u <= 10; ++u) {
      for (int row = 1; row <= 21; ++row) {
        // The up-card varies fastest, so a row takes 40 bytes and a table 21 * 40 = 840. The last
        // cell starts at 836 and ends where the next table begins.
        const std::size_t at = c.base + ((row - 1) * 10 + (u - 1)) * 4;
        EXPECT_EQ(FloatAt(bytes, at), c.table[u][row]) << c.base << " " << u << " " << row;
      }
    }
  }
  for (int u = 1; u <= 10; ++u) {
    for (int p = 1; p <= 10; ++p) {
      EXPECT_EQ(FloatAt(bytes, 3360 + ((p - 1) * 10 + (u - 1)) * 4),
                t.Tables.PairSplitStrategy[u][p]);
    }
  }
  // Hard 12 against a 3, spelled out: byte ((12 - 1) * 10 + 2) * 4 = 448.
  EXPECT_EQ(FloatAt(bytes, 448), t.Tables.HardStrategy[3][12]);
  const std::vector<uint8_t> rules(bytes.begin() + 3760, bytes.end());
  // Three 16-bit integers, low byte first, then six single characters: 12 bytes after the 3760 of
  // the tables.
  EXPECT_EQ(rules, (std::vector<uint8_t>{6, 0, 9, 0, 2, 0, 'A', 'N', 'x', 'N', 'Y', 'Y'}));
}

TEST(ProbTables, NegativeIntegersAreLittleEndian) {
  ProbTables t;
  t.NumDecks = -2;
  t.DoubleMinTotal = 0x1234;
  const std::vector<uint8_t> bytes = EncodeProbTables(t);
  // -2 is 0xFFFE in 16 bits, and the low byte comes first.
  EXPECT_EQ(bytes[3760], 0xFE);
  EXPECT_EQ(bytes[3761], 0xFF);
  EXPECT_EQ(bytes[3762], 0x34);
  EXPECT_EQ(bytes[3763], 0x12);
  EXPECT_EQ(DecodeProbTables(bytes.data(), bytes.size()), t);
}

TEST(ProbTables, RoundTripAndShortInput) {
  const ProbTables t = Filled();
  const std::vector<uint8_t> bytes = EncodeProbTables(t);
  EXPECT_EQ(DecodeProbTables(bytes.data(), bytes.size()), t);

  // Bytes beyond the record are ignored.
  std::vector<uint8_t> longer = bytes;
  // The padding is not zero, so a decoder that read past the record's data would be noticed.
  longer.resize(kProbRecordLength, 0xAB);
  EXPECT_EQ(DecodeProbTables(longer.data(), longer.size()), t);

  // Missing bytes are zeros: only the hard table's first total survives 40 bytes.
  const ProbTables shortRead = DecodeProbTables(bytes.data(), 40);
  ProbTables expected;
  // 40 bytes are ten floats: row 1 for up-cards 1 to 10.
  for (int u = 1; u <= 10; ++u) expected.Tables.HardStrategy[u][1] = t.Tables.HardStrategy[u][1];
  EXPECT_EQ(shortRead, expected);
  EXPECT_EQ(DecodeProbTables(nullptr, 0), ProbTables{});
  EXPECT_EQ(DecodeProbTables(bytes.data(), 0), ProbTables{});
}

TEST(ProbTables, FileRoundTripKeepsTheTail) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.File(kProbFileName);

  // Missing file: zeros, and reading creates nothing.
  EXPECT_EQ(ReadProbTables(path), ProbTables{});
  EXPECT_FALSE(test::Exists(path));

  const ProbTables t = Filled();
  ASSERT_TRUE(WriteProbTables(path, t).ok);
  // A new file gets the data alone, without the trailing bytes.
  EXPECT_EQ(ReadBytes(path).size(), kProbRecordData);
  EXPECT_EQ(ReadProbTables(path), t);

  // A file with the six trailing bytes of the record length keeps them on rewrite.
  std::vector<uint8_t> old(kProbRecordLength, 0);
  // Six different bytes, CC CD CE CF C0 C1, so a shifted or cleared tail shows.
  for (std::size_t i = kProbRecordData; i < kProbRecordLength; ++i) old[i] = 0xC0 + (i & 0xF);
  WriteBytes(path, old);
  ASSERT_TRUE(WriteProbTables(path, t).ok);
  const std::vector<uint8_t> after = ReadBytes(path);
  // Must hold before std::equal, which does not check the length of its second range.
  ASSERT_EQ(after.size(), kProbRecordLength);
  EXPECT_TRUE(
      std::equal(old.begin() + kProbRecordData, old.end(), after.begin() + kProbRecordData));
  EXPECT_EQ(ReadProbTables(path), t);

  // A short file reads its bytes and zeros for the rest.
  std::vector<uint8_t> bytes = EncodeProbTables(t);
  // 3765 is five bytes into the rules: two whole integers and the low byte of SplitAcesRule.
  bytes.resize(3765);
  WriteBytes(path, bytes);
  ProbTables expected = t;
  expected.SplitAcesRule = static_cast<int16_t>(t.SplitAcesRule & 0xFF);
  expected.PeekRule = expected.DoubleAnyCards = expected.Reserved = 0;
  expected.DoubleAnyTotal = expected.HitSoft17 = expected.DoubleAfterSplit = 0;
  EXPECT_EQ(ReadProbTables(path), expected);

  // An empty file is all zeros.
  WriteBytes(path, {});
  EXPECT_EQ(ReadProbTables(path), ProbTables{});
}

TEST(ProbTables, StoreAndLoadTheEightRules) {
  Rules r;
  r.NumDecks = 4;
  r.DoubleMinTotal = 10;
  r.SplitAcesRule = 2;
  r.PeekRule = 'N';
  r.DoubleAnyCards = 'Y';
  r.DoubleAnyTotal = 'N';
  r.HitSoft17 = 'Y';
  r.DoubleAfterSplit = 'N';
  r.BlackjackPays = 1.0f;
  r.InsuranceOffered = 'N';

  ProbTables t;
  t.Reserved = 'q';
  t.StoreRules(r);
  EXPECT_EQ(t.NumDecks, 4);
  EXPECT_EQ(t.DoubleMinTotal, 10);
  EXPECT_EQ(t.SplitAcesRule, 2);
  EXPECT_EQ(t.PeekRule, 'N');
  EXPECT_EQ(t.DoubleAnyCards, 'Y');
  EXPECT_EQ(t.DoubleAnyTotal, 'N');
  EXPECT_EQ(t.HitSoft17, 'Y');
  EXPECT_EQ(t.DoubleAfterSplit, 'N');
  EXPECT_EQ(t.Reserved, 'q');

  Rules back;  // defaults everywhere
  // Loading must leave fields outside the record alone, so this value has to survive it.
  back.AnimSteps = 7;
  t.LoadRulesInto(back);
  Rules expected = r;
  expected.BlackjackPays = Rules{}.BlackjackPays;  // not stored with the tables
  expected.InsuranceOffered = Rules{}.InsuranceOffered;
  expected.AnimSteps = 7;
  EXPECT_EQ(back.NumDecks, expected.NumDecks);
  EXPECT_EQ(back.DoubleMinTotal, expected.DoubleMinTotal);
  EXPECT_EQ(back.SplitAcesRule, expected.SplitAcesRule);
  EXPECT_EQ(back.PeekRule, expected.PeekRule);
  EXPECT_EQ(back.DoubleAnyCards, expected.DoubleAnyCards);
  EXPECT_EQ(back.DoubleAnyTotal, expected.DoubleAnyTotal);
  EXPECT_EQ(back.HitSoft17, expected.HitSoft17);
  EXPECT_EQ(back.DoubleAfterSplit, expected.DoubleAfterSplit);
  EXPECT_EQ(back.BlackjackPays, expected.BlackjackPays);
  EXPECT_EQ(back.InsuranceOffered, expected.InsuranceOffered);
  EXPECT_EQ(back.AnimSteps, 7);
}

// Each rule alone, through "BJprob.dat" and the rules and back: two rules sharing bytes of the
// record, or one lost on the way, show as a record that comes back different.
TEST(ProbTables, EachRuleAloneTravelsThroughTheFileAndTheRules) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.File(kProbFileName);
  ForEachTableRule([&](TableRule rule, auto member) {
    SCOPED_TRACE(static_cast<int>(rule));
    ProbTables alone;  // every other rule zero
    // The value fits in one byte, so it suits the character rules and the 16-bit ones alike.
    // decltype of a member access is a reference, which has to be stripped before the cast.
    alone.*member = static_cast<std::remove_reference_t<decltype(alone.*member)>>(0x4E);
    // A failure here leaves only the lambda, so the remaining rules are still tried.
    ASSERT_TRUE(WriteProbTables(path, alone).ok);
    const ProbTables read = ReadProbTables(path);
    EXPECT_EQ(read, alone);

    Rules rules;
    read.LoadRulesInto(rules);
    EXPECT_EQ(rules.*member, 0x4E);
    ProbTables again;
    again.StoreRules(rules);
    // Holds only if loading also copied the zeros of the other rules; a default left in place
    // would be stored back here.
    EXPECT_EQ(again, alone);
  });
}

}  // namespace
}  // namespace bj
