#pragma once
// Money as the firearm and equipment files keep it: a signed 64-bit
// little-endian count of ten-thousandths of a dollar. Sums stay exact.
#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace brax {

struct Money {
  static constexpr std::int64_t kScale = 10000;  // ten-thousandths per dollar
  static constexpr int kBytes = 8;

  std::int64_t ten_thousandths = 0;

  static constexpr Money from_dollars(std::int64_t dollars) { return Money{dollars * kScale}; }
  friend constexpr auto operator<=>(Money, Money) = default;
};

// Sums saturate at the ends of the range instead of wrapping: a sum can
// never flip its sign. Totals that must stay exact use MoneyTotal.
Money operator+(Money a, Money b);
Money& operator+=(Money& a, Money b);

// A report total: the exact sum of any number of amounts, also where it
// lies beyond what Money holds (it then prints in the "%" form of its
// format, never as another amount).
class MoneyTotal {
 public:
  constexpr MoneyTotal() = default;
  // Implicit: one amount is already a total.
  constexpr MoneyTotal(Money amount) : ten_thousandths_(amount.ten_thousandths) {}
  constexpr MoneyTotal& operator+=(MoneyTotal other) {
    // 2^127 ten-thousandths: more than 2^63 amounts at the limit of Money.
    ten_thousandths_ += other.ten_thousandths_;
    return *this;
  }
  constexpr __int128 ten_thousandths() const { return ten_thousandths_; }
  friend constexpr bool operator==(MoneyTotal, MoneyTotal) = default;

 private:
  __int128 ten_thousandths_ = 0;
};

// The amount a typed text stands for, read as numbers.h reads an amount
// ("1,250.00", "$1,400", "-$3.25"), times 10,000, rounded to the nearest
// whole number (halves away from zero). Worked on the decimal digits as
// typed, so 1250.5 is exactly 12,505,000 and no binary fraction creeps in.
// An empty text is 0; a refused text, or an amount beyond what money
// holds, gives nothing.
std::optional<Money> money_from_text(std::string_view text);

// The 8 stored bytes; a field of zero bytes is 0.
Money read_money(std::span<const std::uint8_t> bytes);
void write_money(std::span<std::uint8_t> bytes, Money amount);

// For the few places that compute with amounts as doubles.
double money_as_double(Money amount);

}  // namespace brax
