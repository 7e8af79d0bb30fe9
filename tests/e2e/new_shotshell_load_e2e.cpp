// A 12 gauge load entered in a real terminal through the menus, with mouse
// and keys, checked byte for byte in its load file, then found by the browser.
#include <gtest/gtest.h>

#include <string>

#include "e2e/firearm_fixtures.h"

namespace brax::e2e {
namespace {

TEST(NewShotshellLoadE2E, EntersATwelveGaugeLoadWithMouseAndKeys) {
  TmuxSession t(BRAX31S_PATH);
  ASSERT_TRUE(t.wait_for("Monochrome"));
  t.key("Enter");  // Color
  ASSERT_TRUE(t.wait_gone("Version 3.1"));

  t.key("F1");  // File > New / Add; "Reloading  " is not "Reloading Equipment"
  ASSERT_NO_FATAL_FAILURE(click_through(t, {"Reloading  ", "Shotgun Gauges", "12 ga. Loads"}));
  ASSERT_TRUE(t.wait_for("Rec# 1"));
  EXPECT_EQ(column_of(t.row(3), "12 Gauge Shotgun Load"), 29);

  // Screen cells are window cells + (3, 4).
  t.type("03/07/95");
  t.key("Tab");
  t.type("12");
  t.click(8, 34);  // Primer#
  t.type("209A");
  t.click(11, 7);  // Shot Weight
  t.type("1 1/8");
  t.key("Enter");  // beeps and stays
  t.key("Tab");
  t.type("WAA12");
  const ScreenCell extended = find_on_screen(t, "Extended Data");
  t.click(extended.row, extended.col);
  ASSERT_TRUE(t.wait_for("Extended Reload Data"));
  t.type("2 3/4");
  t.click(20, 53);  // Velocity (extended window cells + (18, 4))
  t.type("1200");
  t.key("Tab");
  t.type("Skeet, even pattern");
  t.click(25, 12);  // < Save >
  ASSERT_TRUE(t.wait_for("Add Another ?"));

  std::string load(259, ' ');
  const struct {
    std::size_t offset;
    std::string text;
  } texts[] = {{0, "03/07/95"}, {8, "12"},     {66, "209A"},  {90, "1 1/8"},
               {96, "WAA12"},   {159, "1200"}, {164, "2 3/4"}, {170, "Skeet, even pattern"}};
  for (const auto& f : texts) load.replace(f.offset, f.text.size(), f.text);
  const std::string expected = padded("12 Gauge Shotgun Load", 24) + std::string(235, '\0') + load;
  EXPECT_TRUE(t.wait_until([&] { return t.read_file("SG2.LOD") == expected; }));
  EXPECT_EQ(t.read_file("SG2.LOD"), expected);

  const ScreenCell no = find_on_screen(t, "< No >");
  t.click(no.row, no.col + 2);
  ASSERT_TRUE(t.wait_gone("12 Gauge Shotgun Load"));
  EXPECT_EQ(t.read_file("SG2.LOD"), expected);

  // The browser shows the load just entered: File > View / Edit.
  t.key("F2");
  ASSERT_NO_FATAL_FAILURE(click_through(t, {"Reloading  ", "Shotgun Gauges", "12 ga. Loads"}));
  ASSERT_TRUE(t.wait_for("Press [Esc] to exit"));
  EXPECT_EQ(column_of(t.row(3), "Rec# 1 "), 5);
  EXPECT_NE(t.row(11).find("1 1/8"), std::string::npos);
  EXPECT_NE(t.row(11).find("WAA12"), std::string::npos);
  t.key("Escape");
  ASSERT_TRUE(t.wait_gone("Press [Esc] to exit"));
  EXPECT_EQ(t.read_file("SG2.LOD"), expected);

  t.key("F6");
  EXPECT_TRUE(t.wait_exit());
}

}  // namespace
}  // namespace brax::e2e
