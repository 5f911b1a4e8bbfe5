#pragma once
// What the study screens' tests share: a temporary working folder (the program keeps its
// files by bare name in the working folder), an AppContext on a fake clock, picture samples,
// and screenshots saved when BJ_SCREENSHOT_DIR names a folder.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPoint>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "context/AppContext.h"
#include "context/Clock.h"

namespace bj::test {

class ViewsHarness {
 public:
  ViewsHarness() : previous_(QDir::currentPath()) {
    QDir::setCurrent(dir_.path());
    app = std::make_unique<AppContext>(std::make_unique<FakeClock>());
  }
  ~ViewsHarness() {
    app.reset();
    QDir::setCurrent(previous_);
  }
  ViewsHarness(const ViewsHarness&) = delete;
  ViewsHarness& operator=(const ViewsHarness&) = delete;

  bool ok() const { return dir_.isValid(); }
  QString File(const QString& name) const { return dir_.filePath(name); }

  std::unique_ptr<AppContext> app;

 private:
  QTemporaryDir dir_;
  QString previous_;
};

// The colour of a widget's pixel at a fraction of its width and height, as drawn on screen.
inline QColor SampleAt(QWidget& widget, double fx, double fy) {
  const QImage image = widget.grab().toImage();
  const QPoint at(static_cast<int>(fx * image.width()), static_cast<int>(fy * image.height()));
  return image.pixelColor(at);
}

inline bool IsPureGreen(const QColor& c) {
  return c.red() == 0 && c.green() == 255 && c.blue() == 0;
}
inline bool IsWhite(const QColor& c) {
  return c.red() == 255 && c.green() == 255 && c.blue() == 255;
}

// Saves a picture of `widget` as <BJ_SCREENSHOT_DIR>/<name>.png when that folder is set.
inline void SaveScreenshot(QWidget& widget, const QString& name) {
  const QString folder = qEnvironmentVariable("BJ_SCREENSHOT_DIR");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Saves an image as <BJ_SCREENSHOT_DIR>/<name>.png when that folder is set.
inline void SaveScreenshotImage(const QImage& image, const QString& name) {
  const QString folder = qEnvironmentVariable("BJ_SCREENSHOT_DIR");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace bj::test
