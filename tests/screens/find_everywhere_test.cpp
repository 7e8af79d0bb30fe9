// Ctrl+F in the equipment, load and range-notes browsers, and on the main
// screen over every data file of the folder.
#include <filesystem>
#include <set>
#include <string>

#include "equipment/equipment_screens.h"
#include "loads/cartridge/browse_cartridge_loads.h"
#include "loads/shotshell/browse_shotshell_loads.h"
#include "screens/equipment_fixtures.h"
#include "screens/firearm_fixtures.h"
#include "screens/load_fixtures.h"
#include "shell/shell.h"
#include "ui/find_window.h"

namespace brax {
namespace {

using testing::header_bytes;
using testing::padded;
using testing::PageBytes;
using testing::read_bytes;
using testing::write_bytes;

// Screen row of the first line of the find window's result list.
constexpr int kListRow = 7;

class FindEverywhereTest : public testing::ScreenTest {
 protected:
  // "Rec# n" in the top border of every browser.
  std::string rec_no() const { return at(3, 5, 7); }
  // Result row i, 74 columns from column 3.
  std::string list_row(int i) const { return at(kListRow + i, 3, 74); }
};

TEST_F(FindEverywhereTest, EquipmentBrowsersShowThePageChosen) {
  const struct {
    const char* file;
    std::size_t make_offset;
    void (*browse)(App&);
  } kinds[] = {
      {"RELOAD.ACC", testing::kReloadingSlot[1], browse_reloading_equipment},
      {"DIESET.ACC", testing::kDieSetRow[2], browse_die_sets},
      {"OTHER.ACC", testing::kDescription[4], browse_other_accessories},
  };
  for (const auto& kind : kinds) {
    // Three blank-filled pages, each with a different text at the slot or row checked; the other
    // fields stay blank.
    testing::write_pages(kind.file, {PageBytes(' ').text(kind.make_offset, "RCBS", 10),
                                     PageBytes(' ').text(kind.make_offset, "Lee Pro", 10),
                                     PageBytes(' ').text(kind.make_offset, "Hornady", 10)});
    const std::string before = read_bytes(kind.file);
    // "PRO lee" matches "Lee Pro" regardless of case and word order, and the hit is listed by its
    // record number, 2.
    term.key(kKeyFind).type("PRO lee").then([&] { EXPECT_EQ(list_row(0).substr(0, 16), "     2 Lee Pro  ") << kind.file; });
    term.key(kKeyEnter).then([&] { EXPECT_EQ(rec_no(), "Rec# 2 ") << kind.file; });
    // Escaping a second search keeps the record the first one opened.
    term.key(kKeyFind).key(kKeyEsc).then([&] { EXPECT_EQ(rec_no(), "Rec# 2 ") << kind.file; });
    term.key(kKeyEsc);
    EXPECT_TRUE(run(kind.browse)) << kind.file;
    // Finding and browsing must not rewrite the file.
    EXPECT_EQ(read_bytes(kind.file), before);
  }
}

std::string cartridge_load(const std::string& lot, const std::string& powder) {
  // A 302-byte load record: date in bytes 0-7, lot in 121-132, powder in 133-144, the rest blank.
  std::string b(302, ' ');
  b.replace(0, 8, padded("3/7/95", 8));
  b.replace(121, 12, padded(lot, 12));
  b.replace(133, 12, padded(powder, 12));
  return b;
}

TEST_F(FindEverywhereTest, CartridgeLoadsAndTheirRangeNotes) {
  app.load_file = "RL48.LOD";
  write_bytes("RL48.LOD", header_bytes("308 Winchester", "2.015", "2.005") + cartridge_load("A1", "IMR") +
                              cartridge_load("B2", "Hodgdon") + cartridge_load("C3", "Vihtavuori"));
  std::string notes;
  for (const char* note : {"windy at 100 yards", "sub-MOA groups", "cold bore"})
    notes += padded("3/7/95", 8) + padded(note, 50) + std::string(4 * 58, ' ');
  // The notes file is named after the lot of the third load, the one the search opens.
  write_bytes("C3.RNG", notes);
  // Loads are numbered as the browser shows them: record 4 is load 3.
  term.key(kKeyFind).type("vihta").then([&] { EXPECT_EQ(list_row(0).substr(0, 28), "     3 C3           3/7/95  "); });
  term.key(kKeyEnter).then([&] { EXPECT_EQ(rec_no(), "Rec# 3 "); });
  term.click_on("Extended Data", 0).click_on("Range Notes", 0);
  // Inside the range notes, Ctrl+F searches the notes and opens the second one.
  term.key(kKeyFind).type("groups").key(kKeyEnter).then([&] {
    EXPECT_EQ(rec_no(), "Rec# 2 ");
    EXPECT_TRUE(term.shows("sub-MOA groups"));
  });
  term.click_on("< Back >", 2).click_on("< Exit >", 2);
  EXPECT_TRUE(run(browse_cartridge_loads));
}

TEST_F(FindEverywhereTest, ShotshellLoads) {
  app.load_file = "SG2.LOD";
  std::string file = padded("12 Gauge Shotgun Load", 259);
  // 259-byte records; the first holds the title and the loads follow it, so SK-7 is Rec# 3.
  for (const char* load : {"T-1", "T-2", "SK-7"}) file += padded(std::string("3/7/95  ") + padded(load, 8), 259);
  write_bytes("SG2.LOD", file);
  // "sk" matches only SK-7.
  term.key(kKeyFind).type("sk").key(kKeyEnter).then([&] { EXPECT_EQ(rec_no(), "Rec# 3 "); });
  term.key(kKeyEsc);
  EXPECT_TRUE(run(browse_shotshell_loads));
}

std::set<std::string> folder() {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(".")) names.insert(e.path().filename().string());
  return names;
}

TEST_F(FindEverywhereTest, TheMainScreenSearchesEveryFileAndOpensTheBrowserOnTheHit) {
  auto gun = [](const std::string& make, const std::string& serial) {
    FirearmRecord r;
    r.set_make(make);
    r.set_serial_number(serial);
    return r;
  };
  testing::write_firearm_file("HANDGUN.DAT", {gun("Colt", "XK-1")});
  // Only Sako matches "xk" in this file, so its hit carries record number 2.
  testing::write_firearm_file("RIFLE.DAT", {gun("Remington", "A-1"), gun("Sako", "XK-90417")});
  testing::write_firearm_file("SHOTGUN.DAT", {gun("Beretta", "XK-2")});
  // "Sako dies" does not contain "xk", so the die set file adds no hit.
  testing::write_pages("DIESET.ACC", {PageBytes(' ').text(testing::kDieSetRow[0], "Sako dies", 10)});
  write_bytes("RL50.LOD", header_bytes("30/06", "2.494", "2.484") + cartridge_load("XK", "IMR"));
  const std::set<std::string> files = folder();

  term.key(kKeyFind).type("xk").then([&] {
    EXPECT_EQ(list_row(0).substr(0, 24), "Handgun           1 Colt");
    EXPECT_EQ(list_row(1).substr(0, 24), "Rifle             2 Sako");
    EXPECT_EQ(list_row(2).substr(0, 27), "Shotgun           1 Beretta");
    EXPECT_EQ(list_row(3).substr(0, 22), "30/06 load        1 XK");
    // A blank fifth row shows there were exactly four hits.
    EXPECT_EQ(list_row(4), std::string(74, ' '));
  });
  // The extra words leave only Sako's "XK-90417", and Enter opens the rifle browser on that
  // record, making RIFLE.DAT the current firearm file.
  term.type(" 9041").key(kKeyEnter).then([&] {
    EXPECT_TRUE(term.shows(" ** Rifles ** "));
    EXPECT_EQ(rec_no(), "Rec# 2 ");
    EXPECT_EQ(app.firearm_file, "RIFLE.DAT");
  });
  term.key(kKeyEsc);
  // Sets up the menu and windows as the main screen does, then reads the scripted Ctrl+F before
  // calling the search.
  EXPECT_TRUE(run([](App& a) {
    a.ui.menu_init();
    a.ui.init_windows();
    a.ui.screen_clear();
    const int key = a.ui.menu_read_key();
    EXPECT_EQ(key, kKeyFind);
    search_all_files(a);
  }));
  EXPECT_FALSE(term.shows(" ** Rifles ** "));
  // A search over every file must not create any of the data files that are missing.
  EXPECT_EQ(folder(), files);  // nothing created
}

}  // namespace
}  // namespace brax
