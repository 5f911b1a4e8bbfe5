#include "files/Settings.h"

#include "rules/Timings.h"

namespace bj {

int16_t FasterAnimSteps(int16_t steps) {
  const int faster = steps - kAnimStepsChange;
  return static_cast<int16_t>(faster <= 0 ? 1 : faster);
}

int16_t SlowerAnimSteps(int16_t steps) {
  // A stored count never passes the slowest speed, which the next start would not accept.
  if (steps >= kSlowestAnimSteps) return steps;
  const int slower = steps + kAnimStepsChange;
  return static_cast<int16_t>(slower > kSlowestAnimSteps ? kSlowestAnimSteps : slower);
}

FileWriteResult Settings::Load() {
  const FileReadResult read = ReadFileBounded(path_, kRecordReadLimit);
  readProblem_ = read.problem;
  record_ = DecodeSettings(read.bytes.data(), read.bytes.size());
  prefs_ = DecodePreferences(read.bytes.data(), read.bytes.size());
  rules_.AnimSteps = record_.AnimSteps;
  // Every group is applied, even after a failed write, so the rules are whole.
  FileWriteResult first;
  for (int k = 1; k <= kGroupCount; ++k) {
    const FileWriteResult result = Apply(k, record_.OptionIndex[k]);
    if (first.ok && !result.ok) first = result;
  }
  return first;
}

FileWriteResult Settings::Apply(int group, int index, bool* written) {
  if (written != nullptr) *written = false;
  if (OptionCount(group) == 0 || index < 0 || index >= OptionCount(group)) {
    return FileWriteResult{false, "no such casino option", "no such casino option", {}};
  }
  SetRuleVariables(rules_, group, index);
  // The payout group has always rewritten the file on every application.
  if (index == record_.OptionIndex[group] && group != kGroupBlackjackPays) return {};
  record_.OptionIndex[group] = static_cast<int16_t>(index);
  if (written != nullptr) *written = true;
  return WriteSettings(path_, record_);
}

FileWriteResult Settings::Faster() { return SetAnimSteps(FasterAnimSteps(record_.AnimSteps)); }

FileWriteResult Settings::Slower() { return SetAnimSteps(SlowerAnimSteps(record_.AnimSteps)); }

FileWriteResult Settings::SetPreferences(const Preferences& prefs) {
  prefs_ = prefs;
  return WriteSettingsAndPreferences(path_, record_, prefs_);
}

FileWriteResult Settings::SetAnimSteps(int16_t steps) {
  record_.AnimSteps = steps;
  rules_.AnimSteps = steps;
  return WriteSettings(path_, record_);
}

}  // namespace bj
