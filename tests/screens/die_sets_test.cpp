// Die set entry and browser on the scripted terminal: the page to fill and
// the start field, rows written back as edited, the browser's beep on an
// empty file and its return to page 1 after a save.
#include <cerrno>
#include <string>
#include <vector>

#include "common/record_file.h"

#include "equipment/equipment_screens.h"
#include "screens/equipment_fixtures.h"

namespace brax {
namespace {

using testing::Cell;
using testing::kDieSetRow;
using testing::page_of;
using testing::PageBytes;
using testing::read_bytes;

constexpr int kRowAt[] = {4, 8, 12, 16};  // field rows of die set rows 1-4
constexpr Cell make_at(int row) { return {kRowAt[row], 4}; }
constexpr Cell model_at(int row) { return {kRowAt[row], 22}; }
constexpr Cell caliber_at(int row) { return {kRowAt[row], 39}; }
constexpr Cell cost_at(int row) { return {kRowAt[row], 59}; }
constexpr int kSaveCol = 5, kHelpCol = 33, kExitCol = 60;
constexpr int kNextCol = 1, kPreviousCol = 20, kSaveChangesCol = 43, kBrowserExitCol = 63;

// A row as the entry screen writes an untouched empty one.
void blank_row(PageBytes& p, int row) {
  const std::size_t at = kDieSetRow[row];
  p.text(at, "", 10).text(at + 10, "", 11).text(at + 21, "", 10).cost(at + 31, 0);
}

// A page whose rows listed in `costs` (row index, ten-thousandths) hold a
// die set named after the row and the other rows are blank; `fill` is
// every byte outside the die set rows.
PageBytes die_page(const std::vector<std::pair<int, std::int64_t>>& costs, char fill = '\0') {
  PageBytes p(fill);
  for (int row = 0; row < 4; ++row) blank_row(p, row);
  for (const auto& [row, cost] : costs) {
    const std::size_t at = kDieSetRow[row];
    std::string make = "RCBS ", model = "M";
    make += std::to_string(row + 1);
    model += std::to_string(row + 1);
    p.text(at, make, 10).text(at + 10, model, 11);
    p.text(at + 21, ".308 Win", 10).cost(at + 31, cost);
  }
  return p;
}

// A disk that takes no more bytes.
struct FullDisk : FileIo {
  ssize_t pwrite(int, const void*, std::size_t, off_t) override {
    errno = ENOSPC;
    return -1;
  }
};

class DieSetsTest : public testing::EquipmentScreenTest {
 protected:
  FullDisk disk;  // outlives every use the files make of it
};

TEST_F(DieSetsTest, FirstDieSetEverGoesOnPage1) {
  term.then([&] {
    EXPECT_EQ(rec_no(), "Rec# 1 ");
    EXPECT_EQ(at(3, scol(23), 24), "** Reloading Die Sets **");
    EXPECT_EQ(at(srow(2), scol(7), 4), "Make");
    EXPECT_EQ(at(srow(2), scol(24), 7), "Model #");
    EXPECT_EQ(at(srow(2), scol(41), 7), "Caliber");
    EXPECT_EQ(at(srow(2), scol(59), 4), "Cost");
    EXPECT_EQ(at(srow(16), scol(58), 1), "$");
    EXPECT_EQ(term.screen().at(srow(15), scol(57)).ch, glyph::kTL1);
    EXPECT_EQ(term.screen().at(srow(17), scol(67)).ch, glyph::kBR1);
    EXPECT_EQ(term.cursor(), (CursorPlace{srow(4), scol(4)}));
  });
  term.type("Lee Precis.X");  // 12 typed, 10 kept
  term.key(kKeyTab).type("90791").key(kKeyTab).type(".30-06 Sprg.").key(kKeyTab).type("32.5");
  click_button(kSaveCol);
  term.keys({kKeyTab, kKeyEnter});  // No
  ASSERT_TRUE(run(add_die_sets));

  PageBytes expected;
  for (int row = 1; row < 4; ++row) blank_row(expected, row);
  expected.text(240, "Lee Precis", 10).text(250, "90791", 11).text(261, ".30-06 Spr", 10).cost(271, 325000);
  EXPECT_EQ(read_bytes("DIESET.ACC"), expected.str());
}

TEST_F(DieSetsTest, EntryCompletesTheLastPageFromTheCountedStartField) {
  // Rows 1 and 2 on page 1: shown, the start field is 9 (make of row 3).
  testing::write_pages("DIESET.ACC", {die_page({{0, 10000}, {1, 125000}}, '\x07')});
  term.then([&] {
    EXPECT_EQ(rec_no(), "Rec# 1 ");
    EXPECT_EQ(shown(make_at(0), 7), "RCBS 1 ");
    EXPECT_EQ(shown(cost_at(1), 6), " 12.5 ");
    EXPECT_EQ(shown(cost_at(2), 8), std::string(8, ' '));  // a zero cost shows empty here
    EXPECT_TRUE(cursor_at_row(make_at(2)));
  });
  term.type("Hornady").key(kKeyTab).type("546").key(kKeyTab).type("6.5 CM").key(kKeyTab).type("40");
  click_button(kSaveCol);
  term.key(kKeyEnter);  // Yes: row 4 still has no cost, so page 1 again
  term.then([&] {
    EXPECT_EQ(rec_no(), "Rec# 1 ");
    EXPECT_EQ(shown(cost_at(2), 4), " 40 ");
    EXPECT_TRUE(cursor_at_row(make_at(3)));  // field 13
  });
  click_button(kExitCol);
  ASSERT_TRUE(run(add_die_sets));

  // Row 3 as typed; every other byte as stored.
  PageBytes expected = die_page({{0, 10000}, {1, 125000}}, '\x07');
  expected.text(318, "Hornady", 10).text(328, "546", 11).text(339, "6.5 CM", 10).cost(349, 400000);
  EXPECT_EQ(read_bytes("DIESET.ACC"), expected.str());
}

TEST_F(DieSetsTest, StartFieldCountsRowsAndAFullPageStartsANewOne) {
  const struct {
    const char* what;
    std::vector<std::pair<int, std::int64_t>> costs;
    const char* rec;
    int start_row;  // row whose make is the start field
  } cases[] = {
      {"rows 1 and 3: counted, not searched", {{0, 1}, {2, 1}}, "Rec# 1 ", 2},
      {"row 2 without a cost", {{0, 1}}, "Rec# 1 ", 1},
      {"rows 2-4 full, row 1 empty", {{1, 1}, {2, 1}, {3, 1}}, "Rec# 2 ", 0},
  };
  for (const auto& c : cases) {
    testing::write_pages("DIESET.ACC", {die_page(c.costs)});
    term.then([&] {
      EXPECT_EQ(rec_no(), c.rec) << c.what;
      EXPECT_TRUE(cursor_at_row(make_at(c.start_row))) << c.what;
      if (c.rec[5] == '2') {
        EXPECT_EQ(shown(make_at(1), 15), std::string(15, ' ')) << c.what;
      }
    });
    term.key(kKeyEsc);
    ASSERT_TRUE(run(add_die_sets)) << c.what;
    EXPECT_EQ(read_bytes("DIESET.ACC"), die_page(c.costs).str()) << c.what;
  }
}

TEST_F(DieSetsTest, HelpThenField1AndAnEmptyRow1MakeIsRefused) {
  testing::write_pages("DIESET.ACC", {die_page({{0, 10000}})});
  click_button(kHelpCol);
  term.then([&] {
    EXPECT_TRUE(term.shows("   New Record Help"));
    EXPECT_TRUE(term.shows("Click < Save > before < Exit >."));
  });
  term.key(kKeyEnter);
  term.then([&] { EXPECT_EQ(term.cursor(), (CursorPlace{srow(4), scol(4) + 6})); });
  term.keys({kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyBackspace});
  click_button(kSaveCol);
  term.then([&] { EXPECT_TRUE(term.shows("No Data, can not save !")); });
  term.key(kKeyEnter);
  ASSERT_TRUE(run(add_die_sets));
  EXPECT_EQ(read_bytes("DIESET.ACC"), die_page({{0, 10000}}).str());
}

TEST_F(DieSetsTest, BrowserOfAnEmptyFileBeepsAndShowsZeroCosts) {
  term.then([&] {
    EXPECT_EQ(term.beeps(), 1);
    EXPECT_EQ(rec_no(), "Rec# 1 ");
    for (int row = 0; row < 4; ++row) {
      EXPECT_EQ(shown(make_at(row), 15), std::string(15, ' ')) << row;
      EXPECT_EQ(shown(cost_at(row), 3), " 0 ") << row;
    }
    EXPECT_FALSE(term.shows("Help"));
    EXPECT_FALSE(term.shows("Press [Esc]"));
  });
  click_button(kBrowserExitCol);
  ASSERT_TRUE(run(browse_die_sets));
  EXPECT_EQ(read_bytes("DIESET.ACC"), "");
  EXPECT_EQ(app.files.open_count(), 0u);
}

TEST_F(DieSetsTest, SaveChangesOnPage3ShowsPage1Next) {
  testing::write_pages("DIESET.ACC", {die_page({{0, 1}}), die_page({{0, 2}}), die_page({{0, 3}, {1, 4}})});
  click_button(kNextCol);
  click_button(kNextCol);
  click(caliber_at(1));
  term.key(kKeyEnd).type("+");
  click_button(kSaveChangesCol);
  term.then([&] {
    EXPECT_EQ(rec_no(), "Rec# 1 ");
    EXPECT_EQ(term.beeps(), 0);
    EXPECT_TRUE(cursor_at_row(make_at(0)));
  });
  click_button(kPreviousCol);
  term.then([&] { EXPECT_EQ(term.beeps(), 1); });
  click_button(kBrowserExitCol);
  ASSERT_TRUE(run(browse_die_sets));
  PageBytes page3 = die_page({{0, 3}, {1, 4}});
  page3.text(279 + 21, ".308 Win+", 10);
  EXPECT_EQ(page_of("DIESET.ACC", 3), page3.str());
  EXPECT_EQ(page_of("DIESET.ACC", 1), die_page({{0, 1}}).str());
}

TEST_F(DieSetsTest, LongCostShownWholeAndAnEditedCostIsStoredAsItReads) {
  // 1299.99 needs 8 characters in a field that takes 7 when typed.
  testing::write_pages("DIESET.ACC", {die_page({{0, 12999900}, {1, 12999900}})});
  click(model_at(1));
  term.then([&] { EXPECT_EQ(shown(cost_at(0), 8), " 1299.99"); });
  click(cost_at(1));
  term.keys({kKeyEnd, kKeyBackspace});  // " 1299.9": edited
  click_button(kSaveChangesCol);
  click_button(kBrowserExitCol);
  ASSERT_TRUE(run(browse_die_sets));
  PageBytes expected = die_page({{0, 12999900}, {1, 12999000}});
  EXPECT_EQ(read_bytes("DIESET.ACC"), expected.str());
}

TEST_F(DieSetsTest, FailedWriteKeepsTheWindowTheTypingAndTheFile) {
  testing::write_pages("DIESET.ACC", {die_page({{0, 10000}})});
  const std::string before = read_bytes("DIESET.ACC");
  app.files.use_io(disk);
  for (const bool browser : {false, true}) {
    click(caliber_at(0));
    term.key(kKeyEnd).type("!");
    click_button(browser ? kSaveChangesCol : kSaveCol);
    term.then([&] {
      EXPECT_TRUE(term.shows("Could not save to DIESET.ACC: disk full")) << browser;
    });
    term.key(kKeyEnter);
    term.then([&] {
      EXPECT_EQ(shown(caliber_at(0), 10), ".308 Win! ") << browser;
      EXPECT_TRUE(term.shows("** Reloading Die Sets **")) << browser;
    });
    click_button(browser ? kBrowserExitCol : kExitCol);
    if (browser) term.key(key_alt('d'));  // "Save the changes to Rec# 1 ?" Discard
    ASSERT_TRUE(run(browser ? browse_die_sets : add_die_sets)) << browser;
    EXPECT_EQ(read_bytes("DIESET.ACC"), before) << browser;
  }
}

}  // namespace
}  // namespace brax
