// The find window (Ctrl+F) over the firearm browser: the filter over a
// small table of records, the hidden deleted records, a hit shown as
// paging shows it, Esc, the mouse, torn and odd records.
#include <cstdint>
#include <string>
#include <vector>

#include "firearms/browse_firearms.h"
#include "records/firearm_record.h"
#include "screens/firearm_fixtures.h"
#include "ui/find_window.h"

namespace brax {
namespace {

using testing::FirearmScreenTest;
using testing::read_bytes;
using testing::scol;
using testing::srow;

// The find window on the screen: its list from row 7, the record number
// right-aligned in columns 3-8, the status line on row 23.
constexpr int kListRow = 7;
constexpr int kListRows = 15;
constexpr int kStatusRow = 23;
constexpr int kCheckBoxRow = 4, kCheckBoxCol = 54;

FirearmRecord rifle(const std::string& make, const std::string& model, const std::string& serial,
                    const std::string& caliber, std::int64_t cost_ten_thousandths) {
  FirearmRecord r;
  r.set_make(make);
  r.set_model(model);
  r.set_serial_number(serial);
  r.set_caliber(caliber);
  r.set_replacement_cost(Money{cost_ten_thousandths});
  r.set_note("kept in the safe");
  return r;
}

class FindWindowTest : public FirearmScreenTest {
 protected:
  // Five rifles: record 2 deleted, record 4 in code page 437 capitals
  // ("MÄLLER", "KÖNIG", serial "Aɛ-77" with É).
  static void make_file(const std::string& tail = "") {
    FirearmRecord deleted;
    deleted.mark_deleted();
    testing::write_firearm_file("RIFLE.DAT",
                                {rifle("Remington", "700", "RX-1234", ".30-06", 12'500'000), deleted,
                                 rifle("Ruger", "M77 Hawkeye", "710-55123", ".270 Win", 9'000'000),
                                 rifle("M\x8ELLER", "K\x99NIG", "A\x90-77", "8x57", 0),
                                 rifle("Winchester", "Model 70", "G123", ".30-06", 12'505'000)},
                                tail);
  }

  // The record numbers the list shows, top to bottom.
  std::vector<int> listed() const {
    std::vector<int> numbers;
    for (int row = kListRow; row < kListRow + kListRows; ++row) {
      const std::string cell = at(row, 3, 6);
      const auto digit = cell.find_first_not_of(' ');
      if (digit != std::string::npos) numbers.push_back(std::stoi(cell.substr(digit)));
    }
    return numbers;
  }
  std::string status() const { return at(kStatusRow, 3, 45); }
  // The list's line `n` (from 0), without its trailing blanks.
  std::string line(int n) const {
    std::string text = at(kListRow + n, 3, 76);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  bool run_screen() { return run(browse_firearms); }
};

TEST_F(FindWindowTest, EveryTypedWordInAnyOrderAndCaseFiltersTheList) {
  make_file();
  const struct {
    std::string typed;
    std::vector<int> listed;
  } cases[] = {
      {"", {1, 2, 3, 4, 5}},
      {"rem 700", {1}},
      {"700   REM", {1}},             // order and case do not matter, nor extra blanks
      {"30-06", {1, 5}},
      {"hawk 5512", {3}},             // parts of two fields
      {"\x84", {4}},                  // typed small ä finds the stored capital Ä
      {"k\x94nig a\x82-7", {4}},      // ö and é the same way
      {"deleted", {2}},
      {"1250", {1, 5}},               // amounts as dollars and cents
      {"1250.5", {5}},
      {"4 nig", {4}},                 // the record number counts too
      {"6 nig", {}},
      {"rem zzz", {}},
  };
  for (const auto& c : cases)
    term.key(kKeyFind).type(c.typed).then([&] { EXPECT_EQ(listed(), c.listed) << '"' << c.typed << '"'; }).key(kKeyEsc);
  term.key(kKeyEsc);
  EXPECT_TRUE(run_screen());
}

TEST_F(FindWindowTest, DeletedRecordsAreListedAndTheCheckBoxHidesThem) {
  make_file();
  term.key(kKeyFind).then([&] {
    EXPECT_EQ(listed(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(status(), "5 records, replacement cost $3,400.50        ");
    EXPECT_EQ(at(kCheckBoxRow, kCheckBoxCol, 24), "[ ] Hide deleted records");
  });
  term.key(key_alt('h')).then([&] {
    EXPECT_EQ(listed(), (std::vector<int>{1, 3, 4, 5}));
    EXPECT_EQ(status(), "4 of 5 records, replacement cost $3,400.50   ");
    EXPECT_EQ(at(kCheckBoxRow, kCheckBoxCol, 3), "[X]");
  });
  term.type("DELETED").then([&] { EXPECT_EQ(listed(), std::vector<int>{}); });
  term.click(kCheckBoxRow, kCheckBoxCol + 5).then([&] { EXPECT_EQ(listed(), std::vector<int>{2}); });
  term.keys({kKeyEsc, kKeyEsc});
  EXPECT_TRUE(run_screen());
}

// Any field finds a record, not only the columns; a line found outside its
// columns names the field. The listed replacement costs are totalled.
TEST_F(FindWindowTest, EveryFieldFindsTheRecordAndSaysWhich) {
  FirearmRecord glock = rifle("Glock", "17", "BXY-123", "9mm", 6'000'000);
  glock.set_accessories("Hogue grips");
  glock.set_note("competition gun, match trigger");
  glock.set_date_purchased("05-12-2018");
  glock.set_purchase_price(Money{5'250'000});
  testing::write_firearm_file("RIFLE.DAT", {rifle("Remington", "700", "RX-1234", ".30-06", 12'500'000), glock});
  const struct {
    std::string typed;
    std::vector<int> listed;
    std::string tail;  // how the first line ends
    std::string total;
  } cases[] = {
      {"hogue", {2}, "accessories: Hogue grips", "$600.00"},
      {"compet", {2}, "note: competition gun, match trigger", "$600.00"},
      {"2018", {2}, "date purchased: 05-12-2018", "$600.00"},
      {"525", {2}, "purchase price: 525.00", "$600.00"},
      {"glock compet", {2}, "note: competition gun, match trigger", "$600.00"},
      {"glock", {2}, " 600.00", "$600.00"},   // in the columns: no tail
      {"safe", {1}, "note: kept in the safe", "$1,250.00"},
      {"", {1, 2}, " 1250.00", "$1,850.00"},
  };
  for (const auto& c : cases)
    term.key(kKeyFind)
        .type(c.typed)
        .then([&] {
          EXPECT_EQ(listed(), c.listed) << c.typed;
          EXPECT_TRUE(line(0).ends_with(c.tail)) << c.typed << ": " << line(0);
          EXPECT_NE(status().find("replacement cost " + c.total), std::string::npos) << c.typed << ": " << status();
        })
        .key(kKeyEsc);
  term.key(kKeyEsc);
  EXPECT_TRUE(run_screen());
}

// F1 to F6 sort by the number and the five columns (again: the other way
// round), and so does a click on a column's heading.
TEST_F(FindWindowTest, TheListSortsByAnyColumn) {
  make_file();
  term.key(kKeyFind)
      .key(key_f(2))  // make
      .then([&] { EXPECT_EQ(listed(), (std::vector<int>{2, 4, 1, 3, 5})); })
      .key(key_f(2))
      .then([&] { EXPECT_EQ(listed(), (std::vector<int>{5, 3, 1, 4, 2})); })
      .key(key_f(6))  // replacement cost, lowest first
      .then([&] { EXPECT_EQ(listed(), (std::vector<int>{2, 4, 3, 1, 5})); })
      .type("30-06")  // the order holds for a filter
      .then([&] { EXPECT_EQ(listed(), (std::vector<int>{1, 5})); })
      .key(key_f(6))
      .then([&] { EXPECT_EQ(listed(), (std::vector<int>{5, 1})); })
      .key(key_f(1))
      .then([&] { EXPECT_EQ(listed(), (std::vector<int>{1, 5})); })
      .key(key_f(9))
      .then([&] { EXPECT_EQ(term.beeps(), 1) << "no ninth column"; });
  for (int i = 0; i < 5; ++i) term.key(kKeyBackspace);
  // Caliber's heading: ".270 Win", ".30-06" twice, "8x57", then the deleted one.
  term.click_on("Caliber").then([&] { EXPECT_EQ(listed(), (std::vector<int>{3, 1, 5, 4, 2})); });
  term.keys({kKeyEsc, kKeyEsc});
  EXPECT_TRUE(run_screen());
}

TEST_F(FindWindowTest, EnterShowsTheRecordAsPagingDoesAndSaveChangesKeepsItsBytes) {
  make_file();
  const std::string before = read_bytes("RIFLE.DAT");
  Grid paged, found;
  CursorPlace paged_cursor, found_cursor;
  // Paging from record 1 to record 3, then finding record 3 from record 5.
  term.click(srow(20), scol(1) + 2).click(srow(20), scol(1) + 2).then([&] {
    paged = term.screen();
    paged_cursor = term.cursor();
  });
  term.click(srow(20), scol(1) + 2).click(srow(20), scol(1) + 2);
  term.key(kKeyFind).type("hawk").key(kKeyEnter).then([&] {
    found = term.screen();
    found_cursor = term.cursor();
    EXPECT_EQ(at(3, 5, 6), "Rec# 3");
    EXPECT_EQ(app.firearm_record_number, 3);
  });
  term.click(srow(20), scol(21) + 2);  // Save Changes
  term.key(kKeyEsc);
  EXPECT_TRUE(run_screen());
  for (int row = 1; row <= kScreenRows; ++row) EXPECT_EQ(found.row_text(row), paged.row_text(row)) << "row " << row;
  EXPECT_EQ(found_cursor, paged_cursor);
  EXPECT_EQ(read_bytes("RIFLE.DAT"), before);
}

TEST_F(FindWindowTest, EscReturnsToTheRecordShownWithItsTyping) {
  make_file();
  Grid before;
  term.click(srow(20), scol(1) + 2);  // record 2
  term.click(srow(2), scol(9)).type("typed").then([&] { before = term.screen(); });
  term.key(kKeyFind).keys({kKeyDown, kKeyDown, kKeyEnd}).type("rem").key(kKeyEsc).then([&] {
    for (int row = 1; row <= kScreenRows; ++row) EXPECT_EQ(term.screen().row_text(row), before.row_text(row));
    EXPECT_EQ(app.firearm_record_number, 2);
  });
  term.key(kKeyEsc);
  term.key(key_alt('d'));  // the typing: "Save the changes to Rec# 2 ?" Discard
  EXPECT_TRUE(run_screen());
}

TEST_F(FindWindowTest, ADoubleClickChoosesAndTheWheelScrolls) {
  std::vector<FirearmRecord> records;
  for (int n = 1; n <= 40; ++n) records.push_back(rifle("Make " + std::to_string(n), "M", "S", "C", 0));
  testing::write_firearm_file("RIFLE.DAT", records);
  term.key(kKeyFind);
  term.wheel(false, kListRow + 2, 20).then([&] { EXPECT_EQ(listed().front(), 4); });
  term.click(kListRow + 3, 20).then([&] { EXPECT_TRUE(term.shows(" Find ")); });  // one click only selects
  term.click(kListRow + 3, 20).then([&] { EXPECT_EQ(at(3, 5, 6), "Rec# 7"); });
  term.key(kKeyEsc);
  EXPECT_TRUE(run_screen());
}

TEST_F(FindWindowTest, ATornLastRecordAndOddBytesNeverStopTheList) {
  // Record 6 holds every byte value; a torn seventh record follows.
  FirearmRecord odd;
  for (std::size_t i = 0; i < odd.bytes.size(); ++i) odd.bytes[i] = static_cast<std::uint8_t>(i * 37 % 256);
  make_file();
  const std::string data = read_bytes("RIFLE.DAT") + std::string(odd.bytes.begin(), odd.bytes.end()) + "Torn Rifle";
  testing::write_bytes("RIFLE.DAT", data);
  term.key(kKeyFind).then([&] {
    EXPECT_EQ(listed(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(status().rfind("6 records, replacement cost ", 0), 0u) << status();
  });
  term.type("torn").then([&] { EXPECT_EQ(listed(), std::vector<int>{}); });
  for (int i = 0; i < 4; ++i) term.key(kKeyBackspace);
  term.keys({kKeyEnd, kKeyEnter}).then([&] { EXPECT_EQ(at(3, 5, 6), "Rec# 6"); });
  term.key(kKeyEsc);
  EXPECT_TRUE(run_screen());
  EXPECT_EQ(read_bytes("RIFLE.DAT"), data);
}

}  // namespace
}  // namespace brax
