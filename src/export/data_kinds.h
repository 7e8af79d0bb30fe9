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
#include "export/columns.h"
#include "export/data_folder.h"
#include "export/findings.h"
#include "export/progress.h"
#include "export/table.h"

namespace brax {

class StopSignals;

struct ExportRun {
  const DataFolder& folder;
  Progress& progress;
  Findings& findings;
  StopSignals* stop = nullptr;  // looked at while reading; none in tests
};

struct TableKind {
  std::string_view name;  // the file's stem (firearms.csv) and its JSON key
  std::span<const Column> columns;
  void (*write_rows)(ExportRun& run, TableWriter& out);
  void (*check_files)(ExportRun& run);
};

void export_firearms(ExportRun& run, TableWriter& out);
void check_firearm_files(ExportRun& run);
void export_equipment(ExportRun& run, TableWriter& out);
void check_equipment_files(ExportRun& run);
void export_cartridge_loads(ExportRun& run, TableWriter& out);
void check_cartridge_load_files(ExportRun& run);
void export_shotshell_loads(ExportRun& run, TableWriter& out);
void check_shotshell_load_files(ExportRun& run);
void export_range_notes(ExportRun& run, TableWriter& out);
void check_range_note_files(ExportRun& run);

// In the order they are written.
inline constexpr TableKind kTableKinds[] = {
    {"firearms", export_columns::kFirearms, export_firearms, check_firearm_files},
    {"equipment", export_columns::kEquipment, export_equipment, check_equipment_files},
    {"cartridge_loads", export_columns::kCartridgeLoads, export_cartridge_loads, check_cartridge_load_files},
    {"shotshell_loads", export_columns::kShotshellLoads, export_shotshell_loads, check_shotshell_load_files},
    {"range_notes", export_columns::kRangeNotes, export_range_notes, check_range_note_files},
};

// The owner and printer setup (SETUP.INF), one object rather than a table.
inline constexpr std::string_view kSetupKind = "setup";
// The cells of the setup; a missing SETUP.INF reads as empty fields, as
// the setup dialogs show it.
std::vector<TableCell> setup_cells(ExportRun& run);
void check_setup_file(ExportRun& run);

// What one row is made of; each column takes its value from here
// (ColumnValue).
struct RowSource {
  std::string_view group, file;
  std::int64_t record = 0;  // as the screens show it
  std::span<const std::uint8_t> bytes;
  bool deleted = false;
  const ItemSlot* slot = nullptr;
  std::string_view file_key;
  int entry = 0;
};
// Fills `row` (one cell per column) from `source` by `columns`.
void fill_row(std::span<const Column> columns, const RowSource& source, Row& row);

// --- shared by the kinds ---

// Opens data file `name` when the folder has it. Nothing when it has not;
// nothing, and the file listed as unreadable, when it cannot be opened. A
// link out of the folder is read, and listed.
std::unique_ptr<RecordFile> open_data_file(ExportRun& run, std::string_view name, int record_length);

// For an export: a last record or page cut short that the export leaves
// out is told (`unit`: "record", "load", "page"). True when it was.
void tell_cut_short(ExportRun& run, const RecordFile& file, std::string_view shown, std::string_view unit);

// Calls `visit(number, bytes)` for records first..last in order (bytes past
// the end read as zero), moving the progress line. A read that fails lists
// the file as unreadable and ends the visit; records already visited stay.
void for_each_record(ExportRun& run, const RecordFile& file, std::int32_t first, std::int32_t last,
                     const std::function<void(std::int32_t, std::span<const std::uint8_t>)>& visit);

// One field's cell: texts as UTF-8, counts as numbers, amounts as amounts.
void fill_field_cell(std::span<const std::uint8_t> record, const FieldSpec& field, TableCell& cell);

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
