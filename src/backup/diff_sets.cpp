/*
 * Compares two copies of the data files record by record. diff_data_copies takes the union of both
 * file lists, reports a file found on one side only as added or removed, and opens each other file
 * read-only in both copies; diff_file walks their records side by side, and changed_fields names
 * the fields whose bytes differ. A file that cannot be read adds a line to problems, and the
 * comparison goes on with the next file.
 */
#include "backup/diff_sets.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <span>

#include "backup/data_files.h"
#include "common/record_file.h"
#include "backup/backup_sets.h"
#include "common/runtime_error.h"

namespace brax {

namespace {

// A linear search; the file lists hold a handful of names.
bool has(const DataCopy& copy, const std::string& name) {
  return std::find(copy.files.begin(), copy.files.end(), name) != copy.files.end();
}

// Records counted as the file holds them, a trailing part of one too.
std::int32_t records_in(const RecordFile& file) {
  const std::int64_t length = file.length_in_bytes();
  // Rounded up: 250 bytes with 100-byte records gives 3, so a trailing part of a record is
  // compared too.
  const std::int64_t n = (length + file.record_length() - 1) / file.record_length();
  // Clamped so a huge file still gives a valid int32 count.
  return static_cast<std::int32_t>(std::min<std::int64_t>(n, INT32_MAX));
}

// The names of the fields whose bytes differ, in the layout's order. A
// name that several fields share ("make" of each press, scale, ...) gets
// its item's number; bytes outside every field are "other bytes".
std::string changed_fields(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b,
                           std::span<const FieldSpec> fields) {
  std::vector<std::string> names;
  // Marks every byte some field covers, so differences outside all fields can be reported once at
  // the end.
  std::vector<bool> covered(a.size(), false);
  std::map<std::string_view, int> seen;
  for (const FieldSpec& f : fields) {
    const auto at = static_cast<std::size_t>(f.offset), width = static_cast<std::size_t>(f.width);
    // Counted before the bounds check, so an item keeps its number in layout order even when an
    // earlier field falls past the end of the record.
    const int item = ++seen[f.name];
    // A field reaching past the record is skipped whole, neither compared nor marked covered.
    if (at + width > a.size()) continue;
    std::fill(covered.begin() + static_cast<std::ptrdiff_t>(at), covered.begin() + static_cast<std::ptrdiff_t>(at + width),
              true);
    if (std::equal(a.begin() + at, a.begin() + at + width, b.begin() + at)) continue;
    // A name used by one field stays bare; two changed "make" fields give "make 1, make 2".
    const bool shared = std::count_if(fields.begin(), fields.end(), [&](const FieldSpec& g) { return g.name == f.name; }) > 1;
    std::string name(f.name);
    if (shared) name.append(" ").append(std::to_string(item));
    names.push_back(std::move(name));
  }
  // At most one "other bytes", however many uncovered bytes differ.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!covered[i] && a[i] != b[i]) {
      names.push_back("other bytes");
      break;
    }
  std::string out;
  for (const std::string& n : names) {
    if (!out.empty()) out.append(", ");
    out.append(n);
  }
  return out;
}

void diff_file(const std::string& name, const DataFileLayout& layout, const RecordFile& a, const RecordFile& b,
               DiffResult& result) {
  // For example "SG12.LOD record ", to which the record number and what changed are appended.
  const std::string head = name + " " + std::string(layout.unit) + " ";
  std::int32_t first = 1;
  if (layout.header_length > 0) {
    // Record 1 is the header at its own length: the header's fields, then
    // the rest of that stretch.
    std::vector<std::uint8_t> ra(layout.record_length), rb(layout.record_length);
    a.read(1, ra);
    b.read(1, rb);
    // A zero-length file has no header, so record 1 is reported as added or removed rather than
    // compared.
    const bool in_a = a.length_in_bytes() > 0, in_b = b.length_in_bytes() > 0;
    if (in_a != in_b)
      result.lines.push_back(head + "1: " + (in_a ? "removed" : "added"));
    else if (ra != rb)
      result.lines.push_back(head + "1: " + changed_fields(ra, rb, layout.header_fields));
    // Ordinary records follow the header, numbered from 2.
    first = 2;
  }
  const std::int32_t count_a = records_in(a), count_b = records_in(b);
  const std::int32_t last = std::max(count_a, count_b);
  // Nothing past the header in either file: no records to walk.
  if (last < first) return;
  RecordReader ra(a, first, last), rb(b, first, last);
  // Both readers advance together; with 5 records in a and 7 in b, records 6 and 7 are "added".
  for (std::int32_t n = first; n <= last; ++n) {
    const auto x = ra.next(), y = rb.next();
    if (n > count_a) {
      result.lines.push_back(head + std::to_string(n) + ": added");
    } else if (n > count_b) {
      result.lines.push_back(head + std::to_string(n) + ": removed");
    } else if (!std::equal(x.begin(), x.end(), y.begin(), y.end())) {
      result.lines.push_back(head + std::to_string(n) + ": " + changed_fields(x, y, layout.fields));
    }
  }
}

}  // namespace

DiffResult diff_data_copies(const DataCopy& before, const DataCopy& after) {
  DiffResult result;
  // A std::set gives the union once per name, in sorted order.
  std::set<std::string> names(before.files.begin(), before.files.end());
  names.insert(after.files.begin(), after.files.end());
  for (const std::string& name : names) {
    const DataFileLayout* layout = data_file_layout(name);
    // Names without a layout are not data files and are not compared.
    if (layout == nullptr) continue;
    if (!has(after, name)) {
      result.lines.push_back(name + ": removed");
      continue;
    }
    if (!has(before, name)) {
      result.lines.push_back(name + ": added");
      continue;
    }
    // Per file, so one unreadable file does not stop the rest of the comparison.
    try {
      // Read-only and never created: both files are there.
      const RecordFile a(path_in(before.path, name), layout->record_length, FileAccess::kRead);
      const RecordFile b(path_in(after.path, name), layout->record_length, FileAccess::kRead);
      diff_file(name, *layout, a, b, result);
    } catch (const RuntimeError& e) {
      result.problems.push_back(describe_failure(e.subject(), e.code()));
    }
  }
  return result;
}

}  // namespace brax
