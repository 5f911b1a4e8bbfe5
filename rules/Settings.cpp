/*
 * Carries the casino options between the file's bytes, the record in memory and the rules derived
 * from it. Decoding replaces values out of range, so Load can apply what it read without further
 * checks. Later changes go through Apply or SetAnimSteps, which update rules and record before
 * writing, so a failed write still leaves the new choice in force. Until Load runs, the rules and
 * record hold their defaults.
 */
#include "rules/Settings.h"

#include <vector>

namespace bj {

namespace {

constexpr std::size_t kReservedOffset = 0;
constexpr std::size_t kAnimStepsOffset = 20;
constexpr std::size_t kOptionOffset = 22;

constexpr std::size_t OptionOffset(int group) {
  // Group 1 lies at 22 and group 9 at 22 + 16 = 38, so the last index ends exactly at the record's
  // 40 bytes.
  return kOptionOffset + 2 * static_cast<std::size_t>(group - 1);
}

void PutInt16(uint8_t* out, int16_t value) {
  const auto bits = static_cast<uint16_t>(value);
  out[0] = static_cast<uint8_t>(bits & 0xFF);
  out[1] = static_cast<uint8_t>(bits >> 8);
}

int16_t GetInt16(const uint8_t* in) {
  // Going through uint16_t brings negative values back: bytes FF FF give 65535, then -1.
  return static_cast<int16_t>(static_cast<uint16_t>(in[0] | (in[1] << 8)));
}

}  // namespace

std::array<uint8_t, kSettingsRecordSize> EncodeSettings(const SettingsRecord& record) {
  std::array<uint8_t, kSettingsRecordSize> bytes{};
  // Reserved bytes are written as they were read, so loading and saving leaves them unchanged.
  for (std::size_t i = 0; i < record.Reserved.size(); ++i) {
    bytes[kReservedOffset + i] = record.Reserved[i];
  }
  PutInt16(&bytes[kAnimStepsOffset], record.AnimSteps);
  for (int k = 1; k <= kGroupCount; ++k) PutInt16(&bytes[OptionOffset(k)], record.OptionIndex[k]);
  return bytes;
}

SettingsRecord DecodeSettings(const uint8_t* data, std::size_t size) {
  SettingsRecord record;
  // A null pointer counts as empty input: every length test below then fails and no byte is read.
  if (data == nullptr) size = 0;
  for (std::size_t i = 0; i < record.Reserved.size() && kReservedOffset + i < size; ++i) {
    record.Reserved[i] = data[kReservedOffset + i];
  }
  // A field counts only when both of its bytes are there.
  if (kAnimStepsOffset + 2 <= size) record.AnimSteps = GetInt16(data + kAnimStepsOffset);
  if (record.AnimSteps < 1) record.AnimSteps = kDefaultAnimSteps;  // the glide divides by it
  for (int k = 1; k <= kGroupCount; ++k) {
    // Offsets rise with the group number, so once one field is cut off the later ones are too;
    // they keep index 0.
    if (OptionOffset(k) + 2 > size) break;
    const int16_t index = GetInt16(data + OptionOffset(k));
    record.OptionIndex[k] = index >= 0 && index < OptionCount(k) ? index : 0;
  }
  return record;
}

SettingsRecord ReadSettings(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  return DecodeSettings(bytes.data(), bytes.size());
}

FileWriteResult WriteSettings(const std::string& path, const SettingsRecord& record) {
  const auto bytes = EncodeSettings(record);
  return WriteFileStartAtomic(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

int16_t FasterAnimSteps(int16_t steps) {
  // 15 steps become 5, but 10 become 1 rather than 0, keeping the divisor of the glide positive.
  const int faster = steps - 10;
  return static_cast<int16_t>(faster <= 0 ? 1 : faster);
}

int16_t SlowerAnimSteps(int16_t steps) {
  // The sum is an int, so 32760 + 10 can be capped at 32767 before it is narrowed.
  const int slower = steps + 10;
  return static_cast<int16_t>(slower > INT16_MAX ? INT16_MAX : slower);
}

FileWriteResult Settings::Load() {
  record_ = ReadSettings(path_);
  rules_.AnimSteps = record_.AnimSteps;
  // Every group is applied, even after a failed write, so the rules are whole.
  FileWriteResult first;
  for (int k = 1; k <= kGroupCount; ++k) {
    const FileWriteResult result = Apply(k, record_.OptionIndex[k]);
    // The first failure is the one reported; later results do not replace it.
    if (first.ok && !result.ok) first = result;
  }
  return first;
}

FileWriteResult Settings::Apply(int group, int index, bool* written) {
  if (written != nullptr) *written = false;
  // OptionCount is 0 for an unknown group, so OptionIndex below is reached only with groups 1..9,
  // and a refused call changes neither rules nor record.
  if (OptionCount(group) == 0 || index < 0 || index >= OptionCount(group)) {
    return FileWriteResult{false, "no such casino option"};
  }
  // Set even when the index is unchanged: during Load the record already holds the index while the
  // rules still have their earlier values.
  SetRuleVariables(rules_, group, index);
  // The payout group has always rewritten the file on every application.
  if (index == record_.OptionIndex[group] && group != kGroupBlackjackPays) return {};
  record_.OptionIndex[group] = static_cast<int16_t>(index);
  if (written != nullptr) *written = true;
  return WriteSettings(path_, record_);
}

FileWriteResult Settings::Faster() { return SetAnimSteps(FasterAnimSteps(record_.AnimSteps)); }

FileWriteResult Settings::Slower() { return SetAnimSteps(SlowerAnimSteps(record_.AnimSteps)); }

FileWriteResult Settings::SetAnimSteps(int16_t steps) {
  record_.AnimSteps = steps;
  rules_.AnimSteps = steps;
  return WriteSettings(path_, record_);
}

}  // namespace bj
