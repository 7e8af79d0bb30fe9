// The cartridge load browser in a real terminal: browse a rifle load, add a
// range note to its lot and print its load sheet through the print spooler
// (a stand-in `lp`), then check the notes file and the sheet byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/firearm_fixtures.h"
#include "e2e/spooler_stand_in.h"

namespace brax::e2e {
namespace {

namespace fs = std::filesystem;
using testing::count_bytes;

// Returns n blanks, used to spell out the fixed gaps between fields on the printed load sheet.
std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(BrowseCartridgeLoadsE2E, BrowsesALoadAddsARangeNoteAndPrintsItsSheet) {
  const std::string port = spooled_parallel_port();
  if (port.empty()) GTEST_SKIP() << "both parallel printers exist here; the spooler cannot be reached";

  const SpoolerStandIn spooler;
  std::ofstream(spooler.data / "SETUP.INF", std::ios::binary) << setup_file(port);
  // The header is 302 zero bytes with three fields set: the maximum case length at offset 16, the
  // caliber title at 155 (28 wide) and the trim length at 232. The sheet prints "2.494" as Maximum
  // Case Length and "2.484" as Trim to Length.
  std::string header(302, '\0');
  header.replace(16, 5, "2.494");
  header.replace(155, 28, padded("30/06", 28));
  header.replace(232, 5, "2.484");
  // The load record starts as a copy of the header, so it keeps the same bytes at offsets 16, 155
  // and 232. No entry in the table below overwrites those offsets.
  std::string load = header;
  const struct {
    std::size_t offset, width;
    std::string text;
  } texts[] = {{0, 8, "03/07/95"}, {21, 4, "50"},    {29, 4, ""},       {33, 14, "Sierra"}, {47, 5, "165"},
               {52, 6, "SPBT"},    {58, 12, "Win"},  {76, 12, "B1"},    {88, 9, "P9"},      {97, 12, "L-1"},
               {109, 12, "S77"},   {121, 12, "94-11-A"}, {133, 12, "IMR"}, {145, 10, "4350"}, {183, 6, "3.250"},
               {189, 5, "2700"},   {194, 5, "56.5"}, {199, 12, "CCI"},  {211, 8, "200"},    {219, 10, "LR"}};
  // Each field is padded with blanks to its width. The empty text at offset 29 leaves four blanks.
  for (const auto& f : texts) load.replace(f.offset, f.width, padded(f.text, f.width));
  // These three binary counts are read back on the sheet's last line as Times Fired 3, Times
  // Trimmed 0 and #Cases Culled 12.
  load.replace(8, 4, count_bytes(3));
  load.replace(12, 4, count_bytes(0));
  load.replace(25, 4, count_bytes(12));
  // The file holds the header followed by one load.
  std::ofstream(spooler.data / "RL50.LOD", std::ios::binary) << header << load;

  const auto session = spooler.start(BRAX31S_PATH);
  TmuxSession& t = *session;
  // File > View / Edit, "Reloading", "Rifle Calibers", "30/06" (position 50).
  ASSERT_NO_FATAL_FAILURE(choose_firearm_category(t, "F2", "Reloading  "));
  ASSERT_TRUE(t.wait_for("Rifle Calibers"));
  const ScreenCell rifles = find_on_screen(t, "Rifle Calibers");
  t.click(rifles.row, rifles.col);
  ASSERT_TRUE(t.wait_for("17 Remmington"));
  // Forty-nine Downs move from the first caliber in the list to the fiftieth, which is 30/06.
  t.keys(std::vector<std::string>(49, "Down"));
  ASSERT_TRUE(t.wait_for(" 30/06 "));
  t.key("Enter");
  ASSERT_TRUE(t.wait_for("Press [Esc] to exit"));
  // The record counter sits at column 5 of screen row 3, the same place as in the other browsers.
  EXPECT_EQ(column_of(t.row(3), "Rec# 1 "), 5);
  EXPECT_NE(t.row(5).find("94-11-A"), std::string::npos);

  const ScreenCell extended = find_on_screen(t, "Extended Data");
  t.click(extended.row, extended.col);
  ASSERT_TRUE(t.wait_for("Extended Reload Data"));
  // Buttons on screen row 25: window column + 4, clicked inside the caption.
  t.click(25, 37);  // < Range Notes >
  ASSERT_TRUE(t.wait_for("** Range Notes **"));
  EXPECT_NE(t.row(4).find("LOT # -  94-11-A"), std::string::npos);
  t.type("Tight groups at 100 yd");
  t.key("Tab");
  t.type("03/08/95");
  t.click(23, 58);  // < Save >
  const fs::path notes = spooler.data / "94-11-A.RNG";
  // Saving can finish after the click returns, so this polls until the file holds 290 bytes (8 +
  // 50 + 4 × 58) or 10 seconds pass.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (file_bytes(notes).size() < 290 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The notes file holds the date padded to 8, then the note padded to 50, then four untyped note
  // lines of 58 blanks each.
  EXPECT_EQ(file_bytes(notes), padded("03/08/95", 8) + padded("Tight groups at 100 yd", 50) + sp(4 * 58));
  t.click(23, 69);  // < Back >
  ASSERT_TRUE(t.wait_gone("** Range Notes **"));

  t.click(25, 23);  // < Print Load >
  const std::optional<std::string> printed = spooler.wait_for_printout();
  ASSERT_TRUE(printed) << t.screen();
  const std::string& out = *printed;
  t.click(25, 70);  // < Exit >
  ASSERT_TRUE(t.wait_gone("Extended Reload Data"));
  t.key("F6");
  EXPECT_TRUE(t.wait_exit());
  // After the note is saved and the sheet is printed, the load file is still byte for byte what
  // was written.
  EXPECT_EQ(file_bytes(spooler.data / "RL50.LOD"), header + load);

  const std::string u(77, '_');
  const std::string e;
  const std::vector<std::string> lines = {
      "From the reloading bench of    -    " + padded("Ann Oakley", 35),
      e, e, e, e,
      sp(25) + padded("30/06", 28) + sp(4) + "LOT# - " + padded("94-11-A", 12),
      e, e,
      " Date    Starting# Cases    Brass mfg       Brass Lot#      Primer mfg  ", u, e,
      "03/07/95" + sp(6) + "50  " + sp(10) + padded("Win", 12) + sp(4) + padded("B1", 12) + sp(4) + padded("CCI", 12),
      e, e, e, e, e,
      "Primer Lot#   Primer Type      Primer #       Bullet mfg      Bullet Type ", u, e,
      padded("P9", 9) + sp(5) + padded("LR", 10) + sp(7) + padded("200", 8) + sp(7) + padded("Sierra", 14) + sp(4) +
          "SPBT  ",
      e, e, e, e, e,
      "Bullet Weight   Bullet Lot#   Powder mfg     Powder Type     Powder lot#", u, e,
      "165   gr" + sp(5) + padded("S77", 12) + sp(5) + padded("IMR", 12) + sp(3) + padded("4350", 10) + sp(5) +
          padded("L-1", 12),
      e, e, e, e, e,
      "Charge Weight       Velocity       Maximum Case Length      Trim to Length   ", u, e,
      "56.5  gr" + sp(12) + "2700  fps" + sp(12) + "2.494" + sp(20) + "2.484",
      e, e, e, e, e,
      "Overall Cartridge Length     Times Fired     Times Trimmed   #Cases Culled", u, e,
      sp(10) + "3.250 " + sp(16) + " 3 " + sp(14) + " 0 " + sp(12) + " 12 ",
  };
  // Every sheet line ends in CR LF, as the spooler receives it.
  std::string expected;
  for (const std::string& l : lines) expected += l + "\r\n";
  expected += "\f";  // the spooler gets text: no line end to start an empty sheet
  EXPECT_EQ(out, expected);
}

}  // namespace
}  // namespace brax::e2e
