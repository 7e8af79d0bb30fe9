#pragma once
// What an equipment page's line in the find window shows: the page number
// and the makes and models (descriptions) of its items; any field of them
// finds it, and the listed pages' costs are totalled.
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

// Every field of a kind's items (a page holds all three kinds; each file
// fills its own), and their costs.
constexpr std::array<FieldSpec, 20> reloading_fields() {
  std::array<FieldSpec, 20> fields{};
  for (std::size_t i = 0; i < equipment_field::kReloadingItems.size(); ++i) {
    const auto& item = equipment_field::kReloadingItems[i];
    fields[4 * i] = item.make;
    fields[4 * i + 1] = item.model;
    fields[4 * i + 2] = item.serial_number;
    fields[4 * i + 3] = item.cost;
  }
  return fields;
}
inline constexpr auto kReloadingFields = reloading_fields();
constexpr std::array<FieldSpec, 5> reloading_costs() {
  std::array<FieldSpec, 5> costs{};
  for (std::size_t i = 0; i < equipment_field::kReloadingItems.size(); ++i)
    costs[i] = equipment_field::kReloadingItems[i].cost;
  return costs;
}
inline constexpr auto kReloadingCosts = reloading_costs();
constexpr std::array<FieldSpec, 16> die_set_fields() {
  std::array<FieldSpec, 16> fields{};
  for (std::size_t i = 0; i < equipment_field::kDieSets.size(); ++i) {
    const auto& row = equipment_field::kDieSets[i];
    fields[4 * i] = row.make;
    fields[4 * i + 1] = row.model_number;
    fields[4 * i + 2] = row.caliber;
    fields[4 * i + 3] = row.cost;
  }
  return fields;
}
inline constexpr auto kDieSetFields = die_set_fields();
constexpr std::array<FieldSpec, 10> other_fields() {
  std::array<FieldSpec, 10> fields{};
  for (std::size_t i = 0; i < equipment_field::kOtherAccessories.size(); ++i) {
    fields[2 * i] = equipment_field::kOtherAccessories[i].description;
    fields[2 * i + 1] = equipment_field::kOtherAccessories[i].cost;
  }
  return fields;
}
inline constexpr auto kOtherFields = other_fields();

}  // namespace equipment_find

// One kind of equipment file as the find window lists it.
struct EquipmentFind {
  std::string_view file;
  FindTable table;
  std::string_view lead;  // in the search of all files
};

inline constexpr std::array<EquipmentFind, 3> kEquipmentFinds{{
    {kReloadingEquipmentFile,
     {.columns = equipment_find::kReloadingColumns,
      .number_cells = 6,
      .fields = equipment_find::kReloadingFields,
      .totalled = equipment_find::kReloadingCosts,
      .total_caption = "cost"},
     "Reload.equip"},
    {kDieSetFile,
     {.columns = equipment_find::kDieSetColumns,
      .number_cells = 6,
      .fields = equipment_find::kDieSetFields,
      .totalled = kDieSetCosts,
      .total_caption = "cost"},
     "Die set"},
    {kOtherAccessoriesFile,
     {.columns = equipment_find::kOtherColumns,
      .number_cells = 6,
      .fields = equipment_find::kOtherFields,
      .totalled = kOtherAccessoryCosts,
      .total_caption = "cost"},
     "Accessory"},
}};

// The equipment file `kind` describes; `lead` leads its lines.
FindFile equipment_find_file(const EquipmentFind& kind, std::string lead = {});
std::string equipment_find_heading(const EquipmentFind& kind);

}  // namespace brax
