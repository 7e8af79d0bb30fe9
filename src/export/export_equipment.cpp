#include <array>
#include <optional>

#include "records/equipment_page.h"
#include "export/data_kinds.h"
#include "export/export_text.h"

namespace brax {

namespace {

namespace ef = equipment_field;

// One item slot of a page, with the fields a row takes from it.
struct ItemSlot {
  std::string_view kind;  // "Press", "Die Set 3"
  std::optional<FieldSpec> make, model_or_description, serial_number, caliber;
  FieldSpec cost;
};

struct EquipmentFile {
  std::string_view kind;
  std::string_view name;
  std::vector<ItemSlot> slots;
};

const std::vector<EquipmentFile>& equipment_files() {
  static const std::vector<EquipmentFile> files = [] {
    std::vector<EquipmentFile> f;
    constexpr std::array<std::string_view, 5> kReloadingKinds{"Press", "Scale", "Powder Measure", "Case Trimmer",
                                                              "Case Tumbler"};
    EquipmentFile reloading{"Reloading equipment", kReloadingEquipmentFile, {}};
    for (std::size_t i = 0; i < ef::kReloadingItems.size(); ++i) {
      const ef::ReloadingItem& item = ef::kReloadingItems[i];
      reloading.slots.push_back({kReloadingKinds[i], item.make, item.model, item.serial_number, std::nullopt, item.cost});
    }
    f.push_back(std::move(reloading));
    constexpr std::array<std::string_view, 4> kDieSetKinds{"Die Set 1", "Die Set 2", "Die Set 3", "Die Set 4"};
    EquipmentFile die_sets{"Die sets", kDieSetFile, {}};
    for (std::size_t i = 0; i < ef::kDieSets.size(); ++i) {
      const ef::DieSetItem& item = ef::kDieSets[i];
      die_sets.slots.push_back({kDieSetKinds[i], item.make, item.model_number, std::nullopt, item.caliber, item.cost});
    }
    f.push_back(std::move(die_sets));
    constexpr std::array<std::string_view, 5> kOtherKinds{"Accessory 1", "Accessory 2", "Accessory 3", "Accessory 4",
                                                          "Accessory 5"};
    EquipmentFile other{"Other accessories", kOtherAccessoriesFile, {}};
    for (std::size_t i = 0; i < ef::kOtherAccessories.size(); ++i) {
      const ef::OtherAccessory& item = ef::kOtherAccessories[i];
      other.slots.push_back({kOtherKinds[i], std::nullopt, item.description, std::nullopt, std::nullopt, item.cost});
    }
    f.push_back(std::move(other));
    return f;
  }();
  return files;
}

// The text fields of one file's stretch of the page.
std::vector<FieldSpec> text_fields(const EquipmentFile& file) {
  std::vector<FieldSpec> fields;
  for (const ItemSlot& slot : file.slots)
    for (const auto& f : {slot.make, slot.model_or_description, slot.serial_number, slot.caliber})
      if (f) fields.push_back(*f);
  return fields;
}

void set_optional_text(TableCell& cell, const EquipmentPage& page, const std::optional<FieldSpec>& field) {
  cell.kind = TableCell::Kind::kText;
  if (field)
    field_as_utf8(page.field(*field), cell.text);
  else
    cell.text.clear();
}

}  // namespace

std::vector<std::string> equipment_columns() {
  return {"File", "Page", "Item", "Make", "Model or description", "Serial number", "Caliber", "Cost"};
}

void export_equipment(ExportRun& run, TableWriter& out) {
  Row row(equipment_columns().size());
  EquipmentPage page;
  for (const EquipmentFile& f : equipment_files()) {
    const auto file = open_data_file(run, f.name, kEquipmentPageLength);
    if (!file) continue;
    row[0].set_text(f.kind);
    for_each_record(run, *file, 1, equipment_page_count(*file), [&](std::int32_t number, auto bytes) {
      std::copy(bytes.begin(), bytes.end(), page.bytes.begin());
      row[1].set_integer(number);
      for (const ItemSlot& slot : f.slots) {
        row[2].set_text(slot.kind);
        set_optional_text(row[3], page, slot.make);
        set_optional_text(row[4], page, slot.model_or_description);
        set_optional_text(row[5], page, slot.serial_number);
        set_optional_text(row[6], page, slot.caliber);
        row[7].set_amount(page.money(slot.cost));
        // A slot never filled in (a new page's unused rows) is no item.
        const bool empty = row[3].text.empty() && row[4].text.empty() && row[5].text.empty() &&
                           row[6].text.empty() && row[7].amount == Money{};
        if (!empty) out.row(row.cells());
      }
    });
  }
}

void check_equipment_files(ExportRun& run) {
  for (const EquipmentFile& f : equipment_files()) {
    const auto file = open_data_file(run, f.name, kEquipmentPageLength);
    if (!file) continue;
    const std::string shown = run.folder.shown(f.name);
    check_whole_records(run, *file, shown, "page",
                        "the program does not count it, the export leaves it out, and the next new page "
                        "overwrites it");
    const std::vector<FieldSpec> fields = text_fields(f);
    for_each_record(run, *file, 1, equipment_page_count(*file), [&](std::int32_t number, auto bytes) {
      check_text_fields(run, shown, "page " + std::to_string(number), bytes, fields);
    });
    run.findings.end_file(shown);
  }
}

}  // namespace brax
