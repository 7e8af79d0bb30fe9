/*
 * Checks the number helpers: reading the number a text begins with, rounding, and turning counts
 * and money into text. Reading never fails: a text with no number reads 0, overflow saturates to
 * the largest double or 64-bit limit, and underflow gives 0. Money is a 64-bit count of
 * ten-thousandths, formatted either into fixed-width dollar patterns that mark an amount too wide
 * with a leading %, or into plain decimal text that reads back to the same amount.
 */
#include "common/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace brax {
namespace {

// Overflowing text saturates to this, the largest finite double, not to infinity.
constexpr double kMax = std::numeric_limits<double>::max();

// The number ends at the first character that cannot continue it: a comma stops "1,250.00" at 1,
// "1e" and "1e+" keep only the 1 because no exponent digits follow, and "3e2.5" takes a whole
// exponent only, giving 300. Blanks may lead but not sit between sign and digits, as in " - 5",
// and "$5" or "++5" read 0.
TEST(LeadingNumber, TakesTheLongestNumberTheTextBeginsWith) {
  const struct {
    std::string text;
    double value;
  } cases[] = {
      {"1,250.00", 1},      {"1250.5", 1250.5},  {"$5", 0},         {"", 0},
      {"   42abc", 42},     {"12 34", 12},       {"-", 0},          {".", 0},
      {"++5", 0},           {"+5", 5},           {"-.5", -0.5},     {"5.", 5},
      {".25", 0.25},        {" - 5", 0},         {"-12.75kg", -12.75}, {"1e3", 1000},
      {"1E-2", 0.01},       {"1e", 1},           {"1e+", 1},        {"2.5e+1x", 25},
      {"3e2.5", 300},       {"1e400", kMax},     {"-1e400", -kMax}, {"1e-400", 0},
      {"0e999999999999999999999", 0},           {"1e99999999999999999999", kMax},
      {"0.000000000000000000000000000000000000001e400", kMax},
      {"00012", 12},        {"-0", 0},           {"e5", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(leading_number(c.text), c.value) << '"' << c.text << '"';
}

// Digits come back as typed, with leading and trailing zeros kept, and length counts from the
// start of the text: two blanks, "-", "012", ".", "50" and "e-3" make 12.
TEST(LeadingNumber, ScanReportsTheDigitsAsTyped) {
  const LeadingNumber n = scan_leading_number("  -012.50e-3 rest");
  ASSERT_TRUE(n.found());
  EXPECT_TRUE(n.negative);
  EXPECT_EQ(n.whole_digits, "012");
  EXPECT_EQ(n.fraction_digits, "50");
  EXPECT_EQ(n.exponent, -3);
  EXPECT_EQ(n.length, 12u);
  EXPECT_FALSE(scan_leading_number("$5").found());
}

TEST(LeadingNumber, HugeTextsStayDefined) {
  EXPECT_EQ(leading_number(std::string(100000, '9')), kMax);
  EXPECT_EQ(leading_number("0." + std::string(100000, '0') + "1"), 0.0);
  EXPECT_EQ(leading_number(std::string(5000, ' ') + "7"), 7.0);
}

// Only exact halves go to the even neighbour, on both sides of zero; 2.5000001 rounds up to 3, and
// a NaN gives 0.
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

// The text is read and rounded half to even, then clamped to the 64-bit range: 9.3e18 is above the
// largest int64, about 9.22e18, so it clamps.
TEST(Rounding, WholeNumbersFromTextClampToTheRange) {
  const struct {
    std::string text;
    std::int64_t value;
  } cases[] = {
      {"12.5", 12},
      {"13.5 rounds", 14},
      {" -2.5", -2},
      {"abc", 0},
      {"1e400", std::numeric_limits<std::int64_t>::max()},
      {"-1e400", std::numeric_limits<std::int64_t>::min()},
      {"9.3e18", std::numeric_limits<std::int64_t>::max()},
      {"32767.4", 32767},
  };
  for (const auto& c : cases) EXPECT_EQ(whole_number(c.text), c.value) << '"' << c.text << '"';
}

// A sign place (blank or minus), then the digits, then one blank, so "PAGE" followed by it reads
// "PAGE 1 ".
TEST(NumberAsPrinted, SignPlaceDigitsAndOneBlank) {
  EXPECT_EQ(number_as_printed(5), " 5 ");
  EXPECT_EQ(number_as_printed(-5), "-5 ");
  EXPECT_EQ(number_as_printed(0), " 0 ");
  EXPECT_EQ("PAGE" + number_as_printed(1), "PAGE 1 ");
  EXPECT_EQ("PAGE " + number_as_printed(2), "PAGE  2 ");
  EXPECT_EQ(number_as_printed(std::numeric_limits<long long>::min()), "-9223372036854775808 ");
}

// Amounts are in ten-thousandths, so 77570 is 7.757 and shows as $7.76, right-aligned to the
// width. A text wider than the width gets a leading % and is printed whole instead of cut. Unlike
// round_half_even, 10050 (1.005) rounds away from zero to 1.01.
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
  for (const auto& c : cases)
    EXPECT_EQ(format_amount(c.format, Money{c.ten_thousandths}), c.text)
        << amount_pattern(c.format) << ' ' << c.ten_thousandths;
}

// Doubles round as their decimal reads: 1.005, whose nearest double lies just below it, still
// gives $1.01, and 0.1 + 0.2 gives $0.30. NaN and -0.0 print as an unsigned zero.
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

  // Infinity prints as the largest finite double: % and $, its 309 whole digits, then the point
  // and two cents places.
  const std::string huge = format_amount(AmountFormat::k8_2, std::numeric_limits<double>::infinity());
  EXPECT_EQ(huge.substr(0, 17), "%$179769313486232");
  EXPECT_EQ(huge.size(), 2u + 309 + 3);
}

// The width is the pattern's length, 10 for "$$#####.##", and the decimals are the places after
// the point.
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

// A sign place, the whole digits, and the fraction only up to its last non-zero digit: 125000
// gives " 12.5" and 10000 gives " 1" with no point.
TEST(MoneyAsDecimalText, AtMostFourDecimalsNoTrailingZerosNoExponent) {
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
  for (const auto& c : cases) EXPECT_EQ(money_as_decimal_text(Money{c.ten_thousandths}), c.text) << c.ten_thousandths;
}

// Typing the text back in gives the same amount, for every amount.
TEST(MoneyAsDecimalText, ReadsBackToTheSameAmount) {
  for (const std::int64_t v : {std::int64_t{0}, std::int64_t{7}, std::int64_t{-123456789},
                               std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
                               std::int64_t{4503599627370497}})
    EXPECT_EQ(money_from_text(money_as_decimal_text(Money{v})), Money{v}) << v;
}

// Costs show as money_as_decimal_text shows them; count_as_text has a sign place but, unlike
// number_as_printed, no trailing blank.
TEST(FieldTexts, CostsAndCountsAsAnEditFieldShowsThem) {
  const struct {
    std::int64_t ten_thousandths;
    const char* shown;
  } costs[] = {{0, " 0"},         {125'000, " 12.5"},    {-2'500, "-0.25"},  {1, " 0.0001"},
               {12'345'678, " 1234.5678"}, {INT64_MIN, "-922337203685477.5808"}};
  for (const auto& c : costs) {
    EXPECT_EQ(money_as_text(Money{c.ten_thousandths}), c.shown);
    // What is shown reads back as the same amount.
    if (c.ten_thousandths != INT64_MIN) {
      EXPECT_EQ(money_from_text(c.shown), Money{c.ten_thousandths}) << c.shown;
    }
  }
  EXPECT_EQ(count_as_text(0), " 0");
  EXPECT_EQ(count_as_text(5), " 5");
  EXPECT_EQ(count_as_text(-5), "-5");
}

}  // namespace
}  // namespace brax
