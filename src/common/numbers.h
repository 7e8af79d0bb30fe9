#pragma once
// Numbers as the user types them into edit fields and as the program
// writes them on screen and paper.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/money.h"

namespace brax {

// How a number may be typed into an edit field.
enum class NumberKind : std::uint8_t {
  kAmount,  // money: a "$" may stand before the digits ("$1,400", "-$3.25", "$ 12.5")
  kCount,   // a quantity: digits only
  kPounds,  // a quantity of pounds: digits, optionally followed by "lbs" or "lb"
};

// A number as the user typed it. After leading blanks: an optional sign,
// for an amount an optional "$" (before or after the sign, blanks may
// follow it), digits with optional thousands separators ("," between
// groups of exactly three digits, the first group one to three digits), an
// optional point and decimals; at least one digit in all; then only
// blanks. "1,250.00" is 1250, "$1,400" is 1400. Any other text ("1,5",
// "12abc", "1.2.3", "5 dollars", "1e3") is refused: it is never taken as
// some other number. A text of blanks only is empty.
struct TypedNumber {
  enum class Reading : std::uint8_t { kEmpty, kNumber, kRefused };
  Reading reading = Reading::kEmpty;
  bool negative = false;
  std::string whole_digits;     // separators removed, possibly empty
  std::string fraction_digits;  // possibly empty
};
TypedNumber read_typed_number(std::string_view text, NumberKind kind);

// The value as a double: an empty text is 0. Nothing for a refused text
// or one too large for a double; one too small for a double is 0.
std::optional<double> typed_value(std::string_view text, NumberKind kind);

// Nearest whole number, an exact half going to the even neighbour
// (12.5 -> 12, 13.5 -> 14). Independent of the floating-point rounding mode.
// NaN gives 0.
double round_half_even(double x);

// A whole-number entry: the typed value rounded with halves to even. Nothing
// for a refused text or one outside the 64-bit range; callers with a
// narrower range check it.
std::optional<std::int64_t> typed_whole_number(std::string_view text, NumberKind kind);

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
