#pragma once
// The trainer's preferences, kept in "Bjinit.dat" after the 40 bytes of the settings record.
// A write of the record replaces only its 40 bytes, so the preferences survive it; a file
// without them (every file written before they existed) gives the defaults.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Method.h"
#include "engine/Play.h"
#include "files/FileWrite.h"
#include "files/SettingsRecord.h"

namespace bj {

struct Preferences {
  bool mistakeNotes = true;             // the table notes a play that was not the best
  bool countsHidden = false;            // count practice: the counts and the gauge are hidden
  Standard standard = Standard::Chart;  // the standard the notes grade by
  Method method = Method::Classic;      // how the advice, the grading and the tables value
  bool operator==(const Preferences&) const = default;
};

constexpr std::size_t kPreferencesOffset = kSettingsRecordSize;
// "BJpf", version, flags, the grading standard, the method of the values
constexpr std::size_t kPreferencesSize = 8;

std::array<uint8_t, kPreferencesSize> EncodePreferences(const Preferences& prefs);
// The whole file's bytes in; the defaults when the block is missing, short or not ours.
Preferences DecodePreferences(const uint8_t* file, std::size_t size);

// Writes the record and the preferences after it, atomically, keeping anything beyond them.
FileWriteResult WriteSettingsAndPreferences(const std::string& path, const SettingsRecord& record,
                                            const Preferences& prefs);

}  // namespace bj
