#pragma once
// Where a screen opens: its designed place, or the top edge of a screen too short for it.
#include <QPoint>

namespace bj {

// Height of the primary screen in twips; a screen of unknown height counts as tall enough.
int ScreenHeightTwips();

// The designed top-left corner in pixels; on a screen less than 9000 twips high the window
// moves to the top edge and keeps its left position.
QPoint PlaceOnScreen(int leftTwips, int topTwips, int screenHeightTwips);

}  // namespace bj
