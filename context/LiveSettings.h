#pragma once
// The rules in force and the player's preferences, with "Bjinit.dat" behind them. Every change
// goes through here and is announced, so that the round, the table and the menus follow it as it
// happens instead of keeping a copy or reading it again when they open.
#include <QObject>
#include <string>

#include "files/Settings.h"

namespace bj {

class LiveSettings : public QObject {
  Q_OBJECT

 public:
  explicit LiveSettings(std::string path = kSettingsFileName) : settings_(std::move(path)) {}

  // As Settings' own, each followed by its announcement.
  FileWriteResult Load();
  FileWriteResult Apply(int group, int index, bool* written = nullptr);
  FileWriteResult Faster();
  FileWriteResult Slower();
  FileWriteResult SetPreferences(const Preferences& prefs);

  const Rules& rules() const { return settings_.rules(); }
  const SettingsRecord& record() const { return settings_.record(); }
  const Preferences& preferences() const { return settings_.preferences(); }
  const std::string& path() const { return settings_.path(); }
  const std::string& readProblem() const { return settings_.readProblem(); }

  // The settings themselves, for a test that sets a rule no option offers (a speed, a deck
  // count) before anything reads it: a change made here is not announced.
  Settings& Unannounced() { return settings_; }

 signals:
  // Option group `group` (kGroupPeek .. kGroupBjPays) was applied; 0 after a Load, when any
  // rule may have changed.
  void rulesChanged(int group);
  void speedChanged();
  void preferencesChanged();

 private:
  Settings settings_;
};

}  // namespace bj
