// Die sets entered and browsed in a real terminal with mouse and keys,
// checked byte for byte in DIESET.ACC.
#include <gtest/gtest.h>

#include <string>

#include "e2e/firearm_fixtures.h"

namespace brax::e2e {
namespace {

// A die set row as stored: make 10, model number 11, caliber 10, cost.
std::string die_row(const std::string& make, const std::string& model, const std::string& caliber,
                    std::int64_t cost) {
  return padded(make, 10) + padded(model, 11) + padded(caliber, 10) + money_bytes(cost);
}

TEST(DieSetsE2E, EntersTwoDieSetsAndBrowsesThem) {
  TmuxSession t(BRAX31S_PATH);
  ASSERT_TRUE(t.wait_for("Monochrome"));
  t.key("Enter");  // Color
  ASSERT_TRUE(t.wait_gone("Version 3.1"));

  // File > New / Add, then a click on "Die Sets" in the list.
  t.key("F1");
  ASSERT_TRUE(t.wait_for("Die Sets"));
  const ScreenCell die_sets = find_on_screen(t, "Die Sets");
  ASSERT_GT(die_sets.row, 0);
  t.click(die_sets.row, die_sets.col);
  ASSERT_TRUE(t.wait_for("** Reloading Die Sets **"));
  EXPECT_EQ(column_of(t.row(3), "** Reloading Die Sets **"), 27);
  EXPECT_EQ(column_of(t.row(3), "Rec# 1"), 5);

  // Row 1 by keys (screen cells are window cells + (3, 4)).
  t.type("RCBS");
  t.key("Tab");
  t.type("15201");
  t.key("Tab");
  t.type(".308 Win");
  t.key("Tab");
  t.type("32.95");
  t.click(23, 11);  // < Save >
  ASSERT_TRUE(t.wait_for("Add Another ?"));
  const ScreenCell yes = find_on_screen(t, "Yes");
  t.click(yes.row, yes.col);
  // The same page again, its first row filled, row 2's make current.
  ASSERT_TRUE(t.wait_gone("Add Another ?"));
  ASSERT_TRUE(t.wait_for("32.95"));
  t.type("Lee");
  t.click(11, 43);  // caliber of row 2
  t.type("9mm Luger");
  t.click(11, 26);  // model number of row 2
  t.type("90963");
  t.click(11, 63);  // cost of row 2
  t.type("$30");    // a dollar sign first: thirty dollars
  for (int i = 0; i < 7; ++i) t.key("BTab");  // from field 8 back to the make of row 1
  t.key("End");
  t.type("+C");
  t.click(23, 11);  // < Save >
  ASSERT_TRUE(t.wait_for("Add Another ?"));
  t.keys({"Tab", "Enter"});  // No
  ASSERT_TRUE(t.wait_gone("** Reloading Die Sets **"));

  const std::string blank = die_row("", "", "", 0);
  const std::string page = std::string(240, '\0') + die_row("RCBS+C", "15201", ".308 Win", 329500) +
                           die_row("Lee", "90963", "9mm Luger", 300000) + blank + blank + std::string(308, '\0');
  EXPECT_EQ(t.read_file("DIESET.ACC"), page);

  // File > View / Edit: the page, then paging past the end stays on it.
  t.key("F2");
  ASSERT_TRUE(t.wait_for("Die Sets"));
  const ScreenCell view = find_on_screen(t, "Die Sets");
  t.click(view.row, view.col);
  ASSERT_TRUE(t.wait_for("** Reloading Die Sets **"));
  EXPECT_TRUE(t.wait_for("RCBS+C"));
  EXPECT_NE(t.row(11).find("9mm Luger"), std::string::npos);
  EXPECT_EQ(column_of(t.row(11), "$ 30 "), 62);  // its cost as stored, " 30"
  const ScreenCell next = find_on_screen(t, "Next Record");
  t.click(next.row, next.col);
  EXPECT_TRUE(t.wait_for("Rec# 1"));
  EXPECT_NE(t.row(7).find("RCBS+C"), std::string::npos);
  t.key("Escape");
  ASSERT_TRUE(t.wait_gone("** Reloading Die Sets **"));
  EXPECT_EQ(t.read_file("DIESET.ACC"), page);

  t.key("F6");
  EXPECT_TRUE(t.wait_exit());
}

}  // namespace
}  // namespace brax::e2e
