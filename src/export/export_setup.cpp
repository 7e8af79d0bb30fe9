/*
 * Builds the setup's cells from the single SETUP.INF record and checks that file's length and text
 * fields. setup_cells reads the record, falling back to zero bytes, and runs it through the same
 * fill_row as the tables.
 */
#include "common/runtime_error.h"
#include "export/data_kinds.h"
#include "records/setup_record.h"

namespace brax {

std::vector<TableCell> setup_cells(ExportRun& run) {
  SetupRecord record;  // zero bytes: what a missing or short file reads as
  if (const auto file = open_data_file(run, kSetupFileName, SetupRecord::kLength)) {
    try {
      // If the read throws, the assignment never happens, so record keeps its zero bytes.
      record = read_setup_record(*file);
    } catch (const RuntimeError& e) {
      run.findings.unreadable(run.folder.shown(kSetupFileName), failure_cause(e));
    }
  }
  Row row(export_columns::kSetup.size());
  RowSource source;
  source.file = kSetupFileName, source.bytes = record.bytes;
  fill_row(export_columns::kSetup, source, row);
  // Copies the row's cells out, since the setup is one object rather than table rows.
  return {row.cells().begin(), row.cells().end()};
}

void check_setup_file(ExportRun& run) {
  const auto file = open_data_file(run, kSetupFileName, SetupRecord::kLength);
  if (!file) return;
  const std::string shown = run.folder.shown(kSetupFileName);
  const std::int64_t length = file->length_in_bytes();
  // An empty file gets no short-record finding.
  if (length != 0 && length < SetupRecord::kLength)
    run.findings.report(Finding::kCutShort, shown,
                        std::to_string(length) + " bytes: the record is cut short (" + std::to_string(length) +
                            " of " + std::to_string(SetupRecord::kLength) +
                            " bytes); the missing fields read as empty, and the next save writes the whole record");
  // Extra bytes beyond one record are told apart from a short record.
  if (length > SetupRecord::kLength)
    run.findings.report(Finding::kCutShort, shown,
                        std::to_string(length) + " bytes: only the first " + std::to_string(SetupRecord::kLength) +
                            " are the setup; the program and the export ignore the rest");
  // The range is 1..1, so only the first record's text fields are scanned.
  for_each_record(run, *file, 1, 1, [&](std::int32_t, auto bytes) {
    check_text_fields(run, shown, "the setup", bytes, setup_fields::kAll);
  });
  run.findings.end_file(shown);
}

}  // namespace brax
