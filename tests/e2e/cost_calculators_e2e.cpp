// Both load cost calculators in a real terminal through F4: the worked
// examples typed in, the figures read off the screen and out of TEMP.DAT.
#include <gtest/gtest.h>

#include <string>

#include "e2e/firearm_fixtures.h"

namespace brax::e2e {
namespace {

// From the sign-on, in colour: F4 and a click on the calculator's button.
void open_calculator(TmuxSession& t, const std::string& button) {
  ASSERT_TRUE(t.wait_for("Monochrome"));
  t.key("Enter");  // Color
  ASSERT_TRUE(t.wait_gone("Version 3.1"));
  t.key("F4");
  ASSERT_TRUE(t.wait_for("Load Cost - Please Make Your Selection"));
  const ScreenCell at = find_on_screen(t, button);
  ASSERT_GT(at.row, 0);
  t.click(at.row, at.col + 2);
  ASSERT_TRUE(t.wait_for("Load Cost Calculator"));
}

// Screen cells are window cells + (3, 7) in both forms.
TEST(CostCalculatorsE2E, CartridgeExample) {
  TmuxSession t(BRAX31S_PATH);
  open_calculator(t, "< Pistol or Rifle >");
  for (const char* entry : {"20", "100", "15", "100", "2.50", "100", "18.00"}) {
    t.type(entry);
    t.key("Tab");
  }
  t.type("5");
  t.click(18, 10);  // < Calculate >
  ASSERT_TRUE(t.wait_for("$0.388"));
  EXPECT_NE(t.row(8).find("COST PER ROUND   $0.388"), std::string::npos);
  EXPECT_NE(t.row(9).find("COST PER BOX OF 50   $19.39"), std::string::npos);
  EXPECT_NE(t.row(10).find("COST PER BOX OF 20    $7.76"), std::string::npos);
  EXPECT_NE(t.row(12).find("AFTER FIRST FIRING SAME BRASS"), std::string::npos);
  EXPECT_NE(t.row(14).find("COST PER ROUND    $0.19"), std::string::npos);
  EXPECT_NE(t.row(15).find("COST PER BOX OF 50    $9.39"), std::string::npos);
  EXPECT_NE(t.row(16).find("COST PER BOX OF 20    $3.76"), std::string::npos);
  EXPECT_EQ(t.read_file("TEMP.DAT"),
            " ALL NEW COMPONENTS COST: \r\n COST PER ROUND   $0.388\r\n COST PER BOX OF 50   $19.39\r\n"
            " COST PER BOX OF 20    $7.76\r\n AFTER FIRST FIRING SAME BRASS \r\n COST PER ROUND    $0.19\r\n"
            " COST PER BOX OF 50    $9.39\r\n COST PER BOX OF 20    $3.76\r\n");

  t.key("Escape");  // back to the form, entries kept
  ASSERT_TRUE(t.wait_gone("$0.388"));
  EXPECT_NE(t.row(5).find("20"), std::string::npos);
  t.click(18, 70);  // < Exit >
  ASSERT_TRUE(t.wait_gone("Load Cost Calculator"));
  t.key("F6");
  EXPECT_TRUE(t.wait_exit());
}

// The shotshell example, then Esc on the results: a key ends the pause at
// once, so the next click reaches the form's Exit.
TEST(CostCalculatorsE2E, ShotshellExampleAndThePause) {
  TmuxSession t(BRAX31S_PATH);
  open_calculator(t, "< Shotgun >");
  t.click(5, 11);  // < Select Shot Load Weight >
  ASSERT_TRUE(t.wait_for("1 1/8 oz"));
  t.keys({"Down", "Down", "Enter"});
  ASSERT_TRUE(t.wait_gone("7/8   oz"));
  EXPECT_NE(t.row(5).find("1 1/8 oz"), std::string::npos);
  t.click(8, 14);  // [ ] Lead Shot
  ASSERT_TRUE(t.wait_for("** Lead  Shot **"));
  EXPECT_NE(t.row(11).find("25 lbs"), std::string::npos);
  t.click(11, 24);  // Shot Cost
  for (const char* entry : {"25", "3", "5", "20.00"}) {
    t.type(entry);
    t.key("Tab");
  }
  t.type("19");
  t.click(23, 10);  // < Calculate >
  ASSERT_TRUE(t.wait_for("$0.175"));
  EXPECT_NE(t.row(10).find("Cost Per Round   $0.175"), std::string::npos);
  EXPECT_NE(t.row(11).find("Cost Per Box of 25    $4.36"), std::string::npos);
  EXPECT_NE(t.row(12).find("Cost Per Case (250)   $43.65"), std::string::npos);
  EXPECT_EQ(t.read_file("TEMP.DAT"),
            " Load Cost Summary \r\n Cost Per Round   $0.175\r\n Cost Per Box of 25    $4.36\r\n"
            " Cost Per Case (250)   $43.65\r\n");

  t.key("Escape");
  ASSERT_TRUE(t.wait_gone("$0.175"));
  t.key("Space");   // ends the pause
  t.click(23, 70);  // < Exit >
  ASSERT_TRUE(t.wait_gone("Load Cost Calculator", 3000));
  t.key("F6");
  EXPECT_TRUE(t.wait_exit());
}

}  // namespace
}  // namespace brax::e2e
