/*
 * Tests Money, an int64 count of ten-thousandths of a dollar. It covers parsing typed text with
 * rounding and range checks, the eight-byte stored form and saturating addition. It also covers
 * MoneyTotal, a wider running sum that prints whole after a "%" once it passes the int64 range.
 */
#include "common/money.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/numbers.h"

namespace brax {
namespace {

// These limits are the edges of one amount: kMax is 922337203685477.5807 dollars and kMin is
// -922337203685477.5808.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Empty or blank text reads as zero. A lone sign or point, exponents and trailing words are
// refused. A fifth decimal rounds half away from zero: "0.00005" gives 1, "-0.00005" gives -1 and
// "0.00004999" gives 0.
TEST(Money, FromTextAsItReadsRoundedToTenThousandths) {
  const struct {
    std::string text;
    std::optional<std::int64_t> ten_thousandths;  // nothing: refused
  } cases[] = {
      {"1,250.00", 12500000},
      {"1250.5", 12505000},
      {"$5", 50000},
      {"", 0},
      {"   ", 0},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"++5", std::nullopt},
      {"0.1", 1000},
      {"  12.34567", 123457},
      {"0.00005", 1},
      {"0.00004999", 0},
      {"-0.00005", -1},
      {"5e-5", std::nullopt},
      {"1.5e2", std::nullopt},
      {"-19.99 each", std::nullopt},
      {"-19.99", -199900},
      {"123456789012.34567", 1234567890123457},
      {"922337203685477.5807", kMax},
      {"922337203685477.5808", std::nullopt},
      {"-922337203685477.5808", kMin},
      {"-922337203685477.5809", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"0.0000000000000000000000000001", 0},
  };
  for (const auto& c : cases) {
    const auto amount = money_from_text(c.text);
    EXPECT_EQ(amount ? std::optional(amount->ten_thousandths) : std::nullopt, c.ten_thousandths) << '"' << c.text << '"';
  }
}

// Each write must read back equal. -1 stores as eight 0xff bytes and kMin as 0x80 in the last byte
// only, so the order is two's complement with the lowest byte first.
TEST(Money, StoredLittleEndian) {
  std::array<std::uint8_t, 8> bytes{};
  write_money(bytes, Money{12505000});
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 8>{0xa8, 0xcf, 0xbe, 0x00, 0, 0, 0, 0}));
  EXPECT_EQ(read_money(bytes), Money{12505000});

  write_money(bytes, Money{-1});
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 8>{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}));
  EXPECT_EQ(read_money(bytes), Money{-1});

  write_money(bytes, Money{kMin});
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 8>{0, 0, 0, 0, 0, 0, 0, 0x80}));
  EXPECT_EQ(read_money(bytes), Money{kMin});

  const std::array<std::uint8_t, 8> zeros{};
  EXPECT_EQ(read_money(zeros), Money{});
}

// Ten additions of 0.1 land exactly on one dollar because each adds the integer 1000. Sums past
// either limit stay at that limit instead of wrapping, while mixed signs such as kMax plus kMin
// give the exact -1.
TEST(Money, SumsAreExactAndSaturate) {
  Money total;
  for (int i = 0; i < 10; ++i) total += money_from_text("0.1").value();
  EXPECT_EQ(total, Money::from_dollars(1));
  EXPECT_EQ(Money{kMax} + Money{1}, Money{kMax});
  EXPECT_EQ(Money{kMin} + Money{-1}, Money{kMin});
  EXPECT_EQ(Money{kMax} + Money{kMin}, Money{-1});
  EXPECT_DOUBLE_EQ(money_as_double(Money{12505000}), 1250.5);
}

// Report totals stay exact however far past the range of one amount they
// go, and print whole after the "%" of their format; back inside the range
// they print as any amount does.
TEST(MoneyTotal, ExactPastTheRangeAndPrintedWhole) {
  // Two kMax amounts sum to 1844674407370955.16, which prints after "%". When large opposite sums
  // cancel back inside the range, as in the fourth to sixth cases, the total prints in the
  // format's normal padded form.
  const struct {
    std::vector<std::int64_t> amounts;
    AmountFormat format;
    const char* printed;
  } cases[] = {
      {{kMax, 10'000}, AmountFormat::k9_2, "%$922337203685478.58"},
      {{kMax, kMax, 1}, AmountFormat::k8_2, "%$1844674407370955.16"},
      {{kMin, kMin}, AmountFormat::k9_2, "%-$1844674407370955.16"},
      {{kMax, kMax, kMin, kMin}, AmountFormat::k9_2, "    $0.00"},
      {{kMax, kMax, kMin, kMin, 5'000}, AmountFormat::k9_2, "    $0.50"},
      {{kMax, kMax, -kMax, -kMax, 123'456'789}, AmountFormat::k9_2, "$12345.68"},
      {std::vector<std::int64_t>(1000, kMax), AmountFormat::k8_2, "%$922337203685477580.70"},
  };
  for (const auto& c : cases) {
    MoneyTotal total;
    for (const std::int64_t amount : c.amounts) total += Money{amount};
    EXPECT_EQ(format_amount(c.format, total), c.printed) << c.printed;
  }
  // A MoneyTotal made from one Money must print exactly as that Money does, even at kMin.
  EXPECT_EQ(format_amount(AmountFormat::k9_2, MoneyTotal(Money{kMin})), format_amount(AmountFormat::k9_2, Money{kMin}));
}

}  // namespace
}  // namespace brax
