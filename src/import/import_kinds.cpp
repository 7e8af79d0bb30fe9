/*
 * Gives RowValues its lookups by column use, gathers record numbers into runs for the summaries,
 * and fills a record's bytes from a row's field columns. The kinds call blank_text_fields before
 * store_fields, so a field without a column keeps the entry screen's blank.
 */
#include "import/import_kinds.h"

#include <algorithm>

#include "common/fixed_text.h"
#include "import/import_values.h"

namespace brax {

// Only the first column with a use is found; a later column with the same use is never read
// through these lookups.
std::optional<std::size_t> RowValues::column_of(ColumnUse use) const {
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i].use == use) return i;
  return std::nullopt;
}

// Gives empty both when the file lacks the column and when its value is empty; has() tells the two
// apart.
std::string_view RowValues::value_of(ColumnUse use) const {
  const auto i = column_of(use);
  if (!i || values[*i] == nullptr) return {};
  return *values[*i];
}

bool RowValues::has(ColumnUse use) const {
  const auto i = column_of(use);
  return i && values[*i] != nullptr;
}

std::string RowValues::header_of(ColumnUse use) const {
  const auto i = column_of(use);
  if (!i) return {};
  return headers[*i].empty() ? std::string(columns[*i].title) : headers[*i];
}

// A number inside the last run is ignored, one past its end extends it, and any other number
// starts a run. For example, adding 3, 4, 5, 4, 7 gives "3-5, 7" with a count of 4.
void NumberRuns::add(std::int64_t n) {
  if (!runs_.empty() && n >= runs_.back().first && n <= runs_.back().second) return;
  ++count_;
  if (!runs_.empty() && runs_.back().second + 1 == n) {
    runs_.back().second = n;
    return;
  }
  runs_.emplace_back(n, n);
}

std::string NumberRuns::text() const {
  std::string out;
  for (const auto& [first, last] : runs_) {
    if (!out.empty()) out += ", ";
    out += std::to_string(first);
    if (last != first) out += "-" + std::to_string(last);
  }
  return out;
}

// A bad value is refused under the file's own header and the loop goes on, so every faulty column
// is reported.
void store_fields(const RowValues& row, std::span<std::uint8_t> record, RowOutcome& outcome) {
  std::string scratch;
  for (std::size_t i = 0; i < row.columns.size(); ++i) {
    const ImportColumn& c = row.columns[i];
    if (c.use != ColumnUse::kField || row.values[i] == nullptr) continue;
    // A field the program leaves as zero bytes is zero bytes when empty.
    if (c.field.zero_fill && row.values[i]->empty()) {
      const auto bytes = field_bytes(record, c.field);
      std::fill(bytes.begin(), bytes.end(), 0);
      continue;
    }
    const std::string why = store_value(c.field, *row.values[i], record, scratch);
    if (!why.empty()) outcome.refuse(row.headers[i], why);
  }
}

void blank_text_fields(std::span<const FieldSpec> fields, std::span<std::uint8_t> record) {
  for (const FieldSpec& f : fields)
    if (f.kind == FieldKind::kText && !f.zero_fill) write_fixed_text(field_bytes(record, f), "");
}

// On failure the reason is recorded with the quoted value, and the caller gets nothing.
std::optional<std::string> cp437_value(std::string_view value, const std::string& column, RowOutcome& outcome) {
  std::string text, why;
  if (utf8_to_cp437(value, text, why)) return text;
  outcome.refuse(column, quoted_value(value) + " " + why);
  return std::nullopt;
}

}  // namespace brax
