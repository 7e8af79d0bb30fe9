#include <cctype>

#include "common/runtime_error.h"
#include "export/data_kinds.h"
#include "export/export_text.h"
#include "records/range_note_record.h"
#include "common/cp437_utf8.h"

namespace brax {

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The key a notes file was named from: its name without ".RNG", each
// "%XX" back to the byte it stands for (range_note_file_name), as UTF-8.
std::string range_note_key(std::string_view file_name) {
  const std::string_view name = file_name.substr(0, file_name.size() - 4);
  std::string key;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '%' && i + 2 < name.size() && hex_digit(name[i + 1]) >= 0 && hex_digit(name[i + 2]) >= 0) {
      key += static_cast<char>(hex_digit(name[i + 1]) * 16 + hex_digit(name[i + 2]));
      i += 2;
    } else {
      key += name[i];
    }
  }
  std::string text;
  append_cp437_as_utf8(text, key);
  return text;
}

// The pages the notes screen can show of what is stored: every whole page
// and a last page cut short (its missing bytes empty).
std::int32_t stored_pages(const RecordFile& file) {
  const std::int64_t length = file.length_in_bytes();
  const bool part = length % kRangeNoteRecordLength != 0;
  return count_range_note_pages(file) + (part && count_range_note_pages(file) < kLastRangeNotePage ? 1 : 0);
}

// Lists the folder's notes files; a folder that cannot be listed is unreadable.
std::vector<std::string> notes_files(ExportRun& run) {
  try {
    return run.folder.range_note_files();
  } catch (const RuntimeError& e) {
    run.findings.unreadable(run.folder.path(), failure_cause(e));
    return {};
  }
}

}  // namespace

std::vector<std::string> range_note_columns() { return {"File key", "Page", "Entry", "Note", "Date"}; }

void export_range_notes(ExportRun& run, TableWriter& out) {
  Row row(range_note_columns().size());
  RangeNoteRecord page;
  for (const std::string& name : notes_files(run)) {
    const auto file = open_data_file(run, name, kRangeNoteRecordLength);
    if (!file) continue;
    row[0].set_text(range_note_key(name));
    for_each_record(run, *file, 1, stored_pages(*file), [&](std::int32_t number, auto bytes) {
      std::copy(bytes.begin(), bytes.end(), page.bytes.begin());
      row[1].set_integer(number);
      for (int entry = 1; entry <= kRangeNotesPerPage; ++entry) {
        row[2].set_integer(entry);
        row[3].kind = row[4].kind = TableCell::Kind::kText;
        field_as_utf8(page.field(range_note_field::note(entry)), row[3].text);
        field_as_utf8(page.field(range_note_field::date(entry)), row[4].text);
        // An entry never written is no note.
        if (!row[3].text.empty() || !row[4].text.empty()) out.row(row.cells());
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
    for_each_record(run, *file, 1, stored_pages(*file), [&](std::int32_t number, auto bytes) {
      check_text_fields(run, shown, "page " + std::to_string(number), bytes, kRangeNoteLayout);
    });
    run.findings.end_file(shown);
  }
}

}  // namespace brax
