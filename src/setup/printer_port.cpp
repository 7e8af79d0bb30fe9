// The printer port choice: LPT1:, LPT2:, a serial port, or a PDF file in
// the data folder's printouts/ (no print queue needed).
#include <string>
#include <vector>

#include "app/save_or_report.h"
#include "devices/pdf_printout.h"
#include "setup/setup_dialogs.h"
#include "setup/setup_file.h"

namespace brax {

void choose_printer_port(App& app) {
  SetupRecord record = read_setup_record(app.files, kSetupFileNumber);
  const std::vector<std::string> ports{"LPT1:", "LPT2:", "Serial port:", "PDF file"};
  const int choice = app.ui.show_list_box(ports);
  if (choice == 1 || choice == 2 || choice == 4) {
    const std::string device = choice == 4 ? std::string(kPdfDevice) : ports[static_cast<std::size_t>(choice - 1)];
    record.set_text(setup_fields::kPrinterDevice, device);
    save_or_report(app, [&] { write_setup_record(app.files, kSetupFileNumber, record, {&setup_fields::kPrinterDevice, 1}); });
  } else if (choice == 3) {
    edit_serial_settings(app);
  }
  // Cancel or Esc: nothing is written.
}

}  // namespace brax
