#include "files/Preferences.h"

#include <vector>

namespace bj {

namespace {

constexpr std::array<uint8_t, 4> kMagic{'B', 'J', 'p', 'f'};
// Version 2 added the standard, version 3 the method; the bytes of each earlier version stay
// where they were.
constexpr uint8_t kVersion = 3;
constexpr uint8_t kNotesBit = 1;
constexpr uint8_t kCountsHiddenBit = 2;

}  // namespace

std::array<uint8_t, kPreferencesSize> EncodePreferences(const Preferences& prefs) {
  std::array<uint8_t, kPreferencesSize> bytes{};
  for (std::size_t i = 0; i < kMagic.size(); ++i) bytes[i] = kMagic[i];
  bytes[4] = kVersion;
  bytes[5] = static_cast<uint8_t>((prefs.mistakeNotes ? kNotesBit : 0) |
                                  (prefs.countsHidden ? kCountsHiddenBit : 0));
  bytes[6] = static_cast<uint8_t>(prefs.standard);
  bytes[7] = static_cast<uint8_t>(prefs.method);
  return bytes;
}

Preferences DecodePreferences(const uint8_t* file, std::size_t size) {
  Preferences prefs;
  if (file == nullptr || size < kPreferencesOffset + kPreferencesSize) return prefs;
  const uint8_t* block = file + kPreferencesOffset;
  for (std::size_t i = 0; i < kMagic.size(); ++i) {
    if (block[i] != kMagic[i]) return prefs;
  }
  // A later version keeps these bytes where they are.
  if (block[4] < 1) return prefs;
  prefs.mistakeNotes = (block[5] & kNotesBit) != 0;
  prefs.countsHidden = (block[5] & kCountsHiddenBit) != 0;
  // Version 1 knew no standard; a number no standard has gives the default.
  if (block[4] >= 2 && block[6] <= static_cast<uint8_t>(Standard::Perfect)) {
    prefs.standard = static_cast<Standard>(block[6]);
  }
  // Before version 3 the byte was spare: classic, as it was the only method.
  if (block[4] >= 3 && block[7] <= static_cast<uint8_t>(Method::Exact)) {
    prefs.method = static_cast<Method>(block[7]);
  }
  return prefs;
}

FileWriteResult WriteSettingsAndPreferences(const std::string& path, const SettingsRecord& record,
                                            const Preferences& prefs) {
  const auto head = EncodeSettings(record);
  const auto tail = EncodePreferences(prefs);
  std::vector<uint8_t> bytes(kPreferencesOffset + kPreferencesSize);
  for (std::size_t i = 0; i < head.size(); ++i) bytes[i] = head[i];
  for (std::size_t i = 0; i < tail.size(); ++i) bytes[kPreferencesOffset + i] = tail[i];
  return WriteFileStartAtomic(path, bytes);
}

}  // namespace bj
