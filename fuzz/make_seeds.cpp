// Writes the starting inputs of the fuzz targets into DIR/<target>/: real
// files of the shapes users have (deleted records to reuse, a short setup
// file, serial device strings), so fuzzing starts deep instead of from
// nothing. Usage: make_seeds DIR
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/money.h"
#include "records/firearm_record.h"
#include "records/setup_record.h"

namespace {

namespace fs = std::filesystem;

template <class Record>
std::string bytes_of(const Record& r) {
  return std::string(r.bytes.begin(), r.bytes.end());
}

brax::FirearmRecord firearm(const char* make, const char* model, std::int64_t cost_ten_thousandths) {
  brax::FirearmRecord r;
  for (const auto& f : brax::kFirearmLayout)
    if (f.kind == brax::FieldKind::kText) r.set_text(f, "");
  r.set_make(make);
  r.set_model(model);
  r.set_serial_number("SN123");
  r.set_caliber("  .30-06");
  r.set_replacement_cost(brax::Money{cost_ten_thousandths});
  return r;
}

std::string deleted() {
  brax::FirearmRecord r;
  r.mark_deleted();
  return bytes_of(r);
}

brax::SetupRecord setup(const char* device) {
  using namespace brax::setup_fields;
  brax::SetupRecord r;
  for (const auto& f : kAll)
    if (f.kind == brax::FieldKind::kText) r.set_text(f, "");
  r.set_text(kOwnerName, "A. Shooter");
  r.set_text(kAddress, "1 Range Road");
  r.set_text(kCity, "Springfield");
  r.set_text(kState, "IL");
  r.set_text(kZip, "62701");
  r.set_text(kPhone, "555-0100");
  r.set_text(kPrinterDevice, device);
  r.set_text(kSerialPort, "COM1:");
  r.set_text(kSerialBaud, "9600");
  r.set_text(kSerialParity, "N");
  r.set_text(kSerialDataBits, "8");
  r.set_text(kSerialStopBits, "1");
  return r;
}

void write(const fs::path& dir, const std::string& name, const std::string& bytes) {
  fs::create_directories(dir);
  std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds DIR\n");
    return 2;
  }
  const fs::path root = argv[1];
  const std::string rifle = bytes_of(firearm("Remington", "700", 4'500'000));
  const std::string savage = bytes_of(firearm("Savage", "110", 4'755'000));

  // Firearm files: deleted slots first, in the middle, everywhere, and a
  // torn last record.
  const fs::path reader = root / "record_reader_fuzz";
  write(reader, "empty", "");
  write(reader, "deleted-first", deleted() + rifle + savage);
  write(reader, "deleted-middle", rifle + deleted() + savage + deleted());
  write(reader, "all-deleted", deleted() + deleted());
  write(reader, "torn-last", rifle + savage.substr(0, 100));

  // Other record lengths: the first byte picks 196 (the setup file's) and
  // 1; the next three the read range and the record written.
  const fs::path files = root / "record_file_fuzz";
  write(files, "setup-length", std::string("\x05\x01\x03\x02", 4) + bytes_of(setup("LPT1:")) + bytes_of(setup("")));
  write(files, "one-byte", std::string("\x00\x02\x05\x07", 4) + "abcdefgh");

  const fs::path setup_dir = root / "setup_file_fuzz";
  write(setup_dir, "parallel", bytes_of(setup("LPT1:")));
  write(setup_dir, "serial", bytes_of(setup("COM1:9600,N,8,1")));
  write(setup_dir, "short", bytes_of(setup("LPT2:")).substr(0, 160));

  const fs::path devices = root / "printer_device_fuzz";
  int n = 0;
  for (const char* d : {"LPT1:", "lpt2:   ", "COM1:9600,N,8,1", "COM2:300 ,e,7,2", "COM4:19200,O,8,2", "COM5:",
                        "LPT3:", ""})
    write(devices, "device-" + std::to_string(++n), d);

  // Printouts: a record-number byte, SETUP.INF, then RIFLE.DAT.
  const fs::path printouts = root / "printout_fuzz";
  write(printouts, "three-records", "\x02" + bytes_of(setup("LPT1:")) + rifle + deleted() + savage);
  write(printouts, "serial-printer", "\x01" + bytes_of(setup("COM1:9600,N,8,1")) + savage);
  write(printouts, "no-printer", "\x00" + bytes_of(setup("")) + rifle);
  std::string many = "\x1e" + bytes_of(setup("LPT1:"));
  for (int i = 0; i < 30; ++i) many += i % 7 == 3 ? deleted() : rifle;
  write(printouts, "page-break", many);

  const fs::path numbers = root / "number_reader_fuzz";
  n = 0;
  for (const char* t : {"12.5", "-3", "  450.00", "1e5", "9999999.999", ".", "-.5e-3", "123abc"})
    write(numbers, "number-" + std::to_string(++n), t);
  return 0;
}
