#pragma once
// The designed face does not exist on Linux: the platform's sans-serif at the named size.
#include <QFont>

namespace bj {

inline QFont SansFont(double points, bool bold = true) {
  QFont font(QStringLiteral("Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace bj
