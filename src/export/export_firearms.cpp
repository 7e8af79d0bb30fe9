#include <array>

#include "export/data_kinds.h"
#include "export/export_text.h"
#include "records/firearm_record.h"

namespace brax {

namespace {

struct FirearmFile {
  std::string_view category;
  std::string_view name;
};
constexpr std::array<FirearmFile, 3> kFirearmFiles{{
    {"Handguns", kHandgunFileName},
    {"Rifles", kRifleFileName},
    {"Shotguns", kShotgunFileName},
}};

namespace ff = firearm_field;
// The record's fields in the order of the table, after category and record.
constexpr std::array<FieldSpec, 10> kFirearmColumns{
    ff::kMake,          ff::kModel,         ff::kSerialNumber, ff::kCaliber, ff::kBarrelLength,
    ff::kDatePurchased, ff::kPurchasePrice, ff::kAccessories,  ff::kNote,    ff::kReplacementCost,
};

}  // namespace

std::vector<std::string> firearm_columns() {
  std::vector<std::string> columns{"Category", "Record"};
  add_layout_columns(kFirearmColumns, columns);
  columns.emplace_back("Deleted");
  return columns;
}

void export_firearms(ExportRun& run, TableWriter& out) {
  Row row(firearm_columns().size());
  FirearmRecord record;
  for (const FirearmFile& f : kFirearmFiles) {
    const auto file = open_data_file(run, f.name, kFirearmRecordLength);
    if (!file) continue;
    row[0].set_text(f.category);
    for_each_record(run, *file, 1, count_firearm_records(*file), [&](std::int32_t number, auto bytes) {
      std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
      row[1].set_integer(number);
      const std::size_t at = fill_layout_cells(bytes, kFirearmColumns, row, 2);
      row[at].set_flag(record.is_deleted());
      out.row(row.cells());
    });
  }
}

void check_firearm_files(ExportRun& run) {
  FirearmRecord record;
  for (const FirearmFile& f : kFirearmFiles) {
    const auto file = open_data_file(run, f.name, kFirearmRecordLength);
    if (!file) continue;
    const std::string shown = run.folder.shown(f.name);
    check_whole_records(run, *file, shown, "record",
                        "the program does not count it, the export leaves it out, and the next new record "
                        "overwrites it");
    for_each_record(run, *file, 1, count_firearm_records(*file), [&](std::int32_t number, auto bytes) {
      std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
      const std::string where = "record " + std::to_string(number);
      if (record.is_deleted())
        run.findings.report(Finding::kDeletedSlot, shown,
                            where + " is a deleted record (a free slot the next new record takes)");
      check_text_fields(run, shown, where, bytes, kFirearmLayout);
    });
    run.findings.end_file(shown);
  }
}

}  // namespace brax
