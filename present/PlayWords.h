#pragma once
// The words for the plays: one table for the round's notes, the screens and the analyser.
#include "engine/Play.h"

namespace bj {

struct PlayWords {
  const char* word;   // "DOUBLE": the notes of a mistake, the analyser's text
  const char* full;   // "DOUBLE DOWN": the statistics' list of mistakes, as the button says
  const char* lower;  // "double": the analyser's JSON
};

// The row of `p`; a number outside the enumeration gives empty words.
const PlayWords& WordsOf(Play p);
inline const char* PlayWord(Play p) { return WordsOf(p).word; }

}  // namespace bj
