// New cartridge load entry on the scripted terminal: both windows, the
// saved bytes, counts, refusals, the "Add Another ?" answers and the way
// values travel between the two windows.
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "common/record_file.h"

#include "loads/cartridge/new_cartridge_load.h"
#include "loads/choices/reload_lists.h"
#include "screens/load_fixtures.h"
#include "common/cp437.h"

namespace brax {
namespace {

using testing::count_bytes;
using testing::ext_row;
using testing::header_bytes;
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
// The seventeen main-window edit fields in tab order, as {window row, window column}. Field n sits
// at index n-1, and main_field and expect_cursor_main read it that way. Rows go through main_row
// and columns through load_col.
constexpr Place kMainAt[] = {{2, 3},  {2, 17}, {2, 31}, {2, 43}, {2, 57}, {5, 3},  {5, 17}, {5, 31}, {5, 47},
                             {5, 59}, {8, 3},  {8, 17}, {8, 33}, {8, 47}, {8, 60}, {11, 3}, {11, 19}};
// The five extended-window fields in tab order. Field 1 {2,54} gets the caret when the window
// opens. Field 2 is the one the tests click to type a velocity. Fields 3 to 5 are the three
// counts, which show " 0  " at columns 26, 41 and 58.
constexpr Place kExtAt[] = {{2, 54}, {5, 10}, {5, 26}, {5, 41}, {5, 58}};

// The fixture points app.load_file at this file, and every NewCartridgeLoadTest reads it back to
// check what was saved.
const std::string kFile = "RL48.LOD";
// The header is a whole 302-byte record, so the first load goes in at byte 302 as record 2. Its
// lengths 2.015 and 2.005 match load_bytes' defaults.
const std::string kHeader = header_bytes("308 Winchester", "2.015", "2.005");

// A load record built from the file format, text fields in format order.
struct Load {
  // Empty strings and zero counts stand for untouched fields, so a test sets only the members it
  // typed.
  std::string date, cases, bullet_maker, bullet_weight, bullet_type, brass_maker, brass_lot, primer_lot, powder_lot,
      bullet_lot, my_lot, powder_maker, powder_type, overall, velocity, charge, primer_maker, primer_number,
      primer_type;
  std::int32_t fired = 0, trimmed = 0, culled = 0;
};
// Builds one 302-byte load record. The widths add up: 8+4+4+5+4+4+4+14+…+5+65 = 302. Fired sits at
// offset 8, trimmed at 12 and culled at 25, which is where the counts test looks. For example,
// trim "2.005" puts "2.00" at offset 29 and "2.005" at offset 232. The 28 blanks at offset 155
// fill the slot that holds the caliber name in a header.
std::string load_bytes(const Load& l, const std::string& max = "2.015", const std::string& trim = "2.005") {
  std::string b = padded(l.date, 8) + count_bytes(l.fired) + count_bytes(l.trimmed) + padded(max, 5) +
                  padded(l.cases, 4) + count_bytes(l.culled) + padded(trim.substr(0, 4), 4) +
                  padded(l.bullet_maker, 14) + padded(l.bullet_weight, 5) + padded(l.bullet_type, 6) +
                  padded(l.brass_maker, 12) + std::string(6, '\0') + padded(l.brass_lot, 12) +
                  padded(l.primer_lot, 9) + padded(l.powder_lot, 12) + padded(l.bullet_lot, 12) +
                  padded(l.my_lot, 12) + padded(l.powder_maker, 12) + padded(l.powder_type, 10) +
                  std::string(28, ' ') + padded(l.overall, 6) + padded(l.velocity, 5) + padded(l.charge, 5) +
                  padded(l.primer_maker, 12) + padded(l.primer_number, 8) + padded(l.primer_type, 10) +
                  std::string(3, '\0') + padded(trim, 5) + std::string(65, '\0');
  return b;
}

class NewCartridgeLoadTest : public LoadScreenTest {
 protected:
  // Writes only the header. Each test therefore starts with a caliber file that holds no loads,
  // and the window shows "Rec# 1".
  NewCartridgeLoadTest() {
    app.load_file = kFile;
    write_bytes(kFile, kHeader);
  }
  // Tests expect true once the script has left the entry, and false while the entry window is
  // still open at the end.
  bool run_entry() { return run(new_cartridge_load); }

  void type_fields(const std::vector<std::string>& texts) {
    for (const auto& t : texts) term.type(t).key(kKeyTab);
  }
  void extended_data() { term.click_on("Extended Data", 2); }
  void save() { term.click_on("< Save >", 2); }
  void back() { term.click_on("^Back^", 2); }
  // Clicks two cells into the extended window's "< Exit >" button at row 25, column 59, past its
  // "< ".
  void exit_extended() { term.click(25, load_col(59) + 2); }
  // Clicks inside the main window's "< Exit >" button, which the layout test finds at main row 11,
  // column 62.
  void exit_main() { term.click(main_row(11), load_col(62) + 2); }
  // "Yes" is picked by Enter alone. Tab moves the choice to "No" first.
  void answer_no() { term.keys({kKeyTab, kKeyEnter}); }
  // Empties a count field showing " 0" (the caret is at its end).
  void clear_count() { term.keys({kKeyBackspace, kKeyBackspace}); }

  // Reads len cells starting at main field n, counted from 1.
  std::string main_field(int n, int len) const {
    return at(main_row(kMainAt[n - 1].row), load_col(kMainAt[n - 1].col), len);
  }
  std::string ext_field(int n, int len) const {
    return at(ext_row(kExtAt[n - 1].row), load_col(kExtAt[n - 1].col), len);
  }
  // typed shifts the expected column by the characters typed; for example, 8 after "03/07/95".
  void expect_cursor_main(int n, int typed = 0) const {
    EXPECT_EQ(term.cursor().row, main_row(kMainAt[n - 1].row));
    EXPECT_EQ(term.cursor().col, load_col(kMainAt[n - 1].col) + typed);
  }
};

// Typed one per field, these land in order as date, my lot, cases, brass maker and lot, primer
// maker, lot, type and number, bullet maker, type, weight and lot, powder maker, type and lot, and
// charge.
const std::vector<std::string> kMainTexts{"12/31/1994", "94-11-A", "50",   "Winchester", "B123",  "CCI",
                                          "P9",         "Large Rif", "200", "Sierra",     "SPBT",  "165",
                                          "S77",        "IMR",     "4350", "L-1",        "55.5"};


// The record that kMainTexts produces. The date keeps only its first eight characters, "12/31/19".
// Overall length and velocity stay empty because they are typed in the extended window.
const Load kMainSaved{.date = "12/31/19",
                      .cases = "50",
                      .bullet_maker = "Sierra",
                      .bullet_weight = "165",
                      .bullet_type = "SPBT",
                      .brass_maker = "Winchester",
                      .brass_lot = "B123",
                      .primer_lot = "P9",
                      .powder_lot = "L-1",
                      .bullet_lot = "S77",
                      .my_lot = "94-11-A",
                      .powder_maker = "IMR",
                      .powder_type = "4350",
                      .overall = "",
                      .velocity = "",
                      .charge = "55.5",
                      .primer_maker = "CCI",
                      .primer_number = "200",
                      .primer_type = "Large Rif"};

// Through the rifle list on a fresh disk: the header, then the load as
// record 2 at byte 302, every field at its offset.
TEST_F(LoadScreenTest, FirstLoadOfAFreshCaliberThroughTheList) {
  // This test uses the bare LoadScreenTest, so no header is written beforehand. The entry itself
  // must create it.
  pick(2);
  pick(48);  // "308 Winchester"
  for (const auto& t : kMainTexts) term.type(t).key(kKeyTab);
  term.click_on("Extended Data", 2);
  term.then([&] {
    // The main window uses kTL2. This window's corner is kTL1.
    EXPECT_EQ(term.screen().at(18, 4).ch, glyph::kTL1) << "the entry's extended window has a single border";
    EXPECT_EQ(at(18, 5, 7), "Rec# 1 ");
    EXPECT_EQ(at(18, load_col(26), 20), "Extended Reload Data");
    EXPECT_EQ(at(ext_row(1), load_col(7), 15), "Max case Length");
    EXPECT_EQ(at(ext_row(2), load_col(10), 5), "2.015");
    EXPECT_EQ(at(ext_row(2), load_col(17), 3), "in.");
    EXPECT_EQ(at(ext_row(1), load_col(29), 14), "Trim to Length");
    EXPECT_EQ(at(ext_row(2), load_col(33), 5), "2.005");
    EXPECT_EQ(at(ext_row(1), load_col(50), 14), "Overall Length");
    EXPECT_EQ(at(ext_row(5), load_col(15), 4), "fps.");
    EXPECT_EQ(at(ext_row(4), load_col(22), 11), "Times Fired");
    EXPECT_EQ(at(ext_row(4), load_col(36), 13), "Times Trimmed");
    EXPECT_EQ(at(ext_row(4), load_col(53), 14), "# Cases Culled");
    for (int col : {26, 41, 58}) EXPECT_EQ(at(ext_row(5), load_col(col), 4), " 0  ") << col;
    EXPECT_EQ(at(25, load_col(6), 8), "< Save >");
    EXPECT_EQ(at(25, load_col(23), 10), "< ^Back^ >");
    EXPECT_EQ(at(25, load_col(43), 8), "< Help >");
    EXPECT_EQ(at(25, load_col(59), 8), "< Exit >");
    // The caret starts in extended field 1, the overall length.
    EXPECT_EQ(term.cursor().row, ext_row(2));
    EXPECT_EQ(term.cursor().col, load_col(54));
  });
  term.type("2.800").key(kKeyTab).type("2650").key(kKeyTab);
  // The caret waits after the shown " 0", so "3" reads " 03", which is saved as 3.
  term.type("3").key(kKeyTab);                                     // " 03"
  // Two backspaces empty " 0" first, so only "1" is left and trimmed is stored as 1.
  term.keys({kKeyBackspace, kKeyBackspace}).type("1").key(kKeyTab);  // "1"
  term.type("2");                                                  // " 02"
  term.click_on("< Save >", 2);
  term.then([&] { EXPECT_TRUE(term.shows("Add Another ?")); });
  term.keys({kKeyTab, kKeyEnter});  // "No"
  // After "No", control goes back to choosing a reload category, and that run is what finishes.
  ASSERT_TRUE(run(choose_reload_category_for_new));
  Load saved = kMainSaved;
  saved.overall = "2.800";
  saved.velocity = "2650";
  saved.fired = 3;
  saved.trimmed = 1;
  saved.culled = 2;
  // One record follows the header, with the counts 3, 1 and 2 typed above.
  EXPECT_EQ(read_bytes("RL48.LOD"), kHeader + load_bytes(saved));
  EXPECT_FALSE(term.shows("308 Winchester"));
  EXPECT_FALSE(term.shows("Extended Reload Data"));
  // Leaving the entry closes the load file again.
  EXPECT_EQ(app.files.open_count(), 0u);
}

// "Other Caliber" on a fresh disk: the dialog writes the new caliber's
// load file, its header laid out as the built-in calibers' are, and the
// entry that follows appends the first load as record 2.
TEST_F(LoadScreenTest, FirstLoadOfACaliberOfTheUsersOwn) {
  pick(2);
  // End jumps to the last list entry, "Other Caliber".
  term.key(kKeyEnd).key(kKeyEnter);  // "Other Caliber"
  term.type("6.5 Creedmoor").key(kKeyTab).type("1.920").key(kKeyEnter).type("1.910");
  term.click_on("< Save >", 2);
  term.then([&] {
    EXPECT_EQ(at(3, 30, 13), "6.5 Creedmoor");
    EXPECT_EQ(at(3, 5, 7), "Rec# 1 ");
    // The header is already on disk before any load is typed, under a name of its own.
    EXPECT_EQ(read_bytes("RL92.LOD"), header_bytes("6.5 Creedmoor", "1.920", "1.910"));
  });
  for (const auto& t : kMainTexts) term.type(t).key(kKeyTab);
  term.click_on("Extended Data", 2);
  term.then([&] {
    // The extended window takes its preset lengths from the new caliber's header.
    EXPECT_EQ(at(ext_row(2), load_col(10), 5), "1.920");
    EXPECT_EQ(at(ext_row(2), load_col(33), 5), "1.910");
  });
  term.type("2.800").key(kKeyTab).type("2650");
  term.click_on("< Save >", 2);
  term.keys({kKeyTab, kKeyEnter});  // "No"
  ASSERT_TRUE(run(choose_reload_category_for_new));
  Load saved = kMainSaved;
  saved.overall = "2.800";
  saved.velocity = "2650";
  const std::string header = header_bytes("6.5 Creedmoor", "1.920", "1.910");
  // A user's caliber header is one record long, like a built-in one, so the load again starts at
  // byte 302.
  ASSERT_EQ(header.size(), 302u);
  EXPECT_EQ(read_bytes("RL92.LOD"), header + load_bytes(saved, "1.920", "1.910"));
  // The entry leaves app.load_file on the newly made file.
  EXPECT_EQ(app.load_file, "RL92.LOD");
  EXPECT_EQ(app.files.open_count(), 0u);
}

TEST_F(NewCartridgeLoadTest, MainWindowShowsTitleNumberLabelsBoxesAndButtons) {
  term.then([&] {
    EXPECT_EQ(at(3, load_col(26), 14), "308 Winchester");
    EXPECT_EQ(at(3, 5, 7), "Rec# 1 ");
    EXPECT_EQ(term.screen().at(3, 4).ch, glyph::kTL2);
    EXPECT_EQ(term.screen().at(16, 76).ch, glyph::kBR2);
    const struct {
      int row, col;
      std::string label;
      int box_col;
    } labels[] = {{1, 3, "Date Loaded", 2},    {1, 18, "My Lot#", 16},     {1, 31, "# Cases", 28},
                  {1, 44, "Brass Mfg", 42},    {1, 58, "Brass Lot#", 56},  {4, 3, "Primer Mfg", 2},
                  {4, 17, "Primer Lot#", 16},  {4, 31, "Primer Type", 30}, {4, 48, "Primer#", 46},
                  {4, 59, "Bullet Mfg", 58},   {7, 3, "Bullet Type", 2},   {7, 17, "Bullet Weight", 16},
                  {7, 33, "Bullet Lot#", 32},  {7, 47, "Powder Mfg", 46},  {7, 60, "Powder Typ", 59},
                  {10, 4, "Powder Lot#", 2},   {10, 19, "Charge Weight", 18}};
    for (const auto& l : labels) {
      EXPECT_EQ(at(main_row(l.row), load_col(l.col), static_cast<int>(l.label.size())), l.label);
      // Each label sits just above the single-bordered box of its field.
      EXPECT_EQ(term.screen().at(main_row(l.row), load_col(l.box_col)).ch, glyph::kTL1) << l.label;
    }
    EXPECT_EQ(at(main_row(8), load_col(24), 6), "grains");
    EXPECT_EQ(at(main_row(11), load_col(26), 6), "grains");
    EXPECT_EQ(at(main_row(11), load_col(35), 17), "< Extended Data >");
    EXPECT_EQ(at(main_row(11), load_col(53), 8), "< Help >");
    EXPECT_EQ(at(main_row(11), load_col(62), 8), "< Exit >");
    expect_cursor_main(1);
  });
  // No key ends the entry here, so the run reports it still open.
  EXPECT_FALSE(run_entry());
}

TEST_F(NewCartridgeLoadTest, TabAndEnterWrapAfterTheLastFieldShiftTabStopsAtTheFirst) {
  // Shift-Tab on field 1 goes nowhere, so "A" lands in field 1.
  term.key(kKeyBackTab).type("A");
  // Tab and Enter both advance. Sixteen steps take the caret from field 1 to field 17.
  for (int i = 0; i < 16; ++i) term.key(i % 2 ? kKeyEnter : kKeyTab);  // to field 17
  term.then([&] { expect_cursor_main(17); });
  // Enter on field 17 wraps to field 1. End puts the caret after "A", which gives "AB".
  term.key(kKeyEnter).key(kKeyEnd).type("B");  // back to field 1, after its text
  // Tab, Tab, Shift-Tab lands on field 2.
  term.keys({kKeyTab, kKeyTab, kKeyBackTab}).type("C");
  term.then([&] {
    EXPECT_EQ(main_field(1, 2), "AB");
    EXPECT_EQ(main_field(2, 1), "C");
  });
  EXPECT_FALSE(run_entry());
}

TEST_F(NewCartridgeLoadTest, EscAndExitLeaveWithoutWriting) {
  for (const bool by_button : {false, true}) {
    // The screen under the entry must come back unchanged after each way out.
    const Grid before = ui.compose();
    term.type("Nothing");
    if (by_button) {
      exit_main();
    } else {
      // Esc asks for confirmation. The Exit button does not, and leaves at once.
      term.key(kKeyEsc);
      term.then([&] { EXPECT_TRUE(term.shows("Leave without saving ?")); });
      term.key(key_alt('y'));
    }
    ASSERT_TRUE(run_entry());
    EXPECT_EQ(read_bytes(kFile), kHeader);
    EXPECT_EQ(ui.compose(), before);
    EXPECT_EQ(app.files.open_count(), 0u);
  }
}

TEST_F(NewCartridgeLoadTest, YesGivesEmptyFieldsAndTheNextNumberAndExitKeepsWhatWasSaved) {
  term.key(kKeyTab).type("LOT-A");
  extended_data();
  save();
  term.key(kKeyEnter);  // "Yes"
  term.then([&] {
    EXPECT_EQ(at(3, 5, 7), "Rec# 2 ");
    EXPECT_FALSE(term.shows("LOT-A"));
    expect_cursor_main(1);
  });
  term.key(kKeyTab).type("LOT-B");
  extended_data();
  term.then([&] {
    EXPECT_EQ(at(18, 5, 7), "Rec# 2 ");
    EXPECT_EQ(at(ext_row(2), load_col(10), 5), "2.015");  // the preset lengths stay
    // Counts come back empty rather than " 0". An empty count is saved as 0, as load_bytes(b)
    // expects.
    EXPECT_EQ(ext_field(3, 4), "    ");                 // the counts were emptied with the rest
  });
  save();
  term.key(kKeyEnter);  // "Yes"
  // The third window is dropped on Exit, so only two records follow the header.
  exit_main();          // the third load is never saved
  ASSERT_TRUE(run_entry());
  Load a, b;
  a.my_lot = "LOT-A";
  b.my_lot = "LOT-B";
  EXPECT_EQ(read_bytes(kFile), kHeader + load_bytes(a) + load_bytes(b));
}

TEST_F(NewCartridgeLoadTest, EscOnAddAnotherStaysAndSavingAgainRewritesTheSameRecord) {
  term.key(kKeyTab).type("LOT-A");
  extended_data();
  save();
  // Esc on "Add Another ?" answers neither way. The extended window stays in front.
  term.key(kKeyEsc);
  term.then([&] {
    EXPECT_FALSE(term.shows("Add Another ?"));
    EXPECT_EQ(at(18, load_col(26), 20), "Extended Reload Data");
  });
  term.click(ext_row(5), load_col(10)).type("2900");
  // The second Save overwrites the record the first one wrote, so only one record, now carrying
  // velocity 2900, ends up in the file.
  save();
  answer_no();
  ASSERT_TRUE(run_entry());
  Load a;
  a.my_lot = "LOT-A";
  a.velocity = "2900";
  EXPECT_EQ(read_bytes(kFile), kHeader + load_bytes(a));
}

TEST_F(NewCartridgeLoadTest, EmptyLotIsRefusedAndEverythingTypedStays) {
  term.type("03/07/95");
  extended_data();
  term.type("3.1");
  save();
  // No lot number was typed, so Save is refused.
  term.then([&] { EXPECT_TRUE(term.shows("No Lot#, can not save !")); });
  term.key(kKeyEnter);
  // After the refusal the extended window is closed and the caret sits after the date in field 1.
  term.then([&] {
    EXPECT_FALSE(term.shows("Extended Reload Data"));
    EXPECT_EQ(main_field(1, 8), "03/07/95");
    expect_cursor_main(1, 8);  // the caret after the text
  });
  term.key(kKeyTab).type("   ");  // blanks are a lot number
  extended_data();
  // Text typed in the extended window survives the refusal and the return to the main window.
  term.then([&] { EXPECT_EQ(ext_field(1, 3), "3.1"); });
  save();
  answer_no();
  ASSERT_TRUE(run_entry());
  Load saved;
  saved.date = "03/07/95";
  saved.overall = "3.1";
  EXPECT_EQ(read_bytes(kFile), kHeader + load_bytes(saved));
}

TEST_F(NewCartridgeLoadTest, EscInTheExtendedWindowDropsItsTypingBackKeepsIt) {
  extended_data();
  term.click(ext_row(5), load_col(10)).type("2700");
  term.key(kKeyEsc);
  term.then([&] {
    expect_cursor_main(1);
    // Esc only takes focus back to the main window. The extended window stays drawn below.
    EXPECT_TRUE(term.shows("Extended Reload Data"));  // still below, inactive
  });
  extended_data();
  // Reopening after Esc shows the velocity cleared. Reopening after Back, below, keeps it.
  term.then([&] { EXPECT_EQ(ext_field(2, 5), "     "); });
  term.click(ext_row(5), load_col(10)).type("2800");
  back();
  extended_data();
  term.then([&] { EXPECT_EQ(ext_field(2, 4), "2800"); });
  // Exit from the extended window ends the whole entry without writing and removes both windows.
  exit_extended();
  ASSERT_TRUE(run_entry());
  EXPECT_EQ(read_bytes(kFile), kHeader);
  EXPECT_FALSE(term.shows("Extended Reload Data"));
  EXPECT_FALSE(term.shows("308 Winchester"));
}

// A stored 100 shows as " 100" and is saved as 100; typed counts follow the
// leading-number rule and stay within 32 bits.
// Counts are stored as they read, halves to even; one that does not read as
// a count is refused at Save with the window, the typing and the cursor
// kept in that field, and nothing written.
TEST_F(NewCartridgeLoadTest, CountsSurviveAndTypedCountsAreRoundedOrRefused) {
  std::string header = kHeader;
  // The header's count slots at offsets 8 and 12 become the first load's presets: 100 shows as "
  // 100" and -5 as "-5  ".
  header.replace(8, 4, count_bytes(100));
  header.replace(12, 4, count_bytes(-5));
  write_bytes(kFile, header);
  term.key(kKeyTab).type("C1");
  extended_data();
  term.then([&] {
    EXPECT_EQ(ext_field(3, 4), " 100");
    EXPECT_EQ(ext_field(4, 4), "-5  ");
    EXPECT_EQ(ext_field(5, 4), " 0  ");
  });
  // Four Tabs reach field 5, the culled count, where "12" is appended to " 0" and stored as 12.
  term.keys({kKeyTab, kKeyTab, kKeyTab, kKeyTab});  // times culled: " 0" becomes " 012"
  term.type("12");
  save();
  term.key(kKeyEnter);  // "Yes": the counts start empty
  term.key(kKeyTab).type("C2");
  extended_data();
  // Rounding is half to even: fired "2.5" is stored as 2 and trimmed "3.5" as 4. The comma in
  // "1,25" makes it unreadable, so Save is refused.
  term.keys({kKeyTab, kKeyTab}).type("2.5").key(kKeyTab).type("3.5").key(kKeyTab).type("1,25");
  save();
  term.then([&] {
    EXPECT_TRUE(term.shows("# Cases Culled: 1,25 is not a count."));
    // The size is the header plus record 2 only.
    EXPECT_EQ(read_bytes(kFile).size(), 2u * 302);  // nothing written
  });
  term.key(kKeyEnter);
  term.then([&] {
    EXPECT_TRUE(term.shows("Extended Reload Data"));
    EXPECT_EQ(ext_field(3, 4), "2.5 ");
    EXPECT_EQ(ext_field(5, 4), "1,25");
    EXPECT_EQ(term.cursor().row, ext_row(kExtAt[4].row));
    EXPECT_GE(term.cursor().col, load_col(kExtAt[4].col));
  });
  // End and three backspaces turn "1,25" into "1", which is stored as 1.
  term.keys({kKeyEnd, kKeyBackspace, kKeyBackspace, kKeyBackspace});  // "1"
  save();
  term.key(kKeyEnter);
  term.key(kKeyTab).type("C3");
  extended_data();
  // "-2.5" is stored as -2. The culled count is left empty and stored as 0.
  term.keys({kKeyTab, kKeyTab}).type("-2.5").key(kKeyTab).type("1,00");
  save();
  term.key(kKeyEnter);  // refused: "1,00"
  // Four backspaces clear "1,00" completely before "1000" is typed.
  term.keys({kKeyEnd, kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyBackspace}).type("1000");
  save();
  answer_no();
  ASSERT_TRUE(run_entry());
  const std::string data = read_bytes(kFile);
  ASSERT_EQ(data.size(), 4u * 302);
  const struct {
    int record;
    std::int32_t fired, trimmed, culled;
  } want[] = {{2, 100, -5, 12}, {3, 2, 4, 1}, {4, -2, 1000, 0}};
  for (const auto& w : want) {
    // Record n starts at (n-1)*302, because the header counts as record 1.
    const std::string r = data.substr(static_cast<std::size_t>(w.record - 1) * 302, 302);
    EXPECT_EQ(r.substr(8, 4), count_bytes(w.fired)) << w.record;
    EXPECT_EQ(r.substr(12, 4), count_bytes(w.trimmed)) << w.record;
    EXPECT_EQ(r.substr(25, 4), count_bytes(w.culled)) << w.record;
  }
}

TEST_F(NewCartridgeLoadTest, HelpLeadsToTheBulletAbbreviationsAndBack) {
  term.key(kKeyTab);
  // This clicks inside the "< Help >" button at main row 11, column 53.
  term.click(main_row(11), load_col(53) + 2);
  term.then([&] {
    EXPECT_TRUE(term.shows("   New Record Help"));
    EXPECT_TRUE(term.shows("At least a Lot# must be entered"));
  });
  term.click_on("Bullet abbreviations", 2);
  term.then([&] { EXPECT_TRUE(term.shows("COMMON BULLET ABBREVIATIONS")); });
  term.click_on("Back", 1);
  term.then([&] {
    EXPECT_FALSE(term.shows("COMMON BULLET ABBREVIATIONS"));
    EXPECT_TRUE(term.shows("New Record Help"));
  });
  term.click_on("Bullet abbreviations", 2);
  term.key(kKeyEnter);  // "Ok" closes both
  term.then([&] {
    EXPECT_FALSE(term.shows("New Record Help"));
    // Although Tab had moved the caret to field 2, closing help puts it back on field 1.
    expect_cursor_main(1);
  });
  EXPECT_FALSE(run_entry());
}

// A disk that refuses every write as full.
class FullDisk : public FileIo {
 public:
  // Every write fails with ENOSPC, which the save alert reports as "disk full".
  ssize_t pwrite(int, const void*, std::size_t, off_t) override {
    errno = ENOSPC;
    return -1;
  }
};

TEST_F(NewCartridgeLoadTest, AFailedSaveSaysWhyKeepsTheWindowAndTheFileAndCanBeRetried) {
  FullDisk full;
  app.files.use_io(full);
  term.key(kKeyTab).type("LOT-A");
  extended_data();
  term.type("3.3");
  save();
  term.then([&] {
    EXPECT_TRUE(term.shows(kFile));
    EXPECT_TRUE(term.shows("disk full"));
    EXPECT_FALSE(term.shows("Add Another ?"));
  });
  term.key(kKeyEnter);
  term.then([&] {
    EXPECT_EQ(at(18, load_col(26), 20), "Extended Reload Data");
    EXPECT_EQ(ext_field(1, 3), "3.3");
    EXPECT_EQ(read_bytes(kFile), kHeader);
    // The working disk is swapped back before the retry, so the same Save can now succeed.
    app.files.use_io(system_file_io());  // room again
  });
  save();
  answer_no();
  ASSERT_TRUE(run_entry());
  Load a;
  a.my_lot = "LOT-A";
  a.overall = "3.3";
  // The failed attempt left nothing behind: exactly one record follows the header.
  EXPECT_EQ(read_bytes(kFile), kHeader + load_bytes(a));
}

// A file with a broken last record: the new load takes the place after the
// whole records, over the broken bytes.
TEST_F(NewCartridgeLoadTest, PartialRecordAndOddHeaderBytesAreTakenInStride) {
  std::string header = kHeader;
  // The 28 header bytes from offset 155 hold the title. Here they hold a name with a NUL in it,
  // followed by 20 copies of one byte.
  header.replace(155, 28, std::string("Odd\0name", 8) + std::string(20, '\xB0'));
  // The 100 trailing bytes do not make a whole record, so the window still shows "Rec# 1".
  write_bytes(kFile, header + std::string(100, '\xFF'));
  term.then([&] {
    // The fourth title cell shows the window's kH2 glyph rather than the NUL.
    EXPECT_EQ(at(3, load_col(26), 4), "Odd" + std::string(1, static_cast<char>(glyph::kH2)));
    EXPECT_EQ(at(3, 5, 7), "Rec# 1 ");
  });
  term.key(kKeyTab).type("Z");
  extended_data();
  save();
  answer_no();
  ASSERT_TRUE(run_entry());
  Load z;
  z.my_lot = "Z";
  // The new record sits right after the header, in place of the 100 broken bytes, which are gone.
  EXPECT_EQ(read_bytes(kFile), header + load_bytes(z));
}

}  // namespace
}  // namespace brax
