#pragma once
// How the statistics name a card, a hand and a play.
#include <QString>

#include "game/Decision.h"

namespace bj {

QString CardText(int rank);  // "A", "2" .. "10"
QString HandText(const Decision& d);
QString PlayName(Play play);
// A true count as the table shows it: "+3", "0", "-2".
QString TrueCountText(int trueCount);

}  // namespace bj
