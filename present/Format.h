#pragma once
// The number formats of the screens and the analyser: "##.000", "#.0000", "#0", "##" and
// "$0.00".
#include <string>
#include <string_view>

#include "rules/Money.h"

namespace bj {

// Formats `value` by a pattern of '#' (optional digit), '0' (required digit) and at most one
// '.', rounded to the pattern's decimals. No digit is printed before the point where the
// pattern has only '#' there: FormatNumber(0.22, "##.000") is ".220", -2 gives "-2.000".
std::string FormatNumber(double value, std::string_view pattern);
// "$0.00"; a loss prints its minus sign before the dollar sign: "-$12.50".
std::string FormatMoney(Money amount);

}  // namespace bj
