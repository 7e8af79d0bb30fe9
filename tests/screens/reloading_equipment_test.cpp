// Reloading equipment entry and browser on the scripted terminal: the
// window, the page written, "Add Another ?", the refusal, paging with its
// beeps, Save Changes and the empty-file alerts.
#include <string>
#include <vector>

#include "equipment/equipment_screens.h"
#include "screens/equipment_fixtures.h"

namespace brax {
namespace {

using testing::Cell;
using testing::kReloadingSlot;
using testing::money_bytes;
using testing::page_of;
using testing::PageBytes;
using testing::read_bytes;

// Make, model and cost of the five items, in window coordinates.
constexpr int kItemRow[] = {2, 5, 8, 12, 16};
// Each helper gives an item's field in window coordinates: make at column 8, model at 33 and cost
// at 58, on that item's row from kItemRow.
constexpr Cell make_at(int item) { return {kItemRow[item], 8}; }
constexpr Cell model_at(int item) { return {kItemRow[item], 33}; }
constexpr Cell cost_at(int item) { return {kItemRow[item], 58}; }
// These are the columns of the buttons on window row 20 that click_button presses. The entry
// screen and the browser place their buttons differently.
constexpr int kSaveCol = 1, kEntryHelpCol = 32, kEntryExitCol = 62;
constexpr int kNextCol = 1, kPreviousCol = 17, kSaveChangesCol = 37, kBrowserHelpCol = 54, kBrowserExitCol = 63;

// A new page as the entry screen writes it: the five items' texts
// blank-padded, everything else zero.
PageBytes blank_entry_page() {
  // PageBytes starts all zero, and each item's make (11 bytes) and model (10 bytes) are
  // blank-padded. Costs stay zero.
  PageBytes p;
  for (const std::size_t slot : kReloadingSlot) p.text(slot, "", 11).text(slot + 11, "", 10);
  return p;
}

// Page n of a stored file: the press "Press n" costing n dollars, a scale
// with no cost, and byte n in every byte no screen field covers.
PageBytes stored_page(int n) {
  // Every byte is first filled with n, so bytes outside the fields show whether a save keeps them.
  // Each cost is then set to 0 so the fill does not read as a cost. A cost of n × 10000 shows as n
  // dollars, for example " 1 " for page 1.
  PageBytes p(static_cast<char>(n));
  for (const std::size_t slot : kReloadingSlot) p.text(slot, "", 11).text(slot + 11, "", 10).cost(slot + 32, 0);
  p.text(0, "Press " + std::to_string(n), 11).text(11, "RC-" + std::to_string(n), 10).cost(32, n * 10000);
  // Offset 40 is item 1's make: its cost is at 40 + 32 = 72, the offset "$25" is written to in
  // EntryWritesANewPageCutToTheFileWidths.
  p.text(40, "Scale", 11);
  return p;
}

class ReloadingEquipmentTest : public testing::EquipmentScreenTest {};

TEST_F(ReloadingEquipmentTest, EntryWindowCaptionLabelsBoxesAndStartField) {
  term.then([&] {
    EXPECT_EQ(at(3, 5, 7), "Rec# 1 ");
    EXPECT_EQ(at(3, scol(28), 21), "Reloading Accessories");
    EXPECT_EQ(term.screen().at(3, 4).ch, glyph::kTL1);  // single border
    EXPECT_EQ(at(srow(1), scol(1), 5), "Press");
    EXPECT_EQ(at(srow(1), scol(25), 5), "Press");
    EXPECT_EQ(at(srow(2), scol(1), 6), "Make: ");
    EXPECT_EQ(at(srow(8), scol(50), 6), "Meas.:");
    // "Trim'r:" reaches the boxes at columns 7 and 56: the border wins.
    EXPECT_EQ(at(srow(12), scol(1), 6), "Trim'r");
    EXPECT_EQ(term.screen().at(srow(12), scol(7)).ch, glyph::kV1);
    EXPECT_EQ(at(srow(12), scol(50), 6), "Trim'r");
    EXPECT_EQ(term.screen().at(srow(12), scol(56)).ch, glyph::kV1);
    EXPECT_EQ(at(srow(16), scol(25), 7), "Tumblr:");
    EXPECT_EQ(at(srow(17), scol(50), 4), "Cost");
    for (int item = 0; item < 5; ++item) {
      EXPECT_EQ(at(srow(kItemRow[item]), scol(57), 1), "$") << item;
      EXPECT_EQ(term.screen().at(srow(kItemRow[item] - 1), scol(7)).ch, glyph::kTL1) << item;
      EXPECT_EQ(term.screen().at(srow(kItemRow[item] + 1), scol(68)).ch, glyph::kBR1) << item;
      // On the entry screen a cost never entered shows blank. The browser shows a zero cost as "
      // 0".
      EXPECT_EQ(shown(cost_at(item), 9), std::string(9, ' ')) << item;  // empty, not " 0"
    }
    EXPECT_EQ(at(srow(20), scol(1), 8), "< Save >");
    EXPECT_EQ(at(srow(20), scol(32), 8), "< Help >");
    EXPECT_EQ(at(srow(20), scol(62), 8), "< Exit >");
    // The cursor starts in field 1, the press make.
    EXPECT_EQ(term.cursor(), (CursorPlace{srow(2), scol(8)}));
  });
  click_button(kEntryExitCol);
  ASSERT_TRUE(run(add_reloading_equipment));
  // Exit still leaves the file created, with no bytes written.
  EXPECT_EQ(read_bytes("RELOAD.ACC"), "");  // opened (created), nothing written
  EXPECT_FALSE(term.shows("Reloading Accessories"));
  EXPECT_EQ(app.files.open_count(), 0u);
}

TEST_F(ReloadingEquipmentTest, EntryWritesANewPageCutToTheFileWidths) {
  testing::write_pages("RELOAD.ACC", {stored_page(1)});
  // Make and model take what the page keeps: the letters past it are refused.
  term.type("ABCDEFGHIJKLMN").key(kKeyTab).type("RockChucker").key(kKeyTab).type("1299.99");
  click(cost_at(4));
  term.type("1,250");  // a thousands separator
  click(cost_at(1));
  term.type("$25");  // a dollar sign first
  click_button(kSaveCol);
  term.then([&] { EXPECT_TRUE(term.shows("Add Another ?")); });
  term.keys({kKeyTab, kKeyEnter});  // No
  ASSERT_TRUE(run(add_reloading_equipment));

  PageBytes expected = blank_entry_page();
  // 1299.99 is stored as 12999900 (10000 per dollar).
  expected.text(0, "ABCDEFGHIJK", 11).text(11, "RockChucke", 10).cost(32, 12999900);
  // "$25" in item 1 is stored as 250000 at offset 72. "1,250" in item 4 is stored as 12500000 at
  // offset 232. The dollar sign and the comma are both accepted.
  expected.cost(72, 250000).cost(232, 12500000);
  EXPECT_EQ(term.beeps(), 4);
  EXPECT_EQ(page_of("RELOAD.ACC", 1), stored_page(1).str());
  EXPECT_EQ(page_of("RELOAD.ACC", 2), expected.str());
  EXPECT_EQ(read_bytes("RELOAD.ACC").size(), 2u * 704);
  // All scripted keys were used up, so no key was left over after No.
  EXPECT_TRUE(term.script_done());
}

TEST_F(ReloadingEquipmentTest, EntryOverATrailingPartPageKeepsItsOtherBytes) {
  // These 300 bytes form a trailing part page after page 1. The entry screen writes its new page
  // over them.
  const std::string part = std::string(240, 'r') + std::string(60, 'd');  // reloading and die set bytes
  testing::write_pages("RELOAD.ACC", {stored_page(1)}, part);
  term.then([&] { EXPECT_EQ(shown(make_at(0), 15), std::string(15, ' ')); });  // fields start empty
  term.type("New");
  click_button(kSaveCol);
  term.keys({kKeyTab, kKeyEnter});
  ASSERT_TRUE(run(add_reloading_equipment));
  PageBytes expected = blank_entry_page();
  // The part's bytes stay wherever no field covers them. The fields are still written blank with
  // zero costs, and the rest of the 704 bytes is zero.
  expected.put(0, std::string(240, 'r')).put(240, std::string(60, 'd'));
  for (const std::size_t slot : kReloadingSlot) expected.text(slot, "", 11).text(slot + 11, "", 10).cost(slot + 32, 0);
  expected.text(0, "New", 11);
  EXPECT_EQ(page_of("RELOAD.ACC", 2), expected.str());
  // The part page is completed to a full page, not added as a third one.
  EXPECT_EQ(read_bytes("RELOAD.ACC").size(), 2u * 704);
}

TEST_F(ReloadingEquipmentTest, AddAnotherYesStartsTheNextPageEmptyAndEscStaysOnTheSamePage) {
  term.type("Press A");
  click_button(kSaveCol);
  term.key(kKeyEnter);  // Yes
  term.then([&] {
    EXPECT_EQ(rec_no(), "Rec# 2 ");
    EXPECT_EQ(shown(make_at(0), 15), std::string(15, ' '));
    EXPECT_EQ(term.cursor(), (CursorPlace{srow(2), scol(8)}));
  });
  term.type("Press B");
  click_button(kSaveCol);
  // Esc on "Add Another ?" answers neither Yes nor No. The window stays with no field current, so
  // the next Tab and Enter do nothing.
  term.key(kKeyEsc);  // neither: the window stays, no field current
  term.then([&] { EXPECT_TRUE(cursor_on_buttons()); });
  term.key(kKeyTab).key(kKeyEnter);  // with no current field: nothing
  term.then([&] { EXPECT_TRUE(cursor_on_buttons()); });
  term.key(kKeyBackTab).key(kKeyEnd);  // field 1, after its text
  term.then([&] { EXPECT_TRUE(cursor_at_row(make_at(0))); });
  term.type("2");
  // Saving again after Esc rewrites page 2 rather than adding page 3. That is why the file ends
  // with two pages and page 2 holds "Press B2".
  click_button(kSaveCol);  // the same page again
  term.keys({kKeyTab, kKeyEnter});
  ASSERT_TRUE(run(add_reloading_equipment));

  EXPECT_EQ(read_bytes("RELOAD.ACC").size(), 2u * 704);
  EXPECT_EQ(page_of("RELOAD.ACC", 1), blank_entry_page().text(0, "Press A", 11).str());
  EXPECT_EQ(page_of("RELOAD.ACC", 2), blank_entry_page().text(0, "Press B2", 11).str());
}

TEST_F(ReloadingEquipmentTest, EntryWithoutAPressMakeIsRefusedAndWritesNothing) {
  // Item 1 gets data while the press make stays empty. The save is refused for that empty make
  // alone.
  click(make_at(1));
  term.type("Scale").key(kKeyTab).type("M").key(kKeyTab).type("45");
  click_button(kSaveCol);
  term.then([&] {
    EXPECT_TRUE(term.shows("No Data, can not save !"));
    EXPECT_FALSE(term.shows("Reloading Accessories"));  // the window closed first
  });
  term.key(kKeyEnter);
  ASSERT_TRUE(run(add_reloading_equipment));
  EXPECT_EQ(read_bytes("RELOAD.ACC"), "");
}

TEST_F(ReloadingEquipmentTest, FieldKeysWrapAndHelpMakesField1Current) {
  // Enter and Tab both move forward. Starting from field 1, 14 moves reach field 15, the last
  // cost.
  for (int i = 0; i < 14; ++i) term.key(i % 2 ? kKeyTab : kKeyEnter);
  term.then([&] { EXPECT_TRUE(cursor_at_row(cost_at(4))); });
  term.key(kKeyTab);  // after field 15, field 1
  term.then([&] { EXPECT_TRUE(cursor_at_row(make_at(0))); });
  term.key(kKeyBackTab);  // never below field 1
  term.then([&] { EXPECT_EQ(term.cursor(), (CursorPlace{srow(2), scol(8)})); });
  // BackTab from a model goes to the make of the same item.
  click(model_at(3));
  term.key(kKeyBackTab);
  term.then([&] { EXPECT_TRUE(cursor_at_row(make_at(3))); });
  click_button(kEntryHelpCol);
  term.then([&] { EXPECT_TRUE(term.shows("New Record Help")); });
  term.key(kKeyEnter);
  // Closing Help makes field 1 current again, not the field that was current before.
  term.then([&] { EXPECT_TRUE(cursor_at_row(make_at(0))); });
  term.key(kKeyEsc);
  ASSERT_TRUE(run(add_reloading_equipment));
  EXPECT_EQ(read_bytes("RELOAD.ACC"), "");
}

TEST_F(ReloadingEquipmentTest, BrowserPagesWithBeepsAtBothEnds) {
  testing::write_pages("RELOAD.ACC", {stored_page(1), stored_page(2), stored_page(3)});
  term.then([&] {
    EXPECT_EQ(rec_no(), "Rec# 1 ");
    EXPECT_EQ(at(3, scol(20), 31), "Reloading and Other Accessories");
    EXPECT_EQ(at(srow(19), scol(27), 19), "Press [Esc] To Exit");
    EXPECT_EQ(shown(make_at(0), 8), "Press 1 ");
    EXPECT_EQ(shown(cost_at(0), 3), " 1 ");
    EXPECT_EQ(shown(cost_at(1), 3), " 0 ");  // a zero cost shows " 0"
    EXPECT_EQ(at(srow(20), scol(1), 15), "< Next Record >");
    EXPECT_EQ(at(srow(20), scol(17), 19), "< Previous Record >");
    EXPECT_EQ(at(srow(20), scol(37), 16), "< Save Changes >");
    EXPECT_EQ(at(srow(20), scol(54), 8), "< Help >");
    EXPECT_EQ(at(srow(20), scol(63), 8), "< Exit >");
    EXPECT_TRUE(cursor_at_row(make_at(0)));
  });
  // Previous on page 1 and Next on page 3 each beep and stay put. That gives two beeps in all.
  click_button(kPreviousCol);
  term.then([&] {
    EXPECT_EQ(term.beeps(), 1);
    EXPECT_EQ(rec_no(), "Rec# 1 ");
  });
  click_button(kNextCol);
  click_button(kNextCol);
  term.then([&] { EXPECT_EQ(shown(make_at(0), 8), "Press 3 "); });
  click_button(kNextCol);
  term.then([&] {
    EXPECT_EQ(term.beeps(), 2);
    EXPECT_EQ(rec_no(), "Rec# 3 ");
  });
  click_button(kBrowserHelpCol);
  term.then([&] { EXPECT_TRUE(term.shows("View/Edit Help")); });
  term.key(kKeyEnter);
  term.key(kKeyEsc);
  ASSERT_TRUE(run(browse_reloading_equipment));
  EXPECT_EQ(term.beeps(), 2);
  EXPECT_EQ(app.files.open_count(), 0u);
}

TEST_F(ReloadingEquipmentTest, SaveChangesStaysOnThePageAndUnsavedEditsAreDropped) {
  testing::write_pages("RELOAD.ACC", {stored_page(1), stored_page(2), stored_page(3)});
  const std::string before = read_bytes("RELOAD.ACC");
  term.type("X");  // page 1, dropped by Next
  click_button(kNextCol);
  // Next with an edit on page 1 asks to save it. Alt+D discards the edit, so page 1 keeps its
  // bytes.
  term.key(key_alt('d'));  // "Save the changes to Rec# 1 ?" Discard
  term.type("Y");
  click(cost_at(1));
  // End and two Backspaces remove the shown " 0". The zero typed as "$0.00" stores 0, the same as
  // before.
  term.keys({kKeyEnd, kKeyBackspace, kKeyBackspace}).type("$0.00");  // zero typed as an amount
  click_button(kSaveChangesCol);
  // Save Changes leaves the browser on the same page, with the cursor on the buttons.
  term.then([&] {
    EXPECT_EQ(rec_no(), "Rec# 2 ");
    EXPECT_TRUE(cursor_on_buttons());
  });
  click_button(kNextCol);
  term.then([&] { EXPECT_EQ(rec_no(), "Rec# 3 "); });
  click_button(kPreviousCol);
  term.then([&] {
    EXPECT_EQ(shown(make_at(0), 9), "Press 2Y ");
    EXPECT_EQ(shown(cost_at(1), 3), " 0 ");
  });
  click_button(kBrowserExitCol);
  ASSERT_TRUE(run(browse_reloading_equipment));

  PageBytes page2 = stored_page(2);
  page2.text(0, "Press 2Y", 11);
  // Only bytes 704 to 1407, page 2, change. Page 2's fill bytes and costs stay as stored.
  EXPECT_EQ(read_bytes("RELOAD.ACC"), before.substr(0, 704) + page2.str() + before.substr(1408));
}

TEST_F(ReloadingEquipmentTest, BrowserSaveWithAnEmptyPressMakeIsRefused) {
  testing::write_pages("RELOAD.ACC", {stored_page(1)});
  const std::string before = read_bytes("RELOAD.ACC");
  // Seven Backspaces empty "Press 1", leaving the press make blank.
  term.keys({kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyBackspace,
             kKeyBackspace});
  click_button(kSaveChangesCol);
  term.then([&] { EXPECT_TRUE(term.shows("No Data, can not save !")); });
  term.key(kKeyEnter);
  ASSERT_TRUE(run(browse_reloading_equipment));
  EXPECT_EQ(read_bytes("RELOAD.ACC"), before);
}

TEST_F(ReloadingEquipmentTest, EmptyFileAlertsLeaveTheBrowser) {
  // The alert is closed once without Help and once after Help. Either way Enter leaves the
  // browser, and the empty file stays empty.
  for (const bool help : {false, true}) {
    testing::write_bytes("RELOAD.ACC", "");
    term.then([&] { EXPECT_TRUE(term.shows("No data in this file !")); });
    if (help) {
      term.click_on("Help", 1);
      term.then([&] {
        EXPECT_TRUE(term.shows("  You must first select [New] from the main Menu"));
        EXPECT_TRUE(term.shows("and enter data to be stored in this file."));
      });
    }
    term.key(kKeyEnter);
    ASSERT_TRUE(run(browse_reloading_equipment)) << help;
    EXPECT_FALSE(term.shows("No data in this file !")) << help;
    EXPECT_EQ(read_bytes("RELOAD.ACC"), "") << help;
  }
}

TEST_F(ReloadingEquipmentTest, FileShorterThanAPageShowsPage1AfterABeep) {
  // 296 bytes is less than one 704-byte page. The browser beeps once and shows what there is as
  // page 1, without making the file longer.
  testing::write_bytes("RELOAD.ACC", stored_page(4).str().substr(0, 296));
  term.then([&] {
    EXPECT_EQ(term.beeps(), 1);
    EXPECT_EQ(rec_no(), "Rec# 1 ");
    EXPECT_EQ(shown(make_at(0), 8), "Press 4 ");
  });
  term.key(kKeyEsc);
  ASSERT_TRUE(run(browse_reloading_equipment));
  EXPECT_EQ(read_bytes("RELOAD.ACC").size(), 296u);
}

}  // namespace
}  // namespace brax
