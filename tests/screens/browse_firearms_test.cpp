// The firearm browser on the scripted terminal: the record on screen, paging
// with its beeps, Save Changes, Delete, Print from the stored record, the
// empty-file alerts and records holding odd bytes.
#include "firearms/browse_firearms.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "records/firearm_record.h"
#include "faulty_io.h"
#include "screens/firearm_fixtures.h"
#include "setup/setup_file.h"
#include "common/cp437.h"

namespace brax {
namespace {

using testing::bytes_of;
using testing::FirearmScreenTest;
using testing::kFieldAt;
using testing::money_bytes;
using testing::padded;
using testing::Place;
using testing::read_bytes;
using testing::scol;
using testing::srow;
using testing::write_bytes;

// Places of the bottom-row buttons for click_button, matching the bar checked in the first test:
// "< Next >" is 8 cells from column 1, so "< Previous >" starts at 9. Its 12 cells put Save
// Changes at 21, its 16 put Print at 37, then Delete at 46, Help at 56 and Exit at 64.
constexpr Place kNextAt{20, 1}, kPreviousAt{20, 9}, kSaveAt{20, 21}, kPrintAt{20, 37}, kDeleteAt{20, 46},
    kHelpAt{20, 56}, kExitAt{20, 64};

// Fixture for the firearm browser: builds records and RIFLE.DAT, writes the setup record, and
// reads text back from the composed screen at the field places in kFieldAt.
class BrowseFirearmsTest : public FirearmScreenTest {
 protected:
  // Record n: make "Gun n", model "Model n", price n * 100, cost n * 150,
  // reserved bytes all n.
  static FirearmRecord gun(int n) {
    FirearmRecord r;
    // Fills every byte with n before the setters, so the bytes no setter writes still hold n; the
    // Delete test relies on this when it checks bytes 129-136 of record 2.
    r.bytes.fill(static_cast<std::uint8_t>(n));
    r.set_make("Gun " + std::to_string(n));
    r.set_model("Model " + std::to_string(n));
    r.set_serial_number("SN" + std::to_string(n));
    r.set_caliber(".30-06");
    r.set_barrel_length("22");
    r.set_date_purchased("03-07-95");
    r.set_accessories("Scope");
    r.set_note("Note " + std::to_string(n));
    // Dollars are stored as 10000 units each: gun(1) stores 1,000,000 for $100, and the screen
    // shows "   $100.00".
    r.set_purchase_price(Money::from_dollars(n * 100));
    r.set_replacement_cost(Money::from_dollars(n * 150));
    return r;
  }
  // Records 1..count; `deleted` ones carry the marker.
  static void make_file(int count, std::vector<int> deleted = {}, const std::string& tail = "") {
    // The tail is appended after the whole records; it is used to leave a partial record at the
    // end of the file.
    testing::write_rifle_file(count, gun, deleted, tail);
  }
  // Writes a setup record with an owner name and a printer device; an empty device makes Print
  // report "Printer not selected".
  void write_setup(const std::string& device) {
    SetupRecord s;
    s.set_text(setup_fields::kOwnerName, "Ann Oakley");
    s.set_text(setup_fields::kPrinterDevice, device);
    write_setup_record(app.files, kSetupFileNumber, s, setup_fields::kAll);
  }

  // Empties the field the cursor is in (the caret stands after its text).
  void clear_field(int length) {
    // One Backspace per character, so length must be at least the field's text length: "Gun 1"
    // needs 5 and "Model 2" needs 7.
    for (int i = 0; i < length; ++i) term.key(kKeyBackspace);
  }
  bool run_screen() { return run(browse_firearms); }

  std::string field_text(int n, int len) const {
    // Field numbers count from 1 while kFieldAt counts from 0; srow and scol turn layout places
    // into screen cells.
    return at(srow(kFieldAt[n - 1].row), scol(kFieldAt[n - 1].col), len);
  }
  // Eight cells from row 3, column 5: "Rec# 1 " and then the border glyph when the number has one
  // digit.
  std::string rec_no() const { return at(3, 5, 8); }
  // Amounts are right-aligned in ten cells, for example "   $200.00".
  std::string price_shown() const { return at(14, 24, 10); }
  std::string cost_shown() const { return at(20, 48, 10); }
  bool cursor_in_field(int n) const {
    // Checks the field's row and that the caret is at or right of its first column; it does not
    // bound the right end.
    return term.cursor().row == srow(kFieldAt[n - 1].row) && term.cursor().col >= scol(kFieldAt[n - 1].col);
  }
};

TEST_F(BrowseFirearmsTest, ShowsTheFirstRecordInTheEntryLayout) {
  make_file(2);
  term.then([&] {
    EXPECT_EQ(at(3, scol(29), 14), " ** Rifles ** ");
    EXPECT_EQ(rec_no(), "Rec# 1 " + std::string(1, static_cast<char>(glyph::kH2)));
    EXPECT_EQ(at(srow(2), scol(2), 6), "Make: ");
    EXPECT_EQ(term.screen().at(srow(1), scol(8)).ch, glyph::kTL1);
    EXPECT_EQ(at(srow(8), scol(25), 6), "inches");
    EXPECT_EQ(at(srow(11), scol(19), 1), "$");
    EXPECT_EQ(term.screen().at(srow(19), 4).ch, glyph::kTeeLeft21);
    const std::vector<std::pair<int, std::string>> texts{
        {1, "Gun 1"}, {2, "Model 1"},  {3, "SN1"},   {4, ".30-06"},
        {5, "22"},    {6, "03-07-95"}, {8, "Scope"}, {9, "Note 1"}};
    // Reads one cell past each text, so the field must be blank right after it.
    for (const auto& [n, text] : texts) EXPECT_EQ(field_text(n, static_cast<int>(text.size()) + 1), text + " ") << n;
    EXPECT_EQ(price_shown(), "   $100.00");
    EXPECT_EQ(cost_shown(), "   $150.00");
    EXPECT_EQ(at(srow(20), scol(1), 71),
              "< Next >< Previous >< Save Changes >< Print >< Delete >< Help >< Exit >");
    EXPECT_TRUE(cursor_in_field(1));
    // Field 1 starts at column 9 and the caret sits after the five characters of "Gun 1".
    EXPECT_EQ(term.cursor().col, scol(9) + 5);
  });
  // No exit is scripted here, so run_screen returns false.
  EXPECT_FALSE(run_screen());
  EXPECT_EQ(app.firearm_record_number, 1);
}

TEST_F(BrowseFirearmsTest, PagesThroughADeletedRecordAndBeepsAtBothEnds) {
  // Record 2 carries the deleted marker. Paging still stops on it, showing "DELETED RECORD", blank
  // text and zero amounts.
  make_file(3, {2});
  // Previous on record 1 beeps and stays, which is the first beep.
  click_button(kPreviousAt);
  term.then([&] {
    EXPECT_EQ(term.beeps(), 1);
    EXPECT_EQ(rec_no().substr(0, 7), "Rec# 1 ");
  });
  click_button(kNextAt);
  term.then([&] {
    EXPECT_EQ(rec_no().substr(0, 7), "Rec# 2 ");
    EXPECT_EQ(field_text(1, 15), "DELETED RECORD ");
    EXPECT_EQ(field_text(2, 20), std::string(20, ' '));
    EXPECT_EQ(price_shown(), "     $0.00");
    EXPECT_EQ(cost_shown(), "     $0.00");
  });
  click_button(kNextAt);
  term.then([&] {
    EXPECT_EQ(rec_no().substr(0, 7), "Rec# 3 ");
    EXPECT_EQ(field_text(1, 6), "Gun 3 ");
  });
  // Next on the last record beeps a second time and leaves firearm_record_number at 3.
  click_button(kNextAt);
  term.then([&] {
    EXPECT_EQ(term.beeps(), 2);
    EXPECT_EQ(rec_no().substr(0, 7), "Rec# 3 ");
    EXPECT_EQ(app.firearm_record_number, 3);
  });
  click_button(kPreviousAt);
  term.then([&] { EXPECT_EQ(field_text(1, 15), "DELETED RECORD "); });
  click_button(kExitAt);
  ASSERT_TRUE(run_screen());
  // Exit adds no beep, leaves the record number at the last record shown (2), removes the window
  // and closes file 1.
  EXPECT_EQ(term.beeps(), 2);
  EXPECT_EQ(app.firearm_record_number, 2);
  EXPECT_FALSE(term.shows("Rifles"));
  EXPECT_FALSE(app.files.is_open(1));
}

TEST_F(BrowseFirearmsTest, SaveChangesKeepsAnEmptyAmountAndStoresATypedZero) {
  make_file(2);
  const std::string before2 = record(2);
  click_button(kNextAt);
  term.key(kKeyTab);
  // Tab moved the caret to the end of "Model 2", so seven Backspaces empty it.
  clear_field(7);
  term.type("Varmint");
  // The price field is left as the screen gives it for editing, empty, which keeps the stored
  // $200. A typed 0 in field 10 stores a zero cost.
  click_field(10);
  term.type("0");
  click_button(kSaveAt);
  term.then([&] {
    EXPECT_EQ(rec_no().substr(0, 7), "Rec# 2 ");
    EXPECT_EQ(field_text(2, 8), "Varmint ");
    EXPECT_EQ(price_shown(), "   $200.00");
    EXPECT_EQ(cost_shown(), "     $0.00");
    EXPECT_TRUE(cursor_in_field(1));
  });
  click_button(kExitAt);
  ASSERT_TRUE(run_screen());
  std::string expected = before2;
  // The model sits at offset 24, 20 bytes wide, and the cost at 137, 8 bytes wide. Every other
  // byte of record 2 must match the bytes read before the save.
  expected.replace(24, 20, padded("Varmint", 20));
  expected.replace(137, 8, money_bytes(0));
  EXPECT_EQ(record(2), expected);  // the price and the reserved bytes as they were
  EXPECT_EQ(record(1), bytes_of(gun(1)));
  // Two records of 220 bytes each; the save rewrote record 2 in place and appended nothing.
  EXPECT_EQ(read_bytes("RIFLE.DAT").size(), 440u);
}

TEST_F(BrowseFirearmsTest, TypedAmountsAreStoredAsTheyRead) {
  make_file(1);
  click_field(7);
  // Commas and a leading "$" are accepted. 1250 dollars is stored as 12,500,000 and shown again
  // without the comma.
  term.type("1,250.00");
  click_field(10);
  term.type("$1,400");
  click_button(kSaveAt);
  term.then([&] {
    EXPECT_EQ(price_shown(), "  $1250.00");
    EXPECT_EQ(cost_shown(), "  $1400.00");
  });
  click_button(kExitAt);
  ASSERT_TRUE(run_screen());
  EXPECT_EQ(record(1).substr(98, 8), money_bytes(12500000));
  EXPECT_EQ(record(1).substr(137, 8), money_bytes(14000000));
}

// Save Changes refuses an amount that does not read as one; the record on
// file stays as it was and the window keeps every edit.
TEST_F(BrowseFirearmsTest, AnUnreadableAmountIsRefusedAndTheEditsStay) {
  make_file(1);
  const std::string before = read_bytes("RIFLE.DAT");
  click_field(2);
  term.key(kKeyEnd).type("X");
  click_field(7);
  term.type("12abc");
  click_button(kSaveAt);
  // The alert names the field and repeats the text that could not be read.
  term.then([&] { EXPECT_TRUE(term.shows("Purchase Price: 12abc is not an amount.")); });
  term.key(kKeyEnter);
  term.then([&] {
    EXPECT_EQ(ui.read_edit_field(7), "12abc");
    EXPECT_EQ(ui.read_edit_field(2).back(), 'X');
    // After the alert the caret is back on field 7 (kFieldAt[6]), the field that was refused.
    EXPECT_EQ(term.cursor().row, srow(kFieldAt[6].row));
    EXPECT_EQ(read_bytes("RIFLE.DAT"), before);
  });
  click_button(kExitAt);
  ASSERT_TRUE(run_screen());
  EXPECT_EQ(read_bytes("RIFLE.DAT"), before);
}

TEST_F(BrowseFirearmsTest, MakeTakesTwentyFourCharactersAndShowsThemWhole) {
  make_file(1);
  clear_field(5);
  // Field 1 holds 24 characters. The 25th key is refused with the only beep of this test, counted
  // at the end.
  term.type("ABCDEFGHIJKLMNOPQRSTUVWXY");  // the 25th is refused
  click_button(kSaveAt);
  term.then([&] {
    EXPECT_EQ(field_text(1, 25), "ABCDEFGHIJKLMNOPQRSTUVWX ");
    EXPECT_EQ(term.screen().at(srow(1), scol(36)).ch, glyph::kTR1);  // the box still closes beyond it
  });
  click_button(kExitAt);
  ASSERT_TRUE(run_screen());
  EXPECT_EQ(record(1).substr(0, 24), "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(term.beeps(), 1);
}

TEST_F(BrowseFirearmsTest, EmptyMakeIsRefusedAndTheBrowserEnds) {
  make_file(2);
  const std::string before = read_bytes("RIFLE.DAT");
  clear_field(5);
  term.key(kKeyTab).type("Changed");
  click_button(kSaveAt);
  term.then([&] {
    EXPECT_TRUE(term.shows("No Make, can not save !"));
    // The window is already gone while the alert is up; after Enter the screen ends with true and
    // the file is left as it was.
    EXPECT_FALSE(term.shows("Make:"));  // the browser window is closed first
  });
  term.key(kKeyEnter);
  ASSERT_TRUE(run_screen());
  EXPECT_EQ(read_bytes("RIFLE.DAT"), before);
  EXPECT_FALSE(term.shows("No Make"));
  EXPECT_FALSE(app.files.is_open(1));
}

TEST_F(BrowseFirearmsTest, DeleteAsksAndOnlyYesWrites) {
  make_file(3);
  const std::string before = read_bytes("RIFLE.DAT");
  click_button(kNextAt);
  click_field(3);
  term.type("edited");
  // The first pass cancels by Tab and Enter, the second by Esc. Both passes leave the file alone
  // and read record 2 back, so the typed serial edit is dropped.
  for (const bool by_esc : {false, true}) {
    click_button(kDeleteAt);
    term.then([&] { EXPECT_TRUE(term.shows("Are You Sure ?")); });
    if (by_esc) term.key(kKeyEsc);
    else term.keys({kKeyTab, kKeyEnter});  // "Cancel"
    term.then([&] {
      EXPECT_EQ(read_bytes("RIFLE.DAT"), before);
      EXPECT_EQ(rec_no().substr(0, 7), "Rec# 2 ");
      EXPECT_EQ(field_text(1, 6), "Gun 2 ");
      EXPECT_EQ(field_text(3, 4), "SN2 ");  // read back: the unsaved edit is gone
    });
  }
  click_button(kDeleteAt);
  // Enter picks Yes. Only record 2 is rewritten with the marker; bytes 0-219 and 440 onward stay
  // as before.
  term.key(kKeyEnter);  // "Yes"
  term.then([&] {
    EXPECT_EQ(rec_no().substr(0, 7), "Rec# 2 ");
    EXPECT_EQ(field_text(1, 15), "DELETED RECORD ");
    EXPECT_EQ(cost_shown(), "     $0.00");
  });
  click_button(kExitAt);
  ASSERT_TRUE(run_screen());
  FirearmRecord deleted = gun(2);
  deleted.mark_deleted();
  const std::string expected(deleted.bytes.begin(), deleted.bytes.end());
  EXPECT_EQ(record(2), expected);
  // Marking a record deleted leaves its reserved bytes alone: record 2 was filled with 2.
  EXPECT_EQ(record(2).substr(129, 8), std::string(8, '\2'));  // reserved bytes kept
  EXPECT_EQ(read_bytes("RIFLE.DAT").substr(0, 220), before.substr(0, 220));
  EXPECT_EQ(read_bytes("RIFLE.DAT").substr(440), before.substr(440));
}

TEST_F(BrowseFirearmsTest, PrintWithUnsavedEditsPrintsTheStoredRecord) {
  make_file(2);
  write_setup("LPT1:");
  click_button(kNextAt);
  term.type(" Custom");
  click_field(10);
  // 999 goes into field 10, which is shown at row 17, column 44 and is not saved.
  term.type("999");
  click_button(kPrintAt);
  term.then([&] {
    EXPECT_EQ(field_text(1, 13), "Gun 2 Custom ");  // the edits stay on screen
    EXPECT_EQ(at(srow(17), scol(44), 3), "999");
    EXPECT_TRUE(cursor_in_field(1));
    EXPECT_TRUE(app.files.is_open(1));
  });
  click_button(kExitAt);
  ASSERT_TRUE(run_screen());
  const std::string& out = printer().output();
  // The print comes from the file. The row ends with the stored cost of gun 2, 2 * 150 = $300, so
  // neither "Custom" nor 999 appears, and the page ends with a form feed.
  EXPECT_NE(out.find("*********  RECORD #  2 \r\n"), std::string::npos);
  const std::string stored_row =
      padded("Gun 2", 17) + padded("Model 2", 17) + padded("SN2", 15) + padded(".30-06", 17) + "  $300.00";
  EXPECT_NE(out.find("\r\n" + stored_row + "\r\n"), std::string::npos);
  EXPECT_EQ(out.find("Custom"), std::string::npos);
  EXPECT_EQ(out.substr(out.size() - 3), "\f\r\n");
  EXPECT_EQ(printer().streams_closed(), 1);
  EXPECT_EQ(record(2), bytes_of(gun(2)));
}

TEST_F(BrowseFirearmsTest, PrinterFailureLeavesTheBrowserOnTheSameRecord) {
  make_file(3);
  // An empty printer device makes Print fail. After the alert the browser is still on record 2 and
  // Next still works.
  write_setup("");
  click_button(kNextAt);
  click_button(kPrintAt);
  term.then([&] { EXPECT_TRUE(term.shows("Printer not selected")); });
  term.key(kKeyEnter);
  term.then([&] {
    EXPECT_FALSE(term.shows("Printer not selected"));
    EXPECT_EQ(rec_no().substr(0, 7), "Rec# 2 ");
    EXPECT_EQ(price_shown(), "   $200.00");
    EXPECT_TRUE(cursor_in_field(1));
  });
  click_button(kNextAt);
  term.then([&] { EXPECT_EQ(rec_no().substr(0, 7), "Rec# 3 "); });
  click_button(kExitAt);
  ASSERT_TRUE(run_screen());
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_EQ(printer().output(), "");
}

TEST_F(BrowseFirearmsTest, EmptyFileSaysSoWithItsHelp) {
  // The first pass dismisses the alert with Enter. The second pass tabs to Help, checks the help
  // text and then dismisses it. Either way the screen comes back exactly as it was and file 1 is
  // closed.
  for (const bool help : {false, true}) {
    const Grid before = ui.compose();
    term.then([&] { EXPECT_TRUE(term.shows("No data in this file !")); });
    if (help) {
      term.keys({kKeyTab, kKeyEnter});
      term.then([&] {
        EXPECT_TRUE(term.shows("  You must first select [New/Add] from the Menu  "));
        EXPECT_TRUE(term.shows("and enter data to be stored in this file.        "));
      });
    }
    term.key(kKeyEnter);
    ASSERT_TRUE(run_screen());
    EXPECT_TRUE(term.script_done());
    EXPECT_EQ(ui.compose(), before);
    EXPECT_FALSE(app.files.is_open(1));
  }
  // There was no RIFLE.DAT before; the browser's open left an empty one.
  EXPECT_EQ(read_bytes("RIFLE.DAT"), "");  // opening created it
}

TEST_F(BrowseFirearmsTest, OnlyWholeRecordsAreShown) {
  // A partial record alone is no data; after whole records it is not shown.
  FirearmRecord partial = gun(9);
  // 100 bytes is less than one 220-byte record, so the file counts as empty.
  write_bytes("RIFLE.DAT", std::string(partial.bytes.begin(), partial.bytes.begin() + 100));
  term.then([&] { EXPECT_TRUE(term.shows("No data in this file !")); }).key(kKeyEnter);
  ASSERT_TRUE(run_screen());

  // Two whole records plus a 100-byte tail: the second Next beeps and stays on record 2.
  make_file(2, {}, std::string(partial.bytes.begin(), partial.bytes.begin() + 100));
  click_button(kNextAt);
  click_button(kNextAt);
  term.then([&] {
    EXPECT_EQ(rec_no().substr(0, 7), "Rec# 2 ");
    EXPECT_EQ(term.beeps(), 1);
  });
  click_button(kExitAt);
  ASSERT_TRUE(run_screen());
}

TEST_F(BrowseFirearmsTest, RecordsOfOddBytesAreShownWhole) {
  FirearmRecord zero;  // all zero bytes but for a cost too wide for its cents
  // 123,456,789,012 units is $12,345,678.9012. That is too wide for ten cells with cents, so the
  // cell shows "%$12345678" without them, and the border follows in the eleventh cell.
  zero.set_replacement_cost(Money{123'456'789'012});
  FirearmRecord odd;
  // Every byte is 0xB0, including the text fields, which are shown whole with no trimming. The two
  // extreme amounts are too wide even without cents.
  odd.bytes.fill(0xB0);
  odd.set_money(firearm_field::kPurchasePrice, Money{std::numeric_limits<std::int64_t>::min()});
  odd.set_money(firearm_field::kReplacementCost, Money{std::numeric_limits<std::int64_t>::max()});
  write_bytes("RIFLE.DAT", bytes_of(zero) + bytes_of(odd));
  term.then([&] {
    EXPECT_EQ(field_text(1, 24), std::string(24, ' '));
    EXPECT_EQ(price_shown(), "     $0.00");
    EXPECT_EQ(at(20, 48, 11), "%$12345678\xB3");
  });
  click_button(kNextAt);
  term.then([&] {
    EXPECT_EQ(field_text(1, 25), std::string(24, '\xB0') + " ");
    EXPECT_EQ(field_text(9, 57), std::string(57, '\xB0'));
    // Too wide even without cents: the ten cells say so, the border and
    // the next label stay.
    EXPECT_EQ(at(14, 24, 21), "%#########\xB3 Accessori");
    EXPECT_EQ(at(20, 48, 11), "%#########\xB3");
  });
  click_button(kExitAt);
  ASSERT_TRUE(run_screen());
}

TEST_F(BrowseFirearmsTest, FieldMovementAndTheAmountsLeftEmpty) {
  make_file(1);
  // Tab and Enter each move one field, so six presses go from field 1 to field 7.
  for (int i = 0; i < 6; ++i) term.key(i % 2 ? kKeyEnter : kKeyTab);  // to field 7
  term.then([&] {
    EXPECT_TRUE(cursor_in_field(7));
    EXPECT_EQ(price_shown(), std::string(10, ' '));  // the cursor is in the empty field
  });
  term.key(kKeyTab);
  // Leaving an amount field empty shows the stored amount again, and saving keeps it: 1,000,000
  // for $100.
  term.then([&] { EXPECT_EQ(price_shown(), "   $100.00"); });  // left empty: the stored amount again
  term.keys({kKeyTab, kKeyTab}).type("5");  // field 10
  // Tab from field 10 wraps to field 1, where the X is appended to "Gun 1".
  term.key(kKeyTab).type("X");              // wraps to field 1
  // Shift+Tab on field 1 does not wrap back to field 10.
  term.keys({kKeyBackTab, kKeyBackTab});    // field 1 stays field 1
  term.keys({kKeyTab, kKeyTab, kKeyBackTab}).type("Y");  // back to field 2
  click_button(kSaveAt);
  click_button(kExitAt);
  ASSERT_TRUE(run_screen());
  EXPECT_EQ(record(1).substr(0, 44), padded("Gun 1X", 24) + padded("Model 1Y", 20));
  EXPECT_EQ(record(1).substr(98, 8), money_bytes(1'000'000));
  EXPECT_EQ(record(1).substr(137, 8), money_bytes(50'000));
}

TEST_F(BrowseFirearmsTest, HelpExplainsAndReturnsToTheFirstField) {
  make_file(1);
  term.keys({kKeyTab, kKeyTab});
  click_button(kHelpAt);
  term.then([&] {
    // The help alert starts on screen row 4. Its Ok returns the caret to field 1 even though it
    // was on field 3 before Help.
    EXPECT_EQ(term.find("View/Edit Help").first, 4);  // the alert's first interior row
    EXPECT_TRUE(term.shows("< Save Changes >"));
    EXPECT_TRUE(term.shows("< Print > prints only this record."));
    EXPECT_TRUE(term.shows("< Delete >"));
    EXPECT_TRUE(term.shows("< Ok >"));
  });
  term.key(kKeyEnter);
  term.then([&] {
    EXPECT_FALSE(term.shows("View/Edit Help"));
    EXPECT_TRUE(cursor_in_field(1));
  });
  // Esc ends the browser like Exit: run_screen returns true, the window is gone and file 1 is
  // closed.
  term.key(kKeyEsc);
  ASSERT_TRUE(run_screen());
  EXPECT_FALSE(term.shows("Rifles"));
  EXPECT_FALSE(app.files.is_open(1));
}

}  // namespace
}  // namespace brax

namespace brax::testing {
namespace {

// Save Changes without an edit writes back exactly the bytes it read:
// text after a zero byte, bytes above 127, blanks and amounts as stored.
TEST_F(BrowseFirearmsTest, SaveChangesWithoutAnEditWritesTheSameBytes) {
  std::vector<FirearmRecord> records;
  FirearmRecord zero_inside = gun(1);
  // A zero byte inside the make and another inside the model, with text after each, must come back
  // unchanged after a save.
  zero_inside.bytes[3] = 0;  // "Gun\0" then "1" and blanks
  zero_inside.bytes[24 + 2] = 0;
  records.push_back(zero_inside);
  FirearmRecord high;
  high.bytes.fill(0xB0);
  records.push_back(high);
  FirearmRecord leading_blanks = gun(3);
  leading_blanks.set_make("  Gun 3");
  // The note is 57 bytes wide, so offset 56 is its last byte.
  leading_blanks.bytes[firearm_field::kNote.offset + 56] = 0;  // a zero byte at the very end
  records.push_back(leading_blanks);
  write_firearm_file("RIFLE.DAT", records);
  const std::string before = read_bytes("RIFLE.DAT");
  // Saves each record without an edit, stepping forward between saves; after the third there is no
  // Next.
  for (int n = 1; n <= 3; ++n) {
    click_button(kSaveAt);
    if (n < 3) click_button(kNextAt);
  }
  click_button(kExitAt);
  ASSERT_TRUE(run_screen());
  EXPECT_EQ(read_bytes("RIFLE.DAT"), before);
}

TEST_F(BrowseFirearmsTest, AFailedSaveKeepsTheEditsAndTheFile) {
  make_file(2);
  const std::string before = read_bytes("RIFLE.DAT");
  BrokenDiskIo disk(100);
  app.files.use_io(disk);
  // End then X appends to "Gun 1". The failed save keeps "Gun 1X" on screen, and the second save
  // writes it.
  term.key(kKeyEnd).type("X");
  click_button(kSaveAt);
  term.then([&] {
        EXPECT_TRUE(term.shows("Could not save to RIFLE.DAT: I/O error"));
        EXPECT_EQ(read_bytes("RIFLE.DAT"), before);
      })
      .key(kKeyEnter)
      .then([&] { EXPECT_EQ(field_text(1, 7), "Gun 1X "); });
  click_button(kSaveAt);  // the disk works again
  click_button(kExitAt);
  ASSERT_TRUE(run_screen());
  FirearmRecord expected = gun(1);
  expected.set_make("Gun 1X");
  EXPECT_EQ(record(1), bytes_of(expected));
  EXPECT_EQ(record(2), bytes_of(gun(2)));
}

// Read-only media: the records page, print and keep their bytes; a save
// says why it cannot write.
TEST_F(BrowseFirearmsTest, ReadOnlyFilesBrowseAndPrint) {
  make_file(2);
  write_setup("LPT1:");
  const std::string before = read_bytes("RIFLE.DAT");
  // On read-only media, paging and Print still work; only Save Changes reports the read-only
  // error, and the file keeps its bytes.
  ReadOnlyMediaIo media;
  app.files.use_io(media);
  click_button(kNextAt);
  term.then([&] { EXPECT_EQ(field_text(1, 6), "Gun 2 "); });
  click_button(kPrintAt);
  click_button(kSaveAt);
  term.then([&] { EXPECT_TRUE(term.shows("Could not save to RIFLE.DAT: read-only file system")); }).key(kKeyEnter);
  click_button(kPreviousAt);
  term.then([&] { EXPECT_EQ(field_text(1, 6), "Gun 1 "); });
  click_button(kExitAt);
  ASSERT_TRUE(run_screen());
  EXPECT_NE(printer().output().find("Gun 2"), std::string::npos);
  EXPECT_EQ(read_bytes("RIFLE.DAT"), before);
}

}  // namespace
}  // namespace brax::testing
