/*
 * Exports and checks the firearm files in kFirearmFiles, one record at a time. The export writes
 * every counted record as a row, deleted ones included, with their deleted flag set. The check
 * reports each deleted record and any control bytes in its text fields.
 */
#include "export/data_kinds.h"
#include "records/firearm_record.h"

namespace brax {

void export_firearms(ExportRun& run, TableWriter& out) {
  const auto columns = export_columns::kFirearms;
  Row row(columns.size());
  // One record is reused: each record's bytes are copied into it so is_deleted can read them.
  FirearmRecord record;
  for (const FirearmFile& f : kFirearmFiles) {
    const auto file = open_data_file(run, f.name, kFirearmRecordLength);
    if (!file) continue;
    tell_cut_short(run, *file, run.folder.shown(f.name), "record");
    for_each_record(run, *file, 1, count_firearm_records(*file), [&](std::int32_t number, auto bytes) {
      std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
      RowSource source;
      source.group = f.category, source.file = f.name, source.record = number, source.bytes = bytes;
      source.deleted = record.is_deleted();
      fill_row(columns, source, row);
      // Deleted records are written too; only their flag tells them apart.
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
      // A deleted record is reported but still scanned for control bytes below.
      if (record.is_deleted())
        run.findings.report(Finding::kDeletedSlot, shown,
                            where + " is a deleted record (a free slot the next new record takes)");
      check_text_fields(run, shown, where, bytes, kFirearmLayout);
    });
    run.findings.end_file(shown);
  }
}

}  // namespace brax
