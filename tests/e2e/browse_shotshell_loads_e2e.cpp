// The shotshell load browser in a real terminal: a 12 gauge file of two
// loads, paged, its extended data shown and its load sheet printed through
// the print spooler (a stand-in `lp`), then the sheet checked byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "e2e/firearm_fixtures.h"
#include "e2e/spooler_stand_in.h"

namespace brax::e2e {
namespace {

std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// A load as new-load entry writes it: every field blank-padded, blanks in
// the unused 24 bytes at the end.
std::string shotshell_load(const std::string& load_number, const std::string& weapon, const std::string& remarks) {
  std::string r;
  for (const std::string& field :
       {padded("03/07/95", 8), padded(load_number, 8), padded(weapon, 24), padded("Full", 10), padded("72", 4),
        padded("Federal", 12), padded("209A", 6), padded("Magnum", 12), padded("4", 6), padded("1 3/8", 6),
        padded("12S4", 15), padded("Alliant", 12), padded("Blue Dot", 12), padded("35.5", 6), padded("Gold", 12),
        padded("", 6), padded("1330", 5), padded("3 3/4", 6), padded(remarks, 65), padded("", 24)})
    r += field;
  return r;
}

TEST(BrowseShotshellLoadsE2E, PagesTheLoadsOfAGaugeAndPrintsASheet) {
  const std::string port = spooled_parallel_port();
  if (port.empty()) GTEST_SKIP() << "both parallel printers exist here; the spooler cannot be reached";

  const SpoolerStandIn spooler;
  std::ofstream(spooler.data / "SETUP.INF", std::ios::binary) << setup_file(port);
  const std::string header = padded("12 Gauge Shotgun Load", 24) + std::string(235, '\0');
  const std::string first = shotshell_load("3", "Beretta 391", "Ducks over decoys");
  const std::string second = shotshell_load("4", "Browning A5", "Geese, 40 yd");
  std::ofstream(spooler.data / "SG2.LOD", std::ios::binary) << header << first << second;

  const auto session = spooler.start(BRAX31S_PATH);
  TmuxSession& t = *session;
  // File > View / Edit, "Reloading", "Shotgun Gauges", "12 ga. Loads".
  ASSERT_NO_FATAL_FAILURE(choose_firearm_category(t, "F2", "Reloading  "));
  ASSERT_NO_FATAL_FAILURE(click_through(t, {"Shotgun Gauges", "12 ga. Loads"}));
  ASSERT_TRUE(t.wait_for("Press [Esc] to exit"));
  EXPECT_EQ(column_of(t.row(13), "Press [Esc] to exit"), 46);
  EXPECT_EQ(column_of(t.row(3), "Rec# 1 "), 5);
  EXPECT_EQ(column_of(t.row(3), "12 Gauge Shotgun Load"), 4 + 26);
  EXPECT_NE(t.row(5).find("Beretta 391"), std::string::npos);

  const ScreenCell next = find_on_screen(t, "Next Record");
  t.click(next.row, next.col);
  ASSERT_TRUE(t.wait_for("Browning A5"));
  EXPECT_EQ(column_of(t.row(3), "Rec# 2 "), 5);
  t.click(next.row, next.col);  // past the last: stays
  ASSERT_TRUE(t.wait_for("Browning A5"));

  const ScreenCell extended = find_on_screen(t, "Extended Data");
  t.click(extended.row, extended.col);
  ASSERT_TRUE(t.wait_for("Extended Reload Data"));
  EXPECT_EQ(column_of(t.row(18), "Rec# 2 "), 5);
  EXPECT_NE(t.row(23).find("Geese, 40 yd"), std::string::npos);

  // Buttons on screen row 25: window column + 4, clicked inside the caption.
  t.click(25, 23);  // < Print Load >
  const std::optional<std::string> printed = spooler.wait_for_printout();
  ASSERT_TRUE(printed) << t.screen();
  t.click(25, 70);  // < Exit >
  ASSERT_TRUE(t.wait_gone("Extended Reload Data"));
  t.key("F6");
  EXPECT_TRUE(t.wait_exit());
  EXPECT_EQ(file_bytes(spooler.data / "SG2.LOD"), header + first + second);

  const std::string u(77, '_');
  const std::string e;
  const std::vector<std::string> lines = {
      "From the reloading bench of    -    " + padded("Ann Oakley", 35),
      e, e, e, e,
      sp(25) + "12 Gauge Shotgun Load   " + sp(4) + "LOAD# - 4       ",
      e, e,
      " Date      Weapon Patterned          Choke     Pattern %      Primer mfg  ", u, e,
      "03/07/95" + sp(2) + padded("Browning A5", 24) + sp(2) + padded("Full", 10) + sp(4) + "72  " + sp(6) +
          padded("Federal", 12),
      e, e, e, e, e,
      "Primer #       Shot mfg      Shot Size      Shot Weight           Wad     ", u, e,
      "209A  " + sp(6) + padded("Magnum", 12) + sp(6) + "4     " + sp(8) + "1 3/8  oz" + sp(8) + padded("12S4", 15),
      e, e, e, e, e,
      "Powder mfg     Powder Type      Charge Weight    Velocity  Dram Equivilent", u, e,
      padded("Alliant", 12) + sp(5) + padded("Blue Dot", 12) + sp(5) + "35.5  " + sp(1) + " gr" + sp(7) + "1330 " +
          sp(8) + "3 3/4 ",
      e, e, e,
      "Notes - " + padded("Geese, 40 yd", 65),
  };
  std::string expected;
  for (const std::string& l : lines) expected += l + "\r\n";
  expected += "\f";  // the spooler gets text: no line end to start an empty sheet
  EXPECT_EQ(*printed, expected);
}

}  // namespace
}  // namespace brax::e2e
