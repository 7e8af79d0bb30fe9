#pragma once
// What an equipment page's line in the find window shows: the page number
// and the makes and models (descriptions) of its items.
#include <array>
#include <string>
#include <string_view>

#include "records/equipment_page.h"
#include "records/find_lines.h"

namespace brax {

namespace equipment_find {

constexpr std::array<FindColumn, 10> reloading_columns() {
  std::array<FindColumn, 10> columns{};
  for (std::size_t i = 0; i < equipment_field::kReloadingItems.size(); ++i) {
    const auto& item = equipment_field::kReloadingItems[i];
    columns[2 * i] = {item.make, i == 0 ? "Makes and models" : "", 0, " "};
    columns[2 * i + 1] = {item.model, "", 0, "  "};
  }
  return columns;
}
inline constexpr auto kReloadingColumns = reloading_columns();

constexpr std::array<FindColumn, 12> die_set_columns() {
  std::array<FindColumn, 12> columns{};
  for (std::size_t i = 0; i < equipment_field::kDieSets.size(); ++i) {
    const auto& row = equipment_field::kDieSets[i];
    columns[3 * i] = {row.make, i == 0 ? "Makes, models and calibers" : "", 0, " "};
    columns[3 * i + 1] = {row.model_number, "", 0, " "};
    columns[3 * i + 2] = {row.caliber, "", 0, "  "};
  }
  return columns;
}
inline constexpr auto kDieSetColumns = die_set_columns();

constexpr std::array<FindColumn, 5> other_columns() {
  std::array<FindColumn, 5> columns{};
  for (std::size_t i = 0; i < equipment_field::kOtherAccessories.size(); ++i)
    columns[i] = {equipment_field::kOtherAccessories[i].description, i == 0 ? "Descriptions" : "", 0, "  "};
  return columns;
}
inline constexpr auto kOtherColumns = other_columns();

}  // namespace equipment_find

// One kind of equipment file as the find window lists it.
struct EquipmentFind {
  std::string_view file;
  FindTable table;
  std::string_view lead;  // in the search of all files
};

inline constexpr std::array<EquipmentFind, 3> kEquipmentFinds{{
    {kReloadingEquipmentFile, {.columns = equipment_find::kReloadingColumns, .number_cells = 6}, "Reload.equip"},
    {kDieSetFile, {.columns = equipment_find::kDieSetColumns, .number_cells = 6}, "Die set"},
    {kOtherAccessoriesFile, {.columns = equipment_find::kOtherColumns, .number_cells = 6}, "Accessory"},
}};

// The equipment file `kind` describes; `lead` leads its lines.
FindFile equipment_find_file(const EquipmentFind& kind, std::string lead = {});
std::string equipment_find_heading(const EquipmentFind& kind);

}  // namespace brax
