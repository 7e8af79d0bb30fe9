// Firearms: a row goes into the file of its category, at the first
// deleted slot, else after the last record, as the entry screen saves it.
#include <array>
#include <deque>

#include "common/record_file.h"
#include "export/columns.h"
#include "import/import_kinds.h"
#include "import/import_values.h"
#include "records/firearm_record.h"

namespace brax {

namespace {

// The firearm files with their categories, as the export names them.
using Category = FirearmFile;
// category_of checks a row against each entry here by its category, by that category without its
// last character (see singular) and by its file name, always through header_key.
constexpr const auto& kCategories = kFirearmFiles;
// "Rifle" for "Rifles".
std::string_view singular(const Category& c) { return c.category.substr(0, c.category.size() - 1); }

// One firearm file: its free slots and count as they stood, and where the
// rows of this run have gone.
struct FirearmFileState {
  // Set on the first call of file_state, so each firearm file is scanned once per run; later rows
  // use count, deleted and last as this run has changed them.
  bool read = false;
  // The record count as count_firearm_records gives it; an append takes ++count, so a file of 10
  // records gets its first appended row at slot 11.
  std::int32_t count = 0;
  std::deque<std::int32_t> deleted;  // free slots still to take, in order
  FirearmRecord last;                // the last record (an appended one takes its reserved bytes)
};

// One instance serves a whole run: files_ and the category cache carry over from row to row, so
// where a row lands depends on the rows placed before it.
class FirearmImport : public KindImport {
 public:
  explicit FirearmImport(ImportTargets& targets) : targets_(targets) {}

  // Every check runs before any return, so one row can report several reasons. A row is placed
  // only when it has no reasons, a category was found and it is not deleted.
  void take(const RowValues& row, RowOutcome& outcome) override {
    const Category* category = category_of(row, outcome);
    const std::string_view deleted = row.value_of(ColumnUse::kDeleted);
    const std::string deleted_key = header_key(deleted);
    // An empty Deleted value passes. A value other than yes, no, true or false (after header_key)
    // is refused, and checking goes on.
    if (!deleted_key.empty() && deleted_key != "yes" && deleted_key != "no" && deleted_key != "true" &&
        deleted_key != "false")
      outcome.refuse(row.header_of(ColumnUse::kDeleted), quoted_value(deleted) + " is not yes or no");
    FirearmRecord record;
    // Blanking comes first so a text field the file has no column for holds an entry screen's
    // empty field; store_fields overwrites only the columns the row has.
    blank_text_fields(kFirearmLayout, record.bytes);
    store_fields(row, record.bytes, outcome);
    // A row counts as deleted by its Deleted column or by the deleted mark its stored fields give
    // the record; a deleted row needs no make.
    const bool is_deleted = deleted_key == "yes" || deleted_key == "true" || record.is_deleted();
    // The make is the record's key: the entry screen saves nothing without it.
    if (!is_deleted && find_make(row).empty()) outcome.refuse(make_header(row), "is empty: a firearm needs a make");
    // Reasons are checked before the deleted flag, so a deleted row with a bad value is refused,
    // not skipped.
    if (!outcome.reasons.empty() || category == nullptr) return;
    if (is_deleted) {
      outcome.skipped_deleted = true;
      return;
    }
    place(*category, record, outcome);
  }

 private:
  // The make column is found by its field offset. A file without such a column gives an empty
  // make, so every live row is refused.
  static std::string_view find_make(const RowValues& row) {
    for (std::size_t i = 0; i < row.columns.size(); ++i)
      if (row.columns[i].use == ColumnUse::kField && row.columns[i].field.offset == firearm_field::kMake.offset)
        return row.values[i] ? std::string_view(*row.values[i]) : std::string_view();
    return {};
  }
  // Falls back from the file's header to the column title, then to "Make" when no column stores
  // the make.
  static std::string make_header(const RowValues& row) {
    for (std::size_t i = 0; i < row.columns.size(); ++i)
      if (row.columns[i].use == ColumnUse::kField && row.columns[i].field.offset == firearm_field::kMake.offset)
        return row.headers[i].empty() ? std::string(row.columns[i].title) : row.headers[i];
    return "Make";
  }

  // The group column may give the category, its singular or the file name, while the file column
  // must give the file name, and both must agree when both are given. For example, Category
  // "rifle" with no File gives Rifles, which is then cached.
  const Category* category_of(const RowValues& row, RowOutcome& outcome) {
    const Category* by_category = nullptr;
    const Category* by_file = nullptr;
    const std::string_view category = row.value_of(ColumnUse::kGroup);
    const std::string_view file = row.value_of(ColumnUse::kFile);
    // Most rows name their category as the last one did.
    if (file.empty() && category == last_category_) return last_found_;
    const std::string category_key = header_key(category), file_key = header_key(file);
    for (const Category& c : kCategories) {
      if (category_key == header_key(c.category) || category_key == header_key(singular(c)) ||
          category_key == header_key(c.name))
        by_category = &c;
      if (file_key == header_key(c.name)) by_file = &c;
    }
    if (!category.empty() && by_category == nullptr) {
      outcome.refuse(row.header_of(ColumnUse::kGroup), quoted_value(category) + " is not Handguns, Rifles or Shotguns");
      return nullptr;
    }
    if (!file.empty() && by_file == nullptr) {
      outcome.refuse(row.header_of(ColumnUse::kFile),
                     quoted_value(file) + " is not HANDGUN.DAT, RIFLE.DAT or SHOTGUN.DAT");
      return nullptr;
    }
    if (by_category && by_file && by_category != by_file) {
      outcome.refuse(row.header_of(ColumnUse::kFile),
                     quoted_value(file) + " is not the file of " + std::string(by_category->category));
      return nullptr;
    }
    // Reached when both values are empty, since a non-empty value that matched nothing has already
    // returned.
    if (by_category == nullptr && by_file == nullptr) {
      outcome.refuse(row.has(ColumnUse::kGroup) ? row.header_of(ColumnUse::kGroup) : std::string("Category"),
                     "is empty: say Handguns, Rifles or Shotguns");
      return nullptr;
    }
    const Category* found = by_category ? by_category : by_file;
    if (file.empty()) last_category_.assign(category), last_found_ = found;
    return found;
  }

  // A missing file leaves count 0 and no free slots, so rows append from slot 1.
  FirearmFileState& file_state(const Category& c) {
    FirearmFileState& f = files_[std::string(c.name)];
    if (f.read) return f;
    f.read = true;
    if (!targets_.folder.has(c.name)) return f;
    const auto file = targets_.folder.open(c.name, kFirearmRecordLength);
    f.count = count_firearm_records(*file);
    RecordReader reader(*file, 1, f.count);
    for (auto bytes = reader.next(); !bytes.empty(); bytes = reader.next()) {
      // Each record read overwrites last, so after the loop it holds the final record, whose bytes
      // place uses as the base for an appended record.
      std::copy(bytes.begin(), bytes.end(), f.last.bytes.begin());
      if (f.last.is_deleted()) f.deleted.push_back(reader.number());
    }
    return f;
  }

  // Free slots go first, in the order they were read, and only then are records appended. A record
  // is written at (slot - 1) * kFirearmRecordLength, so slot 3 is written two record lengths in.
  void place(const Category& c, const FirearmRecord& record, RowOutcome& outcome) {
    FirearmFileState& f = file_state(c);
    const std::string name(c.name);
    std::int32_t slot;
    // While planning (no copies) a reused slot is not read, but the slot chosen and the summary
    // are the same as when writing.
    FirearmRecord stored = f.last;
    if (!f.deleted.empty()) {
      slot = f.deleted.front();
      f.deleted.pop_front();
      // A reused slot keeps its own reserved bytes.
      if (targets_.copies)
        targets_.copies->of(name).read(static_cast<std::int64_t>(slot - 1) * kFirearmRecordLength, stored.bytes);
    } else {
      slot = ++f.count;
    }
    for (const FieldSpec& field : kFirearmLayout) {
      // Reserved bytes come from stored, which is the last record or the reused slot, never from
      // the row.
      if (field.kind == FieldKind::kReserved) continue;
      const auto from = record.field(field);
      std::copy(from.begin(), from.end(), stored.field(field).begin());
    }
    if (targets_.copies)
      targets_.copies->of(name).write(static_cast<std::int64_t>(slot - 1) * kFirearmRecordLength, stored.bytes);
    FileSummary& summary = targets_.summaries[name];
    summary.what = "firearm";
    summary.where = "record";
    // NumberRuns joins consecutive slots, so three appends after 10 records show as 11-13.
    summary.numbers.add(slot);
    ++summary.rows;
    outcome.placed_in = name;
  }

  ImportTargets& targets_;
  std::map<std::string, FirearmFileState> files_;
  std::string last_category_ = "\n";  // no category reads so
  const Category* last_found_ = nullptr;
};

}  // namespace

std::unique_ptr<KindImport> make_firearm_import(ImportTargets& targets) {
  return std::make_unique<FirearmImport>(targets);
}

}  // namespace brax
