// The new firearm entry screen on the scripted terminal: layout, field
// movement, the saved bytes, refusals, Esc and Cancel, the "Add Another ?"
// answers and slot reuse.
#include <string>
#include <vector>

#include "common/runtime_error.h"
#include "records/firearm_record.h"
#include "firearms/new_firearm.h"
#include "faulty_io.h"
#include "screens/firearm_fixtures.h"
#include "common/cp437.h"

namespace brax {
namespace {

using testing::FirearmScreenTest;
using testing::kFieldAt;
using testing::money_bytes;
using testing::padded;
using testing::Place;
using testing::read_bytes;
using testing::scol;
using testing::srow;

constexpr Place kSaveAt{20, 6}, kHelpAt{20, 32}, kCancelAt{20, 57};

// A record image built straight from the file format, field by field.
std::string record_bytes(const std::vector<std::string>& texts, const std::string& price, const std::string& cost,
                         const std::string& reserved1 = std::string(8, '\0'),
                         const std::string& reserved2 = std::string(18, '\0')) {
  return padded(texts[0], 24) + padded(texts[1], 20) + padded(texts[2], 20) + padded(texts[3], 20) +
         padded(texts[4], 4) + padded(texts[5], 10) + price + padded(texts[6], 23) + reserved1 + cost + reserved2 +
         padded(texts[7], 57);
}

class NewFirearmTest : public FirearmScreenTest {
 protected:
  // Tab through all ten fields typing one text into each.
  void fill(const std::vector<std::string>& ten) {
    for (const auto& text : ten) term.type(text).key(kKeyTab);
  }
  bool run_screen() { return run(enter_new_firearm); }
  CursorPlace field_cursor(int n, int typed = 0) const {
    return {srow(kFieldAt[n - 1].row), scol(kFieldAt[n - 1].col) + typed};
  }
  // A file of `count` records, each make "Gun n" with reserved bytes of n.
  static void make_file(int count, std::vector<int> deleted) {
    testing::write_rifle_file(
        count,
        [](int n) {
          FirearmRecord r;
          r.bytes.fill(static_cast<std::uint8_t>(n));
          r.set_make("Gun " + std::to_string(n));
          return r;
        },
        deleted);
  }

  const std::vector<std::string> kTexts{"Remington", "700 BDL", "A123456", ".30-06", "22", "03-07-1995",
                                        "1,250.00", "Scope", "Bought used", "1250.5"};
  const std::string kTextsSaved = record_bytes({"Remington", "700 BDL", "A123456", ".30-06", "22", "03-07-1995",
                                                "Scope", "Bought used"},
                                               money_bytes(12500000), money_bytes(12505000));
};

TEST_F(NewFirearmTest, DrawsTheWindowWithTitleLabelsBoxesAndButtons) {
  term.then([&] {
    EXPECT_EQ(at(3, scol(29), 14), " ** Rifles ** ");
    EXPECT_EQ(term.screen().at(3, 4).ch, glyph::kTL2);
    EXPECT_EQ(term.screen().at(24, 76).ch, glyph::kBR2);
    EXPECT_EQ(term.screen().at(srow(19), 4).ch, glyph::kTeeLeft21);
    const struct {
      int row, col;
      std::string text;
      int box_row, box_col;  // top-left corner of its box
    } labels[] = {
        {2, 2, "Make: ", 1, 8},         {2, 39, "Model:", 1, 46},
        {5, 2, "Serial #:", 4, 11},     {5, 37, "Caliber:", 4, 46},
        {8, 2, "Barrel Length:", 7, 17}, {8, 36, "Date Purchased:", 7, 51},
        {11, 2, "Purchase Price: ", 10, 18}, {11, 32, "Accessories: ", 10, 45},
        {14, 2, "Note:", 13, 8},        {17, 2, "Replacement Cost Including Accessories:", 16, 42},
    };
    for (const auto& l : labels) {
      EXPECT_EQ(at(srow(l.row), scol(l.col), static_cast<int>(l.text.size())), l.text);
      EXPECT_EQ(term.screen().at(srow(l.box_row), scol(l.box_col)).ch, glyph::kTL1) << l.text;
    }
    EXPECT_EQ(at(srow(8), scol(25), 6), "inches");
    EXPECT_EQ(at(srow(11), scol(19), 1), "$");
    EXPECT_EQ(at(srow(17), scol(43), 1), "$");
    EXPECT_EQ(term.screen().at(srow(18), scol(54)).ch, glyph::kBR1);  // replacement cost box
    EXPECT_EQ(at(srow(20), scol(6), 8), "< Save >");
    EXPECT_EQ(at(srow(20), scol(32), 8), "< Help >");
    EXPECT_EQ(at(srow(20), scol(57), 10), "< Cancel >");
    EXPECT_EQ(term.screen().at(srow(1), scol(1)).bg, kLightGray);
    EXPECT_EQ(term.screen().at(srow(1), scol(1)).fg, kBlack);
    EXPECT_EQ(term.cursor().row, field_cursor(1).row);
    EXPECT_EQ(term.cursor().col, field_cursor(1).col);
  });
  EXPECT_FALSE(run_screen());
}

TEST_F(NewFirearmTest, SavesEveryFieldByteExactAndLeavesOnNo) {
  fill(kTexts);
  click_button(kSaveAt);
  term.then([&] { EXPECT_TRUE(term.shows("Add Another ?")); });
  term.keys({kKeyTab, kKeyEnter});  // "No"
  ASSERT_TRUE(run_screen());
  EXPECT_EQ(read_bytes("RIFLE.DAT"), kTextsSaved);
  EXPECT_FALSE(term.shows("Rifles"));
  EXPECT_FALSE(app.files.is_open(1));
}

TEST_F(NewFirearmTest, FieldsTakeNoMoreThanTheirMaximum) {
  term.type("ABCDEFGHIJKLMNOPQRSTUVWXY").key(kKeyTab);  // 25 typed, 20 kept
  term.key(kKeyTab).key(kKeyTab).key(kKeyTab).type("123456");  // barrel length keeps 4
  click_button(kSaveAt);
  term.keys({kKeyTab, kKeyEnter});
  ASSERT_TRUE(run_screen());
  const std::string saved = record(1);
  EXPECT_EQ(saved.substr(0, 24), padded("ABCDEFGHIJKLMNOPQRST", 24));
  EXPECT_EQ(saved.substr(84, 4), "1234");
  EXPECT_EQ(term.beeps(), 5 + 2);
}

TEST_F(NewFirearmTest, EmptyMakeIsRefusedAndNothingIsWritten) {
  term.key(kKeyTab).type("700 BDL");
  click_button(kSaveAt);
  term.then([&] {
    EXPECT_TRUE(term.shows("No Make, can not save !"));
    EXPECT_FALSE(term.shows("Model:"));  // the entry window is already closed
  });
  term.key(kKeyEnter);
  ASSERT_TRUE(run_screen());
  EXPECT_EQ(read_bytes("RIFLE.DAT"), "");
}

TEST_F(NewFirearmTest, BlankMakeIsNotEmptyAndIsSaved) {
  term.type("   ").key(kKeyTab).type("Mystery");
  click_button(kSaveAt);
  term.keys({kKeyTab, kKeyEnter});
  ASSERT_TRUE(run_screen());
  const std::string saved = record(1);
  EXPECT_EQ(saved.substr(0, 24), std::string(24, ' '));
  EXPECT_EQ(saved.substr(24, 20), padded("Mystery", 20));
}

TEST_F(NewFirearmTest, TabAndEnterWrapAfterTheLastFieldShiftTabStopsAtTheFirst) {
  term.key(kKeyBackTab).type("Co");                                   // still field 1
  for (int i = 0; i < 9; ++i) term.key(i % 2 ? kKeyEnter : kKeyTab);  // to field 10
  term.type("99").key(kKeyTab).type("lt");                            // wraps to field 1
  term.then([&] {
    EXPECT_EQ(term.cursor().row, field_cursor(1).row);
    EXPECT_EQ(term.cursor().col, field_cursor(1, 4).col);
  });
  term.key(kKeyBackTab).key(kKeyBackTab);  // field 1 stays field 1
  term.keys({kKeyTab, kKeyTab, kKeyBackTab}).type("X");  // field 3, back to 2
  click_button(kSaveAt);
  term.keys({kKeyTab, kKeyEnter});
  ASSERT_TRUE(run_screen());
  const std::string saved = record(1);
  EXPECT_EQ(saved.substr(0, 24), padded("Colt", 24));
  EXPECT_EQ(saved.substr(24, 20), padded("X", 20));
  EXPECT_EQ(saved.substr(137, 8), money_bytes(990000));
}

TEST_F(NewFirearmTest, ClickSelectsAField) {
  click_field(4);
  term.type(".308");
  click_field(1);
  term.type("Savage");
  click_button(kSaveAt);
  term.keys({kKeyTab, kKeyEnter});
  ASSERT_TRUE(run_screen());
  const std::string saved = record(1);
  EXPECT_EQ(saved.substr(0, 24), padded("Savage", 24));
  EXPECT_EQ(saved.substr(64, 20), padded(".308", 20));
}

TEST_F(NewFirearmTest, EscAndCancelLeaveWithoutWriting) {
  for (const bool by_button : {false, true}) {
    const Grid before = ui.compose();
    term.type("Colt");
    if (by_button) click_button(kCancelAt);
    else term.key(kKeyEsc);
    ASSERT_TRUE(run_screen());
    EXPECT_EQ(read_bytes("RIFLE.DAT"), "");
    EXPECT_EQ(ui.compose(), before);
    EXPECT_FALSE(app.files.is_open(1));
  }
}

TEST_F(NewFirearmTest, HelpShowsItsAlertAndReturnsToTheFirstField) {
  term.key(kKeyTab).key(kKeyTab);
  click_button(kHelpAt);
  term.then([&] {
    EXPECT_TRUE(term.shows("   New Record Help"));
    EXPECT_TRUE(term.shows("When all information is entered use the mouse and click"));
    EXPECT_TRUE(term.shows("< Save >"));
  });
  term.key(kKeyEnter);
  term.then([&] {
    EXPECT_FALSE(term.shows("New Record Help"));
    EXPECT_EQ(term.cursor().row, field_cursor(1).row);
    EXPECT_EQ(term.cursor().col, field_cursor(1).col);
  });
  EXPECT_FALSE(run_screen());
}

TEST_F(NewFirearmTest, YesOpensAFreshWindowOnTheNextSlot) {
  make_file(7, {3});
  term.type("First");
  click_button(kSaveAt);
  term.key(kKeyEnter);  // "Yes"
  term.then([&] {
    EXPECT_FALSE(term.shows("First"));  // empty fields again
    EXPECT_EQ(term.cursor().col, field_cursor(1).col);
  });
  term.type("Second");
  click_button(kSaveAt);
  term.keys({kKeyTab, kKeyEnter});
  ASSERT_TRUE(run_screen());
  EXPECT_EQ(read_bytes("RIFLE.DAT").size(), 8u * 220);
  // The reused slot keeps its own reserved bytes; the appended record takes
  // those of the last record the search read (record 7).
  EXPECT_EQ(record(3),
            record_bytes({"First", "", "", "", "", "", "", ""}, money_bytes(0), money_bytes(0), std::string(8, '\3'),
                         std::string(18, '\3')));
  EXPECT_EQ(record(8),
            record_bytes({"Second", "", "", "", "", "", "", ""}, money_bytes(0), money_bytes(0), std::string(8, '\7'),
                         std::string(18, '\7')));
  EXPECT_EQ(record(4).substr(0, 5), "Gun 4");
}

TEST_F(NewFirearmTest, EscOnAddAnotherKeepsTheWindowAndSavingAgainRewritesTheSlot) {
  make_file(2, {});
  term.type("Ruger");
  click_button(kSaveAt);
  term.key(kKeyEsc);  // neither Yes nor No
  term.then([&] {
    EXPECT_FALSE(term.shows("Add Another ?"));
    EXPECT_TRUE(term.shows("Ruger"));
    EXPECT_EQ(term.cursor().row, srow(kSaveAt.row));  // resting on Save
  });
  term.key(kKeyEnter);  // on a button: a beep, nothing else
  click_field(2);
  term.type("10/22");
  click_button(kSaveAt);
  term.keys({kKeyTab, kKeyEnter});
  ASSERT_TRUE(run_screen());
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_EQ(read_bytes("RIFLE.DAT").size(), 3u * 220);
  const std::string saved = record(3);
  EXPECT_EQ(saved.substr(0, 44), padded("Ruger", 24) + padded("10/22", 20));
}

TEST_F(NewFirearmTest, AmountsAreStoredAsTheyRead) {
  const struct {
    std::string typed;
    std::int64_t stored;
  } cases[] = {{"$5", 50000},        {"12.34567", 123457}, {" 12.345678", 123457},
               {"-7.5", -75000},     {"$1,400", 14000000}, {"-$3.25", -32500},
               {"", 0}};
  int n = 0;
  for (const auto& c : cases) {
    term.type("Gun");
    click_field(7);
    term.type(c.typed);
    click_button(kSaveAt);
    term.keys({kKeyTab, kKeyEnter});
    ASSERT_TRUE(run_screen());
    EXPECT_EQ(record(++n).substr(98, 8), money_bytes(c.stored)) << c.typed;
  }
}

// An amount that does not read as one is refused at Save: the alert names
// the field, and after OK the window keeps the typing, the cursor is in
// that field and nothing was written. Mended, the same Save goes through.
TEST_F(NewFirearmTest, AnUnreadableAmountIsRefusedAndTheWindowStays) {
  term.type("Glock");
  click_field(10);
  term.type("1,5");
  click_button(kSaveAt);
  term.then([&] {
    EXPECT_TRUE(term.shows("Replacement Cost Including Accessories: 1,5 is not an amount."));
    EXPECT_TRUE(term.shows("Type it as 1250 or 1,250.00."));
  });
  term.key(kKeyEnter);  // OK
  term.then([&] {
    EXPECT_FALSE(term.shows("is not an amount"));
    EXPECT_TRUE(term.shows("Glock"));
    EXPECT_EQ(ui.read_edit_field(10), "1,5");
    EXPECT_EQ(term.cursor().row, srow(kFieldAt[9].row));
    EXPECT_GE(term.cursor().col, scol(kFieldAt[9].col));
    EXPECT_EQ(read_bytes("RIFLE.DAT").size(), 0u);
  });
  term.keys({kKeyBackspace, kKeyBackspace}).type(",500");  // "1,500"
  click_button(kSaveAt);
  term.keys({kKeyTab, kKeyEnter});  // "Add Another ?" No
  ASSERT_TRUE(run_screen());
  EXPECT_EQ(record(1).substr(0, 5), "Glock");
  EXPECT_EQ(record(1).substr(137, 8), money_bytes(15000000));
}

TEST_F(NewFirearmTest, UnopenableFileRaisesItsRunTimeError) {
  std::filesystem::create_directory("RIFLE.DAT");
  try {
    run_screen();
    FAIL() << "no run-time error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), kErrBadFileName);
  }
  EXPECT_FALSE(app.files.is_open(1));
  EXPECT_EQ(ui.current_window(), 0);
}

}  // namespace
}  // namespace brax

namespace brax::testing {
namespace {

// A save that meets a full disk or read-only media: the alert names the
// file and the cause, the window keeps what was typed, the file is as it
// was; once there is room the same Save goes through.
TEST_F(NewFirearmTest, AFailedSaveSaysWhyAndKeepsTheWindowAndTheFile) {
  const std::string before = "";  // no file yet: the slot search makes it empty
  FullDiskIo disk(100);  // less than the 220 a record needs
  app.files.use_io(disk);
  fill(kTexts);
  click_button(kSaveAt);
  term.then([&] {
        EXPECT_TRUE(term.shows("Could not save to RIFLE.DAT: disk full"));
        EXPECT_TRUE(term.shows("The file is as it was; your entries are kept."));
        EXPECT_EQ(read_bytes("RIFLE.DAT"), before);
      })
      .key(kKeyEnter)
      .then([&] {
        EXPECT_FALSE(term.shows("Could not save"));
        EXPECT_TRUE(term.shows("Remington"));
        EXPECT_TRUE(term.shows("Bought used"));
        disk.set_room(220);
      });
  click_button(kSaveAt);
  term.then([&] { EXPECT_TRUE(term.shows("Add Another ?")); }).keys({kKeyTab, kKeyEnter});
  ASSERT_TRUE(run_screen());
  EXPECT_EQ(read_bytes("RIFLE.DAT"), before + kTextsSaved);
  EXPECT_EQ(term.beeps(), 1);
}

TEST_F(NewFirearmTest, ReadOnlyMediaOpenTheWindowAndSaveSaysReadOnly) {
  make_file(1, {});
  const std::string before = read_bytes("RIFLE.DAT");
  ReadOnlyMediaIo media;
  app.files.use_io(media);
  term.type("Ruger");
  click_button(kSaveAt);
  term.then([&] { EXPECT_TRUE(term.shows("Could not save to RIFLE.DAT: read-only file system")); }).key(kKeyEnter);
  click_button(kCancelAt);
  ASSERT_TRUE(run_screen());
  EXPECT_EQ(read_bytes("RIFLE.DAT"), before);
}

// A RIFLE.DAT that links to a file outside the data folder (a folder from
// someone else) shows its records but is never saved through: the alert
// names the link, and the file it leads to keeps its bytes.
TEST_F(NewFirearmTest, ALinkOutOfTheFolderIsNeverSavedThrough) {
  make_file(1, {});
  const TempDir elsewhere;  // becomes the current directory: come back
  std::filesystem::current_path(dir.path());
  const std::filesystem::path target = elsewhere.path() / "victim.dat";
  std::filesystem::rename("RIFLE.DAT", target);
  std::filesystem::create_symlink(target, "RIFLE.DAT");
  const std::string before = read_bytes(target.string());
  term.type("Ruger");
  click_button(kSaveAt);
  term.then([&] { EXPECT_TRUE(term.shows("Could not save to RIFLE.DAT: a link out of the folder")); })
      .key(kKeyEnter);
  click_button(kCancelAt);
  ASSERT_TRUE(run_screen());
  EXPECT_EQ(read_bytes(target.string()), before);
  EXPECT_TRUE(std::filesystem::is_symlink("RIFLE.DAT"));
}

}  // namespace
}  // namespace brax::testing
