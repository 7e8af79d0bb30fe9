// The cartridge load browser on the scripted terminal: paging and its
// beeps, the extended window, Save Changes byte for byte, the empty file.
#include <cstdint>
#include <string>

#include "loads/cartridge/browse_cartridge_loads.h"
#include "loads/choices/reload_lists.h"
#include "screens/load_fixtures.h"
#include "common/cp437.h"

namespace brax {
namespace {

using testing::count_bytes;
using testing::ext_row;
using testing::file_exists;
using testing::header_bytes;
using testing::load_col;
using testing::LoadScreenTest;
using testing::main_row;
using testing::padded;
using testing::read_bytes;
using testing::write_bytes;

const std::string kFile = "RL48.LOD";
// Every load below starts from this header.
const std::string kHeader = header_bytes("308 Winchester", "2.015", "2.005");

// A load as the browser saves it: the header's name and lengths, no short
// trim-to copy, the given fields.
std::string load(const std::string& date, const std::string& lot, const std::string& bullet_maker,
                 std::int32_t fired) {
  // Starting from the header keeps its name at 155 and its lengths at 16 and 232. Bytes 29 to 32,
  // where a short trim-to copy would go, stay as the header has them.
  std::string b = kHeader;
  b.replace(0, 8, padded(date, 8));
  // The fired count is written as four count bytes at offset 8, with the counts at 12 and 25 set
  // to zero.
  b.replace(8, 4, count_bytes(fired));
  b.replace(12, 4, count_bytes(0));
  b.replace(25, 4, count_bytes(0));
  b.replace(33, 14, padded(bullet_maker, 14));
  b.replace(121, 12, padded(lot, 12));
  // The other text fields, blank.
  const struct {
    std::size_t offset, width;
  } blanks[] = {{21, 4},   {47, 5},  {52, 6},  {58, 12},  {76, 12},  {88, 9},  {97, 12}, {109, 12},
                {133, 12}, {145, 10}, {183, 6}, {189, 5}, {194, 5}, {199, 12}, {211, 8}, {219, 10}};
  for (const auto& f : blanks) b.replace(f.offset, f.width, std::string(f.width, ' '));
  return b;
}

// Each load has its own date, lot and bullet maker, with fired counts of 3, 1 and 0.
const std::string kLoad1 = load("01/02/95", "94-11-A", "Sierra", 3);
const std::string kLoad2 = load("02/03/95", "94-12-B", "Hornady", 1);
const std::string kLoad3 = load("03/04/95", "95-01-C", "Nosler", 0);

class BrowseCartridgeLoadsTest : public LoadScreenTest {
 protected:
  // Set before each test so that the browser opens RL48.LOD.
  BrowseCartridgeLoadsTest() { app.load_file = kFile; }
  bool browse() { return run(browse_cartridge_loads); }

  void next() { term.click_on("Next Record", 0); }
  void previous() { term.click_on("Previous Record", 0); }
  void extended() { term.click_on("Extended Data", 0); }
  void save_changes() { term.click_on("Save Changes", 0); }
  void back() { term.click_on("^Back^", 0); }
  void exit_extended() { term.click_on("< Exit >", 2); }
  void expect_shown(const std::string& number, const std::string& date, const std::string& bullet) {
    // The lambda captures by copy because term.then runs it after this function has returned, when
    // the reference parameters would no longer be valid.
    term.then([=, this] {
      EXPECT_EQ(at(3, 5, 7), "Rec# " + number + " ");
      EXPECT_EQ(at(main_row(2), load_col(3), 8), date);
      EXPECT_EQ(at(main_row(5), load_col(59), 7), padded(bullet, 7));
    });
  }
};

// Previous on the first load and Next on the last one each beep once and leave the shown load as
// it was.
TEST_F(BrowseCartridgeLoadsTest, PagesThroughTheLoadsAndBeepsAtEitherEnd) {
  write_bytes(kFile, kHeader + kLoad1 + kLoad2 + kLoad3);
  term.then([&] {
    EXPECT_EQ(at(3, load_col(26), 14), "308 Winchester");
    EXPECT_EQ(at(13, 48, 19), "Press [Esc] to exit");
    // The count is 3 and not 4, because the caliber header is not counted as a load.
    EXPECT_EQ(at(3, 5, 12), "Rec# 1 of 3 ") << "loads counted as the browser numbers them";
    EXPECT_EQ(at(main_row(2), load_col(17), 7), "94-11-A");
    EXPECT_EQ(at(main_row(11), load_col(35), 15), "< Next Record >");
    EXPECT_EQ(at(main_row(11), load_col(52), 19), "< Previous Record >");
    EXPECT_EQ(at(main_row(12), load_col(45), 17), "< Extended Data >");
    EXPECT_EQ(term.beeps(), 0);
  });
  expect_shown("1", "01/02/95", "Sierra");
  previous();
  expect_shown("1", "01/02/95", "Sierra");
  term.then([&] { EXPECT_EQ(term.beeps(), 1); });
  next();
  expect_shown("2", "02/03/95", "Hornady");
  next();
  expect_shown("3", "03/04/95", "Nosler");
  next();
  expect_shown("3", "03/04/95", "Nosler");
  term.then([&] { EXPECT_EQ(term.beeps(), 2); });
  term.key(kKeyEsc);
  ASSERT_TRUE(browse());
  EXPECT_FALSE(term.shows("308 Winchester"));
  // Paging writes nothing, and no file stays open after Esc.
  EXPECT_EQ(read_bytes(kFile), kHeader + kLoad1 + kLoad2 + kLoad3);
  EXPECT_EQ(app.files.open_count(), 0u);
}

// The extended window shows the header's max and trim lengths and the load's fired count of 3. The
// cursor starts on the row of the lengths.
TEST_F(BrowseCartridgeLoadsTest, ExtendedWindowShowsThePresetsAndTheLoadsData) {
  write_bytes(kFile, kHeader + kLoad1);
  extended();
  term.then([&] {
    EXPECT_EQ(term.screen().at(18, 4).ch, glyph::kTL2) << "the browser's extended window has a double border";
    EXPECT_EQ(at(18, 5, 7), "Rec# 1 ");
    EXPECT_EQ(at(18, load_col(26), 20), "Extended Reload Data");
    EXPECT_EQ(at(ext_row(2), load_col(10), 5), "2.015");
    EXPECT_EQ(at(ext_row(2), load_col(33), 5), "2.005");
    EXPECT_EQ(at(ext_row(5), load_col(26), 4), " 3  ");
    EXPECT_EQ(at(ext_row(5), load_col(41), 4), " 0  ");
    EXPECT_EQ(at(25, load_col(1), 16), "< Save Changes >");
    EXPECT_EQ(at(25, load_col(17), 14), "< Print Load >");
    EXPECT_EQ(at(25, load_col(31), 15), "< Range Notes >");
    EXPECT_EQ(at(25, load_col(46), 10), "< ^Back^ >");
    EXPECT_EQ(at(25, load_col(56), 8), "< Help >");
    EXPECT_EQ(at(25, load_col(64), 8), "< Exit >");
    EXPECT_EQ(term.cursor().row, ext_row(2));
    EXPECT_EQ(term.cursor().col, load_col(54));
  });
  exit_extended();
  ASSERT_TRUE(browse());
  EXPECT_FALSE(term.shows("Extended Reload Data"));
  EXPECT_EQ(read_bytes(kFile), kHeader + kLoad1);
}

// Save Changes without an edit writes back every byte, including odd ones
// no screen would write (a zero byte inside a text, a reserved byte set).
TEST_F(BrowseCartridgeLoadsTest, SaveChangesWithoutAnEditKeepsEveryByte) {
  // Byte 3 is a zero inside the date, byte 71 falls between the blanked fields at 58 and 76, and
  // byte 40 is a byte above 127 inside the bullet maker.
  std::string odd = kLoad2;
  odd[3] = '\0';
  odd[71] = 'x';
  odd[40] = '\xe9';
  write_bytes(kFile, kHeader + kLoad1 + odd + kLoad3);
  next();
  extended();
  save_changes();
  // Numbered as the browser numbers loads: the caliber header is not one.
  term.then([&] { EXPECT_TRUE(term.shows(std::string("Saved Rec# 2 in ") + kFile)) << term.row_text(25); });
  // A second save of the same load must still leave the bytes unchanged.
  save_changes();
  exit_extended();
  ASSERT_TRUE(browse());
  EXPECT_EQ(read_bytes(kFile), kHeader + kLoad1 + odd + kLoad3);
}

TEST_F(BrowseCartridgeLoadsTest, MainWindowEditsAreKeptOnlyBySaveChanges) {
  write_bytes(kFile, kHeader + kLoad1);
  // Six backspaces erase "Sierra" so that "Speer" replaces it.
  term.click(main_row(5), load_col(59) + 6).keys({kKeyBackspace, kKeyBackspace, kKeyBackspace,
                                                  kKeyBackspace, kKeyBackspace, kKeyBackspace});
  term.type("Speer");
  extended();
  back();
  // Going back from the extended window asks because the main window changed; Discard reads the
  // stored load again.
  term.key(key_alt('d'));                   // "Save the changes to Rec# 1 ?" Discard
  expect_shown("1", "01/02/95", "Sierra");  // not saved: read again
  term.click(main_row(5), load_col(59) + 6).keys({kKeyBackspace, kKeyBackspace, kKeyBackspace,
                                                  kKeyBackspace, kKeyBackspace, kKeyBackspace});
  term.type("Speer");
  extended();
  // The two tabs reach the fired count, whose two characters are erased and replaced by 7. The
  // later save keeps both this edit and the main window's edit.
  term.keys({kKeyTab, kKeyTab}).keys({kKeyBackspace, kKeyBackspace}).type("7");
  save_changes();
  back();
  expect_shown("1", "01/02/95", "Speer");
  term.key(kKeyEsc);
  ASSERT_TRUE(browse());
  std::string saved = kLoad1;
  saved.replace(33, 14, padded("Speer", 14));
  saved.replace(8, 4, count_bytes(7));
  EXPECT_EQ(read_bytes(kFile), kHeader + saved);
}

// A load written by new-load entry: Save Changes gives it the caliber's
// stored name and drops the short trim-to copy.
TEST_F(BrowseCartridgeLoadsTest, SaveChangesFillsTheCaliberNameAndDropsTheShortCopy) {
  // A blank name and a short trim-to copy of "2.00" at offset 29. Saving restores the header's
  // name and clears offset 29, giving exactly kLoad1.
  std::string entered = kLoad1;
  entered.replace(155, 28, std::string(28, ' '));
  entered.replace(29, 4, "2.00");
  write_bytes(kFile, kHeader + entered);
  extended();
  save_changes();
  exit_extended();
  ASSERT_TRUE(browse());
  EXPECT_EQ(read_bytes(kFile), kHeader + kLoad1);
}

// A file holding only the header beeps once and shows an empty Rec# 1. Saving appends one 302-byte
// load, 604 bytes in all, which takes its name and max length from the header and has a zeroed
// short copy and a fired count of zero.
TEST_F(BrowseCartridgeLoadsTest, AHeaderOnlyFileBeepsOnceAndSaveChangesWritesTheFirstLoad) {
  write_bytes(kFile, kHeader);
  term.then([&] {
    EXPECT_EQ(term.beeps(), 1);
    EXPECT_EQ(at(3, 5, 7), "Rec# 1 ");
  });
  term.click(main_row(2), load_col(17)).type("A1");
  extended();
  save_changes();
  exit_extended();
  ASSERT_TRUE(browse());
  const std::string file = read_bytes(kFile);
  ASSERT_EQ(file.size(), 604u);
  EXPECT_EQ(file.substr(0, 302), kHeader);
  EXPECT_EQ(file.substr(302 + 121, 12), padded("A1", 12));
  EXPECT_EQ(file.substr(302 + 155, 28), padded("308 Winchester", 28));
  EXPECT_EQ(file.substr(302 + 16, 5), "2.015");
  EXPECT_EQ(file.substr(302 + 29, 4), std::string(4, '\0'));
  EXPECT_EQ(file.substr(302 + 8, 4), count_bytes(0));
}

// With no file, Ok leaves no RL48.LOD behind. Help shows how to start a load and then leaves an
// empty RL48.LOD, which the second run opens without the no-data message.
TEST_F(BrowseCartridgeLoadsTest, ANeverUsedCaliberSaysNoDataOkRemovesTheFileHelpKeepsIt) {
  term.then([&] { EXPECT_TRUE(term.shows("No data in this file !")); });
  term.key(kKeyEnter);  // Ok
  ASSERT_TRUE(browse());
  EXPECT_FALSE(file_exists(kFile));

  term.click_on("Help", 0);
  term.then([&] { EXPECT_TRUE(term.shows("You must first select [New] from the main Menu")); });
  term.key(kKeyEnter);
  ASSERT_TRUE(browse());
  EXPECT_TRUE(file_exists(kFile));
  EXPECT_EQ(read_bytes(kFile), "");
  EXPECT_FALSE(term.shows("No data in this file !"));
}

}  // namespace
}  // namespace brax
