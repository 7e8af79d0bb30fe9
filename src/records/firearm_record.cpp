/*
 * Marks firearm records as deleted and finds a slot for a new one. A deleted record has its text
 * and money fields cleared and its make set to the deleted marker. find_firearm_slot scans the
 * file for the first record with that marker and falls back to the next number after the last
 * record.
 */
#include "records/firearm_record.h"

#include <algorithm>

#include "common/fixed_text.h"
#include "common/runtime_error.h"

namespace brax {

bool FirearmRecord::is_deleted() const {
  // Trailing blanks are stripped, so a blank-padded marker still counts as deleted.
  return strip_trailing_blanks(raw_text(firearm_field::kMake)) == kDeletedRecordMarker;
}

void FirearmRecord::mark_deleted() {
  // Only text and money fields are cleared; fields of any other kind keep their bytes.
  for (const FieldSpec& f : kFirearmLayout) {
    if (f.kind == FieldKind::kText) set_text(f, "");
    if (f.kind == FieldKind::kMoney) set_money(f, Money{});
  }
  set_make(kDeletedRecordMarker);
}

int32_t count_firearm_records(const RecordFile& file) { return file.count(); }

void read_firearm_record(const RecordFile& file, int32_t number, FirearmRecord& record) {
  file.read(number, record.bytes);
}

void write_firearm_record(RecordFile& file, int32_t number, const FirearmRecord& record) {
  file.write(number, record.bytes, kFirearmLayout);
}

int32_t find_firearm_slot(const RecordFile& file, FirearmRecord& buffer) {
  // The buffer is filled from record 1 before the count is known.
  read_firearm_record(file, 1, buffer);
  const int32_t count = count_firearm_records(file);
  // An empty file offers record 1 as the slot.
  if (count == 0) return 1;
  RecordReader reader(file, 1, count);
  std::span<const std::uint8_t> last;
  for (auto record = reader.next(); !record.empty(); record = reader.next()) {
    last = record;
    const auto make = fixed_text_raw(field_bytes(record, firearm_field::kMake));
    // The first deleted record is reused, and its bytes are handed back in the buffer.
    if (strip_trailing_blanks(make) == kDeletedRecordMarker) {
      std::copy(record.begin(), record.end(), buffer.bytes.begin());
      return reader.number();
    }
  }
  // With no deleted record, the buffer gets a copy of the last record's bytes and the slot is the
  // number after it.
  std::copy(last.begin(), last.end(), buffer.bytes.begin());
  // Record numbers are 32-bit: a file this long has no number left.
  if (count == INT32_MAX) throw RuntimeError(kErrBadRecordNumber, file.name());
  return count + 1;
}

void delete_firearm_record(RecordFile& file, int32_t number) {
  FirearmRecord record;
  // Reads, marks and rewrites the record, so the record number is kept.
  read_firearm_record(file, number, record);
  record.mark_deleted();
  write_firearm_record(file, number, record);
}

}  // namespace brax
