// Calibers of the user's own: the "Other Caliber" dialog and its refusals,
// the lists with the user's calibers, files left by something else, and a
// user caliber through the browser, its load sheet, range notes and find.
#include <filesystem>
#include <set>
#include <string>

#include "loads/cartridge/browse_cartridge_loads.h"
#include "loads/choices/reload_lists.h"
#include "screens/load_fixtures.h"
#include "setup/setup_file.h"
#include "shell/shell.h"

namespace brax {
namespace {

using testing::header_bytes;
using testing::LoadScreenTest;
using testing::padded;
using testing::read_bytes;
using testing::write_bytes;

// The dialog's window interior starts at screen row 8, column 13.
constexpr int kNameRow = 9, kNameCol = 29;

std::set<std::string> folder() {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(".")) names.insert(e.path().filename().string());
  return names;
}

std::string load_with_lot(const std::string& lot) {
  std::string b(302, ' ');
  b.replace(0, 8, padded("3/7/95", 8));
  b.replace(121, 12, padded(lot, 12));
  return b;
}

class OtherCaliberTest : public LoadScreenTest {
 protected:
  // "Other Caliber", the last item of the list on screen.
  void other_caliber() { term.key(kKeyEnd).key(kKeyEnter); }
  // Empties the name field (the caret at its end) and types `name`.
  void name(const std::string& text) {
    for (int i = 0; i < 30; ++i) term.key(kKeyBackspace);
    term.type(text);
  }
  void save() { term.click_on("< Save >", 2); }
};

TEST_F(OtherCaliberTest, TheDialogRefusesAnEmptyNameAndEveryNameOfTheList) {
  write_bytes("PL30.LOD", header_bytes("454 Casull", "1.383", "1.373"));
  const struct {
    const char *typed, *alert;
  } cases[] = {
      {"", "No Caliber Name, can not save !"},
      {"   ", "No Caliber Name, can not save !"},
      {"25 acp", "\"25 ACP\" is in this list already,"},                      // a caption
      {"25 A.C.P", "\"25 ACP\" is in this list already,"},                    // its stored name
      {" 357 remmington maximum ", "\"357 Rem Maximum\" is in this list already,"},
      {"454 CASULL", "\"454 Casull\" is in this list already,"},              // the user's
      {"pl30.lod", "\"454 Casull\" is in this list already,"},                // its file
  };
  pick(1);
  other_caliber();
  term.then([&] {
    EXPECT_TRUE(term.shows(" Other Caliber "));
    EXPECT_TRUE(term.shows("Caliber Name:"));
    EXPECT_TRUE(term.shows("Max case Length:"));
    EXPECT_TRUE(term.shows("Trim to Length:"));
    EXPECT_EQ(term.cursor().row, kNameRow);
    EXPECT_EQ(term.cursor().col, kNameCol);
  });
  int beeps = 0;
  for (const auto& c : cases) {
    name(c.typed);
    term.then([&] { beeps = term.beeps(); });
    save();
    term.then([&] {
      EXPECT_TRUE(term.shows(c.alert)) << c.typed;
      EXPECT_EQ(term.beeps() - beeps, 1) << c.typed;
    });
    term.key(kKeyEnter);
    term.then([&] {
      EXPECT_TRUE(term.shows(" Other Caliber ")) << "the dialog stays: " << c.typed;
      EXPECT_EQ(term.text(kNameRow, kNameCol, static_cast<int>(std::string(c.typed).size())), c.typed);
    });
  }
  term.click_on("< Help >", 2).then([&] { EXPECT_TRUE(term.shows("Other Caliber Help")); }).key(kKeyEnter);
  term.click_on("< Cancel >", 2);
  ASSERT_TRUE(run(choose_reload_category_for_new));
  EXPECT_EQ(folder(), std::set<std::string>{"PL30.LOD"});
  EXPECT_EQ(app.files.open_count(), 0u);

  // Esc leaves the dialog too, with nothing written.
  pick(2);
  other_caliber();
  term.type("6.5 Creedmoor").key(kKeyEsc);
  ASSERT_TRUE(run(choose_reload_category_for_new));
  EXPECT_EQ(folder(), std::set<std::string>{"PL30.LOD"});
}

// Three calibers of the user's and a PL30.LOD something else left: the
// lists show the built-in calibers, then the user's by file number (the
// stray file by its name), then "Other Caliber"; the stray file is browsed
// but never written, and a new caliber takes the first free number.
TEST_F(OtherCaliberTest, ListsShowTheUsersCalibersAndAStrayFileIsNeverWritten) {
  const std::string stray = std::string(100, '\x01');
  write_bytes("PL30.LOD", stray);
  write_bytes("PL33.LOD", header_bytes("500 S&W Magnum", "1.625", "1.610"));
  write_bytes("PL31.LOD", header_bytes("454 Casull", "1.383", "1.373"));
  write_bytes("PL34.LOD", header_bytes("460 S&W Magnum", "1.800", "1.790") + load_with_lot("X1"));
  for (auto screen : {choose_reload_category_for_new, choose_reload_category_for_view}) {
    pick(1);
    term.key(kKeyEnd);
    term.then([&] {
      const auto [row, col] = term.find(" 45 Colt");
      ASSERT_NE(row, 0);
      const char* after[] = {" PL30.LOD", " 454 Casull", " 500 S&W Magnum", " 460 S&W Magnum", " Other Caliber"};
      for (int i = 0; i < 5; ++i)
        EXPECT_EQ(term.text(row + 1 + i, col, static_cast<int>(std::string(after[i]).size())), after[i]);
      EXPECT_EQ(row + 5, term.find(" Other Caliber").first) << "the last item";
    });
    term.key(kKeyEsc);
    ASSERT_TRUE(run(screen));
  }

  // Viewing the stray file: its name for a title, a short file's empty load.
  pick(1);
  term.key(kKeyEnd).keys({kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyEnter});
  term.then([&] {
    EXPECT_EQ(at(3, 30, 8), "PL30.LOD");
    EXPECT_EQ(at(3, 5, 7), "Rec# 1 ");
  });
  term.key(kKeyEsc);
  ASSERT_TRUE(run(choose_reload_category_for_view));
  EXPECT_EQ(app.load_file, "PL30.LOD");

  // Adding a load to it is refused.
  const int beeps = term.beeps();
  pick(1);
  term.key(kKeyEnd).keys({kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyEnter});
  term.then([&] { EXPECT_TRUE(term.shows("PL30.LOD holds no caliber,")); });
  term.key(kKeyEnter);
  ASSERT_TRUE(run(choose_reload_category_for_new));
  EXPECT_EQ(term.beeps() - beeps, 1);

  // A new caliber goes to the gap, PL32.LOD; the stray file stays as it was.
  pick(1);
  other_caliber();
  term.type("44 Auto Mag").key(kKeyTab).type("1.298").key(kKeyTab).type("1.288");
  save();
  term.then([&] {
    EXPECT_EQ(at(3, 30, 11), "44 Auto Mag");
    EXPECT_EQ(at(3, 5, 7), "Rec# 1 ");
  });
  term.key(kKeyEsc);
  ASSERT_TRUE(run(choose_reload_category_for_new));
  EXPECT_EQ(app.load_file, "PL32.LOD");
  EXPECT_EQ(read_bytes("PL32.LOD"), header_bytes("44 Auto Mag", "1.298", "1.288"));
  EXPECT_EQ(read_bytes("PL30.LOD"), stray);
  EXPECT_EQ(folder(), (std::set<std::string>{"PL30.LOD", "PL31.LOD", "PL32.LOD", "PL33.LOD", "PL34.LOD"}));

  // The view list keeps the beeps of "Other Caliber".
  const int before = term.beeps();
  pick(1);
  other_caliber();
  ASSERT_TRUE(run(choose_reload_category_for_view));
  EXPECT_EQ(term.beeps() - before, 2);
}

TEST_F(OtherCaliberTest, AListWithNoRoomLeftRefusesWithAnAlert) {
  // The rifle table with room for one caliber of the user's, taken.
  const CaliberList small{kRifleCalibers, "RL", 1, 92};
  write_bytes("RL92.LOD", header_bytes("6.5 Creedmoor", "1.920", "1.910"));
  term.key(kKeyEnd).key(kKeyEnter);
  term.type("6.5 PRC");
  save();
  term.then([&] { EXPECT_TRUE(term.shows("No room for another caliber in this list:")); });
  term.key(kKeyEnter);
  term.then([&] { EXPECT_TRUE(term.shows(" Other Caliber ")); });
  term.click_on("< Cancel >", 2);
  ASSERT_TRUE(run([&](App& a) { choose_caliber_for_new(a, small); }));
  EXPECT_EQ(folder(), std::set<std::string>{"RL92.LOD"});
}

// A caliber of the user's is a caliber like any other: the browser and its
// extended data, the load sheet, range notes, find on the main screen.
TEST_F(OtherCaliberTest, AUsersCaliberThroughBrowserLoadSheetRangeNotesAndFind) {
  SetupRecord setup;
  setup.set_text(setup_fields::kOwnerName, "Ann Oakley");
  setup.set_text(setup_fields::kPrinterDevice, "LPT1:");
  write_setup_record(app.files, kSetupFileNumber, setup, setup_fields::kAll);
  const std::string file = header_bytes("6.5 Creedmoor", "1.920", "1.910") + load_with_lot("CM-1");
  write_bytes("RL92.LOD", file);

  pick(2);
  term.key(kKeyEnd).keys({kKeyUp, kKeyEnter});
  term.then([&] {
    EXPECT_EQ(at(3, 30, 13), "6.5 Creedmoor");
    EXPECT_TRUE(term.shows("CM-1"));
  });
  term.click_on("Extended Data", 0);
  term.then([&] {
    EXPECT_TRUE(term.shows("1.920"));
    EXPECT_TRUE(term.shows("1.910"));
  });
  term.click_on("Print Load", 0);
  term.then([&] {
    EXPECT_NE(printer().output().find(std::string(25, ' ') + padded("6.5 Creedmoor", 28) + "    LOT# - CM-1"),
              std::string::npos);
  });
  term.click_on("Range Notes", 0);
  term.then([&] {
    EXPECT_TRUE(term.shows("** Range Notes **"));
    EXPECT_EQ(at(4, 6, 8), "LOT # - ");
    EXPECT_EQ(at(4, 15, 4), "CM-1");
  });
  term.click_on("< Back >", 2).click_on("< Exit >", 2);
  ASSERT_TRUE(run(choose_reload_category_for_view));
  EXPECT_EQ(app.load_file, "RL92.LOD");
  EXPECT_EQ(read_bytes("RL92.LOD"), file);

  // Find on the main screen names the loads by their caliber.
  app.load_file.clear();
  term.type("cm-1").then([&] { EXPECT_TRUE(term.shows("6.5 Creedmoo      1 CM-1")) << "the lead: the caliber name, cut to its cells"; });
  term.key(kKeyEnter).then([&] {
    EXPECT_EQ(at(3, 30, 13), "6.5 Creedmoor");
    EXPECT_EQ(at(3, 5, 7), "Rec# 1 ");
  });
  term.key(kKeyEsc);
  ASSERT_TRUE(run(search_all_files));
  EXPECT_EQ(app.load_file, "RL92.LOD");
}

}  // namespace
}  // namespace brax
