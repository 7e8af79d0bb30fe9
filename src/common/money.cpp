/*
 * Converts amounts between typed text, the eight stored bytes and the signed count of
 * ten-thousandths that Money holds, and adds two amounts. money_from_text uses the number reader
 * of numbers.h, so it accepts and refuses exactly the texts that reader does. It then scales the
 * typed decimal digits by string work, never through a double. read_money and write_money are
 * inverses over the same eight little-endian bytes, and addition clamps at the ends of the 64-bit
 * range instead of wrapping.
 */
#include "common/money.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "common/numbers.h"

namespace brax {

namespace {
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
}  // namespace

Money operator+(Money a, Money b) {
  std::int64_t sum = 0;
  // Overflow needs both operands of one sign, so the sign of b tells which end was passed: kMax
  // plus one gives kMax.
  if (__builtin_add_overflow(a.ten_thousandths, b.ten_thousandths, &sum)) sum = b.ten_thousandths > 0 ? kMax : kMin;
  return Money{sum};
}

Money& operator+=(Money& a, Money b) { return a = a + b; }

std::optional<Money> money_from_text(std::string_view text) {
  const TypedNumber n = read_typed_number(text, NumberKind::kAmount);
  if (n.reading == TypedNumber::Reading::kRefused) return std::nullopt;
  if (n.reading == TypedNumber::Reading::kEmpty) return Money{};

  std::string digits = n.whole_digits + n.fraction_digits;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return Money{};
  digits.erase(0, first);

  // value = digits x 10^shift ten-thousandths
  const std::int64_t shift = 4 - static_cast<std::int64_t>(n.fraction_digits.size());
  // These are the digits that stay before the rounding point; the rest are dropped. For "12.34567"
  // the digits are 1234567, shift is -1 and kept is 6, which gives 123456 and then 123457 from the
  // dropped 7. Kept is zero or negative for tiny amounts: "0.000004" has kept -1 and rounds to 0.
  const std::int64_t kept = static_cast<std::int64_t>(digits.size()) + (shift < 0 ? shift : 0);
  const std::uint64_t limit = n.negative ? static_cast<std::uint64_t>(kMax) + 1 : static_cast<std::uint64_t>(kMax);

  std::uint64_t magnitude = 0;
  // Twenty or more digits are at least 10^19, which is past either limit.
  if (kept > 19) return std::nullopt;
  if (kept > 0) {
    std::string integral = digits.substr(0, static_cast<std::size_t>(kept));
    if (shift > 0) integral.append(static_cast<std::size_t>(shift), '0');
    for (const char c : integral)
      if (__builtin_mul_overflow(magnitude, 10u, &magnitude) ||
          __builtin_add_overflow(magnitude, static_cast<unsigned>(c - '0'), &magnitude))
        return std::nullopt;
  }
  // Halves away from zero: only the first dropped digit matters.
  if (shift < 0 && kept >= 0 && static_cast<std::size_t>(kept) < digits.size() &&
      digits[static_cast<std::size_t>(kept)] >= '5' && __builtin_add_overflow(magnitude, 1u, &magnitude))
    return std::nullopt;
  if (magnitude > limit) return std::nullopt;
  // Only the negative side may reach 2^63, and that is written as kMin because its negation does
  // not fit.
  if (n.negative) return Money{magnitude == limit ? kMin : -static_cast<std::int64_t>(magnitude)};
  return Money{static_cast<std::int64_t>(magnitude)};
}

Money read_money(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < Money::kBytes) throw std::length_error("money field shorter than 8 bytes");
  std::uint64_t value = 0;
  // The first byte is the lowest, so 0x10, 0x27 and then six zero bytes read as 10000, one dollar.
  for (int i = Money::kBytes - 1; i >= 0; --i) value = (value << 8) | bytes[static_cast<std::size_t>(i)];
  return Money{static_cast<std::int64_t>(value)};
}

void write_money(std::span<std::uint8_t> bytes, Money amount) {
  if (bytes.size() < Money::kBytes) throw std::length_error("money field shorter than 8 bytes");
  auto value = static_cast<std::uint64_t>(amount.ten_thousandths);
  for (int i = 0; i < Money::kBytes; ++i) {
    bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value & 0xFF);
    value >>= 8;
  }
}

double money_as_double(Money amount) {
  return static_cast<double>(amount.ten_thousandths) / static_cast<double>(Money::kScale);
}

}  // namespace brax
