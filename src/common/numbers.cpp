/*
 * Reads numbers as they are typed into edit fields, and writes amounts and counts as text.
 * read_typed_number is the one parser: it splits a text into sign, whole digits and fraction
 * digits, and typed_value, typed_whole_number and money_from_text build on that split, so they
 * agree on what is refused. The three format_amount overloads each turn their input into decimal
 * digit strings for amount_text, which alone rounds, pads and chooses the "%" form. Rounding on
 * digit strings keeps wide totals and doubles out of binary arithmetic at that step.
 */
#include "common/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace brax {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t digit_run(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && is_digit(text[end])) ++end;
  return end;
}

// Adds one unit in the last place of a string of decimal digits.
void increment_digits(std::string& digits) {
  // The carry runs from the right: "1299" becomes "1300", and all nines grow a digit, so "999"
  // becomes "1000".
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The common part of both amount writers: a magnitude as whole and
// fraction digits (any number of each), rounded to the format's decimals.
std::string amount_text(AmountFormat format, bool negative, std::string whole, std::string fraction) {
  const std::size_t decimals = static_cast<std::size_t>(amount_decimals(format));
  // Halves go away from zero because only the first dropped digit is looked at, and the magnitude
  // is rounded before the sign is added. With two decimals, whole "12" and fraction "3456" give
  // "1235" after the carry, then "$12.35", padded to "  $12.35" in k8_2.
  const bool round_up = fraction.size() > decimals && fraction[decimals] >= '5';
  fraction.resize(decimals, '0');
  std::string digits = whole + fraction;
  if (round_up) increment_digits(digits);
  // The resize leaves at least decimals digits, so this split cannot underflow; an empty or
  // all-zero whole part becomes "0".
  std::string int_part = digits.substr(0, digits.size() - decimals);
  const std::string frac_part = digits.substr(digits.size() - decimals);
  const std::size_t first = int_part.find_first_not_of('0');
  int_part = first == std::string::npos ? "0" : int_part.substr(first);
  // An amount that rounds to zero is never written with a minus.
  if (int_part == "0" && frac_part.find_first_not_of('0') == std::string::npos) negative = false;

  std::string text = negative ? "-$" : "$";
  text += int_part;
  text += '.';
  text += frac_part;
  const std::size_t width = static_cast<std::size_t>(amount_width(format));
  // "$123456.00" has 10 characters, more than 8, so k8_2 gives "%$123456.00" without padding.
  if (text.size() > width) return "%" + text;
  return std::string(width - text.size(), ' ') + text;
}

}  // namespace

namespace {

bool is_blank(char c) { return c == ' '; }

std::size_t skip_blanks(std::string_view text, std::size_t at) {
  while (at < text.size() && is_blank(text[at])) ++at;
  return at;
}

// The unit a pounds entry may carry ("25 lbs", as the shot presets write it).
std::size_t skip_pounds_unit(std::string_view text, std::size_t at) {
  // Setting bit 0x20 lowercases ASCII letters, so "LBS" and "Lb" are taken too; a position past
  // the end reads as a zero character.
  const auto lower = [&](std::size_t i) { return i < text.size() ? static_cast<char>(text[i] | 0x20) : '\0'; };
  if (lower(at) != 'l' || lower(at + 1) != 'b') return at;
  return lower(at + 2) == 's' ? at + 3 : at + 2;
}

}  // namespace

TypedNumber read_typed_number(std::string_view text, NumberKind kind) {
  TypedNumber n;
  std::size_t at = skip_blanks(text, 0);
  if (at == text.size()) return n;
  // From here every early return reports a refusal; only reaching the end marks a number.
  n.reading = TypedNumber::Reading::kRefused;

  bool signed_already = false;
  // A sign is taken once at most, before or after the "$": "-$3.25" and "$-3.25" both read, while
  // "-$-5" leaves a "-" where digits should start and is refused.
  const auto take_sign = [&] {
    if (signed_already || at >= text.size() || (text[at] != '+' && text[at] != '-')) return;
    n.negative = text[at] == '-';
    signed_already = true;
    ++at;
  };
  take_sign();
  if (kind == NumberKind::kAmount && at < text.size() && text[at] == '$') {
    at = skip_blanks(text, at + 1);
    take_sign();
  }

  // Whole digits, in groups of three after a separator.
  std::size_t end = digit_run(text, at);
  const std::size_t first_group = end - at;
  n.whole_digits.assign(text.substr(at, first_group));
  at = end;
  if (at < text.size() && text[at] == ',') {
    // A separator needs a leading group of one to three digits, so ",123" and "1234,567" are
    // refused.
    if (first_group == 0 || first_group > 3) return n;
    while (at < text.size() && text[at] == ',') {
      end = digit_run(text, at + 1);
      // Each later group has exactly three digits, so "1,5" and "1,2345" are refused.
      if (end - at - 1 != 3) return n;
      n.whole_digits.append(text.substr(at + 1, 3));
      at = end;
    }
  }
  if (at < text.size() && text[at] == '.') {
    end = digit_run(text, at + 1);
    n.fraction_digits.assign(text.substr(at + 1, end - at - 1));
    at = end;
  }
  // A lone point or a lone "$" has no digits.
  if (n.whole_digits.empty() && n.fraction_digits.empty()) return n;

  at = skip_blanks(text, at);
  // The unit may sit between blanks, so "25 lbs " and "25lb" both read.
  if (kind == NumberKind::kPounds) at = skip_blanks(text, skip_pounds_unit(text, at));
  if (at != text.size()) return n;
  n.reading = TypedNumber::Reading::kNumber;
  return n;
}

std::optional<double> typed_value(std::string_view text, NumberKind kind) {
  const TypedNumber n = read_typed_number(text, kind);
  if (n.reading == TypedNumber::Reading::kRefused) return std::nullopt;
  if (n.reading == TypedNumber::Reading::kEmpty) return 0.0;

  const std::string digits = n.whole_digits + n.fraction_digits;
  const std::size_t first = digits.find_first_not_of('0');
  // All zeros, "-0.000" included, give a positive 0 without calling from_chars.
  if (first == std::string::npos) return 0.0;

  // Plain form for from_chars, which never looks at the locale.
  const std::string plain = n.whole_digits + '.' + n.fraction_digits;
  double value = 0.0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Too large when the first significant digit stands before the point.
    if (first < n.whole_digits.size()) return std::nullopt;
    // Otherwise the value is too small for a double, and it reads as 0.
    value = 0.0;
  } else if (error != std::errc{}) {
    return std::nullopt;
  }
  // An underflowed negative entry returns 0.0 here, not -0.0.
  if (value == 0.0) return 0.0;
  return n.negative ? -value : value;
}

double round_half_even(double x) {
  if (std::isnan(x)) return 0.0;
  if (std::isinf(x)) return x;
  const double below = std::floor(x);
  const double rest = x - below;  // exact for doubles
  if (rest > 0.5) return below + 1.0;
  if (rest < 0.5) return below;
  // This is an exact half: for -2.5, below is -3 and fmod gives -1, so the result is -2, while
  // 12.5 stays 12.
  return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

std::optional<std::int64_t> typed_whole_number(std::string_view text, NumberKind kind) {
  const std::optional<double> value = typed_value(text, kind);
  if (!value) return std::nullopt;
  const double rounded = round_half_even(*value);
  // 2^63 is the first double past the range.
  if (rounded >= 9223372036854775808.0 || rounded < -9223372036854775808.0) return std::nullopt;
  // Every value left lies in [-2^63, 2^63) and is whole, so the conversion is exact.
  return static_cast<std::int64_t>(rounded);
}

std::string number_as_printed(long long n) {
  std::string text(n < 0 ? "" : " ");
  text += std::to_string(n);
  text += ' ';
  return text;
}

std::string_view amount_pattern(AmountFormat format) {
  switch (format) {
    case AmountFormat::k8_2: return "$$###.##";
    case AmountFormat::k9_2: return "$$####.##";
    case AmountFormat::k10_2: return "$$#####.##";
    case AmountFormat::k8_3: return "$$##.###";
  }
  // Reached only for a value outside the listed enumerators.
  return "$$###.##";
}

int amount_width(AmountFormat format) { return static_cast<int>(amount_pattern(format).size()); }

int amount_decimals(AmountFormat format) {
  const std::string_view pattern = amount_pattern(format);
  // The digits after the point: "$$##.###" has 8 characters and its point at 4, which gives 3.
  return static_cast<int>(pattern.size() - pattern.find('.') - 1);
}

std::string format_amount(AmountFormat format, Money amount) { return format_amount(format, MoneyTotal(amount)); }

std::string format_amount(AmountFormat format, MoneyTotal amount) {
  const __int128 value = amount.ten_thousandths();
  const bool negative = value < 0;
  // Magnitude in unsigned arithmetic: the most negative value has no
  // positive counterpart.
  unsigned __int128 magnitude = negative ? 0 - static_cast<unsigned __int128>(value) : static_cast<unsigned __int128>(value);
  const auto scale = static_cast<unsigned>(Money::kScale);
  std::string fraction = std::to_string(static_cast<unsigned>(magnitude % scale));
  // The fraction always has four digits: a remainder of 50 becomes "0050", and 12,345
  // ten-thousandths split into "1" and "2345".
  fraction.insert(0, 4 - fraction.size(), '0');
  magnitude /= scale;
  std::string whole;
  // std::to_string covers 64 bits; a MoneyTotal magnitude beyond that is written one digit at a
  // time.
  if (magnitude <= std::numeric_limits<std::uint64_t>::max()) {
    whole = std::to_string(static_cast<std::uint64_t>(magnitude));
  } else {
    for (; magnitude > 0; magnitude /= 10) whole.insert(whole.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
  }
  return amount_text(format, negative, whole, fraction);
}

std::string format_amount(AmountFormat format, double amount) {
  if (std::isnan(amount)) amount = 0.0;
  // Infinities become the largest finite double of their sign, which then prints in the "%" form.
  if (std::isinf(amount)) amount = amount > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
  // signbit also marks -0.0; amount_text drops the minus when the rounded result is zero.
  const bool negative = std::signbit(amount);
  // d.dddddddddddddde+XX, 15 significant digits, whatever the locale.
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(amount), std::chars_format::scientific, 14);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  std::string digits;
  digits += text[0];
  // The digits without the point: the one before it and the 14 after it.
  digits.append(text.substr(2, e - 2));
  int exponent = 0;
  // from_chars for integers takes a leading '-' but not a '+', so the '+' of a positive exponent
  // is skipped.
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);

  // Place the point: exponent + 1 digits before it.
  const int before = exponent + 1;
  std::string whole;
  std::string fraction;
  // 0.0123 gives the digits "123000000000000" and exponent -2, so before is -1 and one zero goes
  // ahead of the digits in the fraction.
  if (before <= 0) {
    fraction = std::string(static_cast<std::size_t>(-before), '0') + digits;
  } else if (static_cast<std::size_t>(before) >= digits.size()) {
    whole = digits + std::string(static_cast<std::size_t>(before) - digits.size(), '0');
  } else {
    whole = digits.substr(0, static_cast<std::size_t>(before));
    fraction = digits.substr(static_cast<std::size_t>(before));
  }
  return amount_text(format, negative, whole, fraction);
}

}  // namespace brax

namespace brax {

std::string money_as_text(Money amount) {
  const std::int64_t v = amount.ten_thousandths;
  // The magnitude as unsigned, so the most negative amount has one too.
  const std::uint64_t m = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  const auto scale = static_cast<std::uint64_t>(Money::kScale);
  // Appended piece by piece: GCC 12 at -O3 takes "x" + string for an
  // overlapping copy (-Wrestrict).
  std::string text(1, v < 0 ? '-' : ' ');
  text += std::to_string(m / scale);
  std::string fraction = std::to_string(m % scale);
  fraction.insert(0, 4 - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  // Trailing zeros are dropped, and the point with them when none are left: 125000 gives " 12.5"
  // and 120000 gives " 12".
  if (!fraction.empty()) {
    text += '.';
    text += fraction;
  }
  return text;
}

std::string count_as_text(std::int64_t n) {
  std::string text = n < 0 ? std::string() : std::string(1, ' ');
  text += std::to_string(n);
  return text;
}

}  // namespace brax
