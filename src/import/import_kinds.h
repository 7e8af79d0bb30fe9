#pragma once
// The kinds of data brax-import takes in, each as a KindImport: it checks
// a row by the entry screens' rules and places it where the entry screens
// would put it. Run once to plan (nothing written, the data files only
// read) and once more to write into copies of the data files; both runs
// place every row the same way.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/data_folder.h"
#include "import/data_copies.h"
#include "import/import_columns.h"

namespace brax {

// One row as read, by the columns of its kind.
struct RowValues {
  std::span<const ImportColumn> columns;
  std::vector<const std::string*> values;  // per column; null when the file has no such column
  std::vector<std::string> headers;        // per column, as the file names it

  std::optional<std::size_t> column_of(ColumnUse use) const;
  // The value of the column used as `use`, empty when missing.
  std::string_view value_of(ColumnUse use) const;
  bool has(ColumnUse use) const;
  // The file's name of the column used as `use`, or its title.
  std::string header_of(ColumnUse use) const;
};

// What becomes of a row: refused (with reasons), skipped, or placed.
class RowOutcome {
 public:
  void refuse(std::string column, std::string reason) { reasons.push_back(std::move(column) + " " + std::move(reason)); }
  std::vector<std::string> reasons;
  bool skipped_deleted = false;
  std::string placed_in;  // the data file the row went to
};

// Record numbers in order, kept as runs ("3, 7, 15-24"); a number
// given again in a row is kept once.
class NumberRuns {
 public:
  void add(std::int64_t n);
  std::string text() const;
  std::int64_t count() const { return count_; }

 private:
  std::vector<std::pair<std::int64_t, std::int64_t>> runs_;
  std::int64_t count_ = 0;
};

// Where the records of one data file went.
struct FileSummary {
  std::string what;    // "firearm", "load", ...: the unit, singular
  std::string where;   // "slots", "Rec#", "pages"
  NumberRuns numbers;
  std::int64_t rows = 0;
  std::string note;    // "caliber header written first"
};

struct ImportTargets {
  const DataFolder& folder;
  DataCopies* copies;  // null while planning
  // By data file name, in name order.
  std::map<std::string, FileSummary> summaries;
};

class KindImport {
 public:
  virtual ~KindImport() = default;
  virtual void take(const RowValues& row, RowOutcome& outcome) = 0;
  // Writes what a kind holds back (an equipment page being filled).
  virtual void finish() {}
};

std::unique_ptr<KindImport> make_firearm_import(ImportTargets& targets);
std::unique_ptr<KindImport> make_equipment_import(ImportTargets& targets);
std::unique_ptr<KindImport> make_cartridge_load_import(ImportTargets& targets);
std::unique_ptr<KindImport> make_shotshell_load_import(ImportTargets& targets);
std::unique_ptr<KindImport> make_range_note_import(ImportTargets& targets);

// --- shared by the kinds ---

// Stores every field column of `row` into `record`, refusing what cannot
// be stored. Columns the file lacks leave their bytes as they are.
void store_fields(const RowValues& row, std::span<std::uint8_t> record, RowOutcome& outcome);
// Every text field of `fields` blank, as an entry screen saves a field
// left empty; fields the program leaves as zero bytes stay so.
void blank_text_fields(std::span<const FieldSpec> fields, std::span<std::uint8_t> record);
// A text value as code page 437 for comparisons (a group name), or the
// reason it is none (told to `outcome` under `column`).
std::optional<std::string> cp437_value(std::string_view value, const std::string& column, RowOutcome& outcome);

}  // namespace brax
