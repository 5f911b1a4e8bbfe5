/*
 * Measures the primary screen in twips and picks a window's corner; the fallback height equals the
 * limit, and the strict comparison then keeps the designed top.
 */
#include "widgets/ScreenPlace.h"

#include <QGuiApplication>
#include <QScreen>

#include "widgets/Twips.h"

namespace bj {

int ScreenHeightTwips() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? Twips(screen->geometry().height()) : kShortScreenTwips;
}

QPoint PlaceOnScreen(int leftTwips, int topTwips, int screenHeightTwips) {
  return PxPoint(leftTwips, screenHeightTwips < kShortScreenTwips ? 0 : topTwips);
}

}  // namespace bj
