/*
 * Sets up what the screens tests run on: a temporary working folder, the compiled-in resources, a
 * program state on a fake clock and a time-limited event loop. ScreensFolder registers the
 * resources before it copies the help text, and its file helpers build their paths through File,
 * so they reach the temporary folder by full path.
 */
#include "support/ScreensHarness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTimer>

#include "context/AppContext.h"
#include "context/Clock.h"
#include "widgets/HelpText.h"

// Resource registration has to name the resource from the global namespace.
static void RegisterScreensResources() {
  Q_INIT_RESOURCE(resources);
  Q_INIT_RESOURCE(app);
}

namespace bj::test {

namespace {

// Long enough for anything a test starts to finish; only a program that never ends gets here.
constexpr int kWatchdogMs = 60000;

}  // namespace

void InitScreensResources() {
  static const bool done = [] {
    RegisterScreensResources();
    return true;
  }();
  (void)done;
}

ScreensFolder::ScreensFolder() : previous_(QDir::currentPath()) {
  InitScreensResources();
  // On failure ok_ stays false, and the destructor still restores previous_, which was saved
  // before the change.
  if (!dir_.isValid() || !QDir::setCurrent(dir_.path())) return;
  QFile builtIn(QString::fromLatin1(kBuiltInHelpFile));
  ok_ = builtIn.copy(File(QString::fromLatin1(kHelpFileName)));
  // QFile::copy carries permissions over and resource files are read-only, so owner write access
  // is added for tests that change the text.
  QFile::setPermissions(File(QString::fromLatin1(kHelpFileName)),
                        QFile::ReadOwner | QFile::WriteOwner);
}

// Runs before dir_ is destroyed, so the folder is no longer the working folder when it is deleted.
ScreensFolder::~ScreensFolder() { QDir::setCurrent(previous_); }

QString ScreensFolder::File(const QString& name) const { return dir_.filePath(name); }

QByteArray ScreensFolder::Read(const QString& name) const {
  QFile file(File(name));
  // A file that cannot be opened reads the same as an empty one; Exists tells them apart.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ScreensFolder::Write(const QString& name, const QByteArray& bytes) const {
  QFile file(File(name));
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

bool ScreensFolder::Exists(const QString& name) const { return QFile::exists(File(name)); }

void ScreensFolder::Remove(const QString& name) const { QFile::remove(File(name)); }

std::unique_ptr<AppContext> MakeTestApp() {
  return std::make_unique<AppContext>(std::make_unique<FakeClock>());
}

bool RunUntilProgramEnds(const std::function<void()>& action) {
  bool stoppedFromOutside = false;
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&stoppedFromOutside] {
    stoppedFromOutside = true;
    QCoreApplication::exit(1);
  });
  watchdog.start(kWatchdogMs);
  // Queued so that it runs inside exec(); a quit requested before the loop starts would be lost.
  QTimer::singleShot(0, qApp, action);
  const int code = QCoreApplication::exec();
  return !stoppedFromOutside && code == 0;
}

void OpenMenu(QMenu* menu) {
  // Opening runs the menu's "about to show" work; the items are then triggered directly.
  menu->popup(QPoint(0, 0));
  menu->hide();
}

QByteArray SettingsBytes(int animSteps, const int (&indexes)[9]) {
  QByteArray bytes(40, '\0');
  auto put = [&bytes](int offset, int value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
  };
  put(20, animSteps);
  // Low byte first, two bytes each: 300 is stored as 0x2C, 0x01. The ninth index lands at 22 + 2 x
  // 8 = 38 and fills the last two of the 40 bytes.
  for (int k = 0; k < 9; ++k) put(22 + 2 * k, indexes[k]);
  return bytes;
}

}  // namespace bj::test
