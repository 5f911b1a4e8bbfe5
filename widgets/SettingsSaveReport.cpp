/*
 * Turns a failed settings save into a message box or a warning line. A flag in the shared
 * AppContext, set with the first box, sends later failures to the warning line.
 */
#include "widgets/SettingsSaveReport.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#include "context/AppContext.h"
#include "widgets/MessageBox.h"

namespace bj {

namespace {

void WarnNotSaved(const AppContext& app, const FileWriteResult& result) {
  qWarning("%s not saved: %s", app.settings.path().c_str(), result.error.c_str());
}

// The folder and the reason when the folder is at fault, the file and the reason otherwise.
QString NotSavedText(const std::string& path, const FileWriteResult& result) {
  const QString what =
      result.folder.empty()
          ? QStringLiteral("\"%1\"").arg(QFileInfo(QString::fromStdString(path)).absoluteFilePath())
          : QStringLiteral("the folder \"%1\"")
                .arg(QDir::cleanPath(QDir(QString::fromStdString(result.folder)).absolutePath()));
  const std::string& reason = result.reason.empty() ? result.error : result.reason;
  // Both values go in through one arg call, so a path that itself contains "%2" is not mistaken
  // for the place of the reason.
  return QStringLiteral("Your choices apply to this run only: %1 cannot be written (%2).")
      .arg(what, QString::fromStdString(reason));
}

}  // namespace

void ReportSettingsSave(AppContext& app, QWidget* parent, const FileWriteResult& result) {
  if (result.ok) return;
  if (app.settingsNotSavedTold) {
    WarnNotSaved(app, result);
    return;
  }
  // Set before the box opens, so a failure reported while it is up takes the branch above.
  app.settingsNotSavedTold = true;
  MessageBoxes::Ask(parent, NotSavedText(app.settings.path(), result), QStringLiteral("Blackjack"),
                    MsgButtons::Ok, MsgIcon::Warning);
}

// Leaves settingsNotSavedTold alone, so the box is still due at the next reported failure.
void NoteStartupSettingsSave(const AppContext& app, const FileWriteResult& result) {
  if (!result.ok) WarnNotSaved(app, result);
}

}  // namespace bj
