/*
 * Builds the import's column tables from the export's tables, one per ImportKind, and matches a
 * file's header names against them. Each export column's value kind becomes a ColumnUse, and the
 * column may pick up an alias by its JSON key. A header matches a column when its letters and
 * digits, lower-cased, equal those of the column's title, of the title without a trailing unit in
 * brackets, or of the alias.
 */
#include "import/import_columns.h"

#include <cctype>
#include <vector>

#include "export/columns.h"

namespace brax {

namespace {

// What an export column gives an imported record.
ColumnUse use_of(ColumnValue value) {
  // Both ISO date columns come back as kDerived, since the export works them out from other
  // columns; a value outside the listed ones falls to the same.
  switch (value) {
    case ColumnValue::kField: return ColumnUse::kField;
    case ColumnValue::kIsoDate: return ColumnUse::kDerived;
    case ColumnValue::kGroup: return ColumnUse::kGroup;
    case ColumnValue::kFile: return ColumnUse::kFile;
    case ColumnValue::kRecord: return ColumnUse::kRecord;
    case ColumnValue::kDeleted: return ColumnUse::kDeleted;
    case ColumnValue::kItem: return ColumnUse::kItem;
    case ColumnValue::kItemMake: return ColumnUse::kItemMake;
    case ColumnValue::kItemModel: return ColumnUse::kItemModel;
    case ColumnValue::kItemSerialNumber: return ColumnUse::kItemSerialNumber;
    case ColumnValue::kItemCaliber: return ColumnUse::kItemCaliber;
    case ColumnValue::kItemCost: return ColumnUse::kItemCost;
    case ColumnValue::kFileKey: return ColumnUse::kFileKey;
    case ColumnValue::kEntry: return ColumnUse::kEntry;
    case ColumnValue::kNote: return ColumnUse::kNote;
    case ColumnValue::kNoteDate: return ColumnUse::kNoteDate;
    case ColumnValue::kNoteDateIso: return ColumnUse::kDerived;
  }
  return ColumnUse::kDerived;
}

// Names a column has gone by in earlier exports, and the plain words a
// spreadsheet may use, by the export's JSON key.
struct Alias {
  std::string_view json, alias;
};
constexpr Alias kAliases[] = {
    {"charge_gr", "Charge weight"},
    {"record", "Page"},
    {"model_or_description", "Description"},
    {"file_key", "Key"},
};

std::vector<ImportColumn> columns_of(std::span<const Column> table) {
  std::vector<ImportColumn> columns;
  for (const Column& c : table) {
    ImportColumn column{c.csv, use_of(c.value), c.field, {}};
    // Each column takes the alias of the last entry with its JSON key; columns with none keep an
    // empty alias, which find_column skips.
    for (const Alias& a : kAliases)
      if (a.json == c.json) column.alias = a.alias;
    columns.push_back(column);
  }
  return columns;
}

// Indexed by the ImportKind's value, so the order must follow the enum: kind_name(kCartridgeLoads)
// is entry 2, cartridge_loads.
constexpr std::array<std::string_view, 5> kKindNames{"firearms", "equipment", "cartridge_loads", "shotshell_loads",
                                                     "range_notes"};

// The title without a unit in brackets at its end: "Barrel length".
std::string_view without_unit(std::string_view title) {
  // Barrel length (in) ends in ')' and has " (" at 13, giving Barrel length; a title not ending in
  // ')' comes back whole.
  const std::size_t open = title.rfind(" (");
  if (open == std::string_view::npos || title.back() != ')') return title;
  return title.substr(0, open);
}

}  // namespace

std::string_view kind_name(ImportKind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

std::optional<ImportKind> kind_named(std::string_view name) {
  const std::string key = header_key(name);
  for (const ImportKind kind : kImportKinds)
    if (header_key(kind_name(kind)) == key) return kind;
  return std::nullopt;
}

std::span<const ImportColumn> import_columns(ImportKind kind) {
  // The export's tables, so what it writes is what is read here.
  static const std::array<std::vector<ImportColumn>, 5> tables{
      columns_of(export_columns::kFirearms),       columns_of(export_columns::kEquipment),
      columns_of(export_columns::kCartridgeLoads), columns_of(export_columns::kShotshellLoads),
      columns_of(export_columns::kRangeNotes),
  };
  return tables[static_cast<std::size_t>(kind)];
}

std::string header_key(std::string_view name) {
  std::string key;
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    // Barrel length (in) and barrel_length_in both give barrellengthin.
    if (std::isalnum(c)) key += static_cast<char>(std::tolower(c));
  }
  return key;
}

std::optional<std::size_t> find_column(ImportKind kind, std::string_view header) {
  const std::string key = header_key(header);
  // A header of no letters or digits, such as ---, matches no column.
  if (key.empty()) return std::nullopt;
  const auto columns = import_columns(kind);
  // The first column in table order that matches wins.
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const ImportColumn& c = columns[i];
    if (key == header_key(c.title) || key == header_key(without_unit(c.title)) ||
        (!c.alias.empty() && key == header_key(c.alias)))
      return i;
  }
  return std::nullopt;
}

}  // namespace brax
