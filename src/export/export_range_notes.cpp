/*
 * Exports and checks range notes, stored as pages of entries in the note files the folder lists.
 * Each stored page, including a partial last page, yields one row per entry that holds a note or a
 * date. The check scans the same pages for partial length and control bytes.
 */
#include <cctype>

#include "common/runtime_error.h"
#include "export/data_kinds.h"
#include "export/export_text.h"
#include "records/range_note_record.h"
#include "common/cp437_utf8.h"

namespace brax {

namespace {

// The pages the notes screen can show of what is stored: every whole page
// and a last page cut short (its missing bytes empty).
std::int32_t stored_pages(const RecordFile& file) {
  const std::int64_t length = file.length_in_bytes();
  const bool part = length % kRangeNoteRecordLength != 0;
  // Two whole pages plus 100 bytes give 3, but no extra page is added once the count has reached
  // kLastRangeNotePage.
  return count_range_note_pages(file) + (part && count_range_note_pages(file) < kLastRangeNotePage ? 1 : 0);
}

// Lists the folder's notes files; a folder that cannot be listed is unreadable.
std::vector<std::string> notes_files(ExportRun& run) {
  try {
    return run.folder.range_note_files();
  } catch (const RuntimeError& e) {
    // A listing failure is reported against the folder path and yields no files, so the export and
    // the check both do nothing more.
    run.findings.unreadable(run.folder.path(), failure_cause(e));
    return {};
  }
}

}  // namespace

void export_range_notes(ExportRun& run, TableWriter& out) {
  const auto columns = export_columns::kRangeNotes;
  Row row(columns.size());
  for (const std::string& name : notes_files(run)) {
    const auto file = open_data_file(run, name, kRangeNoteRecordLength);
    if (!file) continue;
    // The key is taken from the file name and shared by every row of the file.
    const std::string key = range_note_key(name);
    for_each_record(run, *file, 1, stored_pages(*file), [&](std::int32_t number, auto bytes) {
      // Entries run from 1 to kRangeNotesPerPage, and each one picks its own fields from the same
      // page bytes.
      for (int entry = 1; entry <= kRangeNotesPerPage; ++entry) {
        RowSource source;
        source.file = name, source.record = number, source.bytes = bytes, source.file_key = key;
        source.entry = entry;
        fill_row(columns, source, row);
        // An entry never written is no note.
        bool any = false;
        for (std::size_t i = 0; i < columns.size(); ++i)
          if (columns[i].value == ColumnValue::kNote || columns[i].value == ColumnValue::kNoteDate)
            any = any || !row[i].text.empty();
        if (any) out.row(row.cells());
      }
    });
  }
}

void check_range_note_files(ExportRun& run) {
  for (const std::string& name : notes_files(run)) {
    const auto file = open_data_file(run, name, kRangeNoteRecordLength);
    if (!file) continue;
    const std::string shown = run.folder.shown(name);
    check_whole_records(run, *file, shown, "page",
                        "the notes screen shows it with the missing entries empty, the export writes what it holds, "
                        "and saving that page makes it whole");
    // The check covers the same pages as the export, the partial last page included.
    for_each_record(run, *file, 1, stored_pages(*file), [&](std::int32_t number, auto bytes) {
      check_text_fields(run, shown, "page " + std::to_string(number), bytes, kRangeNoteLayout);
    });
    run.findings.end_file(shown);
  }
}

}  // namespace brax
