#pragma once
// The settings record of "Bjinit.dat": its bytes and its file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/FileWrite.h"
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
// range or an AnimSteps below 1 or beyond kSlowestAnimSteps is replaced by the default.
SettingsRecord DecodeSettings(const uint8_t* data, std::size_t size);

// Reading never fails: a missing, empty or short file gives the defaults, and so does one that
// is not a regular file or is too large, whose reason goes to `problem` when asked for.
SettingsRecord ReadSettings(const std::string& path, std::string* problem = nullptr);
// Replaces the first 40 bytes atomically, keeping whatever the file held beyond them.
FileWriteResult WriteSettings(const std::string& path, const SettingsRecord& record);

}  // namespace bj
