// "Bjinit.dat" as the program reads it: the settings record and the preferences after it. Any
// bytes give indexes within their groups, rules within their domain, and a record that writes
// and reads back the same.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/Preferences.h"
#include "files/SettingsRecord.h"
#include "fuzz/FuzzCheck.h"
#include "rules/Cards.h"
#include "rules/Rules.h"
#include "rules/Timings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace bj;
  const SettingsRecord record = DecodeSettings(data, size);
  BJ_FUZZ_CHECK(record.AnimSteps >= 1 && record.AnimSteps <= kSlowestAnimSteps);
  Rules rules;
  for (int k = 1; k <= kGroupCount; ++k) {
    const int index = record.OptionIndex[static_cast<std::size_t>(k)];
    BJ_FUZZ_CHECK(index >= 0 && index < OptionCount(k));
    SetRuleVariables(rules, k, index);
  }
  BJ_FUZZ_CHECK(rules.NumDecks >= 1 && rules.NumDecks <= kMaxDecks);
  BJ_FUZZ_CHECK(rules.PeekRule == 'Y' || rules.PeekRule == 'A' || rules.PeekRule == 'N');
  BJ_FUZZ_CHECK(rules.SplitAcesRule == 1 || rules.SplitAcesRule == 2);
  BJ_FUZZ_CHECK(rules.BlackjackPays == 1.5f || rules.BlackjackPays == 1.0f);

  const auto bytes = EncodeSettings(record);
  BJ_FUZZ_CHECK(DecodeSettings(bytes.data(), bytes.size()) == record);

  const Preferences prefs = DecodePreferences(data, size);
  std::vector<uint8_t> file(bytes.begin(), bytes.end());
  const auto stored = EncodePreferences(prefs);
  file.insert(file.end(), stored.begin(), stored.end());
  BJ_FUZZ_CHECK(DecodePreferences(file.data(), file.size()) == prefs);
  return 0;
}
