// A rifle load entered in a real terminal with mouse and keys, checked
// byte for byte in its load file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "e2e/firearm_fixtures.h"

namespace brax::e2e {
namespace {

using testing::count_bytes;

// The test goes through the menus to the 30/06 entry screen and fills fields with typing, Tab,
// BTab and clicks. It saves, answers No, then compares the load file with a header and a record
// built here.
TEST(NewCartridgeLoadE2E, EntersARifleLoadWithMouseAndKeys) {
  TmuxSession t(BRAX31S_PATH);
  ASSERT_TRUE(t.wait_for("Monochrome"));
  t.key("Enter");  // Color
  ASSERT_TRUE(t.wait_gone("Version 3.1"));

  t.key("F1");
  ASSERT_TRUE(t.wait_for("Reloading"));
  const ScreenCell reloading = find_on_screen(t, "Reloading  ");  // not "Reloading Equipment"
  t.click(reloading.row, reloading.col);
  ASSERT_TRUE(t.wait_for("Rifle Calibers"));
  const ScreenCell rifles = find_on_screen(t, "Rifle Calibers");
  t.click(rifles.row, rifles.col);
  ASSERT_TRUE(t.wait_for("17 Remmington"));
  t.keys(std::vector<std::string>(49, "Down"));  // to "30/06 ", position 50
  ASSERT_TRUE(t.wait_for(" 30/06 "));
  t.key("Enter");
  ASSERT_TRUE(t.wait_for("Rec# 1"));
  EXPECT_EQ(column_of(t.row(3), "30/06"), 30);

  // Screen cells are window cells + (3, 4).
  t.type("03/07/95");
  t.key("Tab");
  t.type("94-11-A");
  // By that offset, screen cell (11, 7) is window cell (8, 3).
  t.click(11, 7);  // Bullet Type
  t.type("SPBT");
  t.key("Tab");
  t.type("165");
  t.click(14, 7);  // Powder Lot#
  t.key("BTab");   // back to Powder Typ
  t.type("4350");
  t.click(14, 23);  // Charge Weight
  t.type("56.5");
  const ScreenCell extended = find_on_screen(t, "Extended Data");
  t.click(extended.row, extended.col);
  ASSERT_TRUE(t.wait_for("Extended Reload Data"));
  // The extended window already shows 2.494 before anything is typed; the header expects the same
  // value at offset 16.
  EXPECT_NE(t.row(20).find("2.494"), std::string::npos);
  // This lands in the extended window's first field and is expected at record offset 183, padded
  // to 6.
  t.type("3.250");
  t.click(23, 14);  // Velocity
  t.type("2700");
  t.key("Tab");  // Times Fired, showing " 0"
  // The two BSpaces clear the " 0" so that typing gives 100, not a longer number; 100 is stored at
  // record offset 8 by count_bytes.
  t.keys({"BSpace", "BSpace"});
  t.type("100");
  t.click(25, 12);  // < Save >
  ASSERT_TRUE(t.wait_for("Add Another ?"));
  t.keys({"Tab", "Enter"});  // No
  ASSERT_TRUE(t.wait_gone("Extended Reload Data"));

  // The header is 302 bytes: zero bytes except the caliber name, padded to 28 at offset 155, and
  // two 5-character values at 16 and 232.
  std::string header(302, '\0');
  header.replace(16, 5, "2.494");
  header.replace(155, 28, padded("30/06", 28));
  header.replace(232, 5, "2.484");
  std::string load(302, '\0');
  // Each entry fills `width` bytes at `offset` through padded, so an empty text still spans its
  // whole field.
  const struct {
    std::size_t offset, width;
    std::string text;
  } texts[] = {{0, 8, "03/07/95"}, {21, 4, ""},    {29, 4, "2.48"},   {16, 5, "2.494"},  {33, 14, ""},
               {47, 5, "165"},     {52, 6, "SPBT"}, {58, 12, ""},     {76, 12, ""},      {88, 9, ""},
               {97, 12, ""},       {109, 12, ""},   {121, 12, "94-11-A"}, {133, 12, ""}, {145, 10, "4350"},
               {155, 28, ""},      {183, 6, "3.250"}, {189, 5, "2700"}, {194, 5, "56.5"}, {199, 12, ""},
               {211, 8, ""},       {219, 10, ""},   {232, 5, "2.484"}};
  for (const auto& f : texts) load.replace(f.offset, f.width, padded(f.text, f.width));
  // These count fields sit at offsets the table skips: 8 to 11, 12 to 15 and 25 to 28.
  load.replace(8, 4, count_bytes(100));
  load.replace(12, 4, count_bytes(0));
  load.replace(25, 4, count_bytes(0));
  // The file must be exactly the 302-byte header followed by one 302-byte record.
  EXPECT_EQ(t.read_file("RL50.LOD"), header + load);

  t.key("F6");
  EXPECT_TRUE(t.wait_exit());
}

// "Other Caliber" in the real program: the dialog, its Save by mouse, the
// entry under the new name, and the caliber in the list for viewing.
TEST(NewCartridgeLoadE2E, AddsACaliberOfTheUsersOwn) {
  TmuxSession t(BRAX31S_PATH);
  ASSERT_TRUE(t.wait_for("Monochrome"));
  t.key("Enter");  // Color
  ASSERT_TRUE(t.wait_gone("Version 3.1"));

  t.key("F1");
  ASSERT_TRUE(t.wait_for("Reloading"));
  const ScreenCell reloading = find_on_screen(t, "Reloading  ");
  t.click(reloading.row, reloading.col);
  ASSERT_TRUE(t.wait_for("Rifle Calibers"));
  // Down and Enter open the caliber list by keys where the first test clicked.
  t.keys({"Down", "Enter"});
  ASSERT_TRUE(t.wait_for("17 Remmington"));
  // End then Enter picks the entry that opens the naming dialog.
  t.keys({"End", "Enter"});
  ASSERT_TRUE(t.wait_for("Caliber Name:"));
  t.type("6.5 Creedmoor");
  t.key("Tab");
  // This value is expected at header offset 16 and the next one at offset 232, the same places as
  // 2.494 and 2.484 above.
  t.type("1.920");
  t.key("Tab");
  t.type("1.910");
  const ScreenCell save = find_on_screen(t, "< Save >");
  // The click lands two cells in, on the word rather than the bracket.
  t.click(save.row, save.col + 2);
  ASSERT_TRUE(t.wait_for("Rec# 1"));
  EXPECT_EQ(column_of(t.row(3), "6.5 Creedmoor"), 30);
  // Escape leaves without a record, so the file holds only the 302-byte header.
  t.key("Escape");
  ASSERT_TRUE(t.wait_gone("Rec# 1"));

  std::string header(302, '\0');
  header.replace(16, 5, "1.920");
  header.replace(155, 28, padded("6.5 Creedmoor", 28));
  header.replace(232, 5, "1.910");
  EXPECT_EQ(t.read_file("RL92.LOD"), header);

  t.key("F2");
  ASSERT_TRUE(t.wait_for("Reloading"));
  const ScreenCell view = find_on_screen(t, "Reloading  ");
  t.click(view.row, view.col);
  ASSERT_TRUE(t.wait_for("Rifle Calibers"));
  t.keys({"Down", "Enter"});
  ASSERT_TRUE(t.wait_for("17 Remmington"));
  t.key("End");
  ASSERT_TRUE(t.wait_for(" 6.5 Creedmoor"));
  // The new caliber must appear in the view list on the row just above Other Caliber.
  EXPECT_EQ(find_on_screen(t, " 6.5 Creedmoor").row + 1, find_on_screen(t, " Other Caliber").row);
  t.key("Escape");
  ASSERT_TRUE(t.wait_gone("17 Remmington"));
  ASSERT_TRUE(t.wait_gone("Other Caliber"));

  t.key("F6");
  EXPECT_TRUE(t.wait_exit());
}

}  // namespace
}  // namespace brax::e2e
