// Random printer device strings: the parser accepts only what names a port
// it can set up, ignores trailing blanks and zero bytes and the case of
// letters, and a serial device it accepts reads the same when written out
// again. The ports refuse what it refuses without touching a device.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/runtime_error.h"
#include "devices/printer_ports.h"
#include "fuzz_support.h"

using brax::fuzz::check;

namespace {

bool same(const std::optional<brax::PrinterDevice>& a, const std::optional<brax::PrinterDevice>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return a->kind == b->kind && a->port == b->port && a->baud == b->baud && a->parity == b->parity &&
         a->data_bits == b->data_bits && a->stop_bits == b->stop_bits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(brax::fuzz::as_text(data, size));
  const auto device = brax::parse_printer_device(text);

  if (device) {
    if (device->kind == brax::PrinterDevice::Kind::kParallel) {
      check(device->port == 1 || device->port == 2);
    } else {
      check(device->port >= 1 && device->port <= 4);
      check(device->baud > 0);
      check(device->parity == 'N' || device->parity == 'E' || device->parity == 'O');
      check(device->data_bits == 7 || device->data_bits == 8);
      check(device->stop_bits == 1 || device->stop_bits == 2);
      const std::string again = "COM" + std::to_string(device->port) + ":" + std::to_string(device->baud) + "," +
                                device->parity + "," + std::to_string(device->data_bits) + "," +
                                std::to_string(device->stop_bits);
      check(same(brax::parse_printer_device(again), device));
    }
  }

  check(same(brax::parse_printer_device(text + "   "), device));
  check(same(brax::parse_printer_device(text + std::string(2, '\0')), device));
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  check(same(brax::parse_printer_device(lower), device));

  // Ports that lead nowhere: a refused name is error 64, an accepted one
  // fails only on the missing port (64 for serial, 25 with no spooler).
  brax::PrinterPortConfig config;
  config.parallel = {{{"/nonexistent/brax-fuzz/lp0"}, {"/nonexistent/brax-fuzz/lp1"}}};
  config.serial = {"/nonexistent/brax-fuzz/ttyS0", "/nonexistent/brax-fuzz/ttyS1", "/nonexistent/brax-fuzz/ttyS2",
                   "/nonexistent/brax-fuzz/ttyS3"};
  config.search_path = "";
  brax::SystemPrinterPorts ports(config);
  int code = 0;
  try {
    ports.open(text);
  } catch (const brax::RuntimeError& e) {
    code = e.code();
  }
  if (!device) check(code == brax::kErrBadFileName);
  else if (device->kind == brax::PrinterDevice::Kind::kSerial) check(code == brax::kErrBadFileName);
  else check(code == brax::kErrDeviceFault);
  return 0;
}
