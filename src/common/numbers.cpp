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
  const bool round_up = fraction.size() > decimals && fraction[decimals] >= '5';
  fraction.resize(decimals, '0');
  std::string digits = whole + fraction;
  if (round_up) increment_digits(digits);
  std::string int_part = digits.substr(0, digits.size() - decimals);
  const std::string frac_part = digits.substr(digits.size() - decimals);
  const std::size_t first = int_part.find_first_not_of('0');
  int_part = first == std::string::npos ? "0" : int_part.substr(first);
  if (int_part == "0" && frac_part.find_first_not_of('0') == std::string::npos) negative = false;

  std::string text = negative ? "-$" : "$";
  text += int_part;
  text += '.';
  text += frac_part;
  const std::size_t width = static_cast<std::size_t>(amount_width(format));
  if (text.size() > width) return "%" + text;
  return std::string(width - text.size(), ' ') + text;
}

}  // namespace

LeadingNumber scan_leading_number(std::string_view text) {
  LeadingNumber n;
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    n.negative = text[at] == '-';
    ++at;
  }
  const std::size_t whole_end = digit_run(text, at);
  n.whole_digits = text.substr(at, whole_end - at);
  at = whole_end;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fraction_end = digit_run(text, at + 1);
    n.fraction_digits = text.substr(at + 1, fraction_end - at - 1);
    at = fraction_end;
  }
  if (n.whole_digits.empty() && n.fraction_digits.empty()) return LeadingNumber{};

  // An exponent counts only when at least one digit follows its letter.
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t e = at + 1;
    bool exponent_negative = false;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
      exponent_negative = text[e] == '-';
      ++e;
    }
    const std::size_t exponent_end = digit_run(text, e);
    if (exponent_end > e) {
      std::int64_t value = 0;
      for (std::size_t i = e; i < exponent_end; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value >= LeadingNumber::kExponentLimit) {
          value = LeadingNumber::kExponentLimit;
          break;
        }
      }
      n.exponent = exponent_negative ? -value : value;
      at = exponent_end;
    }
  }
  n.length = at;
  return n;
}

double leading_number(std::string_view text) {
  const LeadingNumber n = scan_leading_number(text);
  if (!n.found()) return 0.0;

  std::string digits;
  digits.reserve(n.whole_digits.size() + n.fraction_digits.size());
  digits.append(n.whole_digits).append(n.fraction_digits);
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0.0;

  // Plain form for from_chars, which never looks at the locale.
  std::string plain(n.whole_digits);
  plain += '.';
  plain.append(n.fraction_digits);
  plain += 'e';
  plain += std::to_string(n.exponent);
  double value = 0.0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Decimal order of magnitude of the first significant digit decides
    // whether it was too large or too small.
    const std::int64_t order =
        static_cast<std::int64_t>(n.whole_digits.size()) - static_cast<std::int64_t>(first) - 1 + n.exponent;
    value = order >= 0 ? std::numeric_limits<double>::max() : 0.0;
  } else if (error != std::errc{}) {
    value = 0.0;
  }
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
  return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

std::int64_t whole_number(std::string_view text) {
  const double rounded = round_half_even(leading_number(text));
  // 2^63 is the first double past the range.
  if (rounded >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  if (rounded <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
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
  return "$$###.##";
}

int amount_width(AmountFormat format) { return static_cast<int>(amount_pattern(format).size()); }

int amount_decimals(AmountFormat format) {
  const std::string_view pattern = amount_pattern(format);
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
  fraction.insert(0, 4 - fraction.size(), '0');
  magnitude /= scale;
  std::string whole;
  if (magnitude <= std::numeric_limits<std::uint64_t>::max()) {
    whole = std::to_string(static_cast<std::uint64_t>(magnitude));
  } else {
    for (; magnitude > 0; magnitude /= 10) whole.insert(whole.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
  }
  return amount_text(format, negative, whole, fraction);
}

std::string format_amount(AmountFormat format, double amount) {
  if (std::isnan(amount)) amount = 0.0;
  if (std::isinf(amount)) amount = amount > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
  const bool negative = std::signbit(amount);
  // d.dddddddddddddde+XX, 15 significant digits, whatever the locale.
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(amount), std::chars_format::scientific, 14);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  std::string digits;
  digits += text[0];
  digits.append(text.substr(2, e - 2));
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);

  // Place the point: exponent + 1 digits before it.
  const int before = exponent + 1;
  std::string whole;
  std::string fraction;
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
