/*
 * Reads and writes the single SETUP.INF record through a FileTable slot, closing files around each
 * access. It also builds the serial printer device string from the stored serial fields.
 */
#include "records/setup_record.h"

namespace brax {

SetupRecord read_setup_record(const RecordFile& file, RecordOrigin* origin) {
  SetupRecord record;
  file.read(1, record.bytes);
  // A file shorter than one record still reads, with its missing bytes as zero, but it is reported
  // as new.
  if (origin) *origin = file.count() >= 1 ? RecordOrigin::kStored : RecordOrigin::kNew;
  return record;
}

namespace {

SetupRecord read_setup_file(FileTable& files, int file_number, RecordOrigin* origin) {
  // Closing the slot first lets this file number be reopened here even if the caller left it open.
  files.close(file_number);
  const SetupRecord record =
      read_setup_record(files.open_for_reading(file_number, kSetupFileName, SetupRecord::kLength), origin);
  files.close(file_number);
  return record;
}

}  // namespace

SetupRecord read_setup_record(FileTable& files, int file_number, RecordOrigin* origin) {
  files.close_all_files();
  return read_setup_file(files, file_number, origin);
}

SetupRecord read_setup_record_keeping_files(FileTable& files, int file_number) {
  return read_setup_file(files, file_number, nullptr);
}

void write_setup_record(FileTable& files, int file_number, const SetupRecord& record,
                        std::span<const FieldSpec> written) {
  files.close_all_files();
  files.open(file_number, kSetupFileName, SetupRecord::kLength).write(1, record.bytes, written);
  files.close(file_number);
}

std::string serial_device_string(const SetupRecord& record) {
  using namespace setup_fields;
  std::string device;
  device.append(record.raw_text(kSerialPort)).append(record.raw_text(kSerialBaud)).append(",");
  device.append(record.raw_text(kSerialParity)).append(",");
  device.append(record.raw_text(kSerialDataBits)).append(",");
  device.append(record.raw_text(kSerialStopBits));
  // With each piece at its stored width, 5+4+1+1+1+1+1+1 makes exactly 15. The resize only matters
  // when a piece comes back at another width: it cuts a longer string or pads a shorter one with
  // zero bytes.
  device.resize(static_cast<std::size_t>(kPrinterDevice.width));
  return device;
}

}  // namespace brax
