// The built program itself, started as a player starts it: in a folder of its own, with the
// help text beside it, on the offscreen platform.
#include <signal.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include "support/ScreensHarness.h"

class EndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void programComesUpAndStoresItsSettings_data();
  void programComesUpAndStoresItsSettings();
  void programEndsOnASignalWithinASecond_data();
  void programEndsOnASignalWithinASecond();
};

namespace {

// The program is built beside the tests: <build>/app/blackjack, the tests in <build>/tests/ui.
QString ProgramPath() {
  return QDir(QCoreApplication::applicationDirPath())
      .filePath(QStringLiteral("../../app/blackjack"));
}

}  // namespace

void EndToEndTest::programComesUpAndStoresItsSettings_data() {
  QTest::addColumn<QByteArray>("stored");    // "Bjinit.dat" before the start; empty: none
  QTest::addColumn<QByteArray>("expected");  // "Bjinit.dat" once the program is up

  const QByteArray defaults = bj::test::SettingsBytes(20, {0, 0, 0, 0, 0, 0, 0, 0, 0});
  QTest::newRow("first run") << QByteArray() << defaults;
  QByteArray chosen = bj::test::SettingsBytes(41, {2, 1, 1, 7, 3, 1, 1, 1, 1});
  chosen[3] = 'R';  // the reserved bytes come back unchanged
  QTest::newRow("stored options") << chosen << chosen;
}

void EndToEndTest::programComesUpAndStoresItsSettings() {
  QFETCH(QByteArray, stored);
  QFETCH(QByteArray, expected);
  const QString program = ProgramPath();
  QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program + " is not built"));
  bj::test::ScreensFolder folder;
  QVERIFY(folder.ok());
  if (!stored.isEmpty()) folder.Write(QStringLiteral("Bjinit.dat"), stored);
  const QString settings = folder.File(QStringLiteral("Bjinit.dat"));
  auto written = [&settings, &expected] {
    QFile file(settings);
    return file.open(QIODevice::ReadOnly) && file.readAll() == expected;
  };
  if (!stored.isEmpty()) QVERIFY(written());
  // The payout option is stored at every start: that write shows the program is up.
  const QDateTime before = QFileInfo(settings).lastModified();
  auto storedAtStart = [&] {
    return written() && (stored.isEmpty() || QFileInfo(settings).lastModified() != before);
  };

  QProcess blackjack;
  blackjack.setWorkingDirectory(folder.File(QString()));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  blackjack.setProcessEnvironment(env);
  blackjack.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  blackjack.start(program, {});
  QVERIFY(blackjack.waitForStarted());

  QTRY_VERIFY_WITH_TIMEOUT(blackjack.state() != QProcess::Running || storedAtStart(), 60000);
  QCOMPARE(blackjack.state(), QProcess::Running);  // up, and waiting for the player
  QVERIFY(storedAtStart());

  blackjack.terminate();
  QVERIFY(blackjack.waitForFinished(30000));
}

void EndToEndTest::programEndsOnASignalWithinASecond_data() {
  QTest::addColumn<int>("signal");
  QTest::addColumn<QString>("settings");  // what "Bjinit.dat" is: "" none, "fifo", "zero"
  // Up and waiting for the player, or, with a "Bjinit.dat" that cannot be read or replaced,
  // waiting in the message box that says so.
  QTest::newRow("SIGTERM waiting for the player") << int(SIGTERM) << QString();
  QTest::newRow("SIGINT waiting for the player") << int(SIGINT) << QString();
  QTest::newRow("SIGHUP waiting for the player") << int(SIGHUP) << QString();
  QTest::newRow("SIGTERM in a message box, Bjinit.dat a FIFO") << int(SIGTERM) << "fifo";
  QTest::newRow("SIGINT in a message box, Bjinit.dat a link to /dev/zero") << int(SIGINT) << "zero";
}

void EndToEndTest::programEndsOnASignalWithinASecond() {
  QFETCH(int, signal);
  QFETCH(QString, settings);
  const QString program = ProgramPath();
  QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program + " is not built"));
  bj::test::ScreensFolder folder;
  QVERIFY(folder.ok());
  const QString path = folder.File(QStringLiteral("Bjinit.dat"));
  if (settings == "fifo") QCOMPARE(::mkfifo(qPrintable(path), 0600), 0);
  if (settings == "zero") QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));

  QProcess blackjack;
  blackjack.setWorkingDirectory(folder.File(QString()));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  blackjack.setProcessEnvironment(env);
  blackjack.start(program, {});
  QVERIFY(blackjack.waitForStarted());
  QByteArray warnings;
  auto up = [&] {
    warnings += blackjack.readAllStandardError();
    // The payout option is stored at every start; an unusable file is reported instead.
    return settings.isEmpty() ? QFileInfo(path).size() == 40
                              : warnings.contains("Bjinit.dat: not a regular file");
  };
  QTRY_VERIFY_WITH_TIMEOUT(blackjack.state() != QProcess::Running || up(), 60000);
  QCOMPARE(blackjack.state(), QProcess::Running);
  QTest::qWait(300);  // into the event loop, or the message box's

  QVERIFY(::kill(static_cast<pid_t>(blackjack.processId()), signal) == 0);
  QVERIFY2(blackjack.waitForFinished(1000), "still running a second after the signal");
  QCOMPARE(blackjack.exitStatus(), QProcess::NormalExit);
  QCOMPARE(blackjack.exitCode(), 0);
  if (settings == "fifo") QVERIFY(QFileInfo(path).isFile() == false);
}

QTEST_GUILESS_MAIN(EndToEndTest)
#include "e2e_test.moc"
