// Calibers of the user's own in the export: their loads follow the
// built-in calibers' with the caliber's name, a file past the calibers
// without a caliber header by its file name.
#include <gtest/gtest.h>

#include <algorithm>

#include "export/export_fixture.h"
#include "records/caliber_catalogue.h"

namespace brax {
namespace {

std::string bytes_of(const CartridgeLoadRecord& r) {
  return {reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size()};
}

std::string load_with_lot(const char* lot) {
  CartridgeLoadRecord r;
  r.set_text(cartridge_field::kMyLot, lot);
  return bytes_of(r);
}

class UserCalibersExport : public testing::ExportFolder {};

TEST_F(UserCalibersExport, LoadsOfTheUsersCalibersCarryTheirNames) {
  put("RL93.LOD", bytes_of(make_caliber_header("300 Blackout", "1.368", "1.358")) + load_with_lot("BO-1"));
  put("RL92.LOD", bytes_of(make_caliber_header("6.5 Creedmoor", "1.920", "1.910")) + load_with_lot("CM-1") +
                      load_with_lot("CM-2"));
  put("PL30.LOD", std::string(302, '\x01') + load_with_lot("??"));
  put("RL48.LOD", bytes_of(caliber_header(kRifleCalibers[47])) + load_with_lot("W-1"));
  ASSERT_EQ(export_folder(), kExitDone);
  const testing::CsvTable rows = exported_csv("cartridge_loads.csv");
  ASSERT_EQ(rows.size(), 6u);
  ASSERT_EQ(rows[0][0], "Caliber");
  const std::size_t lot = static_cast<std::size_t>(
      std::find(rows[0].begin(), rows[0].end(), "Lot number") - rows[0].begin());
  ASSERT_LT(lot, rows[0].size());
  // Handguns, then rifles; in each the built-in calibers, then the user's by number.
  const std::vector<std::vector<std::string>> expected{
      {"PL30.LOD", "PL30.LOD", "??"},   {"308 Winchester", "RL48.LOD", "W-1"},
      {"6.5 Creedmoor", "RL92.LOD", "CM-1"}, {"6.5 Creedmoor", "RL92.LOD", "CM-2"},
      {"300 Blackout", "RL93.LOD", "BO-1"},
  };
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ((std::vector<std::string>{rows[i + 1][0], rows[i + 1][1], rows[i + 1][lot]}), expected[i]) << i;
}

}  // namespace
}  // namespace brax
