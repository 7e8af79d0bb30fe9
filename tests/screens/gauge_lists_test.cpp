// The gauge lists behind "Shotgun Gauges" and the shot weight list: what
// they show, what a choice writes and sets, and what Cancel leaves alone.
#include <filesystem>
#include <string>

#include "loads/choices/choose_shot_weight.h"
#include "loads/choices/reload_lists.h"
#include "screens/load_fixtures.h"
#include "common/cp437.h"

namespace brax {
namespace {

using testing::file_exists;
using testing::LoadScreenTest;
using testing::read_bytes;
using testing::write_bytes;

class GaugeListsTest : public LoadScreenTest {};

constexpr int kShotgunGauges = 3;

TEST_F(GaugeListsTest, BothCategoryListsLeadToTheSixGaugesWithoutOther) {
  for (auto screen : {choose_reload_category_for_new, choose_reload_category_for_view}) {
    pick(kShotgunGauges);
    term.then([&] {
      for (const char* caption : {" 10 ga. Loads", " 12 ga. Loads", " 16 ga. Loads", " 20 ga. Loads",
                                  " 28 ga. Loads", " 410 ga Loads"})
        EXPECT_TRUE(term.shows(caption)) << caption;
      // The last caption is the last item, right above the box's bottom
      // border: the list has no "Other" entry.
      const auto [row, col] = term.find(" 410 ga Loads");
      ASSERT_NE(row, 0);
      EXPECT_EQ(term.text(row + 1, col, 6), std::string(6, static_cast<char>(glyph::kH1)));
      EXPECT_FALSE(term.shows("Other"));
    });
    term.key(kKeyEsc);
    ASSERT_TRUE(run(screen));
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_EQ(term.beeps(), 0);
}

TEST_F(GaugeListsTest, ANewLoadOnAFreshDiskCreatesTheGaugeHeaderAndOpensTheEntry) {
  pick(kShotgunGauges);
  pick(2);  // "12 ga. Loads"
  term.then([&] { EXPECT_TRUE(term.shows("12 Gauge Shotgun Load")); });
  term.key(kKeyEsc);  // leaves the new load entry unsaved
  ASSERT_TRUE(run(choose_reload_category_for_new));
  EXPECT_EQ(app.load_file, "SG2.LOD");
  EXPECT_EQ(read_bytes("SG2.LOD"), "12 Gauge Shotgun Load   ");
  EXPECT_EQ(app.files.open_count(), 0u);
}

TEST_F(GaugeListsTest, TheHeaderIsRewrittenAndTheGapAndStoredLoadsStay) {
  // A damaged header, bytes 24-258 as a file system left them, one load.
  const std::string rest = std::string(235, '\x5a') + std::string(259, 'L');
  write_bytes("SG6.LOD", std::string(24, '\0') + rest);
  pick(6);  // "410 ga Loads"
  term.key(kKeyEsc);
  ASSERT_TRUE(run(choose_gauge_for_new));
  EXPECT_EQ(read_bytes("SG6.LOD"), "410 Gauge Shotgun Load  " + rest);
}

TEST_F(GaugeListsTest, ChoosingForViewingANeverUsedGaugeBrowsesItAndLeavesNoFile) {
  pick(kShotgunGauges);
  pick(4);  // "20 ga. Loads"
  term.then([&] { EXPECT_TRUE(term.shows("No data in this file !")); });
  term.key(kKeyEnter);  // Ok
  ASSERT_TRUE(run(choose_reload_category_for_view));
  EXPECT_EQ(app.load_file, "SG4.LOD");
  EXPECT_FALSE(file_exists("SG4.LOD"));
}

TEST_F(GaugeListsTest, CancelInEitherGaugeListChangesNothing) {
  app.load_file = "PL1.LOD";
  for (auto screen : {choose_gauge_for_new, choose_gauge_for_view}) {
    term.click_on("Cancel");
    ASSERT_TRUE(run(screen));
  }
  EXPECT_EQ(app.load_file, "PL1.LOD");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_EQ(term.beeps(), 0);
}

TEST_F(GaugeListsTest, AShotWeightSetsLabelAndOuncesAndCancelKeepsThem) {
  term.then([&] {
    for (const char* caption : {" 7/8   oz", "  1    oz", " 1 1/8 oz", " 1 1/4 oz", " 1 3/8 oz", " 1 1/2 oz"})
      EXPECT_TRUE(term.shows(caption)) << caption;
  });
  pick(1);
  ASSERT_TRUE(run(choose_shot_weight));
  EXPECT_EQ(app.shot_weight_label, " 7/8  oz");
  EXPECT_EQ(app.shot_weight_ounces, 0.875);

  term.key(kKeyEsc);
  ASSERT_TRUE(run(choose_shot_weight));
  EXPECT_EQ(app.shot_weight_label, " 7/8  oz");
  EXPECT_EQ(app.shot_weight_ounces, 0.875);

  pick(5);
  ASSERT_TRUE(run(choose_shot_weight));
  EXPECT_EQ(app.shot_weight_label, "1 3/8 oz");
  EXPECT_EQ(app.shot_weight_ounces, 1.375);
}

}  // namespace
}  // namespace brax
