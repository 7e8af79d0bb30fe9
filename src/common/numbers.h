#pragma once
// Numbers as the user types them into edit fields and as the program
// writes them on screen and paper.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/money.h"

namespace brax {

// The number a text begins with, as its digits were typed. Leading blanks
// are skipped; then an optional sign, digits, an optional point and more
// digits (at least one digit in all), and an optional exponent ("e" or
// "E", optional sign, at least one digit). Reading stops at the first
// character that cannot continue the number: "1,250.00" is 1, "$5" and
// "-" have no number at all.
struct LeadingNumber {
  // Exponents beyond this are held at it; nothing that big is finite anyway.
  static constexpr std::int64_t kExponentLimit = 1'000'000'000'000;

  bool negative = false;
  std::string_view whole_digits;     // before the point, possibly empty
  std::string_view fraction_digits;  // after the point, possibly empty
  std::int64_t exponent = 0;
  std::size_t length = 0;  // characters taken, leading blanks included; 0: no number

  bool found() const { return length != 0; }
};
LeadingNumber scan_leading_number(std::string_view text);

// The leading number as a double; no number gives 0. Too large for a
// double gives the largest double of its sign, too small gives 0: every
// text has a defined value.
double leading_number(std::string_view text);

// Nearest whole number, an exact half going to the even neighbour
// (12.5 -> 12, 13.5 -> 14). Independent of the floating-point rounding mode.
// NaN gives 0.
double round_half_even(double x);

// A whole-number entry: the leading number rounded with halves to even,
// clamped to the 64-bit range. Callers with a narrower range check it.
std::int64_t whole_number(std::string_view text);

// A number written as a number: a blank for the sign (or "-"), the digits,
// one trailing blank. 5 -> " 5 ", -5 -> "-5 ".
std::string number_as_printed(long long n);

// The fixed amount formats. The amount is rounded to the format's decimals
// (halves away from zero), right-aligned in the format's width, "$" right
// before the first digit, at least one digit before the point, "-" before
// the "$" when negative. An amount that does not fit is written whole in
// the same style with a "%" in front, and is then wider than the format.
enum class AmountFormat {
  k8_2,   // "$$###.##": width 8, two decimals
  k9_2,   // "$$####.##": width 9, two decimals
  k10_2,  // "$$#####.##": width 10, two decimals
  k8_3,   // "$$##.###": width 8, three decimals
};
std::string_view amount_pattern(AmountFormat format);
int amount_width(AmountFormat format);
int amount_decimals(AmountFormat format);

std::string format_amount(AmountFormat format, Money amount);
std::string format_amount(AmountFormat format, MoneyTotal amount);
// The decimal value of `amount` to 15 significant digits (what a double
// reliably holds) is rounded, so 1.005 gives $1.01 as on paper. Infinities
// print as the largest double of their sign; NaN prints as 0.
std::string format_amount(AmountFormat format, double amount);

}  // namespace brax

namespace brax {

// A stored cost as an edit field shows it: its decimal value with at most
// four decimals and no trailing zeros (nor a lone point), one blank in
// front when not negative. 0 -> " 0", 12.5 -> " 12.5", -0.25 -> "-0.25".
std::string money_as_text(Money amount);

// A stored count as an edit field shows it: one blank in front when not
// negative, "-" otherwise. 5 -> " 5", -5 -> "-5".
std::string count_as_text(std::int64_t n);

}  // namespace brax
