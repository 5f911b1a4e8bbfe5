#pragma once
// The settings record of "Bjinit.dat" and the operations that keep it and the rules in step.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "rules/FileWrite.h"
#include "rules/Rules.h"

namespace bj {

constexpr std::size_t kSettingsRecordSize = 40;
constexpr const char* kSettingsFileName = "Bjinit.dat";

struct SettingsRecord {
  std::array<uint8_t, 20> Reserved{};
  int16_t AnimSteps = kDefaultAnimSteps;
  std::array<int16_t, kGroupCount + 1> OptionIndex{};  // elements 1..9

  bool operator==(const SettingsRecord&) const = default;
};

// Bytes of the record, little-endian, packed field by field.
std::array<uint8_t, kSettingsRecordSize> EncodeSettings(const SettingsRecord& record);
// A short input leaves the missing fields at their defaults; an index outside its group's
// range or an AnimSteps below 1 is replaced by the default.
SettingsRecord DecodeSettings(const uint8_t* data, std::size_t size);

// Reading never fails: a missing, empty or short file gives the defaults.
SettingsRecord ReadSettings(const std::string& path);
// Replaces the first 40 bytes atomically, keeping whatever the file held beyond them.
FileWriteResult WriteSettings(const std::string& path, const SettingsRecord& record);

int16_t FasterAnimSteps(int16_t steps);  // -10, at least 1
int16_t SlowerAnimSteps(int16_t steps);  // +10, stopping at the largest 16-bit value

// The rules together with their record and file. The screens hold one for the program.
class Settings {
 public:
  explicit Settings(std::string path = kSettingsFileName) : path_(std::move(path)) {}

  // Start-up: read the record, take AnimSteps from it and apply the nine stored indexes in
  // group order. Only the blackjack payout group writes, as it does on every application.
  FileWriteResult Load();
  // Applies option `index` of `group`; writes the record when the index changed (and always
  // for the payout group). `written` tells whether a write was attempted.
  FileWriteResult Apply(int group, int index, bool* written = nullptr);
  FileWriteResult Faster();
  FileWriteResult Slower();

  Rules& rules() { return rules_; }
  const Rules& rules() const { return rules_; }
  const SettingsRecord& record() const { return record_; }
  const std::string& path() const { return path_; }

 private:
  FileWriteResult SetAnimSteps(int16_t steps);

  std::string path_;
  Rules rules_;
  SettingsRecord record_;
};

}  // namespace bj
