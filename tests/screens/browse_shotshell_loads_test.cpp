// The shotshell load browser on the scripted terminal: paging and its
// beeps, Save Changes byte for byte, range notes keyed by gauge and load
// number, the shotshell load sheet, files of arbitrary bytes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "loads/shotshell/browse_shotshell_loads.h"
#include "records/cartridge_load_record.h"
#include "screens/load_fixtures.h"
#include "screens/printout_fixtures.h"
#include "common/cp437.h"
#include "loads/kit/load_file.h"

namespace brax {
namespace {

using testing::ext_row;
using testing::file_exists;
using testing::load_col;
using testing::LoadScreenTest;
using testing::main_row;
using testing::padded;
using testing::read_bytes;
using testing::write_bytes;
using testing::write_owner_setup;

const std::string kFile = "SG2.LOD";
const std::string kHeader = "12 Gauge Shotgun Load   ";
// Bytes 24-258: what the file system put there when the first load was written.
const std::string kGap(235, '\0');

// The record's fields in file order: offset and width.
struct Slot {
  std::size_t offset, width;
};
constexpr Slot kDate{0, 8}, kLoadNo{8, 8}, kWeapon{16, 24}, kChoke{40, 10}, kPattern{50, 4},
    kPrimerMfg{54, 12}, kPrimerNo{66, 6}, kShotMfg{72, 12}, kShotSize{84, 6}, kShotWeight{90, 6},
    kWad{96, 15}, kPowderMfg{111, 12}, kPowderType{123, 12}, kCharge{135, 6}, kHull{141, 12},
    kBushing{153, 6}, kVelocity{159, 5}, kDram{164, 6}, kRemarks{170, 65}, kNotUsed{235, 24};

void put(std::string& record, Slot s, const std::string& text) {
  record.replace(s.offset, s.width, padded(text, s.width));
}

// A load as new-load entry writes it: every field blank-padded, blanks in
// the unused tail.
std::string entered(const std::string& load_number, const std::string& date, const std::string& remarks) {
  std::string r(259, '\0');
  put(r, kDate, date);
  put(r, kLoadNo, load_number);
  put(r, kWeapon, "Rem 870 Wingmaster");
  put(r, kChoke, "Modified");
  put(r, kPattern, "65");
  put(r, kPrimerMfg, "Winchester");
  put(r, kPrimerNo, "209");
  put(r, kShotMfg, "Lawrence");
  put(r, kShotSize, "7 1/2");
  put(r, kShotWeight, "1 1/8");
  put(r, kWad, "WAA12SL");
  put(r, kPowderMfg, "Hodgdon");
  put(r, kPowderType, "Clays");
  put(r, kCharge, "18.0");
  put(r, kHull, "AA HS");
  put(r, kBushing, "#5");
  put(r, kVelocity, "1145");
  put(r, kDram, "2 3/4");
  put(r, kRemarks, remarks);
  put(r, kNotUsed, "");
  return r;
}

const std::string kLoad1 = entered("7", "01/02/95", "Trap, 16 yd");
const std::string kLoad2 = entered("8", "02/03/95", "Fine on clays");
const std::string kLoad3 = entered("120", "03/04/95", "");

std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Pseudo-random bytes, the same on every run.
std::string junk(std::size_t size, unsigned seed) {
  std::string b(size, '\0');
  for (char& c : b) {
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>(seed >> 16);
  }
  return b;
}

class BrowseShotshellLoadsTest : public LoadScreenTest {
 protected:
  BrowseShotshellLoadsTest() { app.load_file = kFile; }
  bool browse() { return run(browse_shotshell_loads); }

  void next() { term.click_on("Next Record", 0); }
  void previous() { term.click_on("Previous Record", 0); }
  void extended() { term.click_on("Extended Data", 0); }
  void save_changes() { term.click_on("Save Changes", 0); }
  void back() { term.click_on("^Back^", 0); }
  void exit_extended() { term.click_on("< Exit >", 2); }
  void expect_shown(const std::string& number, const std::string& load_number, const std::string& date) {
    term.then([=, this] {
      EXPECT_EQ(at(3, 5, 7), "Rec# " + number + " ");
      EXPECT_EQ(at(main_row(2), load_col(3), 8), date);
      EXPECT_EQ(at(main_row(2), load_col(20), 3), padded(load_number, 3));
    });
  }
};

TEST_F(BrowseShotshellLoadsTest, AHeaderOnlyFileBeepsOnceAndSaveChangesWritesTheFirstLoad) {
  write_bytes(kFile, kHeader);
  term.then([&] {
    EXPECT_EQ(term.beeps(), 1);
    EXPECT_EQ(at(3, 5, 7), "Rec# 1 ");
    EXPECT_EQ(at(3, load_col(26), 21), "12 Gauge Shotgun Load");
    EXPECT_EQ(at(main_row(2), load_col(20), 3), sp(3));
  });
  term.click(main_row(2), load_col(20)).type("7");
  extended();
  save_changes();
  exit_extended();
  ASSERT_TRUE(browse());
  const std::string file = read_bytes(kFile);
  ASSERT_EQ(file.size(), 518u);
  EXPECT_EQ(file.substr(0, 24), kHeader);
  EXPECT_EQ(file.substr(24, 235), kGap);
  // A new record: every field written, blank, the unused tail zero bytes.
  std::string first(259, ' ');
  put(first, kLoadNo, "7");
  first.replace(kNotUsed.offset, kNotUsed.width, std::string(kNotUsed.width, '\0'));
  EXPECT_EQ(file.substr(259), first);
}

// Past the last load beeps and stays; before the first stays without a
// beep; Enter beeps; Shift+Tab does nothing.
TEST_F(BrowseShotshellLoadsTest, PagesThroughTheLoadsWithItsOwnKeyRules) {
  write_bytes(kFile, kHeader + kGap + kLoad1 + kLoad2 + kLoad3);
  term.then([&] {
    EXPECT_EQ(term.screen().at(3, 4).ch, glyph::kTL1) << "the shotshell windows have a single border";
    EXPECT_EQ(at(3, load_col(26), 21), "12 Gauge Shotgun Load");
    EXPECT_EQ(at(13, 46, 19), "Press [Esc] to exit");
    EXPECT_EQ(at(main_row(8), load_col(3), 5), "1 1/8");  // the shot weight, field 10
    EXPECT_EQ(at(main_row(11), load_col(35), 15), "< Next Record >");
    EXPECT_EQ(at(main_row(11), load_col(52), 19), "< Previous Record >");
    EXPECT_EQ(at(main_row(12), load_col(45), 17), "< Extended Data >");
    EXPECT_EQ(term.beeps(), 0);
  });
  expect_shown("1", "7", "01/02/95");
  previous();
  expect_shown("1", "7", "01/02/95");
  term.then([&] { EXPECT_EQ(term.beeps(), 0); });
  next();
  expect_shown("2", "8", "02/03/95");
  next();
  expect_shown("3", "120", "03/04/95");
  next();
  expect_shown("3", "120", "03/04/95");
  term.then([&] { EXPECT_EQ(term.beeps(), 1); });
  term.key(kKeyEnter);
  term.key(kKeyTab);
  CursorPlace on_load_number{};
  term.then([&] {
    EXPECT_EQ(term.beeps(), 2);
    on_load_number = term.cursor();
    EXPECT_EQ(on_load_number.row, main_row(2));
  });
  term.key(kKeyBackTab);
  term.then([&] {
    EXPECT_EQ(term.cursor().row, on_load_number.row);
    EXPECT_EQ(term.cursor().col, on_load_number.col);
  });
  term.key(kKeyEsc);
  ASSERT_TRUE(browse());
  EXPECT_FALSE(term.shows("12 Gauge Shotgun Load"));
  EXPECT_EQ(term.beeps(), 2);
  EXPECT_EQ(read_bytes(kFile), kHeader + kGap + kLoad1 + kLoad2 + kLoad3);
  EXPECT_EQ(app.files.open_count(), 0u);
}

// Loads as the entry writes them, and one with bytes no screen writes (a
// zero byte in a text, a byte above 127, something in the unused tail):
// Save Changes without an edit writes every byte back, and keeps the window.
TEST_F(BrowseShotshellLoadsTest, SaveChangesWithoutAnEditKeepsEveryByte) {
  std::string odd = kLoad2;
  odd[kDate.offset + 3] = '\0';
  odd[kWad.offset + 1] = '\xe9';
  odd[kNotUsed.offset + 5] = 'x';
  const std::string gap = junk(235, 7);
  write_bytes(kFile, kHeader + gap + kLoad1 + odd + kLoad3);
  next();
  extended();
  save_changes();
  save_changes();
  term.then([&] { EXPECT_TRUE(term.shows("Extended Reload Data")); });
  back();
  previous();
  extended();
  save_changes();
  back();
  next();
  next();
  extended();
  save_changes();
  exit_extended();
  ASSERT_TRUE(browse());
  EXPECT_EQ(read_bytes(kFile), kHeader + gap + kLoad1 + odd + kLoad3);
}

TEST_F(BrowseShotshellLoadsTest, AnEditRewritesOnlyTheCurrentLoad) {
  write_bytes(kFile, kHeader + kGap + kLoad1 + kLoad2 + kLoad3);
  next();
  term.click(main_row(2), load_col(29) + 18).key(kKeyEnd).type(" 2");  // after "Rem 870 Wingmaster"
  extended();
  term.then([&] {
    EXPECT_EQ(term.screen().at(18, 4).ch, glyph::kTL1);
    EXPECT_EQ(at(18, 5, 7), "Rec# 2 ");
    for (int col = 5; col < 12; ++col) {  // black on white, as its window, whatever the screen's colours
      EXPECT_EQ(term.screen().at(18, col).fg, kBlack) << col;
      EXPECT_EQ(term.screen().at(18, col).bg, kLightGray) << col;
    }
    EXPECT_EQ(at(18, load_col(26), 20), "Extended Reload Data");
    EXPECT_EQ(at(ext_row(2), load_col(14), 5), "2 3/4");
    EXPECT_EQ(at(ext_row(2), load_col(49), 4), "1145");
    EXPECT_EQ(at(25, load_col(1), 16), "< Save Changes >");
    EXPECT_EQ(at(25, load_col(64), 8), "< Exit >");
  });
  term.click(ext_row(5), load_col(11) + 13).key(kKeyEnd).type(", 27 yd");
  term.key(kKeyEnter);  // beeps, nothing else
  save_changes();
  back();
  expect_shown("2", "8", "02/03/95");
  term.then([&] { EXPECT_EQ(at(main_row(2), load_col(29), 20), "Rem 870 Wingmaster 2"); });
  term.key(kKeyEsc);
  ASSERT_TRUE(browse());
  EXPECT_EQ(term.beeps(), 1);
  std::string corrected = kLoad2;
  put(corrected, kWeapon, "Rem 870 Wingmaster 2");
  put(corrected, kRemarks, "Fine on clays, 27 yd");
  EXPECT_EQ(read_bytes(kFile), kHeader + kGap + kLoad1 + corrected + kLoad3);
}

// Exit leaves the whole browse; the next browse starts with the flag clear
// and stays after its first ^Back^, the extended window still on screen.
TEST_F(BrowseShotshellLoadsTest, ExitDoesNotEndALaterBrowseAtItsFirstBack) {
  write_bytes(kFile, kHeader + kGap + kLoad1);
  extended();
  exit_extended();
  ASSERT_TRUE(browse());
  EXPECT_TRUE(app.shotshell_end);
  EXPECT_FALSE(term.shows("Extended Reload Data"));

  extended();
  back();
  term.then([&] {
    EXPECT_TRUE(term.shows("Extended Reload Data"));
    EXPECT_EQ(at(main_row(2), load_col(20), 1), "7");
  });
  term.key(kKeyEsc);
  ASSERT_TRUE(browse());
  EXPECT_FALSE(term.shows("Extended Reload Data"));
  EXPECT_EQ(read_bytes(kFile), kHeader + kGap + kLoad1);
}

// Window row r, column c of the notes window (interior from row 4, col 5).
int notes_row(int r) { return 3 + r; }

// The key is the gauge title's first six characters and the load number:
// "12 Gau7"; loads 12 and 120 share one file, a load number of blanks has
// the title's six alone. A header of zero bytes (emptied outside the
// program) gives the gauge's stored title and is not written.
TEST_F(BrowseShotshellLoadsTest, RangeNotesAreKeyedByGaugeTitleAndLoadNumber) {
  const std::string zero_header(24, '\0');
  const std::string blank_number = entered("", "04/05/95", "");
  write_bytes(kFile, zero_header + kGap + kLoad1 + kLoad3 + blank_number);
  term.then([&] { EXPECT_EQ(at(3, load_col(26), 21), "12 Gauge Shotgun Load"); });
  extended();
  term.click_on("Range Notes", 0);
  term.then([&] {
    EXPECT_EQ(at(notes_row(1), load_col(2), 10), "LOAD # - 7");
    EXPECT_EQ(at(notes_row(1), load_col(41), 21), "12 Gauge Shotgun Load");
    EXPECT_EQ(read_bytes("12 Gau7.RNG"), "");
  });
  term.click_on("< Help >", 2);
  term.then([&] {
    EXPECT_TRUE(term.shows("Range Notes Help"));
    EXPECT_TRUE(term.shows("Notes can hold anything"));
    EXPECT_TRUE(term.shows("there is no New entry for them."));
  });
  term.key(kKeyEnter);
  term.type("Good for trap").key(kKeyTab).type("03/07/95");
  term.click_on("< Save >", 2);
  term.click_on("< Back >", 2);
  back();
  next();
  extended();
  term.click_on("Range Notes", 0);
  term.then([&] { EXPECT_TRUE(file_exists("12 Gau12.RNG")); });
  term.click_on("< Back >", 2);
  back();
  next();
  extended();
  term.click_on("Range Notes", 0);
  term.then([&] { EXPECT_TRUE(file_exists("12 Gau.RNG")); });
  term.click_on("< Back >", 2);
  back();
  // A load number emptied on screen: no notes.
  previous();
  term.click(main_row(2), load_col(20) + 3).keys({kKeyBackspace, kKeyBackspace, kKeyBackspace});
  extended();
  term.click_on("Range Notes", 0);
  term.then([&] { EXPECT_TRUE(term.shows("No Load#, So No Range Notes!")); });
  term.key(kKeyEnter);
  exit_extended();
  term.key(key_alt('d'));  // the emptied load number: "Save the changes ... ?" Discard
  ASSERT_TRUE(browse());
  EXPECT_EQ(read_bytes("12 Gau7.RNG"), padded("03/07/95", 8) + padded("Good for trap", 50) + sp(4 * 58));
  EXPECT_EQ(read_bytes(kFile), zero_header + kGap + kLoad1 + kLoad3 + blank_number);
  int notes_files = 0;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    if (entry.path().extension() == ".RNG") ++notes_files;
  EXPECT_EQ(notes_files, 3);
}

// The shotshell sheet as its layout gives it, for the load entered below.
std::string expected_sheet() {
  const std::string u(77, '_');
  const std::string e;
  const std::vector<std::string> lines = {
      "From the reloading bench of    -    " + padded("Ann Oakley", 35),
      e, e, e, e,
      sp(25) + "12 Gauge Shotgun Load   " + sp(4) + "LOAD# - " + "8       ",
      e, e,
      " Date      Weapon Patterned          Choke     Pattern %      Primer mfg  ",
      u, e,
      "02/03/95" + sp(2) + padded("Rem 870 Wingmaster", 24) + sp(2) + "Modified  " + sp(4) + "65  " + sp(6) +
          "Winchester  ",
      e, e, e, e, e,
      "Primer #       Shot mfg      Shot Size      Shot Weight           Wad     ",
      u, e,
      "209   " + sp(6) + "Lawrence    " + sp(6) + "7 1/2 " + sp(8) + "1 1/8  oz" + sp(8) + "WAA12SL        ",
      e, e, e, e, e,
      "Powder mfg     Powder Type      Charge Weight    Velocity  Dram Equivilent",
      u, e,
      "Hodgdon     " + sp(5) + "Clays       " + sp(5) + "18.0  " + sp(1) + " gr" + sp(7) + "1145 " + sp(8) + "2 3/4 ",
      e, e, e,
      "Notes - " + padded("Fine on clays", 65),
  };
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out + "\f\r\n";
}

// Range notes leave the current load alone: Print Load afterwards prints
// the load shown before, from the file (not the unsaved edit), and the
// browser's file stays open for the next move.
TEST_F(BrowseShotshellLoadsTest, PrintLoadAfterRangeNotesPrintsTheLoadShownBefore) {
  write_owner_setup(app, "LPT1:");
  write_bytes(kFile, kHeader + kGap + kLoad1 + kLoad2 + kLoad3);
  next();
  extended();
  term.click(ext_row(5), load_col(11) + 13).type(" (unsaved)");
  term.click_on("Range Notes", 0);
  term.click_on("< Back >", 2);
  term.click_on("Print Load", 0);
  term.then([&] {
    EXPECT_EQ(printer().output(), expected_sheet());
    EXPECT_EQ(printer().streams_closed(), 1);
    EXPECT_EQ(printer().streams_abandoned(), 0);
    EXPECT_TRUE(app.files.is_open(kLoadFileNumber));
    EXPECT_EQ(app.shotshell_record_number, 3);
  });
  back();
  term.key(key_alt('d'));  // "Save the changes to Rec# 2 ?" Discard
  next();
  expect_shown("3", "120", "03/04/95");
  term.key(kKeyEsc);
  ASSERT_TRUE(browse());
  EXPECT_EQ(read_bytes(kFile), kHeader + kGap + kLoad1 + kLoad2 + kLoad3);
}

// Arbitrary bytes everywhere, the header and bytes 24-258 included, and a
// last record cut short: paged, saved without an edit, printed, never
// harmed. The short record is counted (more than half of it is there) and
// saving it keeps what was there and gives the rest its fill: blanks in
// the text fields, zero bytes in the one Save Changes writes as zeros.
TEST_F(BrowseShotshellLoadsTest, ArbitraryBytesArePagedSavedAndPrinted) {
  write_owner_setup(app, "LPT1:");
  const std::string bytes = junk(259 * 3 + 150, 4242);
  write_bytes(kFile, bytes);
  extended();
  save_changes();
  term.click_on("Print Load", 0);
  term.click_on("Range Notes", 0);  // whatever the load number bytes are, the name stays in the folder
  term.then([&] {
    EXPECT_TRUE(term.shows("** Range Notes **") || term.shows("No Load#"));
    EXPECT_EQ(read_bytes(kFile), bytes);
  });
  term.key(kKeyEsc);
  back();
  next();
  next();
  term.then([&] { EXPECT_EQ(at(3, 5, 7), "Rec# 3 "); });
  next();  // past the last: beep, stays
  term.then([&] { EXPECT_EQ(at(3, 5, 7), "Rec# 3 "); });
  extended();
  save_changes();
  exit_extended();
  ASSERT_TRUE(browse());
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_EQ(read_bytes(kFile), bytes + std::string(235 - 150, ' ') + std::string(24, '\0'));
  const std::string& out = printer().output();
  ASSERT_GT(out.size(), 3u);
  EXPECT_EQ(out.substr(0, 36), "From the reloading bench of    -    ");
  EXPECT_EQ(out.substr(out.size() - 3), "\f\r\n");
  for (const auto& entry : std::filesystem::directory_iterator("."))
    EXPECT_TRUE(entry.is_regular_file()) << entry.path();
}

}  // namespace
}  // namespace brax
