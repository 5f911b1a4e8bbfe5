#pragma once
// How the strategy tables write the index plays: the short text in a cell, the words a
// screen reader says for it, the insurance line and the key to the numbers.
#include <QString>
#include <QStringList>
#include <array>

#include "engine/IndexPlays.h"

namespace bj {

// A true count as the cells write it: "+3", "0", "-1".
QString SignedCount(int trueCount);

// A cell's numbers, lowest first, separated by "/". The cell's colour is its play at a full
// shoe (`green`: the first-named play). A plain number: at that count and above the play of
// the other colour is taken; "<" before it: below that count.
QString IndexText(const IndexCell& cell, bool green);

// The same in words, with the plays named by `plays` (green's first): "stand from true count
// 0", "draw below true count -1"; a cell that changes more than once names every stretch:
// "by true count: stand below -2, draw from -2 to +3, stand from +4".
QString IndexWords(const IndexCell& cell, bool green, const std::array<QString, 2>& plays);

// "Insurance: take it at true count +3 and above", or "... never between ..."; without an
// index cell, what the full shoe says.
QString InsuranceLine(const IndexCell* cell, float fullShoeValue);

// The key to the numbers in the cells, one line each.
QStringList IndexKey();

}  // namespace bj
