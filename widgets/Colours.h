#pragma once
// Solid background and text colours of a screen or control.
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace bj {

inline void FillBackground(QWidget* w, const QColor& background) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, background);
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

inline void FillBackground(QWidget* w, const QColor& background, const QColor& ink) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, background);
  pal.setColor(QPalette::WindowText, ink);
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

}  // namespace bj
