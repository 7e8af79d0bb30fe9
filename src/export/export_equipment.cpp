/*
 * Exports and checks equipment, which is kept in three files of fixed item slots: reloading
 * equipment, die sets and other accessories. equipment_files builds, once, the list of files, each
 * with a labelled slot per item pointing at that item's fields on the page. The export reads every
 * page of each file and writes one row per slot that holds any text or cost. The check reports
 * partial pages and control bytes in the slots' text fields.
 */
#include <array>
#include <optional>

#include "records/equipment_page.h"
#include "export/data_kinds.h"
#include "export/export_text.h"

namespace brax {

namespace {

namespace ef = equipment_field;

// The text fields of one file's stretch of the page.
std::vector<FieldSpec> text_fields(const EquipmentFile& file) {
  // Gathers each field a slot has, in make, model or description, serial number and caliber order,
  // and skips the fields the slot lacks.
  std::vector<FieldSpec> fields;
  for (const ItemSlot& slot : file.slots)
    for (const auto& f : {slot.make, slot.model_or_description, slot.serial_number, slot.caliber})
      if (f) fields.push_back(*f);
  return fields;
}

}  // namespace

const std::vector<EquipmentFile>& equipment_files() {
  // The function-local static is built on the first call and shared by every later caller.
  static const std::vector<EquipmentFile> files = [] {
    std::vector<EquipmentFile> f;
    constexpr std::array<std::string_view, 5> kReloadingItems{"Press", "Scale", "Powder Measure", "Case Trimmer",
                                                              "Case Tumbler"};
    EquipmentFile reloading{"Reloading equipment", kReloadingEquipmentFile, {}};
    // The labels are indexed by the same i as the layout table, so that table must not hold more
    // entries than there are labels.
    for (std::size_t i = 0; i < ef::kReloadingItems.size(); ++i) {
      const ef::ReloadingItem& item = ef::kReloadingItems[i];
      // Reloading items have no caliber, so that slot is std::nullopt.
      reloading.slots.push_back({kReloadingItems[i], item.make, item.model, item.serial_number, std::nullopt, item.cost});
    }
    f.push_back(std::move(reloading));
    constexpr std::array<std::string_view, 4> kDieSetItems{"Die Set 1", "Die Set 2", "Die Set 3", "Die Set 4"};
    EquipmentFile die_sets{"Die sets", kDieSetFile, {}};
    for (std::size_t i = 0; i < ef::kDieSets.size(); ++i) {
      const ef::DieSetItem& item = ef::kDieSets[i];
      // Die sets have a caliber but no serial number.
      die_sets.slots.push_back({kDieSetItems[i], item.make, item.model_number, std::nullopt, item.caliber, item.cost});
    }
    f.push_back(std::move(die_sets));
    constexpr std::array<std::string_view, 5> kOtherItems{"Accessory 1", "Accessory 2", "Accessory 3", "Accessory 4",
                                                          "Accessory 5"};
    EquipmentFile other{"Other accessories", kOtherAccessoriesFile, {}};
    for (std::size_t i = 0; i < ef::kOtherAccessories.size(); ++i) {
      const ef::OtherAccessory& item = ef::kOtherAccessories[i];
      // Accessories have only a description and a cost.
      other.slots.push_back({kOtherItems[i], std::nullopt, item.description, std::nullopt, std::nullopt, item.cost});
    }
    f.push_back(std::move(other));
    return f;
  }();
  return files;
}

void export_equipment(ExportRun& run, TableWriter& out) {
  const auto columns = export_columns::kEquipment;
  // One Row is reused for every slot of every page.
  Row row(columns.size());
  for (const EquipmentFile& f : equipment_files()) {
    const auto file = open_data_file(run, f.name, kEquipmentPageLength);
    if (!file) continue;
    tell_cut_short(run, *file, run.folder.shown(f.name), "page");
    // Each page yields one candidate row for each slot of this file, with the page number as the
    // record.
    for_each_record(run, *file, 1, equipment_page_count(*file), [&](std::int32_t number, auto bytes) {
      for (const ItemSlot& slot : f.slots) {
        RowSource source;
        source.group = f.kind, source.file = f.name, source.record = number, source.bytes = bytes;
        source.slot = &slot;
        fill_row(columns, source, row);
        // A slot is an item when it holds any text or any cost (the entry
        // screens count one by its cost alone; a described item without a
        // price is still one). A new page's unused slots hold neither.
        bool any = false;
        for (std::size_t i = 0; i < columns.size(); ++i) {
          const ColumnValue v = columns[i].value;
          // A slot with description "Sling" and zero cost is written; one with every text empty
          // and a cost equal to Money{} is skipped. The range test relies on the enum keeping
          // make, model, serial number and caliber together.
          if (v == ColumnValue::kItemCost) any = any || row[i].amount != Money{};
          else if (v >= ColumnValue::kItemMake && v <= ColumnValue::kItemCaliber) any = any || !row[i].text.empty();
        }
        if (any) out.row(row.cells());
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
    // The field list is built once per file, outside the page loop.
    const std::vector<FieldSpec> fields = text_fields(f);
    for_each_record(run, *file, 1, equipment_page_count(*file), [&](std::int32_t number, auto bytes) {
      check_text_fields(run, shown, "page " + std::to_string(number), bytes, fields);
    });
    // The file's findings are closed only after every page has been scanned.
    run.findings.end_file(shown);
  }
}

}  // namespace brax
