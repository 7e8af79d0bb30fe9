#include "records/setup_record.h"

#include "app/app.h"

namespace brax {

namespace {

SetupRecord read_setup_file(App& app, int file_number, RecordOrigin* origin) {
  app.files.close(file_number);
  SetupRecord record;
  const RecordFile& file = app.files.open_for_reading(file_number, kSetupFileName, SetupRecord::kLength);
  file.read(1, record.bytes);
  if (origin) *origin = file.count() >= 1 ? RecordOrigin::kStored : RecordOrigin::kNew;
  app.files.close(file_number);
  return record;
}

}  // namespace

SetupRecord read_setup_record(App& app, int file_number, RecordOrigin* origin) {
  app.files.close_all_files();
  return read_setup_file(app, file_number, origin);
}

SetupRecord read_setup_record_keeping_files(App& app, int file_number) {
  return read_setup_file(app, file_number, nullptr);
}

void write_setup_record(App& app, int file_number, const SetupRecord& record, std::span<const FieldSpec> written) {
  app.files.close_all_files();
  app.files.open(file_number, kSetupFileName, SetupRecord::kLength).write(1, record.bytes, written);
  app.files.close(file_number);
}

std::string serial_device_string(const SetupRecord& record) {
  using namespace setup_fields;
  std::string device;
  device.append(record.raw_text(kSerialPort)).append(record.raw_text(kSerialBaud)).append(",");
  device.append(record.raw_text(kSerialParity)).append(",");
  device.append(record.raw_text(kSerialDataBits)).append(",");
  device.append(record.raw_text(kSerialStopBits));
  device.resize(static_cast<std::size_t>(kPrinterDevice.width));
  return device;
}

}  // namespace brax
