// A rifle entered in a real terminal with mouse and keys, checked byte for
// byte in RIFLE.DAT.
#include <gtest/gtest.h>

#include <string>

#include "e2e/firearm_fixtures.h"

namespace brax::e2e {
namespace {

TEST(NewFirearmE2E, EntersARifleWithMouseAndKeys) {
  TmuxSession t(BRAX31S_PATH);
  // File > New / Add by its shortcut, then a click on "Rifles" in the list.
  ASSERT_NO_FATAL_FAILURE(choose_firearm_category(t, "F1", "Rifles"));
  ASSERT_TRUE(t.wait_for(" ** Rifles ** "));
  EXPECT_EQ(column_of(t.row(3), " ** Rifles ** "), 33);

  // Make and model by keys; the rest by clicks into the fields (screen
  // cells are window cells + (3, 4)).
  t.type("Remington");
  t.key("Tab");
  t.type("700 BDL");
  t.click(8, 16);  // Serial #
  t.type("A123456");
  t.click(8, 51);  // Caliber
  t.type(".30-06");
  t.key("Tab");  // Barrel Length
  t.type("22");
  t.key("Tab");
  t.type("03-07-1995");
  t.click(14, 24);  // Purchase Price
  t.type("1,250.00");
  t.click(17, 13);  // Note
  t.type("Bought used");
  t.click(14, 50);  // Accessories
  t.type("Scope");
  t.click(20, 48);  // Replacement Cost
  t.type("1250.5");
  t.click(23, 12);  // < Save >
  ASSERT_TRUE(t.wait_for("Add Another ?"));
  t.keys({"Tab", "Enter"});  // No
  ASSERT_TRUE(t.wait_gone(" ** Rifles ** "));

  const std::string expected = padded("Remington", 24) + padded("700 BDL", 20) + padded("A123456", 20) +
                               padded(".30-06", 20) + padded("22", 4) + padded("03-07-1995", 10) +
                               money_bytes(12500000) + padded("Scope", 23) + std::string(8, '\0') +
                               money_bytes(12505000) + std::string(18, '\0') + padded("Bought used", 57);
  EXPECT_EQ(t.read_file("RIFLE.DAT"), expected);

  t.key("F6");
  EXPECT_TRUE(t.wait_exit());
}

}  // namespace
}  // namespace brax::e2e
