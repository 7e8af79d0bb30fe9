// Random SETUP.INF and firearm file through both firearm printouts on the
// capture printer: every record is printed, the printout ends its line, a device
// that names no printer prints nothing and says so, and every stream and
// file is closed afterwards.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "devices/printer_ports.h"
#include "firearms/category_report.h"
#include "firearms/firearm_printout.h"
#include "records/firearm_record.h"
#include "fuzz_support.h"
#include "records/setup_record.h"

using brax::fuzz::check;

namespace {

// Stored texts go on paper as they are (line ends in them included), so
// only the printout's own end is certain.
void check_ends_line(const std::string& out) {
  check(out.size() >= 2 && out.compare(out.size() - 2, 2, "\r\n") == 0);
}

// Runs a printout on a fresh program; the alert of a refused device is
// answered with Enter.
std::string print(void (*printout)(brax::App&), std::int32_t record, bool device_ok) {
  brax::fuzz::ScriptedApp program;
  program.term.key(brax::kKeyEnter);
  program.app.category_title = " ** Rifles ** ";
  program.app.firearm_file = "RIFLE.DAT";
  program.app.firearm_record_number = record;
  try {
    printout(program.app);
  } catch (const brax::ScriptExhausted&) {
    check(false);
  }
  check(program.app.files.open_count() == 0);
  check(program.printer->streams_open() == 0);
  check(program.term.script_done() == !device_ok);
  check((program.term.beeps() > 0) == !device_ok);
  if (device_ok) check_ends_line(program.printer->output());
  else check(program.printer->output().empty());
  return program.printer->output();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const brax::fuzz::InScratchDir here;
  const std::string_view rest = brax::fuzz::as_text(data + 1, size - 1);
  const std::size_t setup_length = std::min<std::size_t>(rest.size(), brax::SetupRecord::kLength);
  brax::fuzz::put_file(brax::kSetupFileName, rest.substr(0, setup_length));
  const std::string_view firearms = rest.substr(setup_length);
  brax::fuzz::put_file("RIFLE.DAT", firearms);

  brax::SetupRecord setup;
  std::copy(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(setup_length), setup.bytes.begin());
  const bool device_ok = brax::parse_printer_device(setup.raw_text(brax::setup_fields::kPrinterDevice)).has_value();

  const std::int32_t count = static_cast<std::int32_t>(firearms.size() / brax::kFirearmRecordLength);
  const auto record_at = [&](std::int32_t n) {
    brax::FirearmRecord r;
    const std::size_t at = static_cast<std::size_t>(n - 1) * brax::kFirearmRecordLength;
    for (std::size_t i = 0; i < r.bytes.size() && at + i < firearms.size(); ++i)
      r.bytes[i] = static_cast<std::uint8_t>(firearms[at + i]);
    return r;
  };

  // The category report: every record's row, in file order.
  const std::string report = print(brax::print_category_report, 1, device_ok);
  if (device_ok) {
    std::size_t from = 0;
    for (std::int32_t n = 1; n <= count; ++n) {
      from = report.find(brax::firearm_row_text(record_at(n)), from);
      check(from != std::string::npos);
      ++from;
    }
  }

  // The single-record printout of a record in the file or just past it,
  // which prints as blank: its row, and one page.
  const std::int32_t record = 1 + data[0] % (count + 2);
  const std::string page = print(brax::print_firearm_record, record, device_ok);
  if (device_ok) {
    check(page.find(brax::firearm_row_text(record_at(record))) != std::string::npos);
    check(page.size() >= 3 && page.compare(page.size() - 3, 3, "\f\r\n") == 0);
  }
  return 0;
}
