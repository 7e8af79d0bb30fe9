/*
 * Builds and recognizes the caliber header that opens each load file, and passes cartridge record
 * reads, writes and counts through to RecordFile. make_caliber_header fills only the three header
 * fields of a zero record, and is_caliber_header accepts exactly that shape.
 * write_cartridge_record writes record 1 without a field list and any later record with
 * kCartridgeLoadLayout.
 */
#include "records/cartridge_load_record.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "common/runtime_error.h"

namespace brax {

CartridgeLoadRecord make_caliber_header(std::string_view caliber_name, std::string_view max_case_length,
                                        std::string_view trim_to_length) {
  CartridgeLoadRecord header;
  header.set_text(cartridge_field::kCaliberName, caliber_name);
  header.set_text(cartridge_field::kMaxCaseLength, max_case_length);
  header.set_text(cartridge_field::kTrimToLength, trim_to_length);
  return header;
}

namespace {

// Printable text, then nothing but zero bytes.
bool clean_text(std::span<const std::uint8_t> field) {
  // ended becomes true at the first zero byte, and any nonzero byte after it fails, so "AB\0C" is
  // rejected and "AB\0\0" passes; bytes below 0x20 and 0x7f fail anywhere.
  bool ended = false;
  for (const std::uint8_t b : field) {
    if (b == 0) ended = true;
    else if (ended || b < 0x20 || b == 0x7f) return false;
  }
  return true;
}

}  // namespace

bool is_caliber_header(const CartridgeLoadRecord& header) {
  constexpr int kHeaderFields[] = {cartridge_field::kCaliberName.offset, cartridge_field::kMaxCaseLength.offset,
                                   cartridge_field::kTrimToLength.offset};
  for (const FieldSpec& f : kCartridgeLoadLayout) {
    const auto bytes = header.field(f);
    // The three header fields are matched by offset and must be clean text; every other field must
    // be all zero bytes.
    const bool owned = std::ranges::find(kHeaderFields, f.offset) != std::end(kHeaderFields);
    if (owned ? !clean_text(bytes) : std::ranges::any_of(bytes, [](std::uint8_t b) { return b != 0; }))
      return false;
  }
  // An all-zero record passes the loop, so this test is what rejects it.
  return !header.caliber_name().empty();
}

std::int32_t count_cartridge_records(const RecordFile& file) { return file.count(); }

std::int32_t next_cartridge_load_number(const RecordFile& file) {
  const std::int32_t count = count_cartridge_records(file);
  // Record numbers are 32-bit: a file this long has no number left.
  if (count == std::numeric_limits<std::int32_t>::max()) throw RuntimeError(kErrBadRecordNumber, file.name());
  return count + 1;
}

void read_cartridge_record(const RecordFile& file, std::int32_t number, CartridgeLoadRecord& record) {
  file.read(number, record.bytes);
}

void write_cartridge_record(RecordFile& file, std::int32_t number, const CartridgeLoadRecord& record) {
  // The caliber header is rewritten whole from the caliber table.
  if (number == kCaliberHeaderRecord)
    file.write(number, record.bytes);
  else
    file.write(number, record.bytes, kCartridgeLoadLayout);
}

}  // namespace brax
