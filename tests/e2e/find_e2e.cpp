// Ctrl+F on the main screen in a real terminal: part of a rifle's serial
// number finds it among the three firearm files, and Enter opens it in the
// rifle browser; leaving the browser comes back to the main screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/firearm_fixtures.h"

namespace brax::e2e {
namespace {

TEST(FindE2E, TheMainScreenFindsARifleByPartOfItsSerialNumberAndOpensIt) {
  TmuxSession t(BRAX31S_PATH);
  const std::string dir = t.dir();
  std::ofstream(dir + "/HANDGUN.DAT", std::ios::binary)
      << firearm("Colt", "Python", "K-4471", ".357", 0, 0) << firearm("Ruger", "GP100", "K-90", ".357", 0, 0);
  std::ofstream(dir + "/RIFLE.DAT", std::ios::binary)
      << firearm("Remington", "700", "A1", ".30-06", 0, 0) << firearm("Savage", "110", "B2", ".270", 0, 0)
      << firearm("Sako", "85", "TX-55817", "6.5x55", 0, 1'250'000);
  std::ofstream(dir + "/SHOTGUN.DAT", std::ios::binary) << firearm("Beretta", "686", "TX-55", "12 ga", 0, 0);

  ASSERT_TRUE(t.wait_for("Monochrome"));
  t.key("Enter");
  ASSERT_TRUE(t.wait_gone("Version 3.1"));
  t.key("C-f");
  ASSERT_TRUE(t.wait_for(" Find "));
  ASSERT_TRUE(t.wait_for("6 records"));
  t.type("tx-558");
  ASSERT_TRUE(t.wait_for("1 of 6 records"));
  EXPECT_NE(t.row(7).find("Rifle             3 Sako"), std::string::npos) << t.screen();
  EXPECT_NE(t.row(7).find("TX-55817"), std::string::npos);
  t.key("Enter");
  ASSERT_TRUE(t.wait_for("Rec# 3 "));
  EXPECT_NE(t.screen().find(" ** Rifles ** "), std::string::npos);
  EXPECT_NE(t.row(5).find("Sako"), std::string::npos);
  EXPECT_NE(t.row(20).find("   $125.00"), std::string::npos);
  t.key("Escape");
  ASSERT_TRUE(t.wait_gone("Rec#"));
  EXPECT_NE(t.row(1).find("File  Options  Help"), std::string::npos);
  t.key("F6");
  ASSERT_TRUE(t.wait_exit());
  EXPECT_EQ(t.exit_status(), 0);
}

}  // namespace
}  // namespace brax::e2e
