#pragma once
// Positions and sizes are designed in twips: 1440 to the inch, 96 logical dots to the inch.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace bj {

constexpr int kTwipsPerPixel = 15;

constexpr int Px(int twips) { return (twips >= 0 ? twips + 7 : twips - 7) / kTwipsPerPixel; }
constexpr int Twips(int px) { return px * kTwipsPerPixel; }
inline QPoint PxPoint(int left, int top) { return {Px(left), Px(top)}; }
inline QSize PxSize(int width, int height) { return {Px(width), Px(height)}; }
inline QRect PxRect(int left, int top, int width, int height) {
  return {Px(left), Px(top), Px(width), Px(height)};
}

// Screens whose load step finds the screen less than this high move their window up.
constexpr int kShortScreenTwips = 9000;

}  // namespace bj
