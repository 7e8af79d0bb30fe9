// The caliber catalogue: the rules every row keeps, the list items, the
// load file names, and a few rows against the catalogue as published.
#include "records/caliber_catalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "scratch_dir.h"

namespace brax {
namespace {

// "1.288" or ".615": an optional whole inch digit, a point, three decimals.
bool is_length(std::string_view s) {
  // find returns npos when there is no point, and npos is greater than 1, so that case fails the
  // first check; point above 1 means two or more whole digits, as in "12.345".
  const std::size_t point = s.find('.');
  // Exactly three characters must follow the point: "1.288" has point 1 and size 5, ".615" has
  // point 0 and size 4, and "1.28" fails because its size is 4 rather than 5.
  if (point > 1 || s.size() != point + 4) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (i != point && (s[i] < '0' || s[i] > '9')) return false;
  return true;
}

TEST(CaliberCatalogue, EveryRowHasLengthsInInchesTrimBelowMaximumAndAFittingName) {
  for (const CaliberList* list : {&kHandgunCaliberList, &kRifleCaliberList}) {
    for (const Caliber& c : list->calibers) {
      EXPECT_TRUE(is_length(c.max_case_length)) << c.caption;
      EXPECT_TRUE(is_length(c.trim_to_length)) << c.caption;
      EXPECT_LT(std::atof(std::string(c.trim_to_length).c_str()), std::atof(std::string(c.max_case_length).c_str()))
          << c.caption;
      EXPECT_LE(c.stored_name.size(), 28u) << c.caption;
      EXPECT_NE(c.caption, kOtherCaliber);
    }
  }
}

TEST(CaliberCatalogue, ListsShowEveryCaptionInOrderThenOtherCaliber) {
  // The folder passed to list_calibers is empty, so the lists hold only the catalogue rows: 29
  // handgun plus Other Caliber gives 30, and 91 rifle plus one gives 92.
  const testing::ScratchDir empty;
  const auto handgun = caliber_list_items(list_calibers(kHandgunCaliberList, empty.path().string()));
  const auto rifle = caliber_list_items(list_calibers(kRifleCaliberList, empty.path().string()));
  ASSERT_EQ(handgun.size(), 30u);
  ASSERT_EQ(rifle.size(), 92u);
  EXPECT_EQ(handgun[0], "22 Remington Jet");
  EXPECT_EQ(handgun[28], "45 Colt");
  EXPECT_EQ(handgun[29], "Other Caliber");
  EXPECT_EQ(rifle[0], "17 Remmington");
  EXPECT_EQ(rifle[49], "30/06 ");  // the trailing blank is part of the caption
  EXPECT_EQ(rifle[90], "50/70 Government");
  EXPECT_EQ(rifle[91], "Other Caliber");
}

// Positions count from 1. There are 120 distinct names, which is 29 plus 91, so no two positions
// in either list share a load file.
TEST(CaliberCatalogue, EveryPositionNamesItsOwnLoadFile) {
  std::set<std::string> names;
  for (int n = 1; n <= 29; ++n) names.insert(caliber_load_file(kHandgunCaliberList, n));
  for (int n = 1; n <= 91; ++n) names.insert(caliber_load_file(kRifleCaliberList, n));
  EXPECT_EQ(names.size(), 120u);
  EXPECT_EQ(caliber_load_file(kHandgunCaliberList, 1), "PL1.LOD");
  EXPECT_EQ(caliber_load_file(kHandgunCaliberList, 29), "PL29.LOD");
  EXPECT_EQ(caliber_load_file(kRifleCaliberList, 9), "RL9.LOD");
  EXPECT_EQ(caliber_load_file(kRifleCaliberList, 91), "RL91.LOD");
}

// Captions and stored names may be spelled differently from each other, and both are compared
// exactly as listed here.
TEST(CaliberCatalogue, SpotRowsAsPublished) {
  const struct {
    const CaliberList* list;
    int position;
    const char *caption, *stored, *max, *trim;
  } rows[] = {
      {&kHandgunCaliberList, 3, "25 ACP", "25 A.C.P", ".615", ".610"},
      {&kHandgunCaliberList, 18, "357 Rem Maximum", "357 Remmington Maximum", "1.605", "1.600"},
      {&kHandgunCaliberList, 24, "44 Remmington Mag", "44 Remmington Magnum", "1.285", "1.280"},
      {&kRifleCaliberList, 9, "224 Weatherby Mag", "224 Weatheby Magnum", "1.925", "1.915"},
      {&kRifleCaliberList, 35, "280 Remmington (7mm Express)", "280 Remmington (7mm Express)", "2.540", "2.530"},
      {&kRifleCaliberList, 50, "30/06 ", "30/06", "2.494", "2.484"},
      {&kRifleCaliberList, 54, "300 Weatherby Mag", "300 Waetherby Magnum", "2.825", "2.815"},
      {&kRifleCaliberList, 86, "44 Remmington Mag", "44 Remminton Mag (Rifle)", "1.285", "1.280"},
      {&kRifleCaliberList, 89, "458 Winchester", "458 Winchester Magnum", "2.500", "2.495"},
  };
  for (const auto& r : rows) {
    // Position counts from 1, so one is subtracted to index the calibers array.
    const Caliber& c = r.list->calibers[static_cast<std::size_t>(r.position - 1)];
    EXPECT_EQ(c.caption, r.caption) << r.position;
    EXPECT_EQ(c.stored_name, r.stored) << r.position;
    EXPECT_EQ(c.max_case_length, r.max) << r.position;
    EXPECT_EQ(c.trim_to_length, r.trim) << r.position;
  }
}

}  // namespace
}  // namespace brax
