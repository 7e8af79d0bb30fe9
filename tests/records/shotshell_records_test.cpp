// The shotshell load record and the gauge header byte for byte against the
// file format written out here, the two ways a gauge file is counted, and
// the gauge and shot weight tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "common/runtime_error.h"
#include "records/gauge_catalogue.h"
#include "records/shot_weights.h"
#include "records/shotshell_load_record.h"
#include "unit/load_file_fixture.h"

namespace brax {
namespace {

std::string bytes_of(std::span<const std::uint8_t> b) { return std::string(b.begin(), b.end()); }

std::string padded(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

// The load record as the file format gives it, independently of the
// program's table: every field is text.
struct FormatRow {
  int offset, width;
};
constexpr FormatRow kShotshellFormat[] = {
    {0, 8},    {8, 8},    {16, 24},  {40, 10},  {50, 4},   {54, 12},  {66, 6},
    {72, 12},  {84, 6},   {90, 6},   {96, 15},  {111, 12}, {123, 12}, {135, 6},
    {141, 12}, {153, 6},  {159, 5},  {164, 6},  {170, 65}, {235, 24},
};

TEST(ShotshellLoadRecord, LayoutMatchesTheFileFormat) {
  ASSERT_EQ(std::size(kShotshellFormat), kShotshellLoadLayout.size());
  for (std::size_t i = 0; i < kShotshellLoadLayout.size(); ++i) {
    const FieldSpec& f = kShotshellLoadLayout[i];
    EXPECT_EQ(f.offset, kShotshellFormat[i].offset) << f.name;
    EXPECT_EQ(f.width, kShotshellFormat[i].width) << f.name;
    EXPECT_EQ(f.kind, FieldKind::kText) << f.name;
  }
  ASSERT_EQ(kGaugeHeaderLayout.size(), 1u);
  EXPECT_EQ(kGaugeHeaderLayout[0].offset, 0);
  EXPECT_EQ(kGaugeHeaderLayout[0].width, 24);
  EXPECT_EQ(kGaugeHeaderLayout[0].kind, FieldKind::kText);
}

TEST(ShotshellLoadRecord, NamedFieldsLandAtTheirOffsetsByteForByte) {
  namespace f = shotshell_field;
  ShotshellLoadRecord r;
  r.set_text(f::kDateLoaded, "10/02/96");
  r.set_text(f::kLoadNumber, "7");
  r.set_text(f::kWeaponPatterned, "Rem 870 Wingmaster 28in barrel");  // cut to 24
  r.set_text(f::kChoke, "Modified");
  r.set_text(f::kPattern, "65");
  r.set_text(f::kPrimerMaker, "Winchester");
  r.set_text(f::kPrimerNumber, "209");
  r.set_text(f::kShotMaker, "Lawrence");
  r.set_text(f::kShotSize, "7 1/2");
  r.set_text(f::kShotWeight, "1 1/8");
  r.set_text(f::kWad, "WAA12");
  r.set_text(f::kPowderMaker, "Hodgdon");
  r.set_text(f::kPowderType, "Clays");
  r.set_text(f::kChargeWeight, "17.8");
  r.set_text(f::kHull, "AA HS");
  r.set_text(f::kBushingNumber, "#18");
  r.set_text(f::kVelocity, "1145");
  r.set_text(f::kDramEquivalent, "2 3/4");
  r.set_text(f::kRemarks, "Trap load");
  r.set_text(f::kNotUsed, "");

  std::string want;
  want += "10/02/96" + padded("7", 8) + "Rem 870 Wingmaster 28in " + padded("Modified", 10) + padded("65", 4);
  want += padded("Winchester", 12) + padded("209", 6) + padded("Lawrence", 12) + padded("7 1/2", 6);
  want += padded("1 1/8", 6) + padded("WAA12", 15) + padded("Hodgdon", 12) + padded("Clays", 12);
  want += padded("17.8", 6) + padded("AA HS", 12) + padded("#18", 6) + padded("1145", 5) + padded("2 3/4", 6);
  want += padded("Trap load", 65) + std::string(24, ' ');
  ASSERT_EQ(want.size(), 259u);
  EXPECT_EQ(bytes_of(r.bytes), want);
  EXPECT_EQ(r.load_number(), "7");
}

TEST(GaugeHeader, TitleIsBlankPaddedToTwentyFourBytes) {
  const GaugeHeaderRecord h = make_gauge_header("12 Gauge Shotgun Load");
  EXPECT_EQ(bytes_of(h.bytes), std::string("12 Gauge Shotgun Load   "));
  EXPECT_EQ(h.title(), "12 Gauge Shotgun Load");
  // A header of zero bytes (an emptied file) shows as an empty title.
  EXPECT_EQ(GaugeHeaderRecord{}.title(), "");
}

class GaugeFile : public testing::LoadFileFixture {
 protected:
  GaugeFile() : LoadFileFixture("SG2.LOD") {}
};

// Browsing rounds to the nearest record; a new load goes after the whole
// records and never below record 2. 906 / 259 = 3.498, 907 / 259 = 3.502.
TEST_F(GaugeFile, BrowsingRoundsAndNewLoadsRoundDown) {
  const struct {
    std::size_t length;
    std::int32_t browsed, next;
  } cases[] = {
      {0, 0, 2},   {24, 0, 2},  {129, 0, 2}, {130, 1, 2}, {258, 1, 2}, {259, 1, 2}, {388, 1, 2},
      {389, 2, 2}, {517, 2, 2}, {518, 2, 3}, {776, 3, 3}, {777, 3, 4}, {906, 3, 4}, {907, 4, 4},
  };
  for (const auto& c : cases) {
    put(std::string(c.length, 'z'));
    RecordFile file(path_, kShotshellLoadRecordLength);
    EXPECT_EQ(count_shotshell_records(file), c.browsed) << c.length << " bytes";
    EXPECT_EQ(next_shotshell_load_number(file), c.next) << c.length << " bytes";
  }
}

TEST_F(GaugeFile, FreshFileGetsTheHeaderThenTheFirstLoadAtByte259) {
  {
    RecordFile file(path_, kGaugeHeaderLength);  // created on open
    write_gauge_header(file, gauge_header(kGauges[1]));
  }
  EXPECT_EQ(contents(), "12 Gauge Shotgun Load   ");

  RecordFile file(path_, kShotshellLoadRecordLength);
  EXPECT_EQ(count_shotshell_records(file), 0);
  const std::int32_t n = next_shotshell_load_number(file);
  ASSERT_EQ(n, 2);
  ShotshellLoadRecord load;
  load.set_text(shotshell_field::kLoadNumber, "1");
  write_shotshell_record(file, n, load);

  const std::string all = contents();
  ASSERT_EQ(all.size(), 518u);
  EXPECT_EQ(all.substr(0, 24), "12 Gauge Shotgun Load   ");
  // Bytes 24-258 are whatever growing the file put there.
  EXPECT_EQ(all.substr(24, 235), std::string(235, '\0'));
  EXPECT_EQ(all.substr(259), bytes_of(load.bytes));
  EXPECT_EQ(count_shotshell_records(file), 2);

  ShotshellLoadRecord back;
  read_shotshell_record(file, 2, back);
  EXPECT_EQ(back.bytes, load.bytes);
}

TEST_F(GaugeFile, RewritingTheHeaderLeavesLoadsAndTheGapAlone) {
  std::string old = padded("old title", 24) + std::string(235, 'g') + std::string(259, 'L');
  put(old);
  {
    RecordFile file(path_, kGaugeHeaderLength);
    write_gauge_header(file, gauge_header(kGauges[1]));
    GaugeHeaderRecord h;
    read_gauge_header(file, h);
    EXPECT_EQ(h.title(), "12 Gauge Shotgun Load");
  }
  old.replace(0, 24, "12 Gauge Shotgun Load   ");
  EXPECT_EQ(contents(), old);
}

TEST_F(GaugeFile, LoadsBelowRecordTwoAreRefusedAndReadsPastTheEndAreZero) {
  put("12 Gauge Shotgun Load   ");
  RecordFile file(path_, kShotshellLoadRecordLength);
  ShotshellLoadRecord load;
  load.set_text(shotshell_field::kLoadNumber, "9");
  // Record 1 at this length would cover the header and bytes 24-258.
  EXPECT_THROW(write_shotshell_record(file, 1, load), RuntimeError);
  EXPECT_EQ(contents(), "12 Gauge Shotgun Load   ");

  read_shotshell_record(file, 5, load);
  EXPECT_EQ(bytes_of(load.bytes), std::string(259, '\0'));
  EXPECT_EQ(load.load_number(), "");
}

TEST(GaugeCatalogue, SixGaugesInOrderWithTheirFiles) {
  const std::vector<std::string> items = gauge_list_items();
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items.front(), "10 ga. Loads");
  EXPECT_EQ(items[1], "12 ga. Loads");
  EXPECT_EQ(items.back(), "410 ga Loads");
  EXPECT_EQ(gauge_load_file(2), "SG2.LOD");
  EXPECT_EQ(gauge_load_file(6), "SG6.LOD");
  EXPECT_EQ(kGauges[5].stored_title, "410 Gauge Shotgun Load");
  // The range-notes key takes a title's first six characters ("12 Gau"):
  // they must tell the gauges apart.
  for (std::size_t i = 0; i < kGauges.size(); ++i)
    for (std::size_t j = i + 1; j < kGauges.size(); ++j)
      EXPECT_NE(kGauges[i].stored_title.substr(0, 6), kGauges[j].stored_title.substr(0, 6)) << i << ' ' << j;
  EXPECT_EQ(kGauges[1].stored_title.substr(0, 6), "12 Gau");
}

// The header's title wins; a header of zero bytes or blanks falls back to
// the title of the gauge the file belongs to, and an unknown file has none.
TEST(GaugeCatalogue, TitleComesFromTheHeaderOrElseFromTheFilesGauge) {
  GaugeHeaderRecord zero;
  const GaugeHeaderRecord blanks = make_gauge_header("");
  GaugeHeaderRecord odd;
  odd.bytes.fill(' ');
  odd.bytes[0] = 'M';
  odd.bytes[1] = 'y';
  odd.bytes[2] = '\0';
  odd.bytes[3] = 'X';
  const struct {
    const GaugeHeaderRecord* header;
    const char* file;
    const char* title;
  } cases[] = {
      {&zero, "SG2.LOD", "12 Gauge Shotgun Load"},
      {&blanks, "SG6.LOD", "410 Gauge Shotgun Load"},
      {&zero, "SG7.LOD", ""},
      {&zero, "sg2.lod", ""},
      {&odd, "SG2.LOD", "My"},
  };
  for (const auto& c : cases) EXPECT_EQ(gauge_title_for(*c.header, c.file), c.title) << c.file;
  EXPECT_EQ(gauge_title_for(make_gauge_header("12 Gauge Shotgun Load"), "SG1.LOD"), "12 Gauge Shotgun Load");
}

TEST(ShotWeights, CaptionsLabelsAndOunces) {
  const std::vector<std::string> items = shot_weight_list_items();
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0], "7/8   oz");
  EXPECT_EQ(items[1], " 1    oz");
  EXPECT_EQ(items[5], "1 1/2 oz");
  // The label is not the caption: " 7/8  oz" has its blank first.
  EXPECT_EQ(kShotWeights[0].label, " 7/8  oz");
  EXPECT_EQ(kShotWeights[0].ounces, 0.875);
  EXPECT_EQ(kShotWeights[1].label, "  1   oz");
  EXPECT_EQ(kShotWeights[1].ounces, 1.0);
  EXPECT_EQ(kShotWeights[3].label, "1 1/4 oz");
  EXPECT_EQ(kShotWeights[3].ounces, 1.25);
}

}  // namespace
}  // namespace brax
