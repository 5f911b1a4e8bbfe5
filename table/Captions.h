#pragma once
// The words and totals the round writes on the table, as the player reads them.
#include <QString>

#include "game/RoundRecord.h"

namespace bj {

// "Player Total 17", "BUSTED", or a split hand's "Player Total 24   BUSTED".
QString CaptionOf(const step::Text& text);

}  // namespace bj
