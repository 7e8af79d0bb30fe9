// Random file contents as a firearm file: counting, reading every record,
// the slot search and an append must work on any bytes.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "firearms/firearm_record.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

const std::string& scratch_file() {
  static const std::string path = [] {
    char dir[] = "/tmp/brax-fuzz-XXXXXX";
    if (!::mkdtemp(dir)) __builtin_trap();
    return std::string(dir) + "/RIFLE.DAT";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = scratch_file();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  brax::RecordFile file(path, brax::kFirearmRecordLength);
  const std::int32_t count = brax::count_firearm_records(file);
  check(count == static_cast<std::int32_t>(size / brax::kFirearmRecordLength));

  brax::FirearmRecord record;
  for (std::int32_t n = 1; n <= count + 1; ++n) {
    brax::read_firearm_record(file, n, record);
    for (const auto& f : brax::kFirearmLayout) {
      if (f.kind == brax::FieldKind::kText) check(record.text(f).size() <= static_cast<std::size_t>(f.width));
      if (f.kind == brax::FieldKind::kMoney) (void)record.money(f);
    }
  }

  brax::FirearmRecord buffer;
  const std::int32_t slot = brax::find_firearm_slot(file, buffer);
  check(slot >= 1 && slot <= count + 1);
  if (slot <= count) check(buffer.is_deleted());

  buffer.set_make("Fuzz");
  brax::write_firearm_record(file, slot, buffer);
  const std::int32_t after = brax::count_firearm_records(file);
  check(after == (slot == count + 1 ? count + 1 : count));
  brax::read_firearm_record(file, slot, record);
  check(record.bytes == buffer.bytes);
  return 0;
}
