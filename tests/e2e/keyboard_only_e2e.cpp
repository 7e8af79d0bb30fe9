// A terminal that sends no mouse events: two rifles entered and browsed in
// a real terminal by keys alone, buttons pressed by Alt and their
// underlined letters, checked byte for byte in RIFLE.DAT.
#include <gtest/gtest.h>

#include <string>

#include "e2e/firearm_fixtures.h"

namespace brax::e2e {
namespace {

std::string rifle(const std::string& make, const std::string& model, const std::string& serial,
                  const std::string& caliber) {
  return padded(make, 24) + padded(model, 20) + padded(serial, 20) + padded(caliber, 20) + padded("", 4) +
         padded("", 10) + money_bytes(0) + padded("", 23) + std::string(8, '\0') + money_bytes(0) +
         std::string(18, '\0') + padded("", 57);
}

TEST(KeyboardOnlyE2E, EntersAndBrowsesRiflesByKeyboardAlone) {
  TmuxSession t(BRAX31S_PATH);
  ASSERT_TRUE(t.wait_for("Monochrome"));
  t.key("M-c");  // < Color >
  ASSERT_TRUE(t.wait_gone("Version 3.1"));

  // File > New / Add through the menu, Rifles from the list.
  t.key("M-f");
  ASSERT_TRUE(t.wait_for("New / Add"));
  t.key("n");
  ASSERT_TRUE(t.wait_for("HandGuns"));
  t.keys({"Down", "Enter"});
  ASSERT_TRUE(t.wait_for(" ** Rifles ** "));
  // The access letters reach the terminal underlined: S, H and C of
  // < Save >, < Help > and < Cancel >.
  const std::string colors = t.screen_with_colors();
  for (const char* letter : {"\x1b[4mS", "\x1b[4mH", "\x1b[4mC"})
    EXPECT_NE(colors.find(letter), std::string::npos) << letter + 1;

  t.type("Remington");
  t.key("Tab");
  t.type("700 BDL");
  t.key("Tab");
  t.type("A123456");
  t.key("Tab");
  t.type(".30-06");
  t.key("M-s");  // < Save >
  ASSERT_TRUE(t.wait_for("Add Another ?"));
  t.key("M-y");
  ASSERT_TRUE(t.wait_gone("Add Another ?"));
  ASSERT_TRUE(t.wait_gone("Remington"));  // a fresh window for the next one
  t.type("Ruger");
  t.key("Tab");
  t.type("10/22");
  t.key("M-s");
  ASSERT_TRUE(t.wait_for("Add Another ?"));
  t.key("M-n");
  ASSERT_TRUE(t.wait_gone(" ** Rifles ** "));
  EXPECT_EQ(t.read_file("RIFLE.DAT"), rifle("Remington", "700 BDL", "A123456", ".30-06") + rifle("Ruger", "10/22", "", ""));

  // File > View / Edit > Rifles, then page with < Next > and < Previous >.
  t.key("F2");
  ASSERT_TRUE(t.wait_for("HandGuns"));
  t.keys({"Down", "Enter"});
  ASSERT_TRUE(t.wait_for("Rec# 1 "));
  EXPECT_TRUE(t.wait_for("Remington"));
  t.key("M-n");
  ASSERT_TRUE(t.wait_for("Rec# 2 "));
  EXPECT_TRUE(t.wait_for("Ruger"));
  EXPECT_TRUE(t.wait_for("10/22"));
  t.key("M-p");
  ASSERT_TRUE(t.wait_for("Rec# 1 "));
  EXPECT_TRUE(t.wait_for("700 BDL"));
  t.key("M-e");  // < Exit >
  ASSERT_TRUE(t.wait_gone(" ** Rifles ** "));

  t.key("F6");
  EXPECT_TRUE(t.wait_exit());
}

}  // namespace
}  // namespace brax::e2e
