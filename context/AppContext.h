#pragma once
// The program-wide state the screens share, owned by the application and handed to each
// screen by reference. Tests make their own. Each caller that evaluates owns its engine, and
// strategy tables travel by value to whoever shows them.
#include <memory>

#include "context/Clock.h"
#include "context/LiveSettings.h"
#include "files/ProbTables.h"
#include "game/IndexCache.h"

namespace bj {

struct AppContext {
  explicit AppContext(std::unique_ptr<Clock> c = std::make_unique<SystemClock>())
      : clock(std::move(c)) {}

  LiveSettings settings;  // the rules in force and "Bjinit.dat"
  ProbTables probTables;  // read at every Play, filled by "Calc Basic Prob"
  IndexCache indexes;     // the index plays of each set of rules, computed once and shared
  // The player has been told that "Bjinit.dat" cannot be written (widgets/SettingsSaveReport).
  bool settingsNotSavedTold = false;
  std::unique_ptr<Clock> clock;
};

}  // namespace bj
