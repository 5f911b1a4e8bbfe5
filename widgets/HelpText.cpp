#include "widgets/HelpText.h"

#include <QFile>

// The built-in copy lives in a static library; naming its resource here links it into every
// program that reads help, whether or not its main() registers the resources.
static void RegisterBuiltInHelp() { Q_INIT_RESOURCE(resources); }

namespace bj {

namespace {

QByteArray ReadAll(const QString& name) {
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace

QString ReadHelpFile() {
  static const bool registered = (RegisterBuiltInHelp(), true);
  Q_UNUSED(registered);
  QByteArray bytes = ReadAll(QString::fromLatin1(kHelpFileName));
  if (bytes.size() < kWelcomeLength) bytes = ReadAll(QString::fromLatin1(kBuiltInHelpFile));
  // Latin-1 maps each byte to one character, so topic offsets stay caret positions.
  return QString::fromLatin1(bytes);
}

QString ReadHelpText() {
  const QString text = ReadHelpFile();
  return text.left(text.size() - 1);
}

QString ReadWelcomeText() { return ReadHelpFile().left(kWelcomeLength); }

}  // namespace bj
