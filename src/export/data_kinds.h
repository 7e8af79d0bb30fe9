#pragma once
// The kinds of data an export writes, one table each, and what every kind
// shares: the folder, the progress line, the findings, and reading and
// checking records through the record layer the screens use.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/record_file.h"
#include "common/record_layout.h"
#include "export/data_folder.h"
#include "export/findings.h"
#include "export/progress.h"
#include "export/table.h"

namespace brax {

struct ExportRun {
  const DataFolder& folder;
  Progress& progress;
  Findings& findings;
};

struct TableKind {
  std::string_view name;  // the file's stem (firearms.csv) and its JSON key
  std::vector<std::string> (*columns)();
  void (*write_rows)(ExportRun& run, TableWriter& out);
  void (*check_files)(ExportRun& run);
};

std::vector<std::string> firearm_columns();
void export_firearms(ExportRun& run, TableWriter& out);
void check_firearm_files(ExportRun& run);

std::vector<std::string> equipment_columns();
void export_equipment(ExportRun& run, TableWriter& out);
void check_equipment_files(ExportRun& run);

std::vector<std::string> cartridge_load_columns();
void export_cartridge_loads(ExportRun& run, TableWriter& out);
void check_cartridge_load_files(ExportRun& run);

std::vector<std::string> shotshell_load_columns();
void export_shotshell_loads(ExportRun& run, TableWriter& out);
void check_shotshell_load_files(ExportRun& run);

std::vector<std::string> range_note_columns();
void export_range_notes(ExportRun& run, TableWriter& out);
void check_range_note_files(ExportRun& run);

// In the order they are written.
inline constexpr TableKind kTableKinds[] = {
    {"firearms", firearm_columns, export_firearms, check_firearm_files},
    {"equipment", equipment_columns, export_equipment, check_equipment_files},
    {"cartridge_loads", cartridge_load_columns, export_cartridge_loads, check_cartridge_load_files},
    {"shotshell_loads", shotshell_load_columns, export_shotshell_loads, check_shotshell_load_files},
    {"range_notes", range_note_columns, export_range_notes, check_range_note_files},
};

// The owner and printer setup (SETUP.INF), one object rather than a table.
inline constexpr std::string_view kSetupKind = "setup";
std::vector<std::string> setup_columns();
// The cells of the setup; a missing SETUP.INF reads as empty fields, as
// the setup dialogs show it.
std::vector<TableCell> setup_cells(ExportRun& run);
void check_setup_file(ExportRun& run);

// --- shared by the kinds ---

// Opens data file `name` when the folder has it. Nothing when it has not;
// nothing, and the file listed as unreadable, when it cannot be opened.
std::unique_ptr<RecordFile> open_data_file(ExportRun& run, std::string_view name, int record_length);

// Calls `visit(number, bytes)` for records first..last in order (bytes past
// the end read as zero), moving the progress line. A read that fails lists
// the file as unreadable and ends the visit; records already visited stay.
void for_each_record(ExportRun& run, const RecordFile& file, std::int32_t first, std::int32_t last,
                     const std::function<void(std::int32_t, std::span<const std::uint8_t>)>& visit);

// The cells of every field of `layout` but the reserved ones, from
// `cells[at]` on: texts as UTF-8, counts as numbers, amounts as amounts.
// Returns the index after the last cell filled.
std::size_t fill_layout_cells(std::span<const std::uint8_t> record, std::span<const FieldSpec> layout, Row& row,
                              std::size_t at);
// The column titles of the same fields.
void add_layout_columns(std::span<const FieldSpec> layout, std::vector<std::string>& columns);

// For --check: a length that is not whole records ("record" or "page"),
// with what the program does with the rest (`fate`).
void check_whole_records(ExportRun& run, const RecordFile& file, std::string_view shown, std::string_view unit,
                         std::string_view fate);
// For --check: control bytes other than zero bytes in every text field of
// `fields`, after a zero byte too (the screens hide those, printouts that
// send fields whole do not).
void check_text_fields(ExportRun& run, std::string_view shown, std::string_view where,
                       std::span<const std::uint8_t> record, std::span<const FieldSpec> fields);

}  // namespace brax
