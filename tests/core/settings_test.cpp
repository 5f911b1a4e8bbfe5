/*
 * Checks how settings pass between a 40-byte record, the file that holds it, and the rules derived
 * from it. The first tests feed byte buffers straight to the encoder and decoder, and the speed
 * test calls two pure functions. The fixture tests then run a Settings object on a file in a
 * temporary folder and compare its memory with what reached the disk. Much depends on Load not
 * being read-only: applying the payout group writes the record back. Tests that need the file to
 * stay absent therefore call Apply without Load.
 */
#include "files/Settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "TempDir.h"
#include "rules/Shoe.h"

namespace bj {
namespace {

using test::Exists;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// A record in which the fields differ from their defaults, so a field lost on the way shows up.
// The values are also in range: decoding would replace others, and the round trip would fail.
SettingsRecord SampleRecord() {
  SettingsRecord r;
  // Twenty different bytes, 0xA0 to 0xB3, so that a shifted or swapped reserved byte is noticed.
  for (std::size_t i = 0; i < r.Reserved.size(); ++i)
    r.Reserved[i] = static_cast<uint8_t>(0xA0 + i);
  r.AnimSteps = 137;
  const int16_t indexes[] = {2, 1, 1, 7, 3, 1, 1, 1, 1};
  // Groups count from 1 while the array counts from 0. Group 4, the decks, gets indexes[3], which
  // is 7.
  for (int k = 1; k <= kGroupCount; ++k) r.OptionIndex[k] = indexes[k - 1];
  return r;
}

// Copies the encoder's result into a vector, the type that ReadBytes results and hand-made buffers
// are compared in.
std::vector<uint8_t> Encoded(const SettingsRecord& r) {
  const auto bytes = EncodeSettings(r);
  return {bytes.begin(), bytes.end()};
}

// Spells out the expected bytes, because a round trip alone would still pass if encoder and
// decoder shared the same wrong order or offset.
TEST(SettingsRecord, EncodesFieldByFieldLittleEndian) {
  SettingsRecord r = SampleRecord();
  // Two unlike bytes make the order visible. Decoding would refuse so large a step count, but
  // encoding stores what it is given.
  r.AnimSteps = 0x1234;
  r.OptionIndex[9] = -2;  // a sign must survive as two's complement
  const auto bytes = EncodeSettings(r);
  for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(bytes[i], 0xA0 + i) << i;
  EXPECT_EQ(bytes[20], 0x34);
  EXPECT_EQ(bytes[21], 0x12);
  // Two bytes for each group from offset 22 on, low byte first. The last pair is -2, or 0xFFFE, at
  // offsets 38 and 39.
  const uint8_t options[] = {2, 0, 1, 0, 1, 0, 7, 0, 3, 0, 1, 0, 1, 0, 1, 0, 0xFE, 0xFF};
  for (std::size_t i = 0; i < sizeof options; ++i) EXPECT_EQ(bytes[22 + i], options[i]) << 22 + i;
}

TEST(SettingsRecord, RoundTripKeepsEveryByte) {
  const SettingsRecord r = SampleRecord();
  const auto bytes = Encoded(r);
  EXPECT_EQ(DecodeSettings(bytes.data(), bytes.size()), r);
  // Goes the other way, from bytes to record and back. Only the 20 reserved bytes may hold
  // arbitrary values; the numbers after them must be in range to come back unchanged.
  std::vector<uint8_t> noise(40);
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 7 + 1);
  noise[20] = 5;  // AnimSteps 5, indexes in range below
  noise[21] = 0;
  for (std::size_t k = 0; k < 9; ++k) {
    noise[22 + 2 * k] = 1;
    noise[23 + 2 * k] = 0;
  }
  EXPECT_EQ(Encoded(DecodeSettings(noise.data(), noise.size())), noise);
}

TEST(SettingsRecord, AllZeroRecordGivesDefaults) {
  const std::vector<uint8_t> zeros(40, 0);
  const SettingsRecord r = DecodeSettings(zeros.data(), zeros.size());
  EXPECT_EQ(r.AnimSteps, kDefaultAnimSteps) << "a zero step count would stop every glide";
  // Index 0 is a valid option and also the default, so zeros here need no replacing, unlike a zero
  // step count.
  for (int k = 1; k <= kGroupCount; ++k) EXPECT_EQ(r.OptionIndex[k], 0);
}

// A file cut short keeps what it has; each missing field takes its default.
TEST(SettingsRecord, ShortInputKeepsCompleteFieldsOnly) {
  const SettingsRecord full = SampleRecord();
  const auto bytes = Encoded(full);
  // The sizes lie on both sides of field boundaries: 19 and 20 around the end of the reserved
  // bytes, 21 and 22 around the step count, 29 and 30 around the deck index.
  for (const std::size_t size : {0u, 1u, 19u, 20u, 21u, 22u, 23u, 24u, 29u, 30u, 38u, 39u, 40u}) {
    SCOPED_TRACE(size);
    const SettingsRecord r = DecodeSettings(bytes.data(), size);
    for (std::size_t i = 0; i < 20; ++i) {
      // Reserved bytes count singly, so a cut inside them keeps those before it.
      EXPECT_EQ(r.Reserved[i], i < size ? full.Reserved[i] : 0);
    }
    EXPECT_EQ(r.AnimSteps, size >= 22 ? full.AnimSteps : kDefaultAnimSteps);
    for (int k = 1; k <= kGroupCount; ++k) {
      // Group k fills offsets 20 + 2k and 21 + 2k, so it is complete from size 22 + 2k. For k = 4
      // that is 30; at size 29 its low byte is present but must not be used.
      const bool present = size >= 22 + 2 * static_cast<std::size_t>(k);
      EXPECT_EQ(r.OptionIndex[k], present ? full.OptionIndex[k] : 0) << "group " << k;
    }
  }
  // A null pointer gives the defaults even when the size claims a full record.
  EXPECT_EQ(DecodeSettings(nullptr, 40), SettingsRecord{});
}

TEST(SettingsRecord, OutOfRangeValuesFallBackToDefaults) {
  struct Row {
    int group;
    int16_t stored;
    int16_t expected;
  };
  // Mostly pairs of the last valid index and the one after it, as the limit differs by group: 2
  // for peek, 7 for decks, 3 for doubling, 1 for stand. A bad index becomes 0 rather than the
  // nearest valid one.
  const Row rows[] = {
      {kGroupPeek, 2, 2},          {kGroupPeek, 3, 0},       {kGroupDecks, 7, 7},
      {kGroupDecks, 8, 0},         {kGroupDoubleDown, 3, 3}, {kGroupDoubleDown, 4, 0},
      {kGroupStand, 1, 1},         {kGroupStand, 2, 0},      {kGroupSurrender, -1, 0},
      {kGroupInsurance, 32767, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "group " << row.group << " stored " << row.stored);
    SettingsRecord r;
    r.OptionIndex[row.group] = row.stored;
    // The encoder does not check ranges, so the bad value really reaches the decoder.
    const auto bytes = Encoded(r);
    EXPECT_EQ(DecodeSettings(bytes.data(), bytes.size()).OptionIndex[row.group], row.expected);
  }
  // Beyond the slowest speed the menu reaches, a glide could take minutes (a damaged file
  // gave 9097 and 25971); the slowest speed itself is kept.
  for (const auto& [stored, expected] : {std::pair<int16_t, int16_t>{1, 1},
                                         {0, kDefaultAnimSteps},
                                         {-10, kDefaultAnimSteps},
                                         {kSlowestAnimSteps, kSlowestAnimSteps},
                                         {kSlowestAnimSteps + 1, kDefaultAnimSteps},
                                         {0x0105, kDefaultAnimSteps},
                                         {9097, kDefaultAnimSteps},
                                         {25971, kDefaultAnimSteps},
                                         {32767, kDefaultAnimSteps}}) {
    SettingsRecord r;
    r.AnimSteps = stored;
    const auto bytes = Encoded(r);
    // The row 0x0105 is 261, too large although its low byte alone would be a valid 5. The check
    // must see the joined number.
    EXPECT_EQ(DecodeSettings(bytes.data(), bytes.size()).AnimSteps, expected) << stored;
  }
}

TEST(AnimSpeed, FasterAndSlowerSteps) {
  struct Row {
    int16_t from;
    int16_t faster;
    int16_t slower;
  };
  // A speed step is 10, held between 1 and the slowest speed, which the rows put at 191. So 5 goes
  // down to 1 instead of -5, and 185 goes up to 191 instead of 195.
  const Row rows[] = {
      {1, 1, 11},
      {5, 1, 15},
      {10, 1, 20},
      {11, 1, 21},
      {25, 15, 35},
      {20, 10, 30},
      {181, 171, kSlowestAnimSteps},
      {185, 175, kSlowestAnimSteps},
      {kSlowestAnimSteps, 181, kSlowestAnimSteps},
      // Beyond the slowest speed Slower changes nothing, and nothing overflows.
      {32757, 32747, 32757},
      {32760, 32750, 32760},
      {32767, 32757, 32767},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FasterAnimSteps(row.from), row.faster) << row.from;
    EXPECT_EQ(SlowerAnimSteps(row.from), row.slower) << row.from;
  }
}

// Googletest builds a new fixture for each test, so each starts with its own folder and no
// settings file in it.
class SettingsFile : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running without a folder.
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  std::string Path() const { return dir_.File("Bjinit.dat"); }
  // Reads the file through the decoder, which swaps bad values for defaults. A test that must know
  // what is really stored has to look at the raw bytes.
  SettingsRecord OnDisk() const {
    const auto bytes = ReadBytes(Path());
    return DecodeSettings(bytes.data(), bytes.size());
  }
  TempDir dir_;
};

TEST_F(SettingsFile, MissingFileLoadsDefaultsAndOnlyThePayoutGroupWrites) {
  Settings s(Path());
  // A missing file is no error; the result tells whether the write during loading worked.
  EXPECT_TRUE(s.Load().ok);
  EXPECT_EQ(s.record(), SettingsRecord{});
  EXPECT_EQ(s.rules().AnimSteps, kDefaultAnimSteps);
  EXPECT_EQ(s.rules().NumDecks, 1);
  EXPECT_FALSE(s.rules().LateSurrender);
  // The payout group rewrites the record at every start, so the file now exists.
  EXPECT_EQ(ReadBytes(Path()), Encoded(SettingsRecord{}));
}

TEST_F(SettingsFile, EmptyOrShortFileLoadsDefaultsForWhatIsMissing) {
  WriteBytes(Path(), {});
  Settings empty(Path());
  empty.Load();
  EXPECT_EQ(empty.record(), SettingsRecord{});

  // Reserved, AnimSteps 30, peek 1, stand 1 -- then the file ends.
  std::vector<uint8_t> bytes(26, 0x41);
  bytes[20] = 30;
  bytes[21] = 0;
  bytes[22] = 1;
  bytes[23] = 0;
  bytes[24] = 1;
  bytes[25] = 0;
  // The first Load has already turned the empty file into a full record, so the short one is put
  // in place afresh.
  WriteBytes(Path(), bytes);
  Settings s(Path());
  s.Load();
  EXPECT_EQ(s.rules().AnimSteps, 30);
  EXPECT_EQ(s.rules().PeekRule, 'A');
  EXPECT_EQ(s.rules().HitSoft17, 'Y');
  // The deck index would sit at offsets 28 and 29, past the end at 26. It falls back to 0, which
  // means one deck.
  EXPECT_EQ(s.rules().NumDecks, 1);
  EXPECT_EQ(ReadBytes(Path()).size(), kSettingsRecordSize) << "written whole by the payout group";
  EXPECT_EQ(OnDisk(), s.record());
}

TEST_F(SettingsFile, LoadAppliesStoredIndexesAndKeepsReservedBytes) {
  SettingsRecord stored = SampleRecord();
  stored.AnimSteps = 44;
  WriteBytes(Path(), Encoded(stored));
  Settings s(Path());
  ASSERT_TRUE(s.Load().ok);
  const Rules& r = s.rules();
  EXPECT_EQ(r.PeekRule, 'N');
  EXPECT_EQ(r.HitSoft17, 'Y');
  EXPECT_EQ(r.SplitAcesRule, 2);
  // Stored index 7 means eight decks: the deck rule is the index plus one.
  EXPECT_EQ(r.NumDecks, 8);
  EXPECT_EQ(r.DoubleAnyCards, 'Y');
  EXPECT_EQ(r.DoubleAfterSplit, 'N');
  EXPECT_EQ(r.BlackjackPays, 1.0f);
  EXPECT_EQ(r.InsuranceOffered, 'N');
  EXPECT_TRUE(r.LateSurrender);
  EXPECT_EQ(r.AnimSteps, 44);
  // Load did write the file, but with the same content, reserved bytes included.
  EXPECT_EQ(ReadBytes(Path()), Encoded(stored));
}

TEST_F(SettingsFile, ChoosingEightDecksStoresSevenAtBytes28And29) {
  Settings s(Path());
  s.Load();
  bool written = false;
  EXPECT_TRUE(s.Apply(kGroupDecks, 7, &written).ok);
  EXPECT_TRUE(written);
  EXPECT_EQ(s.rules().NumDecks, 8);
  Composition full;
  full.SetFullShoe(s.rules().NumDecks);
  // 8 decks of 52 cards.
  EXPECT_EQ(full.CardsLeft, 416);
  // Decks are group 4, so the index lies at 22 + 2 * 3 = 28, low byte first.
  const auto bytes = ReadBytes(Path());
  ASSERT_EQ(bytes.size(), 40u);
  EXPECT_EQ(bytes[28], 7);
  EXPECT_EQ(bytes[29], 0);
}

// With no file yet, a write is easy to see: the file appears.
TEST_F(SettingsFile, ReapplyingTheChosenOptionWritesNothingExceptThePayoutGroup) {
  for (int k = 1; k <= kGroupCount; ++k) {
    SCOPED_TRACE(k);
    // A folder of its own for each group, or the file written for the payout group would still
    // exist for the groups after it.
    TempDir dir;
    const std::string path = dir.File("Bjinit.dat");
    Settings s(path);
    // Preset to true, so a false afterwards must have been set by Apply.
    bool written = true;
    EXPECT_TRUE(s.Apply(k, 0, &written).ok);
    EXPECT_EQ(written, k == kGroupBlackjackPays);
    EXPECT_EQ(Exists(path), k == kGroupBlackjackPays);
  }
  Settings s(Path());
  // Index 1 differs from the initial 0, so this call does write and creates the file to compare
  // with.
  s.Apply(kGroupStand, 1);
  const auto before = ReadBytes(Path());
  bool written = true;
  s.Apply(kGroupStand, 1, &written);
  EXPECT_FALSE(written);
  s.Apply(kGroupBlackjackPays, 0, &written);
  EXPECT_TRUE(written);
  EXPECT_EQ(ReadBytes(Path()), before);
}

TEST_F(SettingsFile, EveryWriteStoresTheWholeRecord) {
  Settings s(Path());
  s.Load();
  // The default is 20 steps, so one step slower gives 30.
  ASSERT_TRUE(s.Slower().ok);
  EXPECT_EQ(s.rules().AnimSteps, 30);
  EXPECT_EQ(OnDisk().AnimSteps, 30);
  ASSERT_TRUE(s.Apply(kGroupStand, 1).ok);
  EXPECT_EQ(OnDisk().AnimSteps, 30) << "an option change stores the slower speed too";
  EXPECT_EQ(OnDisk().OptionIndex[kGroupStand], 1);
  // From 30 the three calls give 20, 10 and then 1, since the count stops at 1 instead of reaching
  // 0.
  ASSERT_TRUE(s.Faster().ok);
  ASSERT_TRUE(s.Faster().ok);
  ASSERT_TRUE(s.Faster().ok);
  EXPECT_EQ(s.rules().AnimSteps, 1);
  EXPECT_EQ(OnDisk().AnimSteps, 1);
  EXPECT_EQ(OnDisk().OptionIndex[kGroupStand], 1) << "a speed change stores the indexes too";
  EXPECT_EQ(OnDisk(), s.record());
}

TEST_F(SettingsFile, SlowerStopsAtTheLargestStepCount) {
  SettingsRecord stored;
  // That is 185: the first Slower is cut to 191, the second finds nothing left to add.
  stored.AnimSteps = kSlowestAnimSteps - 6;
  WriteBytes(Path(), Encoded(stored));
  Settings s(Path());
  s.Load();
  s.Slower();
  s.Slower();
  EXPECT_EQ(s.rules().AnimSteps, kSlowestAnimSteps);
  EXPECT_EQ(OnDisk().AnimSteps, kSlowestAnimSteps);
}

// A step count no speed of the menu reaches starts at the default, the rest of the record as
// stored; the next write stores the default.
TEST_F(SettingsFile, AStepCountBeyondTheSlowestSpeedLoadsAsTheDefault) {
  for (const auto& [stored, loaded] : {std::pair<int16_t, int16_t>{9097, kDefaultAnimSteps},
                                       {25971, kDefaultAnimSteps},
                                       {kSlowestAnimSteps, kSlowestAnimSteps}}) {
    SCOPED_TRACE(stored);
    SettingsRecord record = SampleRecord();
    record.AnimSteps = stored;
    WriteBytes(Path(), Encoded(record));
    Settings s(Path());
    ASSERT_TRUE(s.Load().ok);
    EXPECT_EQ(s.rules().AnimSteps, loaded);
    EXPECT_EQ(s.rules().NumDecks, 8);
    const auto bytes = ReadBytes(Path());
    ASSERT_EQ(bytes.size(), kSettingsRecordSize);
    // Joins the raw bytes, low one first, instead of using OnDisk: the decoder would turn a
    // leftover 9097 into the default and hide that the file was never rewritten.
    EXPECT_EQ(bytes[20] | bytes[21] << 8, loaded) << "rewritten by the payout group";
  }
}

TEST_F(SettingsFile, WriteKeepsBytesBeyondTheRecord) {
  std::vector<uint8_t> bytes = Encoded(SettingsRecord{});
  const std::vector<uint8_t> tail = {'t', 'a', 'i', 'l', 0, 0xFF};
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  WriteBytes(Path(), bytes);
  Settings s(Path());
  s.Load();
  // Changes the insurance index from 0 to 1, which forces a write besides the one made by Load.
  // The six extra bytes must outlast both: 40 + 6 = 46.
  s.Apply(kGroupInsurance, 1);
  const auto after = ReadBytes(Path());
  ASSERT_EQ(after.size(), 46u);
  EXPECT_EQ(std::vector<uint8_t>(after.begin() + 40, after.end()), tail);
  EXPECT_EQ(OnDisk().OptionIndex[kGroupInsurance], 1);
}

TEST_F(SettingsFile, FailedWriteIsReportedAndTheRulesStillChange) {
  // The folder does not exist and writing does not create it, so every write of this object fails.
  Settings s(dir_.File("no-such-folder/Bjinit.dat"));
  const FileWriteResult load = s.Load();
  EXPECT_FALSE(load.ok) << "the payout group's write at start-up fails";
  EXPECT_FALSE(load.error.empty());
  bool written = false;
  const FileWriteResult result = s.Apply(kGroupDecks, 5, &written);
  // The flag says that a write was attempted; whether it succeeded is in the result.
  EXPECT_TRUE(written);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("No such file or directory"), std::string::npos) << result.error;
  // The choice takes effect in memory even though it could not be stored, so play goes on with six
  // decks.
  EXPECT_EQ(s.rules().NumDecks, 6);
  EXPECT_EQ(s.record().OptionIndex[kGroupDecks], 5);
  EXPECT_FALSE(s.Slower().ok);
  EXPECT_EQ(s.rules().AnimSteps, 30);
}

TEST_F(SettingsFile, ApplyRejectsAnOptionThatDoesNotExist) {
  Settings s(Path());
  // Valid groups run from 1 to 9, so 0 and 10 lie just outside. The other two pairs have a valid
  // group with an index just past either end.
  for (const auto& [group, index] :
       {std::pair{0, 0}, {10, 0}, {kGroupDecks, 8}, {kGroupPeek, -1}}) {
    bool written = true;
    EXPECT_FALSE(s.Apply(group, index, &written).ok);
    EXPECT_FALSE(written);
  }
  EXPECT_EQ(s.record(), SettingsRecord{});
  // Load is not called, since it would create the file by itself.
  EXPECT_FALSE(Exists(Path()));
}

TEST_F(SettingsFile, PreferencesFollowTheRecordAndSurviveItsWrites) {
  Settings first(Path());
  first.Load();
  EXPECT_EQ(first.preferences(), Preferences{}) << "a file without them gives the defaults";
  ASSERT_TRUE(first.SetPreferences({.mistakeNotes = false, .countsHidden = true}).ok);
  // The preferences block is written behind the record, so the file now ends where the block does.
  EXPECT_EQ(ReadBytes(Path()).size(), kPreferencesOffset + kPreferencesSize);
  // A later write of the record (an option, the speed) keeps them.
  ASSERT_TRUE(first.Apply(kGroupDecks, 3).ok);
  ASSERT_TRUE(first.Slower().ok);

  Settings again(Path());
  again.Load();
  EXPECT_EQ(again.preferences(), (Preferences{.mistakeNotes = false, .countsHidden = true}));
  EXPECT_EQ(again.record(), first.record());

  // Bytes after the record that are not ours are no preferences.
  std::vector<uint8_t> bytes = Encoded(SampleRecord());
  // The block has the right length but lacks the opening letters, so it must be ignored.
  bytes.resize(kSettingsRecordSize + kPreferencesSize, 0xFF);
  WriteBytes(Path(), bytes);
  Settings foreign(Path());
  foreign.Load();
  EXPECT_EQ(foreign.preferences(), Preferences{});
}

TEST_F(SettingsFile, TheGradingStandardIsKeptAndOlderFilesGiveTheChart) {
  // The file stays from round to round, so each value has to replace the one saved before it.
  for (const Standard standard : {Standard::Chart, Standard::Count, Standard::Perfect}) {
    Settings s(Path());
    s.Load();
    ASSERT_TRUE(s.SetPreferences({.mistakeNotes = false, .standard = standard}).ok);
    Settings again(Path());
    again.Load();
    EXPECT_EQ(again.preferences().standard, standard);
    EXPECT_FALSE(again.preferences().mistakeNotes);
  }

  // The block as each version writes it: flags (notes off, counts hidden), then the standard.
  struct Case {
    const char* name;
    uint8_t version;
    uint8_t standard;
    Standard read;
  };
  // The byte counts from version 2 on, later versions included. In version 1 a 2 is ignored,
  // though it would mean Perfect; an unknown 3 gives Chart without spoiling the flags.
  const Case cases[] = {
      {"written before the standard: the byte was spare", 1, 2, Standard::Chart},
      {"this version", 2, 1, Standard::Count},
      {"a later version keeps the byte where it is", 7, 2, Standard::Perfect},
      {"a standard this version does not know", 7, 3, Standard::Chart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filler for the part before the block, as DecodePreferences takes the bytes of the whole file
    // and finds the block at its offset.
    std::vector<uint8_t> bytes(kPreferencesOffset, 0);
    for (const uint8_t b : {uint8_t{'B'}, uint8_t{'J'}, uint8_t{'p'}, uint8_t{'f'}, c.version,
                            uint8_t{2}, c.standard, uint8_t{0}}) {
      bytes.push_back(b);
    }
    const Preferences p = DecodePreferences(bytes.data(), bytes.size());
    EXPECT_EQ(p.standard, c.read);
    EXPECT_FALSE(p.mistakeNotes);
    EXPECT_TRUE(p.countsHidden);
  }
}

TEST_F(SettingsFile, TheMethodIsKeptBesideTheStandardAndOlderFilesGiveClassic) {
  // Classic, the default, comes second: it must overwrite the stored Exact, which a save that
  // skipped defaults would leave in place.
  for (const Method method : {Method::Exact, Method::Classic}) {
    Settings s(Path());
    s.Load();
    ASSERT_TRUE(s.SetPreferences({.standard = Standard::Count, .method = method}).ok);
    Settings again(Path());
    again.Load();
    EXPECT_EQ(again.preferences().method, method);
    EXPECT_EQ(again.preferences().standard, Standard::Count);
  }

  // The last byte of the block: spare before version 3, the method since.
  struct Case {
    const char* name;
    uint8_t version;
    uint8_t method;
    Method read;
  };
  // The same scheme one version later: the method byte counts from version 3 on, and an unknown
  // value gives Classic.
  const Case cases[] = {
      {"written before the method: a stray spare byte", 2, 1, Method::Classic},
      {"this version", 3, 1, Method::Exact},
      {"a later version keeps the byte where it is", 9, 1, Method::Exact},
      {"a method this version does not know", 9, 2, Method::Classic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes(kPreferencesOffset, 0);
    for (const uint8_t b : {uint8_t{'B'}, uint8_t{'J'}, uint8_t{'p'}, uint8_t{'f'}, c.version,
                            uint8_t{2}, uint8_t{2}, c.method}) {
      bytes.push_back(b);
    }
    const Preferences p = DecodePreferences(bytes.data(), bytes.size());
    EXPECT_EQ(p.method, c.read);
    // Holds for the version 2 row too: its method byte is ignored while its standard is read, so
    // each byte depends on its own first version.
    EXPECT_EQ(p.standard, Standard::Perfect);
    EXPECT_TRUE(p.countsHidden);
  }
}

}  // namespace
}  // namespace bj
