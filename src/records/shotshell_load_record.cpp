/*
 * Reads and writes the gauge header and the loads of a shotshell load file. The header and the
 * loads share one file at record lengths 24 and 259, so every access first refuses a file opened
 * at the wrong length.
 */
#include "records/shotshell_load_record.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "common/runtime_error.h"

namespace brax {

namespace {

void expect_record_length(const RecordFile& file, int length) {
  // Opening at the other length would address the wrong bytes.
  if (file.record_length() != length)
    throw std::logic_error(file.name() + " opened with record length " + std::to_string(file.record_length()));
}

}  // namespace

GaugeHeaderRecord make_gauge_header(std::string_view stored_title) {
  GaugeHeaderRecord header;
  header.set_text(gauge_header_field::kTitle, stored_title);
  return header;
}

void read_gauge_header(const RecordFile& file, GaugeHeaderRecord& header) {
  expect_record_length(file, kGaugeHeaderLength);
  file.read(kGaugeHeaderRecord, header.bytes);
}

void write_gauge_header(RecordFile& file, const GaugeHeaderRecord& header) {
  expect_record_length(file, kGaugeHeaderLength);
  file.write(kGaugeHeaderRecord, header.bytes);
}

std::int32_t count_shotshell_records(const RecordFile& file) {
  expect_record_length(file, kShotshellLoadRecordLength);
  // 259 is odd, so no length lies exactly half way.
  const std::int64_t n = (file.length_in_bytes() + kShotshellLoadRecordLength / 2) / kShotshellLoadRecordLength;
  // Capped so that a file longer than 2^31-1 records still gives a valid 32-bit count.
  return static_cast<std::int32_t>(std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t next_shotshell_load_number(const RecordFile& file) {
  expect_record_length(file, kShotshellLoadRecordLength);
  const std::int32_t whole = file.count();
  // Record numbers are 32-bit: a file this long has no number left.
  if (whole == std::numeric_limits<std::int32_t>::max()) throw RuntimeError(kErrBadRecordNumber, file.name());
  // An empty or header-only file has 0 whole records and so gives 2; a file of three whole records
  // (777 bytes) gives 4.
  return std::max(whole + 1, kFirstShotshellLoad);
}

void read_shotshell_record(const RecordFile& file, std::int32_t number, ShotshellLoadRecord& record) {
  expect_record_length(file, kShotshellLoadRecordLength);
  file.read(number, record.bytes);
}

void write_shotshell_record(RecordFile& file, std::int32_t number, const ShotshellLoadRecord& record) {
  expect_record_length(file, kShotshellLoadRecordLength);
  // Refused before any write, so record 1 and the unused bytes after the header stay as they are.
  if (number < kFirstShotshellLoad) throw RuntimeError(kErrBadRecordNumber, file.name());
  file.write(number, record.bytes, kShotshellLoadLayout);
}

}  // namespace brax
