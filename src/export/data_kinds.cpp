/*
 * Holds the helpers every export kind shares. They open a data file and turn any failure into a
 * finding, report a partial last record, and walk a range of records with progress and stop
 * checks. They also turn one record into a row of typed cells, column by column, and run the
 * --check scans for partial records and control bytes in text fields. A kind's export opens a file
 * with open_data_file, notes any cut-short tail, then hands for_each_record a visitor that fills a
 * RowSource and calls fill_row. The ExportRun passed to each function carries the folder, progress
 * line, findings and optional stop signal.
 */
#include "export/data_kinds.h"

#include <cstdio>

#include "common/fixed_text.h"
#include "common/money.h"
#include "common/runtime_error.h"
#include "export/export_text.h"
#include "export/stop_signals.h"
#include "records/range_note_record.h"

namespace brax {

std::unique_ptr<RecordFile> open_data_file(ExportRun& run, std::string_view name, int record_length) {
  // A missing file is not a finding: the function returns null without reporting anything, and
  // callers skip the file.
  if (!run.folder.has(name)) return nullptr;
  try {
    auto file = run.folder.open(name, record_length);
    // A file reached through a link outside the folder is still returned and read; the link only
    // adds a finding that names its target.
    if (file->links_outside())
      run.findings.link_outside(run.folder.shown(name), data_file_link_target(run.folder.path_of(name)));
    return file;
  } catch (const std::exception& e) {
    run.findings.unreadable(run.folder.shown(name), failure_cause(e));
    return nullptr;
  }
}

void tell_cut_short(ExportRun& run, const RecordFile& file, std::string_view shown, std::string_view unit) {
  // rest is the size of a trailing partial record: a 1000-byte file with 300-byte records gives
  // 100, told as "100 of 300 bytes".
  const std::int64_t rest = file.length_in_bytes() % file.record_length();
  if (rest == 0) return;
  run.findings.left_out(shown, "the last " + std::string(unit) + " is cut short (" + std::to_string(rest) + " of " +
                                   std::to_string(file.record_length()) + " bytes) and left out");
}

void fill_field_cell(std::span<const std::uint8_t> record, const FieldSpec& f, TableCell& cell) {
  const auto bytes = field_bytes(record, f);
  // The switch covers each FieldKind. Both integer widths go through the same little-endian read
  // of the field's bytes, and reserved fields become empty text.
  switch (f.kind) {
    case FieldKind::kText:
      // Text sets the kind directly and converts into cell.text in place, rather than building a
      // string for set_text.
      cell.kind = TableCell::Kind::kText;
      field_as_utf8(bytes, cell.text);
      return;
    case FieldKind::kMoney: cell.set_amount(read_money(bytes)); return;
    case FieldKind::kInt16:
    case FieldKind::kInt32: cell.set_integer(read_little_endian(bytes)); return;
    case FieldKind::kReserved: cell.set_text(""); return;
  }
}

namespace {

// A slot without this field, such as an accessory's make, gives an empty text cell instead of
// reading bytes.
void slot_text(const RowSource& source, const std::optional<FieldSpec>& field, TableCell& cell) {
  if (field)
    fill_field_cell(source.bytes, *field, cell);
  else
    cell.set_text("");
}

// The field is decoded to UTF-8 first, and iso_date then works on that text.
void iso_cell(const RowSource& source, const FieldSpec& field, TableCell& cell) {
  cell.set_text(iso_date(field_as_utf8(field_bytes(source.bytes, field))));
}

}  // namespace

// row must have at least columns.size() cells, and cell i comes from column i. The item columns
// dereference source.slot, so they need a non-null slot.
void fill_row(std::span<const Column> columns, const RowSource& source, Row& row) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const Column& c = columns[i];
    TableCell& cell = row[i];
    switch (c.value) {
      case ColumnValue::kField: fill_field_cell(source.bytes, c.field, cell); break;
      case ColumnValue::kIsoDate: iso_cell(source, c.field, cell); break;
      case ColumnValue::kGroup: cell.set_text(source.group); break;
      case ColumnValue::kFile: cell.set_text(source.file); break;
      case ColumnValue::kRecord: cell.set_integer(source.record); break;
      case ColumnValue::kDeleted: cell.set_flag(source.deleted); break;
      case ColumnValue::kItem: cell.set_text(source.slot->item); break;
      case ColumnValue::kItemMake: slot_text(source, source.slot->make, cell); break;
      case ColumnValue::kItemModel: slot_text(source, source.slot->model_or_description, cell); break;
      case ColumnValue::kItemSerialNumber: slot_text(source, source.slot->serial_number, cell); break;
      case ColumnValue::kItemCaliber: slot_text(source, source.slot->caliber, cell); break;
      case ColumnValue::kItemCost: fill_field_cell(source.bytes, source.slot->cost, cell); break;
      case ColumnValue::kFileKey: cell.set_text(source.file_key); break;
      case ColumnValue::kEntry: cell.set_integer(source.entry); break;
      // source.entry picks which entry's field is read within the page, so the same bytes give a
      // different cell for each entry.
      case ColumnValue::kNote: fill_field_cell(source.bytes, range_note_field::note(source.entry), cell); break;
      case ColumnValue::kNoteDate: fill_field_cell(source.bytes, range_note_field::date(source.entry), cell); break;
      case ColumnValue::kNoteDateIso: iso_cell(source, range_note_field::date(source.entry), cell); break;
    }
  }
}

void for_each_record(ExportRun& run, const RecordFile& file, std::int32_t first, std::int32_t last,
                     const std::function<void(std::int32_t, std::span<const std::uint8_t>)>& visit) {
  // An empty range starts no progress and visits nothing; for example, first 1 and last 0 for a
  // file with no records.
  if (last < first) return;
  // With no '/' in the name, rfind returns npos, and npos + 1 wraps to 0, so the whole name is
  // used.
  const std::string shown = run.folder.shown(file.name().substr(file.name().rfind('/') + 1));
  // The total is computed in 64 bits so the count cannot overflow int32; records 1..10 of 300
  // bytes give 3000.
  run.progress.start(shown, (static_cast<std::int64_t>(last) - first + 1) * file.record_length());
  RecordReader reader(file, first, last);
  // The loop has no bound of its own: it ends on an empty record or a failed read, and it looks
  // for a stop every 1024 records.
  for (std::int64_t n = 0;; ++n) {
    // A stop asked for (Ctrl+C, SIGTERM) ends the run between records.
    if (run.stop != nullptr && n % 1024 == 0) run.stop->check();
    std::span<const std::uint8_t> record;
    // Only the reading is caught here: a failure to write the export
    // (a full disk) ends the whole run.
    try {
      record = reader.next();
    } catch (const RuntimeError& e) {
      run.findings.unreadable(shown, failure_cause(e) + " at record " + std::to_string(reader.number() + 1), true);
      return;
    }
    // An empty span from the reader marks the end of the range.
    if (record.empty()) return;
    visit(reader.number(), record);
    // Each visit advances the progress line by one record length, matching the total set above.
    run.progress.advance(file.record_length());
  }
}

// Unlike tell_cut_short, this reports a kCutShort finding with the whole length and the caller's
// fate text.
void check_whole_records(ExportRun& run, const RecordFile& file, std::string_view shown, std::string_view unit,
                         std::string_view fate) {
  const std::int64_t length = file.length_in_bytes();
  const std::int64_t rest = length % file.record_length();
  if (rest == 0) return;
  run.findings.report(Finding::kCutShort, shown,
                      std::to_string(length) + " bytes: the last " + std::string(unit) + " is cut short (" +
                          std::to_string(rest) + " of " + std::to_string(file.record_length()) + " bytes); " +
                          std::string(fate));
}

void check_text_fields(ExportRun& run, std::string_view shown, std::string_view where,
                       std::span<const std::uint8_t> record, std::span<const FieldSpec> fields) {
  for (const FieldSpec& f : fields) {
    if (f.kind != FieldKind::kText) continue;
    const std::string_view text =
        fixed_text_raw(field_bytes(record, f));
    std::string found;
    for (const char ch : text) {
      const auto c = static_cast<unsigned char>(ch);
      // Zero bytes and bytes from 0x20 up, except 0x7F, pass, including 0x80 and above; only
      // 0x01–0x1F and 0x7F are reported.
      if (c == 0 || (c >= 0x20 && c != 0x7F)) continue;
      char hex[8];
      // " 0x%02X" writes six characters plus the terminator, which fits in 8; a tab becomes "
      // 0x09".
      std::snprintf(hex, sizeof hex, " 0x%02X", c);
      // Each distinct byte is listed once, in the order first seen: two tabs and an escape give "
      // 0x09 0x1B".
      if (found.find(hex) == std::string::npos) found += hex;
    }
    if (found.empty()) continue;
    // One finding per field, listing all of that field's distinct control bytes.
    run.findings.report(Finding::kControlBytes, shown,
                        std::string(where) + ", " + std::string(f.name) + ": control bytes" + found +
                            "; up to the first zero byte the screens show them as code page 437 symbols and the "
                            "export writes those symbols, and printouts send them to the printer as they are");
  }
}

}  // namespace brax
