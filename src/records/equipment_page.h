#pragma once
// The equipment files RELOAD.ACC, DIESET.ACC and OTHER.ACC: 704-byte pages
// numbered from 1, no header. All three share one page layout; each file
// uses only its own stretch of the page, and every other byte of a page is
// written back as it was read.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/money.h"
#include "common/record_file.h"
#include "common/record_layout.h"

namespace brax {

constexpr int kEquipmentPageLength = 704;

constexpr std::string_view kReloadingEquipmentFile = "RELOAD.ACC";
constexpr std::string_view kDieSetFile = "DIESET.ACC";
constexpr std::string_view kOtherAccessoriesFile = "OTHER.ACC";

namespace equipment_field {

// A reloading equipment slot of 40 bytes. The serial number is part of
// the format (the report prints it) but no screen shows or writes it.
struct ReloadingItem {
  FieldSpec make, model, serial_number, cost;
};
constexpr ReloadingItem reloading_item(int offset) {
  return {{offset, 11, FieldKind::kText, "make"},
          {offset + 11, 10, FieldKind::kText, "model"},
          {offset + 21, 11, FieldKind::kText, "serial number", true},
          {offset + 32, 8, FieldKind::kMoney, "cost"}};
}
inline constexpr ReloadingItem kPress = reloading_item(0);
inline constexpr ReloadingItem kScale = reloading_item(40);
inline constexpr ReloadingItem kPowderMeasure = reloading_item(80);
inline constexpr ReloadingItem kCaseTrimmer = reloading_item(120);
inline constexpr FieldSpec kReloadingSlot5{160, 40, FieldKind::kReserved, "reserved slot 5"};
inline constexpr ReloadingItem kCaseTumbler = reloading_item(200);
// Screen order: press, scale, powder measure, case trimmer, case tumbler.
inline constexpr std::array<ReloadingItem, 5> kReloadingItems{kPress, kScale, kPowderMeasure, kCaseTrimmer,
                                                              kCaseTumbler};

// A die set row of 39 bytes; rows 1 to 4 from offset 240.
struct DieSetItem {
  FieldSpec make, model_number, caliber, cost;
};
constexpr DieSetItem die_set_item(int row) {
  const int offset = 240 + (row - 1) * 39;
  return {{offset, 10, FieldKind::kText, "make"},
          {offset + 10, 11, FieldKind::kText, "model number"},
          {offset + 21, 10, FieldKind::kText, "caliber"},
          {offset + 31, 8, FieldKind::kMoney, "cost"}};
}
inline constexpr std::array<DieSetItem, 4> kDieSets{die_set_item(1), die_set_item(2), die_set_item(3),
                                                    die_set_item(4)};

// Other accessory k is description k with cost k; the stretch keeps the
// first four descriptions, then their costs, then the fifth pair.
struct OtherAccessory {
  FieldSpec description, cost;
};
inline constexpr std::array<OtherAccessory, 5> kOtherAccessories{{
    {{396, 42, FieldKind::kText, "description 1"}, {564, 8, FieldKind::kMoney, "cost 1"}},
    {{438, 42, FieldKind::kText, "description 2"}, {572, 8, FieldKind::kMoney, "cost 2"}},
    {{480, 42, FieldKind::kText, "description 3"}, {580, 8, FieldKind::kMoney, "cost 3"}},
    {{522, 42, FieldKind::kText, "description 4"}, {588, 8, FieldKind::kMoney, "cost 4"}},
    {{604, 42, FieldKind::kText, "description 5"}, {646, 8, FieldKind::kMoney, "cost 5"}},
}};
inline constexpr FieldSpec kOtherReserved{596, 8, FieldKind::kReserved, "reserved"};
inline constexpr FieldSpec kPageReserved{654, 50, FieldKind::kReserved, "reserved"};

}  // namespace equipment_field

// The whole page in offset order.
inline constexpr auto kEquipmentPageLayout = [] {
  namespace f = equipment_field;
  std::array<FieldSpec, 49> layout{};
  std::size_t i = 0;
  auto add_reloading = [&](const f::ReloadingItem& item) {
    for (const FieldSpec& s : {item.make, item.model, item.serial_number, item.cost}) layout[i++] = s;
  };
  add_reloading(f::kPress);
  add_reloading(f::kScale);
  add_reloading(f::kPowderMeasure);
  add_reloading(f::kCaseTrimmer);
  layout[i++] = f::kReloadingSlot5;
  add_reloading(f::kCaseTumbler);
  for (const f::DieSetItem& row : f::kDieSets)
    for (const FieldSpec& s : {row.make, row.model_number, row.caliber, row.cost}) layout[i++] = s;
  for (std::size_t k = 0; k < 4; ++k) layout[i++] = f::kOtherAccessories[k].description;
  for (std::size_t k = 0; k < 4; ++k) layout[i++] = f::kOtherAccessories[k].cost;
  layout[i++] = f::kOtherReserved;
  layout[i++] = f::kOtherAccessories[4].description;
  layout[i++] = f::kOtherAccessories[4].cost;
  layout[i++] = f::kPageReserved;
  return layout;
}();
static_assert(layout_is_valid(kEquipmentPageLayout, kEquipmentPageLength));

class EquipmentPage : public FixedRecord<kEquipmentPageLength> {};

// Whole pages only: a trailing part of a page is not counted.
int32_t equipment_page_count(const RecordFile& file);
// Bytes of page `number` beyond the end of the file read as zero.
void read_equipment_page(const RecordFile& file, int32_t number, EquipmentPage& page);
// All 704 bytes at page `number`; count + 1 appends a page. `written`:
// the fields of the file's own stretch the screen sets (RecordFile::write).
void write_equipment_page(RecordFile& file, int32_t number, const EquipmentPage& page,
                          std::span<const FieldSpec> written);

// The costs that tell whether a die set or accessory page is full, item 1
// first. The cost of item 1 plays no part in the test.
inline constexpr std::array<FieldSpec, 4> kDieSetCosts{
    equipment_field::kDieSets[0].cost, equipment_field::kDieSets[1].cost, equipment_field::kDieSets[2].cost,
    equipment_field::kDieSets[3].cost};
inline constexpr std::array<FieldSpec, 5> kOtherAccessoryCosts{
    equipment_field::kOtherAccessories[0].cost, equipment_field::kOtherAccessories[1].cost,
    equipment_field::kOtherAccessories[2].cost, equipment_field::kOtherAccessories[3].cost,
    equipment_field::kOtherAccessories[4].cost};

// The page the next new item goes into: the last page while any of items
// 2 to last has a zero cost, else the page after it. A missing or empty
// file gives page 1. Only the last page is looked at.
int32_t find_page_to_fill(const RecordFile& file, std::span<const FieldSpec> item_costs);

}  // namespace brax
