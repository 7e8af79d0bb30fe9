// The cartridge load sheet through the browser, byte for byte on the
// capture printer, and the browser going on after it.
#include <filesystem>
#include <string>

#include "loads/cartridge/browse_cartridge_loads.h"
#include "screens/load_fixtures.h"
#include "setup/setup_file.h"
#include "loads/kit/load_file.h"

namespace brax {
namespace {

using testing::count_bytes;
using testing::header_bytes;
using testing::load_col;
using testing::LoadScreenTest;
using testing::main_row;
using testing::padded;
using testing::read_bytes;
using testing::write_bytes;

const std::string kFile = "RL48.LOD";
const std::string kHeader = header_bytes("308 Winchester", "2.015", "2.005");

struct Field {
  std::size_t offset, width;
  std::string text;
};

// Every field of the load set; the trim-to length left blank.
const Field kFields[] = {
    {0, 8, "12/31/94"},  {21, 4, "50"},    {33, 14, "Sierra"},   {47, 5, "165"},      {52, 6, "SPBT"},
    {58, 12, "Winchester"}, {76, 12, "B123"}, {88, 9, "P9"},     {97, 12, "L-1"},     {109, 12, "S77"},
    {121, 12, "94-11-A"}, {133, 12, "IMR"}, {145, 10, "4350"},   {155, 28, "308 Winchester"},
    {183, 6, "2.800"},   {189, 5, "2650"},  {194, 5, "55.5"},    {199, 12, "CCI"},    {211, 8, "200"},
    {219, 10, "Large Rif"}, {16, 5, "2.015"}, {232, 5, ""},
};

std::string stored_load() {
  std::string b(302, '\0');
  for (const Field& f : kFields) b.replace(f.offset, f.width, padded(f.text, f.width));
  b.replace(8, 4, count_bytes(3));
  b.replace(12, 4, count_bytes(0));
  b.replace(25, 4, count_bytes(12));
  return b;
}

std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The sheet as the layout gives it, line by line.
std::string expected_sheet() {
  const std::string u(77, '_');
  const std::string e;
  const std::string lines[] = {
      "From the reloading bench of    -    " + padded("Ann Oakley", 35),
      e, e, e, e,
      sp(25) + padded("308 Winchester", 28) + sp(4) + "LOT# - " + padded("94-11-A", 12),
      e, e,
      " Date    Starting# Cases    Brass mfg       Brass Lot#      Primer mfg  ",
      u, e,
      "12/31/94" + sp(6) + "50  " + sp(10) + padded("Winchester", 12) + sp(4) + padded("B123", 12) + sp(4) +
          padded("CCI", 12),
      e, e, e, e, e,
      "Primer Lot#   Primer Type      Primer #       Bullet mfg      Bullet Type ",
      u, e,
      padded("P9", 9) + sp(5) + "Large Rif " + sp(7) + padded("200", 8) + sp(7) + padded("Sierra", 14) + sp(4) +
          "SPBT  ",
      e, e, e, e, e,
      "Bullet Weight   Bullet Lot#   Powder mfg     Powder Type     Powder lot#",
      u, e,
      "165   gr" + sp(5) + padded("S77", 12) + sp(5) + padded("IMR", 12) + sp(3) + padded("4350", 10) + sp(5) +
          padded("L-1", 12),
      e, e, e, e, e,
      "Charge Weight       Velocity       Maximum Case Length      Trim to Length   ",
      u, e,
      "55.5  gr" + sp(12) + "2650  fps" + sp(12) + "2.015" + sp(20) + sp(5),
      e, e, e, e, e,
      "Overall Cartridge Length     Times Fired     Times Trimmed   #Cases Culled",
      u, e,
      sp(10) + "2.800 " + sp(16) + " 3 " + sp(14) + " 0 " + sp(12) + " 12 ",
  };
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out + "\f\r\n";
}

class LoadSheetTest : public LoadScreenTest {
 protected:
  LoadSheetTest() { app.load_file = kFile; }
  void write_setup(const std::string& device) {
    SetupRecord s;
    s.set_text(setup_fields::kOwnerName, "Ann Oakley");
    s.set_text(setup_fields::kPrinterDevice, device);
    write_setup_record(app.files, kSetupFileNumber, s, setup_fields::kAll);
  }
};

// The stored load is printed, not the edits on screen; afterwards the
// browser's file is still open: Save Changes and Next Record work.
TEST_F(LoadSheetTest, PrintsTheStoredLoadAndTheBrowserGoesOn) {
  write_setup("LPT1:");
  std::string second = stored_load();
  second.replace(121, 12, padded("B2", 12));
  write_bytes(kFile, kHeader + stored_load() + second);
  term.click(main_row(5), load_col(59) + 6).type("X");  // not saved
  term.click_on("Extended Data", 0);
  term.click_on("Print Load", 0);
  term.then([&] {
    EXPECT_EQ(printer().output(), expected_sheet());
    EXPECT_EQ(printer().streams_closed(), 1);
    EXPECT_EQ(printer().streams_abandoned(), 0);
    EXPECT_TRUE(app.files.is_open(kLoadFileNumber));
    EXPECT_FALSE(app.files.is_open(kSetupFileNumber));
  });
  term.click_on("Print Load", 0);  // a second sheet, the same
  term.click_on("^Back^", 0);
  term.key(key_alt('d'));  // "Save the changes to Rec# 1 ?" Discard
  term.click_on("Next Record", 0);
  term.then([&] { EXPECT_EQ(at(main_row(2), load_col(17), 2), "B2"); });
  term.click_on("Extended Data", 0);
  term.keys({kKeyTab, kKeyTab, kKeyBackspace, kKeyBackspace}).type("4");
  term.click_on("Save Changes", 0);
  term.click_on("< Exit >", 2);
  ASSERT_TRUE(run(browse_cartridge_loads));
  EXPECT_EQ(printer().output(), expected_sheet() + expected_sheet());
  // Save Changes takes the preset lengths from the header.
  second.replace(8, 4, count_bytes(4));
  second.replace(232, 5, "2.005");
  EXPECT_EQ(read_bytes(kFile), kHeader + stored_load() + second);
}

TEST_F(LoadSheetTest, NoPrinterSelectedBeepsAndPrintsNothing) {
  write_setup("");
  write_bytes(kFile, kHeader + stored_load());
  term.click_on("Extended Data", 0);
  term.click_on("Print Load", 0);
  term.then([&] { EXPECT_TRUE(term.shows("Printer not selected")); });
  term.key(kKeyEnter);
  term.then([&] {
    EXPECT_TRUE(app.files.is_open(kLoadFileNumber));  // the trap closed only its own files
    EXPECT_TRUE(term.shows("Extended Reload Data"));
  });
  term.click_on("Save Changes", 0);
  term.click_on("< Exit >", 2);
  ASSERT_TRUE(run(browse_cartridge_loads));
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_EQ(printer().output(), "");
  std::string saved = stored_load();
  saved.replace(232, 5, "2.005");
  EXPECT_EQ(read_bytes(kFile), kHeader + saved);
}

}  // namespace
}  // namespace brax

namespace brax {
namespace {

// A file with a header of zero bytes and loads of arbitrary bytes (and a
// trailing partial record): shown, paged and printed without harm.
TEST_F(LoadSheetTest, ArbitraryBytesAreShownPagedAndPrinted) {
  write_setup("LPT1:");
  std::string junk(302 * 3 + 100, '\0');
  unsigned state = 12345;
  for (std::size_t i = 302; i < junk.size(); ++i) {
    state = state * 1103515245u + 12345u;
    junk[i] = static_cast<char>(state >> 16);
  }
  write_bytes(kFile, junk);
  term.click_on("Next Record", 0);
  term.click_on("Next Record", 0);  // past the last whole record: beep, stays
  term.then([&] { EXPECT_EQ(at(3, 5, 7), "Rec# 2 "); });
  term.click_on("Extended Data", 0);
  term.click_on("Print Load", 0);
  term.click_on("Range Notes", 0);  // whatever the lot bytes are, the name stays in the folder
  term.then([&] { EXPECT_TRUE(term.shows("** Range Notes **") || term.shows("No Lot#")); });
  term.key(kKeyEsc);
  term.click_on("< Exit >", 2);
  ASSERT_TRUE(run(browse_cartridge_loads));
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_EQ(read_bytes(kFile), junk);
  const std::string& out = printer().output();
  ASSERT_GT(out.size(), 3u);
  EXPECT_EQ(out.substr(0, 36), "From the reloading bench of    -    ");
  EXPECT_EQ(out.substr(out.size() - 3), "\f\r\n");
  for (const auto& entry : std::filesystem::directory_iterator("."))
    EXPECT_TRUE(entry.is_regular_file()) << entry.path();
}

TEST_F(LoadSheetTest, HelpLeadsToTheBulletAbbreviationsAndBack) {
  write_bytes(kFile, kHeader + stored_load());
  term.click_on("Extended Data", 0);
  term.click_on("< Help >", 2);
  term.then([&] { EXPECT_TRUE(term.shows("View/Edit Help")); });
  term.click_on("Bullet abbreviations", 0);
  term.click_on("Back", 0);
  term.then([&] { EXPECT_TRUE(term.shows("View/Edit Help")); });
  term.key(kKeyEnter);
  term.then([&] {
    EXPECT_FALSE(term.shows("View/Edit Help"));
    EXPECT_EQ(term.cursor().row, 18 + 2);
  });
  term.click_on("< Exit >", 2);
  ASSERT_TRUE(run(browse_cartridge_loads));
  EXPECT_EQ(read_bytes(kFile), kHeader + stored_load());
}

}  // namespace
}  // namespace brax
