#pragma once
// What the screens tests share: a working folder of their own with the help text in it, a
// program state whose clock never sleeps, and a way to watch the program end.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QMenu;

namespace bj {
struct AppContext;
}

namespace bj::test {

// Makes the pictures and texts compiled into the program readable; safe to call repeatedly.
void InitScreensResources();

// A fresh temporary folder made the working folder, holding a copy of the built-in help text
// as "BJhelp.txt"; the old working folder comes back when it goes.
class ScreensFolder {
 public:
  ScreensFolder();
  ~ScreensFolder();
  ScreensFolder(const ScreensFolder&) = delete;
  ScreensFolder& operator=(const ScreensFolder&) = delete;

  bool ok() const { return ok_; }
  QString File(const QString& name) const;
  QByteArray Read(const QString& name) const;
  void Write(const QString& name, const QByteArray& bytes) const;
  bool Exists(const QString& name) const;
  void Remove(const QString& name) const;

 private:
  QTemporaryDir dir_;
  QString previous_;
  bool ok_ = false;
};

// The program state as the program has it, but with a fake clock: waits end at once.
std::unique_ptr<AppContext> MakeTestApp();

// Runs the application's event loop, calling `action` once it runs, until the program ends.
// False when the program did not end on its own and the loop had to be stopped from outside.
bool RunUntilProgramEnds(const std::function<void()>& action);

// Opens a menu of a menu bar the way the player does, so its "about to show" work runs.
void OpenMenu(QMenu* menu);

// A settings record: AnimSteps and the nine option indexes (elements 1..9), packed as in
// "Bjinit.dat".
QByteArray SettingsBytes(int animSteps, const int (&indexes)[9]);

}  // namespace bj::test
