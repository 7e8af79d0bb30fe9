#pragma once
// The columns brax-import reads: brax-export's column tables, one per kind
// of data (export/columns.h), and how a file's header names find them: without
// regard to case, blanks, "_" or punctuation, with or without the unit
// ("Barrel length (in)", "barrel_length_in", "BARREL LENGTH").
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/record_layout.h"

namespace brax {

enum class ImportKind : std::uint8_t { kFirearms, kEquipment, kCartridgeLoads, kShotshellLoads, kRangeNotes };
inline constexpr std::array<ImportKind, 5> kImportKinds{ImportKind::kFirearms, ImportKind::kEquipment,
                                                        ImportKind::kCartridgeLoads, ImportKind::kShotshellLoads,
                                                        ImportKind::kRangeNotes};
// "firearms", "equipment", "cartridge_loads", "shotshell_loads", "range_notes".
std::string_view kind_name(ImportKind kind);
std::optional<ImportKind> kind_named(std::string_view name);

// What a column gives the record.
enum class ColumnUse : std::uint8_t {
  kField,      // record field `field`
  kDerived,    // worked out from other columns by the export (ISO dates): read and left aside
  kGroup,      // what the row is filed under: category, kind of equipment, caliber, gauge
  kFile,       // the data file's name, the same thing told another way
  kRecord,     // where the row stood in the export; never the slot it takes here
  kDeleted,    // firearms: a deleted slot, skipped
  kItem,       // equipment: the item's place on its page ("Press", "Die Set 3")
  kItemMake,   // equipment: the item's fields
  kItemModel,
  kItemSerialNumber,
  kItemCaliber,
  kItemCost,
  kFileKey,    // range notes: the key the notes file is named from
  kEntry,      // range notes: the entry on its page, 1 to 5
  kNote,
  kNoteDate,
};

struct ImportColumn {
  std::string_view title;  // as brax-export heads it in CSV
  ColumnUse use;
  FieldSpec field{};
  std::string_view alias{};  // another name it has gone by
};

std::span<const ImportColumn> import_columns(ImportKind kind);

// A header name reduced to what is compared: letters and digits, lower case.
std::string header_key(std::string_view name);
// The column of `kind` that `header` names, or nothing.
std::optional<std::size_t> find_column(ImportKind kind, std::string_view header);

}  // namespace brax
