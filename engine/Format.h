#pragma once
// The number formats the screens use: "##.000", "#.0000", "#0", "##" and "$0.00".
#include <cstdint>
#include <string>
#include <string_view>

namespace bj {

// Money is a whole count of ten-thousandths.
using Money = int64_t;
constexpr Money kMoneyUnit = 10000;

// Formats `value` by a pattern of '#' (optional digit), '0' (required digit) and at most one
// '.', rounded to the pattern's decimals. No digit is printed before the point where the
// pattern has only '#' there: FormatNumber(0.22, "##.000") is ".220", -2 gives "-2.000".
std::string FormatNumber(double value, std::string_view pattern);
// "$0.00"; a loss prints its minus sign before the dollar sign: "-$12.50".
std::string FormatMoney(Money amount);

}  // namespace bj
