// The firearm browser in a real terminal: page to a record, change it, save
// it and print it through the print spooler (a stand-in `lp` on PATH that
// keeps what it is given), then check RIFLE.DAT and the printout byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "e2e/firearm_fixtures.h"
#include "e2e/spooler_stand_in.h"

namespace brax::e2e {
namespace {

namespace fs = std::filesystem;

TEST(BrowseFirearmsE2E, BrowsesEditsAndPrintsThroughTheSpooler) {
  const std::string port = spooled_parallel_port();
  if (port.empty()) GTEST_SKIP() << "both parallel printers exist here; the spooler cannot be reached";

  const SpoolerStandIn spooler;
  const fs::path& data = spooler.data;

  std::ofstream(data / "SETUP.INF", std::ios::binary) << setup_file(port);
  const std::string first = firearm("Remington", "700", "A1", ".30-06", 5'000'000, 6'000'000);
  const std::string second = firearm("Savage", "110", "B2", ".270 Win", 4'000'000, 4'500'000);
  std::ofstream(data / "RIFLE.DAT", std::ios::binary) << first << second;

  const auto session = spooler.start(BRAX31S_PATH);
  TmuxSession& t = *session;
  // File > View / Edit by its shortcut, then "Rifles" in the list.
  ASSERT_NO_FATAL_FAILURE(choose_firearm_category(t, "F2", "Rifles"));
  ASSERT_TRUE(t.wait_for("Rec# 1 "));
  EXPECT_EQ(column_of(t.row(3), "Rec# 1 "), 5);
  EXPECT_NE(t.row(5).find("Remington"), std::string::npos);
  EXPECT_NE(t.row(14).find("   $500.00"), std::string::npos);

  // Buttons on screen row 23: window column + 4, clicked inside the caption.
  t.click(23, 7);  // < Next >
  ASSERT_TRUE(t.wait_for("Rec# 2 "));
  EXPECT_NE(t.row(5).find("Savage"), std::string::npos);
  EXPECT_NE(t.row(20).find("   $450.00"), std::string::npos);

  t.key("Tab");        // the model, "110" selected
  t.key("End");        // typing goes after it
  t.type(" Varmint");  // the model: "110 Varmint"
  t.click(20, 48);     // Replacement Cost
  t.type("475.5");
  t.click(23, 27);  // < Save Changes >
  ASSERT_TRUE(t.wait_for("   $475.50"));
  EXPECT_EQ(column_of(t.row(3), "Rec# 2 "), 5);

  t.click(23, 43);  // < Print >
  const std::optional<std::string> printed = spooler.wait_for_printout();
  ASSERT_TRUE(printed) << t.screen();
  const std::string& out = *printed;

  t.click(23, 70);  // < Exit >
  ASSERT_TRUE(t.wait_gone("Rec#"));
  t.key("F6");
  EXPECT_TRUE(t.wait_exit());

  EXPECT_EQ(file_bytes(data / "RIFLE.DAT"),
            first + firearm("Savage", "110 Varmint", "B2", ".270 Win", 4'000'000, 4'755'000));

  // Today's date is the machine's: check its shape, then every other byte.
  ASSERT_GT(out.size(), 14u);
  const std::string date = out.substr(2, 10);
  EXPECT_TRUE(date[2] == '-' && date[5] == '-') << date;
  std::string expected;
  for (const std::string& line : single_record_lines(
           date, 2, printed_row("Savage", "110 Varmint", "B2", ".270 Win", "  $475.50")))
    expected += line + "\r\n";
  expected += "\f";  // the spooler gets text: no line end to start an empty sheet
  EXPECT_EQ(out, expected);
}

// Amounts typed the usual way are stored as they show: "1,250.00" and
// "$1,400" reach the file, the browser and the printout as those amounts.
TEST(BrowseFirearmsE2E, AmountsTypedWithSeparatorsAndDollarsAreKeptAsTheyShow) {
  const std::string port = spooled_parallel_port();
  if (port.empty()) GTEST_SKIP() << "both parallel printers exist here; the spooler cannot be reached";

  const SpoolerStandIn spooler;
  const fs::path& data = spooler.data;
  std::ofstream(data / "SETUP.INF", std::ios::binary) << setup_file(port);
  std::ofstream(data / "RIFLE.DAT", std::ios::binary) << firearm("Glock", "19", "G1", "9mm", 0, 0);

  const auto session = spooler.start(BRAX31S_PATH);
  TmuxSession& t = *session;
  ASSERT_NO_FATAL_FAILURE(choose_firearm_category(t, "F2", "Rifles"));
  ASSERT_TRUE(t.wait_for("Rec# 1 "));
  t.click(14, 24);  // Purchase Price
  t.type("$1,400");
  t.click(20, 48);  // Replacement Cost
  t.type("1,250.00");
  t.click(23, 27);  // < Save Changes >
  ASSERT_TRUE(t.wait_for("  $1250.00")) << t.screen();
  EXPECT_NE(t.row(14).find("  $1400.00"), std::string::npos) << t.screen();
  EXPECT_NE(t.row(20).find("  $1250.00"), std::string::npos) << t.screen();

  t.click(23, 43);  // < Print >
  const std::optional<std::string> printed = spooler.wait_for_printout();
  ASSERT_TRUE(printed) << t.screen();
  t.click(23, 70);  // < Exit >
  ASSERT_TRUE(t.wait_gone("Rec#"));
  t.key("F6");
  EXPECT_TRUE(t.wait_exit());

  EXPECT_EQ(file_bytes(data / "RIFLE.DAT"), firearm("Glock", "19", "G1", "9mm", 14'000'000, 12'500'000));
  EXPECT_NE(printed->find(printed_row("Glock", "19", "G1", "9mm", " $1250.00") + "\r\n"), std::string::npos)
      << *printed;
}

}  // namespace
}  // namespace brax::e2e
