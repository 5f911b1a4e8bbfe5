#include "widgets/HelpText.h"

#include <QFile>
#include <QtGlobal>
#include <cstddef>

#include "files/FileWrite.h"

// The built-in copy lives in a static library; naming its resource here links it into every
// program that reads help, whether or not its main() registers the resources.
static void RegisterBuiltInHelp() { Q_INIT_RESOURCE(resources); }

namespace bj {

namespace {

// A help text is a few tens of kilobytes; a larger file would freeze the viewer.
constexpr std::size_t kHelpReadLimit = std::size_t{1} << 20;

QByteArray ReadAll(const QString& name) {
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The file in the working folder, read without blocking and only when it is a regular file of
// a sensible size; the reason goes to the warnings when it is there but unusable.
QByteArray ReadWorkingFolderHelp() {
  const FileReadResult read = ReadFileBounded(kHelpFileName, kHelpReadLimit);
  if (!read.missing && !read.ok()) {
    qWarning("%s: %s; the built-in help is used", kHelpFileName, read.problem.c_str());
  }
  return QByteArray(reinterpret_cast<const char*>(read.bytes.data()),
                    static_cast<qsizetype>(read.bytes.size()));
}

}  // namespace

QString ReadHelpFile() {
  static const bool registered = (RegisterBuiltInHelp(), true);
  Q_UNUSED(registered);
  QByteArray bytes = ReadWorkingFolderHelp();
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
