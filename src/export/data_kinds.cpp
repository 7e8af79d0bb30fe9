#include "export/data_kinds.h"

#include <cstdio>

#include "common/fixed_text.h"
#include "common/money.h"
#include "common/runtime_error.h"
#include "export/export_text.h"

namespace brax {

std::unique_ptr<RecordFile> open_data_file(ExportRun& run, std::string_view name, int record_length) {
  if (!run.folder.has(name)) return nullptr;
  try {
    return run.folder.open(name, record_length);
  } catch (const std::exception& e) {
    run.findings.unreadable(run.folder.shown(name), failure_cause(e));
    return nullptr;
  }
}

void for_each_record(ExportRun& run, const RecordFile& file, std::int32_t first, std::int32_t last,
                     const std::function<void(std::int32_t, std::span<const std::uint8_t>)>& visit) {
  if (last < first) return;
  const std::string shown = run.folder.shown(file.name().substr(file.name().rfind('/') + 1));
  run.progress.start(shown, (static_cast<std::int64_t>(last) - first + 1) * file.record_length());
  RecordReader reader(file, first, last);
  for (;;) {
    std::span<const std::uint8_t> record;
    // Only the reading is caught here: a failure to write the export
    // (a full disk) ends the whole run.
    try {
      record = reader.next();
    } catch (const RuntimeError& e) {
      run.findings.unreadable(shown, failure_cause(e));
      return;
    }
    if (record.empty()) return;
    visit(reader.number(), record);
    run.progress.advance(file.record_length());
  }
}

std::size_t fill_layout_cells(std::span<const std::uint8_t> record, std::span<const FieldSpec> layout, Row& row,
                              std::size_t at) {
  for (const FieldSpec& f : layout) {
    const auto bytes = field_bytes(record, f);
    switch (f.kind) {
      case FieldKind::kText:
        row[at].kind = TableCell::Kind::kText;
        field_as_utf8(bytes, row[at].text);
        break;
      case FieldKind::kMoney: row[at].set_amount(read_money(bytes)); break;
      case FieldKind::kInt16:
      case FieldKind::kInt32: row[at].set_integer(read_little_endian(bytes)); break;
      case FieldKind::kReserved: continue;
    }
    ++at;
  }
  return at;
}

void add_layout_columns(std::span<const FieldSpec> layout, std::vector<std::string>& columns) {
  for (const FieldSpec& f : layout)
    if (f.kind != FieldKind::kReserved) columns.push_back(column_title(f.name));
}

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
      if (c == 0 || (c >= 0x20 && c != 0x7F)) continue;
      char hex[8];
      std::snprintf(hex, sizeof hex, " 0x%02X", c);
      if (found.find(hex) == std::string::npos) found += hex;
    }
    if (found.empty()) continue;
    run.findings.report(Finding::kControlBytes, shown,
                        std::string(where) + ", " + std::string(f.name) + ": control bytes" + found +
                            "; up to the first zero byte the screens show them as code page 437 symbols and the "
                            "export writes those symbols, and printouts send them to the printer as they are");
  }
}

}  // namespace brax
