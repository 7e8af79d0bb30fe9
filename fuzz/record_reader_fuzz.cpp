// Random file contents as a firearm file: counting, reading every record,
// the slot search, an append or a reuse, and a delete must work on any bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "records/firearm_record.h"
#include "fuzz_support.h"

using brax::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  brax::fuzz::put_file("RIFLE.DAT", brax::fuzz::as_text(data, size));
  brax::RecordFile file(brax::fuzz::scratch_path("RIFLE.DAT"), brax::kFirearmRecordLength,
                        brax::FileAccess::kReadWrite, brax::fuzz::unsynced_io());
  const std::int32_t count = brax::count_firearm_records(file);
  check(count == static_cast<std::int32_t>(size / brax::kFirearmRecordLength));

  brax::FirearmRecord record;
  std::int32_t first_deleted = 0;
  for (std::int32_t n = 1; n <= count + 1; ++n) {
    brax::read_firearm_record(file, n, record);
    for (const auto& f : brax::kFirearmLayout) {
      if (f.kind == brax::FieldKind::kText) check(record.text(f).size() <= static_cast<std::size_t>(f.width));
      if (f.kind == brax::FieldKind::kMoney) (void)record.money(f);
    }
    if (n <= count && first_deleted == 0 && record.is_deleted()) first_deleted = n;
  }

  // The first deleted record is reused, else the record goes at the end.
  brax::FirearmRecord buffer;
  const std::int32_t slot = brax::find_firearm_slot(file, buffer);
  check(slot == (first_deleted != 0 ? first_deleted : count + 1));
  if (slot <= count) check(buffer.is_deleted());

  // A reused slot keeps its own reserved bytes; an appended record takes
  // those of the last whole record, else of what record 1 reads as.
  brax::FirearmRecord source;
  brax::read_firearm_record(file, slot <= count ? slot : std::max(count, 1), source);
  for (const auto& f : brax::kFirearmLayout) {
    if (f.kind != brax::FieldKind::kReserved) continue;
    check(std::ranges::equal(buffer.field(f), source.field(f)));
  }

  buffer.set_make("Fuzz");
  brax::write_firearm_record(file, slot, buffer);
  const std::int32_t after = brax::count_firearm_records(file);
  check(after == (slot == count + 1 ? count + 1 : count));
  brax::read_firearm_record(file, slot, record);
  // What lay in the file is written back as it was; only zero bytes past
  // the old end of the file may have become blanks (a text field's fill).
  const std::size_t record_start = static_cast<std::size_t>(slot - 1) * brax::kFirearmRecordLength;
  for (std::size_t i = 0; i < record.bytes.size(); ++i) {
    const bool past_old_end = record_start + i >= size;
    check(record.bytes[i] == buffer.bytes[i] || (past_old_end && buffer.bytes[i] == 0 && record.bytes[i] == ' '));
  }

  // Deleting a record makes it (or an earlier free slot) the next one taken.
  const std::int32_t victim = 1 + static_cast<std::int32_t>(size % static_cast<std::size_t>(after));
  brax::delete_firearm_record(file, victim);
  brax::read_firearm_record(file, victim, record);
  check(record.is_deleted());
  const std::int32_t reused = brax::find_firearm_slot(file, buffer);
  check(reused <= victim && buffer.is_deleted());
  check(brax::count_firearm_records(file) == after);
  return 0;
}
