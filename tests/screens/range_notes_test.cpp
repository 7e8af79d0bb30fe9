// Range notes on the scripted terminal, reached from the cartridge browser:
// pages saved in place, pages past the end, Back without Save, keys that
// are not plain file names.
#include <filesystem>
#include <iterator>
#include <string>

#include "loads/cartridge/browse_cartridge_loads.h"
#include "screens/load_fixtures.h"

namespace brax {
namespace {

using testing::count_bytes;
using testing::file_exists;
using testing::header_bytes;
using testing::load_col;
using testing::LoadScreenTest;
using testing::main_row;
using testing::padded;
using testing::read_bytes;
using testing::write_bytes;

const std::string kFile = "RL48.LOD";
const std::string kHeader = header_bytes("308 Winchester", "2.015", "2.005");

std::string load_with_lot(const std::string& lot) {
  std::string b = kHeader;
  b.replace(121, 12, padded(lot, 12));
  return b;
}

// Window row r, column c of the notes window (interior from row 4, col 5).
int notes_row(int r) { return 3 + r; }

class RangeNotesTest : public LoadScreenTest {
 protected:
  RangeNotesTest() { app.load_file = kFile; }
  void open_notes() {
    term.click_on("Extended Data", 0);
    term.click_on("Range Notes", 0);
  }
  void leave_all() {
    term.click_on("< Back >", 2);
    term.click_on("< Exit >", 2);
  }
  // The lot number field: emptied, then `lot` typed.
  void retype_lot(const std::string& lot) {
    term.click(main_row(2), load_col(17) + 8);
    for (int i = 0; i < 8; ++i) term.key(kKeyBackspace);
    term.type(lot);
  }
  static std::string page(const std::string& date1, const std::string& note1) {
    std::string p = padded(date1, 8) + padded(note1, 50);
    for (int i = 2; i <= 5; ++i) p += std::string(58, ' ');
    return p;
  }
};

TEST_F(RangeNotesTest, SavePageOneThenAPagePastTheEndGrowsTheFile) {
  write_bytes(kFile, kHeader + load_with_lot("94-11-A"));
  open_notes();
  term.then([&] {
    EXPECT_EQ(at(3, 4 + 27, 17), "** Range Notes **");
    EXPECT_EQ(at(notes_row(1), load_col(2), 16), "LOT # -  94-11-A");
    EXPECT_EQ(at(3, 5, 7), "Rec# 1 ");
    EXPECT_EQ(at(notes_row(2), load_col(23), 6), " Notes");
    EXPECT_EQ(at(notes_row(20), load_col(63), 8), "< Back >");
    EXPECT_TRUE(file_exists("94-11-A.RNG"));
    EXPECT_EQ(read_bytes("94-11-A.RNG"), "");
  });
  term.type(std::string(51, 'n')).key(kKeyTab).type("3/7/95");  // the 51st is refused: a beep
  term.click_on("< Save >", 2);
  term.then([&] { EXPECT_EQ(read_bytes("94-11-A.RNG"), page("3/7/95", std::string(50, 'n'))); });
  term.click_on("Previous Record", 0);  // stays on page 1, no beep
  term.then([&] {
    EXPECT_EQ(at(3, 5, 7), "Rec# 1 ");
    EXPECT_EQ(at(notes_row(4), load_col(59), 6), "3/7/95");
    EXPECT_EQ(term.beeps(), 1);
  });
  term.click_on("Next Record", 0);
  term.click_on("Next Record", 0);
  term.then([&] {
    EXPECT_EQ(at(3, 5, 7), "Rec# 3 ");
    EXPECT_EQ(at(notes_row(4), load_col(59), 8), std::string(8, ' '));
  });
  term.click_on("< Save >", 2);
  term.key(kKeyEnter);  // Enter beeps and stays
  leave_all();
  ASSERT_TRUE(run(browse_cartridge_loads));
  const std::string notes = read_bytes("94-11-A.RNG");
  ASSERT_EQ(notes.size(), 870u);
  EXPECT_EQ(notes.substr(290, 290), std::string(290, '\0'));
  EXPECT_EQ(notes.substr(580), std::string(290, ' '));
  EXPECT_EQ(term.beeps(), 2);
  EXPECT_EQ(read_bytes(kFile), kHeader + load_with_lot("94-11-A"));
}

TEST_F(RangeNotesTest, BackWithoutSaveWritesNothingAndTheBrowserKeepsItsLoad) {
  write_bytes(kFile, kHeader + load_with_lot("A1") + load_with_lot("B2"));
  term.click_on("Next Record", 0);
  open_notes();
  term.type("not kept");
  term.click_on("< Back >", 2);
  term.key(key_alt('d'));  // "Save the changes to Rec# 1 ?" Discard
  term.click_on("Save Changes", 0);
  term.click_on("< Exit >", 2);
  ASSERT_TRUE(run(browse_cartridge_loads));
  EXPECT_EQ(read_bytes("B2.RNG"), "");
  EXPECT_FALSE(file_exists("A1.RNG"));
  EXPECT_EQ(read_bytes(kFile), kHeader + load_with_lot("A1") + load_with_lot("B2"));
}

// The key is the lot number as typed, saved or not; keys that are not plain
// names stay inside the folder.
TEST_F(RangeNotesTest, UnsafeLotNumbersStayInTheFolder) {
  std::filesystem::create_directory("sub");
  std::filesystem::current_path("sub");
  write_bytes(kFile, kHeader + load_with_lot("A1"));
  for (const std::string lot : {"../AB", "94/11"}) {
    retype_lot(lot);
    open_notes();
    term.type("x");
    term.click_on("< Save >", 2);
    term.click_on("< Back >", 2);
    term.click_on("^Back^", 0);
    term.key(key_alt('d'));  // the lot number is not saved with the load
  }
  term.key(kKeyEsc);
  ASSERT_TRUE(run(browse_cartridge_loads));
  EXPECT_EQ(read_bytes("..%2FAB.RNG").size(), 290u);
  EXPECT_EQ(read_bytes("94%2F11.RNG").size(), 290u);
  EXPECT_FALSE(file_exists("../AB.RNG"));
  EXPECT_FALSE(file_exists("94"));
  std::filesystem::current_path("..");
}

TEST_F(RangeNotesTest, ABlankLotNumberHasNoNotes) {
  write_bytes(kFile, kHeader + load_with_lot(""));
  term.click_on("Extended Data", 0);
  term.click_on("Range Notes", 0);
  term.then([&] { EXPECT_TRUE(term.shows("No Lot#, So No Range Notes!")); });
  term.key(kKeyEnter);
  term.click_on("< Exit >", 2);
  ASSERT_TRUE(run(browse_cartridge_loads));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1);
}

}  // namespace
}  // namespace brax
