// The reload category lists and the caliber lists: what they show, what
// "Other Caliber" does, and what a choice writes.
#include <string>

#include "loads/choices/reload_lists.h"
#include "screens/load_fixtures.h"
#include "common/cp437.h"

namespace brax {
namespace {

using testing::file_exists;
using testing::header_bytes;
using testing::LoadScreenTest;
using testing::read_bytes;
using testing::write_bytes;

class ReloadListsTest : public LoadScreenTest {};

TEST_F(ReloadListsTest, BothCategoryListsShowTheThreeCategories) {
  for (auto screen : {choose_reload_category_for_new, choose_reload_category_for_view}) {
    term.then([&] {
      EXPECT_TRUE(term.shows(" Handgun Calibers"));
      EXPECT_TRUE(term.shows(" Rifle Calibers"));
      EXPECT_TRUE(term.shows(" Shotgun Gauges"));
    });
    term.key(kKeyEsc);
    ASSERT_TRUE(run(screen));
  }
  EXPECT_EQ(term.beeps(), 0);
}

// The last page of each list shows its count: the captions that precede
// "Other Caliber" sit at their table positions.
TEST_F(ReloadListsTest, CaliberListsShowTheirCalibersThenOtherCaliber) {
  const struct {
    int category;
    const char *first, *last_page_top, *last_caliber;
  } lists[] = {
      {1, " 22 Remington Jet", " 38/40 Winchester", " 45 Colt"},  // 30 items: 19..30 on the last page
      {2, " 17 Remmington", " 416 Remmington Mag", " 50/70 Government"},  // 92 items: 81..92
  };
  for (auto screen : {choose_reload_category_for_new, choose_reload_category_for_view}) {
    for (const auto& l : lists) {
      pick(l.category);
      term.then([&] { EXPECT_TRUE(term.shows(l.first)); });
      term.key(kKeyEnd);
      term.then([&] {
        const auto [top_row, top_col] = term.find(l.last_page_top);
        ASSERT_NE(top_row, 0) << l.last_page_top;
        EXPECT_EQ(term.text(top_row + 10, top_col, static_cast<int>(std::string(l.last_caliber).size())),
                  l.last_caliber);
        EXPECT_EQ(term.text(top_row + 11, top_col, 14), " Other Caliber");
      });
      term.key(kKeyEsc);
      ASSERT_TRUE(run(screen));
    }
  }
}

// In the lists for viewing "Other Caliber" has no loads to show; for a new
// load it opens the dialog of a caliber of the user's own (other_caliber_test).
TEST_F(ReloadListsTest, OtherCaliberForViewingBeepsTwiceForHandgunsOnceForRiflesAndOpensNothing) {
  const struct {
    int category;
    int beeps;
  } cases[] = {{1, 2}, {2, 1}};
  for (const auto& c : cases) {
    const int before = term.beeps();
    pick(c.category);
    term.key(kKeyEnd).key(kKeyEnter);
    ASSERT_TRUE(run(choose_reload_category_for_view));
    EXPECT_EQ(term.beeps() - before, c.beeps);
    EXPECT_FALSE(term.shows("Other Caliber"));
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_EQ(app.files.open_count(), 0u);
  EXPECT_EQ(app.load_file, "");
}

TEST_F(ReloadListsTest, ChoosingForANewLoadWritesTheHeaderAndLeavingKeepsOnlyIt) {
  pick(1);
  pick(3);  // "25 ACP"
  term.then([&] {
    EXPECT_EQ(term.text(3, 30, 8), "25 A.C.P");
    EXPECT_EQ(term.text(3, 5, 7), "Rec# 1 ");
  });
  term.key(kKeyEsc);
  ASSERT_TRUE(run(choose_reload_category_for_new));
  EXPECT_EQ(app.load_file, "PL3.LOD");
  EXPECT_EQ(read_bytes("PL3.LOD"), header_bytes("25 A.C.P", ".615", ".610"));
  EXPECT_EQ(app.files.open_count(), 0u);
}

TEST_F(ReloadListsTest, TheHeaderIsRewrittenAndStoredLoadsStay) {
  // A damaged header and one stored load.
  const std::string load(302, 'L');
  write_bytes("RL50.LOD", std::string(302, '\x7f') + load);
  pick(2);
  pick(50);  // "30/06 "
  term.then([&] {
    EXPECT_EQ(term.text(3, 30, 6), "30/06" + std::string(1, static_cast<char>(glyph::kH2)));  // then the border
    EXPECT_EQ(term.text(3, 5, 7), "Rec# 2 ");
  });
  term.key(kKeyEsc);
  ASSERT_TRUE(run(choose_reload_category_for_new));
  EXPECT_EQ(read_bytes("RL50.LOD"), header_bytes("30/06", "2.494", "2.484") + load);
}

TEST_F(ReloadListsTest, ChoosingForViewingANeverUsedCaliberBrowsesItAndLeavesNoFile) {
  pick(2);
  pick(86);
  term.then([&] { EXPECT_TRUE(term.shows("No data in this file !")); });
  term.key(kKeyEnter);  // Ok
  ASSERT_TRUE(run(choose_reload_category_for_view));
  EXPECT_EQ(app.load_file, "RL86.LOD");
  EXPECT_FALSE(file_exists("RL86.LOD"));
}

TEST_F(ReloadListsTest, CancelInEitherListChangesNothing) {
  app.load_file = "PL1.LOD";
  term.key(kKeyEsc);  // the category list
  ASSERT_TRUE(run(choose_reload_category_for_new));
  pick(2);
  term.click_on("Cancel");  // the rifle list
  ASSERT_TRUE(run(choose_reload_category_for_new));
  EXPECT_EQ(app.load_file, "PL1.LOD");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_EQ(term.beeps(), 0);
}

}  // namespace
}  // namespace brax
