/*
 * Converts the settings record to and from a fixed 40-byte layout and moves it through the shared
 * file helpers. Decoding repairs what it reads, field by field, so a caller gets values within
 * range even from a damaged file. Encoding checks nothing: an AnimSteps of 0 is written as it is
 * and becomes the default when next decoded.
 */
#include "files/SettingsRecord.h"

#include <vector>

#include "files/ByteOrder.h"
#include "rules/Timings.h"

namespace bj {

namespace {

constexpr std::size_t kReservedOffset = 0;
constexpr std::size_t kAnimStepsOffset = 20;
constexpr std::size_t kOptionOffset = 22;

// Groups count from 1, so group 1 is at 22 and group 9 at 38, ending exactly at byte 40.
constexpr std::size_t OptionOffset(int group) {
  return kOptionOffset + 2 * static_cast<std::size_t>(group - 1);
}

}  // namespace

std::array<uint8_t, kSettingsRecordSize> EncodeSettings(const SettingsRecord& record) {
  std::array<uint8_t, kSettingsRecordSize> bytes{};
  for (std::size_t i = 0; i < record.Reserved.size(); ++i) {
    bytes[kReservedOffset + i] = record.Reserved[i];
  }
  le::PutI16(&bytes[kAnimStepsOffset], record.AnimSteps);
  for (int k = 1; k <= kGroupCount; ++k) le::PutI16(&bytes[OptionOffset(k)], record.OptionIndex[k]);
  return bytes;
}

SettingsRecord DecodeSettings(const uint8_t* data, std::size_t size) {
  SettingsRecord record;
  if (data == nullptr) size = 0;
  for (std::size_t i = 0; i < record.Reserved.size() && kReservedOffset + i < size; ++i) {
    record.Reserved[i] = data[kReservedOffset + i];
  }
  // A field counts only when both of its bytes are there.
  if (kAnimStepsOffset + 2 <= size) record.AnimSteps = le::GetI16(data + kAnimStepsOffset);
  // Below 1 the glide would divide by it; beyond the slowest speed one glide could take
  // minutes, out of reach of the Faster command.
  if (record.AnimSteps < 1 || record.AnimSteps > kSlowestAnimSteps) {
    record.AnimSteps = kDefaultAnimSteps;
  }
  for (int k = 1; k <= kGroupCount; ++k) {
    // Offsets grow with the group, so the first one that does not fit ends the loop. With 25
    // bytes, group 1 (22 to 23) is read, while group 2 would need 26, and groups 2 to 9 stay 0.
    if (OptionOffset(k) + 2 > size) break;
    const int16_t index = le::GetI16(data + OptionOffset(k));
    record.OptionIndex[k] = index >= 0 && index < OptionCount(k) ? index : 0;
  }
  return record;
}

SettingsRecord ReadSettings(const std::string& path, std::string* problem) {
  const FileReadResult read = ReadFileBounded(path, kRecordReadLimit);
  if (problem != nullptr) *problem = read.problem;
  return DecodeSettings(read.bytes.data(), read.bytes.size());
}

// The preferences start at byte 40 of the same file, so the buffer must not grow past the record.
FileWriteResult WriteSettings(const std::string& path, const SettingsRecord& record) {
  const auto bytes = EncodeSettings(record);
  return WriteFileStartAtomic(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace bj
