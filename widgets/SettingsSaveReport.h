#pragma once
// What the player hears when "Bjinit.dat" cannot be written: once a run, at the first change of
// theirs that is not kept, in one box; every other failed save is a line on the error output.
#include "files/FileWrite.h"

class QWidget;

namespace bj {

struct AppContext;

// After a save the player caused (a casino option, the speed, a preference of the trainer):
// the first failure of the run is told in a box over `parent`, later ones on the error output.
void ReportSettingsSave(AppContext& app, QWidget* parent, const FileWriteResult& result);
// After the rewrite at start-up, which the player did not ask for: a failure is one line on the
// error output, and the player hears of it at the first change.
void NoteStartupSettingsSave(const AppContext& app, const FileWriteResult& result);

}  // namespace bj
