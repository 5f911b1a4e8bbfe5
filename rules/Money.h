#pragma once
// Money as the round counts it: stakes, payouts and totals.
#include <cstdint>

namespace bj {

// Money is a whole count of ten-thousandths, so that a 3 to 2 payout or half an insurance
// stake stays exact.
using Money = int64_t;
constexpr Money kMoneyUnit = 10000;

}  // namespace bj
