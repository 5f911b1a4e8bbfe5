// The number formats of the screens and the analyser. Rounding is half away from zero on the
// value as written in decimal (15 significant digits), so 0.0005 shows as .001 whatever its
// binary form.
#include "present/Format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace bj {
namespace {

struct Pattern {
  int intRequired = 0;   // '0's before the point
  int fracRequired = 0;  // '0's after the point
  int fracDigits = 0;    // '0's and '#'s after the point
  bool hasPoint = false;
};

Pattern ParsePattern(std::string_view pattern) {
  Pattern p;
  for (const char c : pattern) {
    if (c == '.') {
      p.hasPoint = true;
    } else if (p.hasPoint) {
      ++p.fracDigits;
      if (c == '0') ++p.fracRequired;
    } else if (c == '0') {
      ++p.intRequired;
    }
  }
  return p;
}

// The digits of |value| rounded to `decimals` places, without a point: the last `decimals`
// characters are the fraction. Leading zeros are trimmed, so 0 gives "".
std::string RoundedDigits(double value, int decimals) {
  char buf[64];
  // d.dddddddddddddde±x: 15 significant digits.
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
  std::string mantissa;
  const char* s = buf;
  for (; *s != 'e'; ++s) {
    if (*s != '.') mantissa += *s;
  }
  const int exponent = std::atoi(s + 1);
  // Digits kept: those down to 10^-decimals, i.e. exponent + 1 + decimals of them.
  const int keep = exponent + 1 + decimals;
  std::string digits;
  bool roundUp = false;
  if (keep < 0) {
    return "";
  } else if (keep >= static_cast<int>(mantissa.size())) {
    digits = mantissa + std::string(keep - mantissa.size(), '0');
  } else {
    digits = mantissa.substr(0, keep);
    roundUp = mantissa[keep] >= '5';
  }
  if (roundUp) {
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
    }
  }
  const auto first = digits.find_first_not_of('0');
  return first == std::string::npos ? std::string() : digits.substr(first);
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern) {
  if (!std::isfinite(value)) value = 0.0;
  const Pattern p = ParsePattern(pattern);
  const std::string digits = RoundedDigits(value, p.fracDigits);
  // A value that rounds to zero has no sign.
  const bool negative = value < 0 && !digits.empty();

  std::string all = digits;
  if (static_cast<int>(all.size()) < p.fracDigits) all.insert(0, p.fracDigits - all.size(), '0');
  std::string intPart = all.substr(0, all.size() - p.fracDigits);
  std::string fracPart = all.substr(all.size() - p.fracDigits);
  if (static_cast<int>(intPart.size()) < p.intRequired) {
    intPart.insert(0, p.intRequired - intPart.size(), '0');
  }
  // Optional digits after the point drop their trailing zeros.
  while (static_cast<int>(fracPart.size()) > p.fracRequired && fracPart.back() == '0') {
    fracPart.pop_back();
  }

  std::string out;
  if (negative) out += '-';
  out += intPart;
  if (p.hasPoint) {
    out += '.';
    out += fracPart;
  }
  return out;
}

std::string FormatMoney(Money amount) {
  // Whole cents, halves away from zero; the magnitude is unsigned so the lowest value fits.
  const uint64_t magnitude =
      amount < 0 ? uint64_t{0} - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
  constexpr uint64_t kPerCent = kMoneyUnit / 100;
  const uint64_t cents = magnitude / kPerCent + (magnitude % kPerCent >= kPerCent / 2 ? 1 : 0);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s$%llu.%02llu", amount < 0 && cents > 0 ? "-" : "",
                static_cast<unsigned long long>(cents / 100),
                static_cast<unsigned long long>(cents % 100));
  return buf;
}

}  // namespace bj
