// Leaving typing behind asks first, in every family of data screens: the
// browsers ask "Save the changes to Rec# N ?" (Save, Discard, Cancel) when
// the fields differ from what is stored, the entry screens and dialogs ask
// "Leave without saving ?" (Yes, No) when something was typed; unchanged
// records and empty entries leave at once.
#include <string>

#include "equipment/equipment_screens.h"
#include "firearms/browse_firearms.h"
#include "firearms/new_firearm.h"
#include "loads/cartridge/browse_cartridge_loads.h"
#include "loads/shotshell/browse_shotshell_loads.h"
#include "loads/cartridge/new_cartridge_load.h"
#include "loads/shotshell/new_shotshell_load.h"
#include "screens/equipment_fixtures.h"
#include "screens/firearm_fixtures.h"
#include "screens/load_fixtures.h"
#include "setup/setup_dialogs.h"
#include "setup/setup_file.h"

namespace brax {
namespace {

using testing::read_bytes;
using testing::write_bytes;

constexpr const char* kLeaveText = "Leave without saving ?";

// The alert's answers, by their access letters.
void answer(ScriptedTerminal& term, char letter) { term.key(key_alt(letter)); }

// Firearms ------------------------------------------------------------------

class AskFirstFirearmTest : public testing::FirearmScreenTest {
 protected:
  static FirearmRecord gun(int n) {
    FirearmRecord r;
    r.set_make("Gun " + std::to_string(n));
    r.set_model("Model " + std::to_string(n));
    r.set_purchase_price(Money::from_dollars(100 * n));
    return r;
  }
  void make_field_end() { click_field(1); }
  std::string rec_no() const { return at(3, 5, 7); }
  std::string make_shown() const {
    return at(testing::srow(testing::kFieldAt[0].row), testing::scol(testing::kFieldAt[0].col), 8);
  }
};

TEST_F(AskFirstFirearmTest, BrowserAsksBeforeLeavingAChangedRecord) {
  testing::write_rifle_file(3, gun);
  const std::string stored = read_bytes("RIFLE.DAT");
  // Unchanged: Next goes at once.
  term.click_on("< Next >", 2);
  term.then([&] {
    EXPECT_EQ(rec_no(), "Rec# 2 ");
    EXPECT_FALSE(term.shows("Save the changes"));
  });
  // Changed: Next asks; Cancel (Esc) stays with the typing.
  term.type("X");
  term.click_on("< Next >", 2);
  term.then([&] {
    EXPECT_TRUE(term.shows("Save the changes to Rec# 2 ?"));
    EXPECT_TRUE(term.shows("< Save >"));
    EXPECT_TRUE(term.shows("< Discard >"));
    EXPECT_TRUE(term.shows("< Cancel >"));
  });
  term.key(kKeyEsc);
  term.then([&] {
    EXPECT_FALSE(term.shows("Save the changes"));
    EXPECT_EQ(rec_no(), "Rec# 2 ");
    EXPECT_EQ(make_shown(), "Gun 2X  ");
  });
  // Discard goes on and writes nothing.
  term.click_on("< Previous >", 2);
  answer(term, 'd');
  term.then([&] {
    EXPECT_EQ(rec_no(), "Rec# 1 ");
    EXPECT_EQ(read_bytes("RIFLE.DAT"), stored);
  });
  // Save writes the record, then goes where the user was going.
  term.type("Y");
  term.key(kKeyEsc);
  term.then([&] { EXPECT_TRUE(term.shows("Save the changes to Rec# 1 ?")); });
  answer(term, 's');
  ASSERT_TRUE(run(browse_firearms));
  FirearmRecord first = gun(1);
  first.set_make("Gun 1Y");
  EXPECT_EQ(read_bytes("RIFLE.DAT"), testing::bytes_of(first) + stored.substr(220));
}

// Exit and Ctrl+F leave the record as well; a price typed counts as a change.
TEST_F(AskFirstFirearmTest, BrowserAsksOnExitAndFind) {
  testing::write_rifle_file(2, gun);
  const std::string stored = read_bytes("RIFLE.DAT");
  click_field(9);  // purchase price, empty over its stored amount
  term.type("5");
  term.click_on("< Exit >", 2);
  term.then([&] { EXPECT_TRUE(term.shows("Save the changes to Rec# 1 ?")); });
  answer(term, 'c');
  term.key(kKeyCtrlA + ('f' - 'a'));
  term.key(kKeyDown).key(kKeyEnter);  // the second record
  term.then([&] { EXPECT_TRUE(term.shows("Save the changes to Rec# 1 ?")); });
  answer(term, 'd');
  term.then([&] { EXPECT_EQ(rec_no(), "Rec# 2 "); });
  term.click_on("< Exit >", 2);  // unchanged: at once
  ASSERT_TRUE(run(browse_firearms));
  EXPECT_EQ(read_bytes("RIFLE.DAT"), stored);
}

TEST_F(AskFirstFirearmTest, EntryAsksBeforeEscDropsTheTyping) {
  // Empty: Esc leaves at once.
  term.key(kKeyEsc);
  ASSERT_TRUE(run(enter_new_firearm));
  EXPECT_FALSE(term.shows(kLeaveText));

  term.type("Ruger");
  term.key(kKeyEsc);
  term.then([&] {
    EXPECT_TRUE(term.shows(kLeaveText));
    EXPECT_TRUE(term.shows("< Yes >"));
    EXPECT_TRUE(term.shows("< No >"));
  });
  answer(term, 'n');  // stays, typing kept
  term.then([&] { EXPECT_EQ(make_shown(), "Ruger   "); });
  term.key(kKeyEsc);
  term.key(kKeyEsc);  // Esc on the question stays too
  term.then([&] { EXPECT_EQ(make_shown(), "Ruger   "); });
  term.key(kKeyEsc);
  answer(term, 'y');
  ASSERT_TRUE(run(enter_new_firearm));
  EXPECT_EQ(read_bytes("RIFLE.DAT"), "");
}

// After a save the entry holds nothing unsaved: Esc leaves at once.
TEST_F(AskFirstFirearmTest, EntryLeavesAtOnceAfterItsSave) {
  term.type("Ruger");
  term.click_on("< Save >", 2);
  term.key(kKeyEsc);  // "Add Another ?" unanswered: the entry stays
  term.key(kKeyEsc);
  ASSERT_TRUE(run(enter_new_firearm));
  EXPECT_FALSE(term.shows(kLeaveText));
  EXPECT_EQ(read_bytes("RIFLE.DAT").substr(0, 5), "Ruger");
}

// Equipment -------------------------------------------------------------------

class AskFirstEquipmentTest : public testing::EquipmentScreenTest {};

TEST_F(AskFirstEquipmentTest, BrowserAndEntryAsk) {
  testing::PageBytes page;
  for (std::size_t k = 0; k < 5; ++k) page.text(testing::kDescription[k], "", 42);
  page.text(testing::kDescription[0], "Bipod", 42);
  testing::write_pages("OTHER.ACC", {page, page});
  const std::string stored = read_bytes("OTHER.ACC");

  // Browser: a changed page asks on Next; Save writes it, then pages on.
  term.type(" Harris");
  term.key(kKeyEsc);
  term.then([&] { EXPECT_TRUE(term.shows("Save the changes to Rec# 1 ?")); });
  answer(term, 'c');
  term.click_on("Next Record", 0);
  answer(term, 's');
  term.then([&] {
    EXPECT_EQ(rec_no(), "Rec# 2 ");
    EXPECT_EQ(read_bytes("OTHER.ACC").substr(396, 12), "Bipod Harris");
  });
  term.key(kKeyEsc);  // unchanged: at once
  ASSERT_TRUE(run(browse_other_accessories));
  EXPECT_EQ(read_bytes("OTHER.ACC").substr(704), stored.substr(704));

  // Entry: typed, Esc asks; Yes leaves without writing.
  const std::string before = read_bytes("OTHER.ACC");
  term.type("Sling");
  term.key(kKeyEsc);
  term.then([&] { EXPECT_TRUE(term.shows(kLeaveText)); });
  answer(term, 'y');
  ASSERT_TRUE(run(add_other_accessories));
  EXPECT_EQ(read_bytes("OTHER.ACC"), before);
}

// Loads -----------------------------------------------------------------------

class AskFirstLoadTest : public testing::LoadScreenTest {
 protected:
  static std::string cartridge_load(const std::string& lot) {
    std::string b = kCartridgeHeader;
    b.replace(121, 12, testing::padded(lot, 12));
    return b;
  }
  inline static const std::string kCartridgeHeader = testing::header_bytes("308 Winchester", "2.015", "2.005");
};

// The cartridge browser asks in its main window (Next, Previous, Esc) and
// when its extended window goes back or out, as the main window then
// shows the stored load again.
TEST_F(AskFirstLoadTest, CartridgeBrowserAsksInBothWindows) {
  app.load_file = "RL48.LOD";
  write_bytes("RL48.LOD", kCartridgeHeader + cartridge_load("A1") + cartridge_load("B2"));
  const std::string stored = read_bytes("RL48.LOD");
  term.click_on("Next Record", 0);  // unchanged
  term.then([&] { EXPECT_EQ(at(3, 5, 7), "Rec# 2 "); });
  term.key(kKeyTab).type("x");  // the lot number
  term.click_on("Previous Record", 0);
  term.then([&] { EXPECT_TRUE(term.shows("Save the changes to Rec# 2 ?")); });
  answer(term, 'd');
  term.then([&] {
    EXPECT_EQ(at(3, 5, 7), "Rec# 1 ");
    EXPECT_EQ(read_bytes("RL48.LOD"), stored);
  });
  // Extended window: a velocity typed, then ^Back^.
  term.click_on("Extended Data", 0);
  term.key(kKeyTab).type("2650");
  term.click_on("^Back^", 0);
  term.then([&] { EXPECT_TRUE(term.shows("Save the changes to Rec# 1 ?")); });
  answer(term, 'c');
  term.then([&] { EXPECT_EQ(at(testing::ext_row(5), testing::load_col(10), 4), "2650"); });
  term.click_on("^Back^", 0);
  answer(term, 's');
  term.then([&] { EXPECT_EQ(read_bytes("RL48.LOD").substr(302 + 189, 5), "2650 "); });
  term.key(kKeyEsc);  // saved: at once
  ASSERT_TRUE(run(browse_cartridge_loads));
}

TEST_F(AskFirstLoadTest, LoadEntriesAskOnEscInTheirMainWindow) {
  app.load_file = "RL48.LOD";
  write_bytes("RL48.LOD", kCartridgeHeader);
  // The header's counts fill the entry: nothing typed, Esc leaves at once.
  term.key(kKeyEsc);
  ASSERT_TRUE(run(new_cartridge_load));
  // Typing carried in the extended window counts too.
  term.click_on("Extended Data", 2);
  term.key(kKeyTab).type("2650");
  term.click_on("^Back^", 0);
  term.key(kKeyEsc);
  term.then([&] { EXPECT_TRUE(term.shows(kLeaveText)); });
  answer(term, 'n');
  term.key(kKeyEsc);
  answer(term, 'y');
  ASSERT_TRUE(run(new_cartridge_load));
  EXPECT_EQ(read_bytes("RL48.LOD"), kCartridgeHeader);

  app.load_file = "SG2.LOD";
  write_bytes("SG2.LOD", "12 Gauge Shotgun Load   ");
  term.key(kKeyTab).type("7");
  term.key(kKeyEsc);
  term.then([&] { EXPECT_TRUE(term.shows(kLeaveText)); });
  answer(term, 'y');
  ASSERT_TRUE(run(new_shotshell_load));
  EXPECT_EQ(read_bytes("SG2.LOD"), "12 Gauge Shotgun Load   ");
}

// Range notes are a browser of pages: leaving a changed page asks.
TEST_F(AskFirstLoadTest, RangeNotesAskBeforeLeavingAChangedPage) {
  app.load_file = "RL48.LOD";
  write_bytes("RL48.LOD", kCartridgeHeader + cartridge_load("A1"));
  term.click_on("Extended Data", 0);
  term.click_on("Range Notes", 0);
  term.type("Tight group").key(kKeyTab).type("03/07/95");  // the note, then its date
  term.click_on("< Back >", 2);
  term.then([&] { EXPECT_TRUE(term.shows("Save the changes to Rec# 1 ?")); });
  answer(term, 's');
  term.then([&] { EXPECT_FALSE(term.shows("Range Notes **")); });
  term.click_on("< Exit >", 2);
  ASSERT_TRUE(run(browse_cartridge_loads));
  EXPECT_EQ(read_bytes("A1.RNG").substr(0, 19), "03/07/95Tight group");
}

// Setup -----------------------------------------------------------------------

TEST_F(AskFirstLoadTest, OwnerInformationAsksOnEscWhenChanged) {
  term.key(kKeyEsc);  // nothing typed
  ASSERT_TRUE(run(edit_owner_information));
  term.type("Ann Oakley");
  term.key(kKeyEsc);
  term.then([&] { EXPECT_TRUE(term.shows(kLeaveText)); });
  answer(term, 'y');
  ASSERT_TRUE(run(edit_owner_information));
  EXPECT_FALSE(testing::file_exists("SETUP.INF") && read_bytes("SETUP.INF").find("Ann") != std::string::npos);
}

}  // namespace
}  // namespace brax
