/*
 * Tests the shared number readers and printers. Typed text is read as money, as a whole count or
 * as pounds, and refused text gives nullopt. Doubles round half to even. Numbers, counts, dollar
 * amounts in fixed-width formats and plain money text each have a printed form. An amount too wide
 * for its format prints whole after a "%", and money text must read back to the same amount
 * through money_from_text.
 */
#include "common/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "common/money.h"

namespace brax {
namespace {

// The one table of typed texts: what an amount field and a count field
// store for each, or that it is refused (nullopt).
TEST(TypedNumber, AmountsAndCountsReadAsTheyShowOrAreRefused) {
  constexpr std::nullopt_t kNo = std::nullopt;  // refused
  // A dollar sign before or after the minus is allowed in an amount but makes a count refused.
  // Commas must form groups of three with a digit before the first. "1250.5" counts as 1250
  // because the half goes to the even neighbour.
  const struct {
    std::string text;
    std::optional<std::int64_t> amount;  // ten-thousandths
    std::optional<std::int64_t> count;
  } cases[] = {
      {"1,250.00", 12500000, 1250},
      {"$1,400", 14000000, kNo},
      {"$ 12.5", 125000, kNo},
      {"-$3.25", -32500, kNo},
      {"$-3.25", -32500, kNo},
      {"12,345,678.9", 123456789000, 12345679},
      {"1250.5", 12505000, 1250},           // a count: halves to even
      {"  42  ", 420000, 42},                // blanks around
      {"+5", 50000, 5},
      {"-.5", -5000, 0},
      {"5.", 50000, 5},
      {".25", 2500, 0},
      {"00012", 120000, 12},
      {"-0", 0, 0},
      {"0.00005", 1, 0},                     // money rounds halves away from zero
      {"0.00004999", 0, 0},
      {"123,456", 1234560000, 123456},
      {"", 0, 0},                            // empty: the field's own meaning
      {"   ", 0, 0},
      {"1,5", kNo, kNo},
      {"1,25", kNo, kNo},
      {"1,2345", kNo, kNo},
      {"1234,567", kNo, kNo},
      {",250", kNo, kNo},
      {"1,,250", kNo, kNo},
      {"1,250,", kNo, kNo},
      {"1.250,00", kNo, kNo},
      {"12abc", kNo, kNo},
      {"1.2.3", kNo, kNo},
      {"5 dollars", kNo, kNo},
      {"e5", kNo, kNo},
      {"1e3", kNo, kNo},                     // exponents are not read
      {"12 34", kNo, kNo},
      {"$", kNo, kNo},
      {"-", kNo, kNo},
      {".", kNo, kNo},
      {"++5", kNo, kNo},
      {"-$-3", kNo, kNo},
      {" - 5", kNo, kNo},
      {"5$", kNo, kNo},
      {"25 lbs", kNo, kNo},                  // only a pounds entry has a unit
      {"922337203685477.5807", INT64_MAX, 922337203685478},
      {"-922337203685477.5808", INT64_MIN, -922337203685478},
      {"922337203685477.5808", kNo, 922337203685478},  // beyond money
      {"99999999999999999999", kNo, kNo},              // beyond both
  };
  // Both readings run on every text, so a row shows where they differ. For example,
  // "922337203685477.5808" is past money but still reads as a count.
  for (const auto& c : cases) {
    const auto amount = money_from_text(c.text);
    EXPECT_EQ(amount ? std::optional(amount->ten_thousandths) : std::nullopt, c.amount) << '"' << c.text << '"';
    EXPECT_EQ(typed_whole_number(c.text, NumberKind::kCount), c.count) << '"' << c.text << '"';
  }
}

// Only pounds take a trailing "lb" or "lbs", in any letter case and with or without a blank before
// it. Anything after the unit, a unit alone or another unit is refused, while a bare number or
// empty text still reads.
TEST(TypedNumber, PoundsMayCarryTheirUnit) {
  const struct {
    std::string text;
    std::optional<std::int64_t> pounds;
  } cases[] = {{"25 lbs", 25}, {"10 LBS", 10}, {"25lbs", 25}, {"1 lb ", 1}, {"25", 25}, {"", 0},
               {"25 kg", std::nullopt}, {"lbs", std::nullopt}, {"25 lbs.", std::nullopt}, {"25 lbs 3", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(typed_whole_number(c.text, NumberKind::kPounds), c.pounds) << c.text;
}

TEST(TypedNumber, DigitsAsTypedAndValuesOfHugeTexts) {
  // The typed digits are kept as text, with the sign, dollar sign, blanks and commas taken out.
  const TypedNumber n = read_typed_number("  -$1,012.50 ", NumberKind::kAmount);
  EXPECT_EQ(n.reading, TypedNumber::Reading::kNumber);
  EXPECT_TRUE(n.negative);
  EXPECT_EQ(n.whole_digits, "1012");
  EXPECT_EQ(n.fraction_digits, "50");
  // 400 nines overflow a double and are refused, while a hundred thousand zeros before a 1
  // underflow to 0.0 instead of being refused.
  EXPECT_EQ(typed_value(std::string(400, '9'), NumberKind::kCount), std::nullopt);  // beyond a double
  EXPECT_EQ(typed_value("0." + std::string(100000, '0') + "1", NumberKind::kCount), 0.0);
  EXPECT_EQ(typed_value(std::string(5000, ' ') + "7", NumberKind::kCount), 7.0);
  EXPECT_EQ(typed_value("-12.75", NumberKind::kAmount), -12.75);
  // Exponents are refused even when the value fits, and grouped digits past 64 bits are refused
  // rather than clamped.
  EXPECT_EQ(typed_whole_number("9.3e18", NumberKind::kCount), std::nullopt);
  EXPECT_EQ(typed_whole_number("9,300,000,000,000,000,000", NumberKind::kCount), std::nullopt);  // past 64 bits
}

// Exact ties go to the even neighbour in both signs, and other values go to the nearer integer.
// Values too large to have a fraction pass through unchanged, and NaN gives zero.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  const struct {
    double x, rounded;
  } cases[] = {
      {12.5, 12}, {13.5, 14}, {-12.5, -12}, {-13.5, -14}, {0.5, 0},   {1.5, 2},
      {2.4999, 2}, {2.5000001, 3}, {-2.6, -3}, {7, 7},    {1e300, 1e300},
  };
  for (const auto& c : cases) EXPECT_EQ(round_half_even(c.x), c.rounded) << c.x;
  EXPECT_EQ(round_half_even(std::nan("")), 0.0);
}

// A printed number has a sign place (blank or minus), the digits and one trailing blank, so "PAGE
// " plus 2 shows two blanks before the digit.
TEST(NumberAsPrinted, SignPlaceDigitsAndOneBlank) {
  EXPECT_EQ(number_as_printed(5), " 5 ");
  EXPECT_EQ(number_as_printed(-5), "-5 ");
  EXPECT_EQ(number_as_printed(0), " 0 ");
  EXPECT_EQ("PAGE" + number_as_printed(1), "PAGE 1 ");
  EXPECT_EQ("PAGE " + number_as_printed(2), "PAGE  2 ");
  EXPECT_EQ(number_as_printed(std::numeric_limits<long long>::min()), "-9223372036854775808 ");
}

TEST(CountAsText, ABlankOrAMinusBeforeTheDigits) {
  const struct {
    std::int64_t n;
    const char* shown;
  } cases[] = {{0, " 0"}, {12, " 12"}, {100, " 100"}, {-3, "-3"}, {2147483647, " 2147483647"},
               {-2147483647 - 1, "-2147483648"}};
  for (const auto& c : cases) EXPECT_EQ(count_as_text(c.n), c.shown) << c.n;
}

// The dollar sign floats just left of the digits. An amount needing more places than the width
// prints whole with "%" in front instead of being cut. In k9_2, 12345.68 fills all nine places, so
// 123456.78 overflows.
TEST(AmountFormat, MoneyInEveryFormat) {
  const struct {
    AmountFormat format;
    std::int64_t ten_thousandths;
    std::string text;
  } cases[] = {
      {AmountFormat::k9_2, 12505000, " $1250.50"},
      {AmountFormat::k8_2, 77570, "   $7.76"},
      {AmountFormat::k8_3, 3879, "  $0.388"},
      {AmountFormat::k9_2, 123456780, "$12345.68"},      // five digits, three decimals: all nine places
      {AmountFormat::k9_2, 1234567800, "%$123456.78"},   // six digits do not fit
      {AmountFormat::k10_2, 1234567800, "$123456.78"},
      {AmountFormat::k10_2, 12345678900, "%$1234567.89"},
      {AmountFormat::k8_2, -77570, "  -$7.76"},
      {AmountFormat::k8_2, -12345600, "%-$1234.56"},      // the sign takes a place
      {AmountFormat::k8_2, 0, "   $0.00"},
      {AmountFormat::k8_2, 5000, "   $0.50"},
      {AmountFormat::k8_2, 10050, "   $1.01"},           // halves away from zero
      {AmountFormat::k8_2, -10050, "  -$1.01"},
      {AmountFormat::k8_2, -40, "   $0.00"},             // rounds to zero: no sign
      {AmountFormat::k8_2, 99999950, "%$10000.00"},       // rounding carries past the width
      {AmountFormat::k8_2, 99999940, "$9999.99"},
      {AmountFormat::k8_3, 9999996, "%$1000.000"},
      {AmountFormat::k8_2, std::numeric_limits<std::int64_t>::min(), "%-$922337203685477.58"},
      {AmountFormat::k8_2, std::numeric_limits<std::int64_t>::max(), "%$922337203685477.58"},
  };
  // Rounding to the format's decimals goes half away from zero, so 1.005 becomes 1.01 and -0.004
  // becomes 0.00 without a sign. A carry such as 9999.995 to 10000.00 can push an amount past the
  // width.
  for (const auto& c : cases)
    EXPECT_EQ(format_amount(c.format, Money{c.ten_thousandths}), c.text)
        << amount_pattern(c.format) << ' ' << c.ten_thousandths;
}

// Doubles round as their decimal text reads, so 1.005 and 0.125 round up and 0.1 + 0.2 shows 0.30.
// Negative zero and NaN print as zero.
TEST(AmountFormat, DoublesAsOnPaper) {
  const struct {
    AmountFormat format;
    double value;
    std::string text;
  } cases[] = {
      {AmountFormat::k8_2, 7.757, "   $7.76"},
      {AmountFormat::k8_3, 0.3879, "  $0.388"},
      {AmountFormat::k8_2, 1.005, "   $1.01"},
      {AmountFormat::k8_2, 0.125, "   $0.13"},
      {AmountFormat::k8_2, 0.1 + 0.2, "   $0.30"},
      {AmountFormat::k8_2, -2.5, "  -$2.50"},
      {AmountFormat::k8_3, 25.0 / 1000, "  $0.025"},
      {AmountFormat::k9_2, 12345.678, "$12345.68"},
      {AmountFormat::k9_2, 123456.78, "%$123456.78"},
      {AmountFormat::k8_2, 1e-320, "   $0.00"},
      {AmountFormat::k8_2, -0.0, "   $0.00"},
      {AmountFormat::k8_2, std::nan(""), "   $0.00"},
      {AmountFormat::k8_2, 1e20, "%$100000000000000000000.00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(format_amount(c.format, c.value), c.text) << amount_pattern(c.format) << ' ' << c.value;

  // Infinity prints the largest finite double's 309 whole digits between "%$" and ".00", hence the
  // length 2 + 309 + 3.
  const std::string huge = format_amount(AmountFormat::k8_2, std::numeric_limits<double>::infinity());
  EXPECT_EQ(huge.substr(0, 17), "%$179769313486232");
  EXPECT_EQ(huge.size(), 2u + 309 + 3);
}

TEST(AmountFormat, PatternsAndWidths) {
  EXPECT_EQ(amount_pattern(AmountFormat::k8_2), "$$###.##");
  EXPECT_EQ(amount_pattern(AmountFormat::k9_2), "$$####.##");
  EXPECT_EQ(amount_pattern(AmountFormat::k10_2), "$$#####.##");
  EXPECT_EQ(amount_pattern(AmountFormat::k8_3), "$$##.###");
  EXPECT_EQ(amount_width(AmountFormat::k10_2), 10);
  EXPECT_EQ(amount_decimals(AmountFormat::k8_3), 3);
}

}  // namespace
}  // namespace brax

namespace brax {
namespace {

// Money text has a sign place, then at most four decimals with trailing zeros removed. The point
// is dropped when no decimals remain.
TEST(MoneyAsText, AtMostFourDecimalsNoTrailingZerosNoExponent) {
  const struct {
    std::int64_t ten_thousandths;
    const char* text;
  } cases[] = {
      {0, " 0"},
      {125000, " 12.5"},
      {10000, " 1"},
      {1, " 0.0001"},
      {-1, "-0.0001"},
      {12999900, " 1299.99"},
      {-199900, "-19.99"},
      {1234567, " 123.4567"},
      {100000000000, " 10000000"},
      {1000, " 0.1"},
      {std::numeric_limits<std::int64_t>::max(), " 922337203685477.5807"},
      {std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"},
  };
  for (const auto& c : cases) EXPECT_EQ(money_as_text(Money{c.ten_thousandths}), c.text) << c.ten_thousandths;
}

// Typing the text back in gives the same amount, for every amount.
TEST(MoneyAsText, ReadsBackToTheSameAmount) {
  // Both int64 limits are included, so every digit of the text must survive the round trip.
  for (const std::int64_t v : {std::int64_t{0}, std::int64_t{7}, std::int64_t{-123456789},
                               std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
                               std::int64_t{4503599627370497}})
    EXPECT_EQ(money_from_text(money_as_text(Money{v})), Money{v}) << v;
}

}  // namespace
}  // namespace brax
