// New shotshell load entry on the scripted terminal: both windows, the
// saved bytes, the record number kept for the whole entry, the refusal of
// an empty load number, the keys, and a write that fails.
#include <string>
#include <vector>

#include "faulty_io.h"
#include "loads/shotshell/new_shotshell_load.h"
#include "loads/choices/reload_lists.h"
#include "screens/load_fixtures.h"
#include "common/cp437.h"

namespace brax {
namespace {

using testing::ext_row;
using testing::load_col;
using testing::LoadScreenTest;
using testing::main_row;
using testing::padded;
using testing::read_bytes;
using testing::write_bytes;

// Where the edit fields stand (window coordinates).
struct Place {
  int row, col;
};
constexpr Place kMainAt[] = {{2, 3}, {2, 20}, {2, 29}, {2, 59}, {5, 6},  {5, 16}, {5, 30}, {5, 42},
                             {5, 58}, {8, 3}, {8, 17}, {8, 31}, {8, 44}, {8, 57}, {11, 3}, {11, 19}};
constexpr Place kExtAt[] = {{2, 14}, {2, 49}, {5, 11}};

const std::string kFile = "SG2.LOD";
const std::string kHeader = "12 Gauge Shotgun Load   ";
// Bytes 24-258 of a file the entry wrote first: what the file system put there.
const std::string kFreshGap(235, '\0');

// A load record from the file format, fields in format order.
struct Load {
  std::string date, load, weapon, choke, pattern, primer_maker, primer_number, shot_maker, shot_size, shot_weight,
      wad, powder_maker, powder_type, charge, hull, bushing, velocity, dram, remarks;
};
std::string load_bytes(const Load& l) {
  return padded(l.date, 8) + padded(l.load, 8) + padded(l.weapon, 24) + padded(l.choke, 10) + padded(l.pattern, 4) +
         padded(l.primer_maker, 12) + padded(l.primer_number, 6) + padded(l.shot_maker, 12) +
         padded(l.shot_size, 6) + padded(l.shot_weight, 6) + padded(l.wad, 15) + padded(l.powder_maker, 12) +
         padded(l.powder_type, 12) + padded(l.charge, 6) + padded(l.hull, 12) + padded(l.bushing, 6) +
         padded(l.velocity, 5) + padded(l.dram, 6) + padded(l.remarks, 65) + std::string(24, ' ');
}

class NewShotshellLoadTest : public LoadScreenTest {
 protected:
  NewShotshellLoadTest() {
    app.load_file = kFile;
    write_bytes(kFile, kHeader);
  }
  bool run_entry() { return run(new_shotshell_load); }

  void extended_data() { term.click_on("Extended Data", 2); }
  void main_help() { term.click(main_row(11), load_col(51) + 2); }
  void exit_main() { term.click(main_row(11), load_col(62) + 2); }
  void save() { term.click_on("< Save >", 2); }
  void back() { term.click_on("^Back^", 2); }
  void extended_help() { term.click(25, load_col(43) + 2); }
  void exit_extended() { term.click(25, load_col(59) + 2); }

  std::string main_field(int n, int len) const {
    return at(main_row(kMainAt[n - 1].row), load_col(kMainAt[n - 1].col), len);
  }
  std::string ext_field(int n, int len) const {
    return at(ext_row(kExtAt[n - 1].row), load_col(kExtAt[n - 1].col), len);
  }
  void expect_cursor_main(int n, int typed = 0) const {
    EXPECT_EQ(term.cursor().row, main_row(kMainAt[n - 1].row)) << "field " << n;
    EXPECT_EQ(term.cursor().col, load_col(kMainAt[n - 1].col) + typed) << "field " << n;
  }
  void expect_cursor_ext(int n, int typed = 0) const {
    EXPECT_EQ(term.cursor().row, ext_row(kExtAt[n - 1].row)) << "field " << n;
    EXPECT_EQ(term.cursor().col, load_col(kExtAt[n - 1].col) + typed) << "field " << n;
  }
};

// Every main field typed to its limit where that is longer than what the
// record keeps.
const std::vector<std::string> kMainTexts{
    "12/31/1994", "12",      "Beretta 686 Onyx", "Modified", "72",   "Winchester", "12345678",     "Lawrence",
    "7 1/2 Lead", "1 1/8",   "WAA12SL",          "Hodgdon",  "Clays", "18.0",      "Remington ST", "#19 long"};
const Load kSaved{.date = "12/31/19",
                  .load = "12",
                  .weapon = "Beretta 686 Onyx",
                  .choke = "Modified",
                  .pattern = "72",
                  .primer_maker = "Winchester",
                  .primer_number = "123456",
                  .shot_maker = "Lawrence",
                  .shot_size = "7 1/2 ",
                  .shot_weight = "1 1/8",
                  .wad = "WAA12SL",
                  .powder_maker = "Hodgdon",
                  .powder_type = "Clays",
                  .charge = "18.0",
                  .hull = "Remington ST",
                  .bushing = "#19 lo",
                  .velocity = "1200",
                  .dram = "2 3/4",
                  .remarks = "Even pattern at 40 yards"};

// Through the gauge list on a fresh disk: the header, then the load as
// record 2 at byte 259; "Add Another ?" No ends the entry.
TEST_F(LoadScreenTest, FirstLoadOfAFreshGaugeThroughTheList) {
  pick(3);  // "Shotgun Gauges"
  pick(2);  // "12 ga. Loads"
  term.then([&] {
    EXPECT_EQ(at(3, load_col(25), 22), "12 Gauge Shotgun Load" + std::string(1, static_cast<char>(glyph::kH1)));
    EXPECT_EQ(at(3, 5, 7), "Rec# 1 ");
  });
  for (const auto& t : kMainTexts) term.type(t).key(kKeyTab);
  term.click_on("Extended Data", 2);
  term.then([&] {
    EXPECT_EQ(term.screen().at(18, 4).ch, glyph::kTL1) << "single border";
    EXPECT_EQ(at(18, 5, 7), "Rec# 1 ");
    EXPECT_EQ(at(18, load_col(26), 20), "Extended Reload Data");
    EXPECT_EQ(at(ext_row(1), load_col(13), 15), "Dram Equivilent");
    EXPECT_EQ(at(ext_row(1), load_col(49), 8), "Velocity");
    EXPECT_EQ(at(ext_row(2), load_col(55), 3), "fps");
    EXPECT_EQ(at(ext_row(5), load_col(2), 8), "Remarks:");
    EXPECT_EQ(term.screen().at(ext_row(4), load_col(10)).ch, glyph::kTL1);
    EXPECT_EQ(at(25, load_col(6), 8), "< Save >");
    EXPECT_EQ(at(25, load_col(23), 10), "< ^Back^ >");
    EXPECT_EQ(at(25, load_col(43), 8), "< Help >");
    EXPECT_EQ(at(25, load_col(59), 8), "< Exit >");
    EXPECT_EQ(term.cursor().row, ext_row(2));
    EXPECT_EQ(term.cursor().col, load_col(14));
  });
  term.type("2 3/4").key(kKeyTab).type("1200").key(kKeyTab).type("Even pattern at 40 yards");
  term.click_on("< Save >", 2);
  term.then([&] {
    EXPECT_EQ(term.find("Add Another ?").first, 8);
    const std::string data = read_bytes("SG2.LOD");
    ASSERT_EQ(data.size(), 518u);
    EXPECT_EQ(data.substr(259 + 8, 8), "12      ");
    EXPECT_EQ(data.substr(259 + 66, 6), "123456");
    EXPECT_EQ(data.substr(259 + 90, 6), "1 1/8 ");
    EXPECT_EQ(data, kHeader + kFreshGap + load_bytes(kSaved));
  });
  term.keys({kKeyTab, kKeyEnter});  // "No"
  ASSERT_TRUE(run(choose_reload_category_for_new));
  EXPECT_EQ(read_bytes("SG2.LOD"), kHeader + kFreshGap + load_bytes(kSaved));
  EXPECT_EQ(app.gauge_title, "12 Gauge Shotgun Load");
  EXPECT_EQ(app.shotshell_record_number, 2);
  EXPECT_FALSE(term.shows("12 Gauge Shotgun Load"));
  EXPECT_EQ(app.files.open_count(), 0u);
}

TEST_F(NewShotshellLoadTest, MainWindowShowsTitleNumberLabelsBoxesAndButtons) {
  term.then([&] {
    EXPECT_EQ(at(3, load_col(25), 21), "12 Gauge Shotgun Load");
    EXPECT_EQ(at(3, 5, 7), "Rec# 1 ");
    EXPECT_EQ(term.screen().at(3, 4).ch, glyph::kTL1);
    EXPECT_EQ(term.screen().at(16, 76).ch, glyph::kBR1);
    const struct {
      int row, col;
      std::string label;
      int box_col;
    } labels[] = {{1, 3, "Date Loaded", 2},   {1, 18, " Load#", 16},     {1, 34, "Weapon Patterned", 28},
                  {1, 61, "Choke", 56},       {4, 4, "Pattern", 2},      {4, 16, "Primer Mfg", 15},
                  {4, 31, "Primer#", 29},     {4, 43, "Shot Mfg", 41},   {4, 58, "Shot Size", 55},
                  {7, 3, "Shot Weight", 2},   {7, 21, "Wad", 16},        {7, 31, "Powder Mfg", 30},
                  {7, 44, "Powder Typ", 43},  {7, 57, "Charge Weight", 56}, {10, 7, "Hull", 2},
                  {10, 19, "Bushing #", 18}};
    for (const auto& l : labels) {
      EXPECT_EQ(at(main_row(l.row), load_col(l.col), static_cast<int>(l.label.size())), l.label);
      EXPECT_EQ(term.screen().at(main_row(l.row), load_col(l.box_col)).ch, glyph::kTL1) << l.label;
    }
    EXPECT_EQ(at(main_row(5), load_col(10), 1), "%");
    EXPECT_EQ(at(main_row(8), load_col(9), 5), "onces");
    EXPECT_EQ(at(main_row(8), load_col(64), 6), "grains");
    EXPECT_EQ(at(main_row(11), load_col(32), 17), "< Extended Data >");
    EXPECT_EQ(at(main_row(11), load_col(51), 8), "< Help >");
    EXPECT_EQ(at(main_row(11), load_col(62), 8), "< Exit >");
    expect_cursor_main(1);
  });
  exit_main();
  ASSERT_TRUE(run_entry());
}

// After a save, "Add Another ?": Esc stays on the saved load (a further
// Save rewrites it), Yes gives an empty entry on the next record, so the
// next load never goes over one saved before; No ends the entry. Loads
// stored before (and the bytes after the header) stay.
TEST_F(NewShotshellLoadTest, AddAnotherPutsEachLoadOnItsOwnRecord) {
  const std::string stored = kHeader + std::string(235, '\x5a') + std::string(259, 'L');
  write_bytes(kFile, stored);
  term.key(kKeyTab).type("7");
  extended_data();
  term.then([&] { EXPECT_EQ(at(18, 5, 7), "Rec# 2 "); });
  save();
  term.then([&] {
    EXPECT_EQ(term.find("Add Another ?").first, 8);
    EXPECT_TRUE(term.shows("< Yes >"));
    EXPECT_TRUE(term.shows("< No >"));
  });
  term.key(kKeyEsc);  // stays in the extended window on the same record
  term.click(ext_row(5), load_col(11)).type("first");
  save();
  term.key(kKeyEnter);  // "Yes"
  term.then([&] {
    EXPECT_FALSE(term.shows("Extended Reload Data"));
    EXPECT_EQ(at(3, 5, 7), "Rec# 3 ");
    EXPECT_EQ(main_field(2, 3), "   ");
    expect_cursor_main(1);
  });
  term.key(kKeyTab).type("8");
  extended_data();
  term.then([&] {
    EXPECT_EQ(at(18, 5, 7), "Rec# 3 ");
    EXPECT_EQ(ext_field(3, 5), "     ");
  });
  save();
  term.keys({kKeyTab, kKeyEnter});  // "No"
  ASSERT_TRUE(run_entry());
  Load a;
  a.load = "7";
  a.remarks = "first";
  Load b;
  b.load = "8";
  EXPECT_EQ(read_bytes(kFile), stored + load_bytes(a) + load_bytes(b));
  EXPECT_EQ(app.shotshell_record_number, 4);
  EXPECT_FALSE(term.shows("12 Gauge Shotgun Load"));
}

TEST_F(NewShotshellLoadTest, EmptyLoadNumberIsRefusedAndEverythingTypedStays) {
  term.type("03/07/95");
  extended_data();
  term.key(kKeyTab).type("1200");
  save();
  term.then([&] {
    // Rows 10-12, columns 25-55: the text on the first row, "OK" on the last.
    EXPECT_EQ(term.find("No Load #, can not save !").first, 10);
    EXPECT_EQ(term.find("< OK >").first, 12);
    EXPECT_EQ(term.screen().at(9, 24).ch, glyph::kTL2);
    EXPECT_EQ(term.screen().at(13, 56).ch, glyph::kBR2);
  });
  term.key(kKeyEnter);
  term.then([&] {
    EXPECT_FALSE(term.shows("Extended Reload Data"));
    EXPECT_EQ(main_field(1, 8), "03/07/95");
    EXPECT_EQ(at(3, 5, 7), "Rec# 1 ");
    expect_cursor_main(1, 8);
    EXPECT_EQ(read_bytes(kFile), kHeader);
  });
  extended_data();
  term.then([&] { EXPECT_EQ(ext_field(2, 4), "1200"); });
  term.click(ext_row(5), load_col(11)).type("kept");
  exit_extended();
  ASSERT_TRUE(run_entry());
  EXPECT_EQ(read_bytes(kFile), kHeader);
  EXPECT_FALSE(term.shows("12 Gauge Shotgun Load"));
  EXPECT_EQ(app.files.open_count(), 0u);
}

TEST_F(NewShotshellLoadTest, BlanksAreALoadNumber) {
  term.key(kKeyTab).type("   ");
  extended_data();
  save();
  term.keys({kKeyTab, kKeyEnter});  // "Add Another ?" No
  ASSERT_TRUE(run_entry());
  EXPECT_EQ(read_bytes(kFile), kHeader + kFreshGap + load_bytes(Load{}));
}

// Tab wraps from the last field to the first; Enter only beeps; Shift+Tab
// and the arrows do nothing; Esc leaves without writing.
TEST_F(NewShotshellLoadTest, MainWindowKeys) {
  const Grid before = ui.compose();
  term.key(kKeyBackTab).type("A");
  term.key(kKeyEnter).type("B");
  term.key(kKeyDown).key(kKeyPgDn).type("C");
  term.then([&] {
    EXPECT_EQ(main_field(1, 3), "ABC");
    EXPECT_EQ(term.beeps(), 1);
  });
  for (int i = 0; i < 15; ++i) term.key(kKeyTab);
  term.then([&] { expect_cursor_main(16); });
  term.key(kKeyTab).key(kKeyEnd).type("D");
  term.then([&] {
    EXPECT_EQ(main_field(1, 4), "ABCD");
    EXPECT_EQ(main_field(16, 1), " ");
  });
  term.key(kKeyEsc);
  term.key(key_alt('y'));  // "Leave without saving ?"
  ASSERT_TRUE(run_entry());
  EXPECT_EQ(ui.compose(), before);
  EXPECT_EQ(read_bytes(kFile), kHeader);
  EXPECT_EQ(app.files.open_count(), 0u);
}

// Tab wraps from remarks to the first field, Enter beeps; Esc drops this
// window's typing, ^Back^ keeps it; Exit ends the entry.
TEST_F(NewShotshellLoadTest, ExtendedWindowKeysEscBackAndExit) {
  extended_data();
  term.keys({kKeyTab, kKeyTab});
  term.then([&] { expect_cursor_ext(3); });
  term.key(kKeyTab).type("2 3/4");
  term.key(kKeyEnter);
  term.then([&] {
    expect_cursor_ext(1, 5);
    EXPECT_EQ(term.beeps(), 1);
  });
  term.key(kKeyBackTab).key(kKeyTab);
  term.then([&] {
    expect_cursor_ext(2);
    EXPECT_EQ(term.beeps(), 1);
  });
  term.key(kKeyBackTab);  // stays in field 2
  term.then([&] { expect_cursor_ext(2); });
  term.key(kKeyEsc);
  term.then([&] { expect_cursor_main(1); });
  extended_data();
  term.then([&] { EXPECT_EQ(ext_field(1, 5), "     "); });
  term.type("3");
  back();
  term.then([&] { expect_cursor_main(1); });
  extended_data();
  term.then([&] { EXPECT_EQ(ext_field(1, 2), "3 "); });
  exit_extended();
  ASSERT_TRUE(run_entry());
  EXPECT_EQ(read_bytes(kFile), kHeader);
  EXPECT_FALSE(term.shows("Extended Reload Data"));
  EXPECT_FALSE(term.shows("12 Gauge Shotgun Load"));
  EXPECT_TRUE(app.shotshell_end);

  // The next entry starts afresh and does not end by itself.
  term.then([&] { EXPECT_EQ(main_field(1, 1), " "); });
  term.key(kKeyEsc);
  ASSERT_TRUE(run_entry());
}

TEST_F(NewShotshellLoadTest, HelpInBothWindowsAndEditingGoesOn) {
  term.keys({kKeyTab, kKeyTab});
  main_help();
  term.then([&] {
    EXPECT_EQ(term.find("New Record Help").first, 10);
    EXPECT_TRUE(term.shows("At least a Load# must be entered"));
    EXPECT_TRUE(term.shows("< Ok >"));
  });
  term.key(kKeyEnter);
  term.then([&] {
    EXPECT_FALSE(term.shows("New Record Help"));
    expect_cursor_main(3);
  });
  extended_data();
  term.key(kKeyTab);
  extended_help();
  term.then([&] {
    EXPECT_EQ(term.find("Extended ReLoad Data").first, 7);
    EXPECT_TRUE(term.shows("< Ok >"));
  });
  term.key(kKeyEnter);
  term.then([&] {
    EXPECT_FALSE(term.shows("Extended ReLoad Data"));
    expect_cursor_ext(2);
  });
  exit_extended();
  ASSERT_TRUE(run_entry());
}

TEST_F(NewShotshellLoadTest, AFailedSaveSaysWhyKeepsTheWindowAndCanBeRetried) {
  testing::FullDiskIo full;
  app.files.use_io(full);
  term.key(kKeyTab).type("9");
  extended_data();
  term.type("2 3/4");
  save();
  term.then([&] {
    EXPECT_TRUE(term.shows(kFile));
    EXPECT_TRUE(term.shows("disk full"));
  });
  term.key(kKeyEnter);
  term.then([&] {
    EXPECT_EQ(at(18, load_col(26), 20), "Extended Reload Data");
    EXPECT_EQ(ext_field(1, 5), "2 3/4");
    EXPECT_EQ(read_bytes(kFile), kHeader);
    app.files.use_io(system_file_io());  // room again
  });
  save();
  term.then([&] { EXPECT_TRUE(term.shows("Add Another ?")); });
  term.keys({kKeyTab, kKeyEnter});  // "No"
  ASSERT_TRUE(run_entry());
  Load a;
  a.load = "9";
  a.dram = "2 3/4";
  EXPECT_EQ(read_bytes(kFile), kHeader + kFreshGap + load_bytes(a));
}

// A header of zero bytes takes its title from the gauge table and is not
// written; a broken last record is overwritten by the new load.
TEST_F(NewShotshellLoadTest, EmptyHeaderAndPartialRecordAreTakenInStride) {
  app.load_file = "SG4.LOD";
  const std::string kept = std::string(24, '\0') + std::string(235, '\x5a') + std::string(259, 'L');
  write_bytes("SG4.LOD", kept + std::string(100, '\xFF'));
  term.then([&] {
    EXPECT_EQ(at(3, load_col(25), 21), "20 Gauge Shotgun Load");
    EXPECT_EQ(at(3, 5, 7), "Rec# 2 ");
  });
  term.key(kKeyTab).type("5");
  extended_data();
  save();
  term.keys({kKeyTab, kKeyEnter});  // "Add Another ?" No
  ASSERT_TRUE(run_entry());
  EXPECT_EQ(app.gauge_title, "20 Gauge Shotgun Load");
  Load a;
  a.load = "5";
  EXPECT_EQ(read_bytes("SG4.LOD"), kept + load_bytes(a));
}

}  // namespace
}  // namespace brax
