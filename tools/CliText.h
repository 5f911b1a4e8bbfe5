#pragma once
// How the analyser shows what the user typed, and its percentages.
#include <string>
#include <string_view>

namespace bj::cli {

// `text` for a one-line message on a terminal: control characters (C0, DEL and C1, also when
// encoded in UTF-8) as \n, \r, \t or \xHH, so that what the user typed cannot start a line of
// its own or steer the terminal. Everything else, valid UTF-8 included, is kept.
std::string Printable(std::string_view text);

// A return per unit bet as a percentage with four decimals and its sign: "-0.4569 %".
std::string Percent(double value);

}  // namespace bj::cli
