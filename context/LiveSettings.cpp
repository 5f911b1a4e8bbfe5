/*
 * Passes each change to the wrapped Settings, then emits the matching signal. The signal goes out
 * whatever the write result, which only the caller receives.
 */
#include "context/LiveSettings.h"

namespace bj {

FileWriteResult LiveSettings::Load() {
  const FileWriteResult result = settings_.Load();
  emit rulesChanged(0);
  emit speedChanged();
  emit preferencesChanged();
  return result;
}

FileWriteResult LiveSettings::Apply(int group, int index, bool* written) {
  // The change comes before the signal, so a directly connected slot that reads rules() sees the
  // state after it.
  const FileWriteResult result = settings_.Apply(group, index, written);
  emit rulesChanged(group);
  return result;
}

FileWriteResult LiveSettings::Faster() {
  const FileWriteResult result = settings_.Faster();
  emit speedChanged();
  return result;
}

FileWriteResult LiveSettings::Slower() {
  const FileWriteResult result = settings_.Slower();
  emit speedChanged();
  return result;
}

FileWriteResult LiveSettings::SetPreferences(const Preferences& prefs) {
  const FileWriteResult result = settings_.SetPreferences(prefs);
  emit preferencesChanged();
  return result;
}

}  // namespace bj
