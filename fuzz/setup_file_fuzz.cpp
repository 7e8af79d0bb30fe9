// Random bytes as SETUP.INF: the setup record, the owner block the
// printouts head with, and the printer device strings it gives must come
// out whole and bounded whatever the file holds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/runtime_error.h"
#include "devices/printer_ports.h"
#include "fuzz_support.h"
#include "setup/printer_output.h"
#include "setup/setup_file.h"

using brax::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  brax::fuzz::put_file(brax::kSetupFileName, brax::fuzz::as_text(data, size));
  const brax::fuzz::InScratchDir here;
  brax::fuzz::ScriptedApp program;
  brax::App& app = program.app;

  const brax::SetupRecord setup = brax::read_setup_record(app.files, brax::kSetupFileNumber);
  check(app.files.open_count() == 0);
  // Record 1 as stored; a short file reads as zero bytes past its end.
  for (std::size_t i = 0; i < setup.bytes.size(); ++i) check(setup.bytes[i] == (i < size ? data[i] : 0));

  using namespace brax::setup_fields;
  for (const auto& f : kAll) check(setup.raw_text(f).size() <= static_cast<std::size_t>(f.width));

  const auto block = brax::owner_block(setup);
  check(block[0].size() <= 35 + static_cast<std::size_t>(kOwnerName.width));
  check(block[1].size() <= 35 + static_cast<std::size_t>(kAddress.width));
  check(block[2].size() <= 35 + static_cast<std::size_t>(kCity.width + 2 + kState.width + 2 + kZip.width));
  check(block[3].empty());

  // The serial settings always make a device string of the field's width.
  const std::string serial = brax::serial_device_string(setup);
  check(serial.size() == static_cast<std::size_t>(kPrinterDevice.width));
  const auto from_serial = brax::parse_printer_device(serial);
  if (from_serial) check(from_serial->kind == brax::PrinterDevice::Kind::kSerial);

  // The stored device opens on the capture printer exactly when it parses.
  const auto device = brax::parse_printer_device(setup.raw_text(kPrinterDevice));
  bool opened = false;
  try {
    app.printers().open(setup.raw_text(kPrinterDevice))->close();
    opened = true;
  } catch (const brax::RuntimeError& e) {
    check(e.code() == brax::kErrBadFileName);
  }
  check(opened == device.has_value());
  return 0;
}
