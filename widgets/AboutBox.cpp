/*
 * Puts together the "About" text and shows it in an information box with a single OK button. The
 * file names come from the same constants as the rest of the program, so the text follows a change
 * to them.
 */
#include "widgets/AboutBox.h"

#include <QDir>

#include "files/ProbTables.h"
#include "files/SettingsRecord.h"
#include "widgets/HelpText.h"
#include "widgets/MessageBox.h"

#ifndef BJ_VERSION
// Used when the build sets no version. A version set by the build must be a quoted string, because
// QStringLiteral needs a literal.
#define BJ_VERSION "unknown"
#endif

namespace bj {

QString AboutText(const QString& folder) {
  // One arg call with all the values fills the places in a single pass, so a folder name that
  // itself contains "%3" is left as it is.
  return QStringLiteral(
             "Blackjack %1\n"
             "A blackjack game and trainer: play by the rules of your casino and see what "
             "every choice is worth.\n\n"
             "Licence: all rights reserved by the authors. There is no warranty.\n\n"
             "Its files are kept in:\n%2\n"
             "  %3: the casino options and the animation speed\n"
             "  %4: the strategy tables\n"
             "  %5: the help text")
      .arg(QStringLiteral(BJ_VERSION), QDir::toNativeSeparators(folder),
           QString::fromLatin1(kSettingsFileName), QString::fromLatin1(kProbFileName),
           QString::fromLatin1(kHelpFileName));
}

void ShowAboutBox(QWidget* parent) {
  // The files are opened by name, so they live in the working folder.
  MessageBoxes::Ask(parent, AboutText(QDir::currentPath()), QStringLiteral("About Blackjack"),
                    MsgButtons::Ok, MsgIcon::Information);
}

}  // namespace bj
