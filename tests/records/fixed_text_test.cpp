/*
 * Checks the fixed-width text helpers. Writing cuts text to the field width or pads it with
 * blanks. Reading back gives either the stored bytes or a shown form that stops at the first zero
 * byte and drops trailing blanks.
 */
#include "common/fixed_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brax {
namespace {

// Every byte starts as 0xEE, so any byte the writer left untouched would appear in the result.
std::string stored(std::size_t width, std::string_view text) {
  std::vector<std::uint8_t> field(width, 0xEE);
  write_fixed_text(field, text);
  return std::string(field.begin(), field.end());
}

TEST(FixedText, WriteCutsAndBlankPads) {
  EXPECT_EQ(stored(6, "Colt"), "Colt  ");
  EXPECT_EQ(stored(6, ""), "      ");
  EXPECT_EQ(stored(6, "Winchester"), "Winche");
  EXPECT_EQ(stored(6, "  x"), "  x   ");
  EXPECT_EQ(stored(3, std::string("\xB0\x82z", 3)), "\xB0\x82z");  // bytes above 127 kept
  EXPECT_EQ(stored(0, "abc"), "");
}

TEST(FixedText, ShownFormEndsAtZeroAndDropsTrailingBlanks) {
  const struct {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"Colt  ", "Colt"},
      {"  Colt", "  Colt"},
      {"      ", ""},
      {std::string(6, '\0'), ""},
      {std::string("AB\0CD ", 6), "AB"},
      {std::string("AB  \0\0", 6), "AB"},
      {"A B C ", "A B C"},
  };
  for (const auto& c : cases) {
    const std::vector<std::uint8_t> field(c.bytes.begin(), c.bytes.end());
    // The raw reading returns every byte unchanged, zeros and blanks included, whatever the shown
    // form is.
    EXPECT_EQ(fixed_text_shown(field), c.shown);
    EXPECT_EQ(fixed_text_raw(field), c.bytes);
  }
}

TEST(FixedText, Helpers) {
  EXPECT_EQ(strip_trailing_blanks("DELETED RECORD          "), "DELETED RECORD");
  EXPECT_EQ(strip_trailing_blanks("   "), "");
  EXPECT_EQ(text_before_zero(std::string_view("ab\0c", 4)), "ab");
  EXPECT_EQ(text_before_zero("abc"), "abc");
}

}  // namespace
}  // namespace brax
