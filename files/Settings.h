#pragma once
// The rules in force kept in step with their record in "Bjinit.dat".
#include <cstdint>
#include <string>
#include <utility>

#include "files/FileWrite.h"
#include "files/Preferences.h"
#include "files/SettingsRecord.h"
#include "rules/Rules.h"

namespace bj {

int16_t FasterAnimSteps(int16_t steps);  // -kAnimStepsChange, at least 1
// +kAnimStepsChange, at most kSlowestAnimSteps; a count already beyond it is left as it is.
int16_t SlowerAnimSteps(int16_t steps);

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
  // Stores the trainer's preferences after the record (read by Load).
  FileWriteResult SetPreferences(const Preferences& prefs);

  Rules& rules() { return rules_; }
  const Rules& rules() const { return rules_; }
  const SettingsRecord& record() const { return record_; }
  const Preferences& preferences() const { return prefs_; }
  const std::string& path() const { return path_; }
  // Why the last Load could not read the file although it is there; empty when it could.
  const std::string& readProblem() const { return readProblem_; }

 private:
  FileWriteResult SetAnimSteps(int16_t steps);

  std::string path_;
  std::string readProblem_;
  Rules rules_;
  SettingsRecord record_;
  Preferences prefs_;
};

}  // namespace bj
