#include "setup/printer_output.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/app.h"
#include "app/save_or_report.h"
#include "common/fixed_text.h"
#include "common/runtime_error.h"

namespace brax {

namespace {

// A run-time error of the printer device itself, as against one of the
// files a printout reads: only these have the printer's alerts.
class PrinterDeviceError : public RuntimeError {
 public:
  explicit PrinterDeviceError(const RuntimeError& error) : RuntimeError(error) {}
};

// Runs one operation on the printer device, marking its errors as the device's.
template <typename Operation>
decltype(auto) on_printer(Operation&& operation) {
  try {
    return operation();
  } catch (const PrinterDeviceError&) {
    throw;
  } catch (const RuntimeError& error) {
    throw PrinterDeviceError(error);
  }
}

}  // namespace

std::string printed_date(const Date& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month % 100, date.day % 100, date.year % 10000);
  return text;
}

std::array<std::string, 5> owner_block(const SetupRecord& setup) {
  using namespace setup_fields;
  const std::string indent(35, ' ');
  return {
      "*** PERSONAL FIREARM INVENTORY OF  " + std::string(setup.raw_text(kOwnerName)),
      indent + std::string(setup.raw_text(kAddress)),
      indent + std::string(strip_trailing_blanks(setup.raw_text(kCity))) + "  " +
          std::string(setup.raw_text(kState)) + "  " + std::string(setup.raw_text(kZip)),
      "",
      "                           Phone # " + std::string(setup.raw_text(kPhone)),
  };
}

Printout::Printout(App& app, SetupRecord setup, std::unique_ptr<PrinterStream> stream, PrintoutFiles files)
    : app_(app), files_(files), setup_(setup), stream_(std::move(stream)) {}

Printout::~Printout() {
  stream_.reset();
  close_files();
}

void Printout::close_files() {
  if (files_ == PrintoutFiles::kCloseAll)
    app_.files.close_all_files();
  else
    app_.files.close(kSetupFileNumber);
}

std::string Printout::today() const { return printed_date(app_.clock().today()); }

void Printout::print_amount(AmountFormat format, double amount) { line_.append(format_amount(format, amount)); }

void Printout::put(Blanks blanks) {
  if (blanks.count > 0) line_.append(static_cast<std::size_t>(blanks.count), ' ');
}

void Printout::end_line(std::string_view ending) {
  line_.append(ending);
  std::string line;
  line.swap(line_);
  if (!stream_) throw RuntimeError(kErrBadFileMode, "printer closed");
  on_printer([&] { stream_->write(line); });
}

void Printout::page_break_in_report(int page) {
  print_line();
  print_line();
  print_line("PAGE", page);
  for (int i = 0; i < 4; ++i) print_line('\v');
}

void Printout::print_owner_block() {
  for (const auto& line : owner_block(setup_)) print_line(line);
}

void Printout::close() {
  if (stream_) {
    if (!line_.empty()) {
      std::string rest;
      rest.swap(line_);
      on_printer([&] { stream_->write(rest); });
    }
    auto stream = std::move(stream_);
    on_printer([&] { stream->close(); });
  }
  close_files();
}

Printout open_printer(App& app, PrintoutFiles files) {
  if (files == PrintoutFiles::kOwnOnly) app.files.close(kPrinterFileNumber);
  const SetupRecord setup = files == PrintoutFiles::kCloseAll ? read_setup_record(app.files, kSetupFileNumber)
                                                               : read_setup_record_keeping_files(app.files, kSetupFileNumber);
  auto stream = on_printer([&] { return app.printers().open(setup.raw_text(setup_fields::kPrinterDevice)); });
  return Printout(app, setup, std::move(stream), files);
}

void close_printer(Printout& printout) { printout.close(); }

void run_printout(App& app, PrinterAlertRows rows, const std::function<void(Printout&)>& body) {
  run_printout(app, rows, PrintoutFiles::kCloseAll, body);
}

void run_printout(App& app, PrinterAlertRows rows, PrintoutFiles files,
                  const std::function<void(Printout&)>& body) {
  std::optional<RuntimeError> error;
  bool printer_failed = false;
  try {
    Printout printout = open_printer(app, files);
    body(printout);
    close_printer(printout);
  } catch (const PrinterDeviceError& e) {
    error = e;
    printer_failed = true;
  } catch (const RuntimeError& e) {
    error = e;
  }
  if (files == PrintoutFiles::kCloseAll)
    app.files.close_all_files();
  else
    app.files.close(kSetupFileNumber);
  if (!error) return;
  // The printer's own two alerts for the printer's own errors; every other
  // stop says what failed and why, so a data file that cannot be read is
  // never taken for an unselected printer, nor a printout ended short
  // without a word.
  if (printer_failed && (error->code() == kErrBadFileName || error->code() == kErrDeviceFault))
    report_printer_error(app, rows, *error);
  else
    show_command_abandoned(app, *error);
}

void report_printer_error(App& app, PrinterAlertRows rows, const RuntimeError& error) {
  if (error.code() == kErrBadFileName) {
    app.ui.beep();
    app.ui.show_alert(kPrintCenter,
                      "       Printer not selected - Select Options at the Main Menu|"
                      "Then Select General Setup or Printer setup, To select Printer.",
                      6, 5, 10, 75, "OK");
  } else if (error.code() == kErrDeviceFault) {
    const int top = rows == PrinterAlertRows::kRows7To10 ? 7 : 6;
    if (error.detail().empty()) {
      app.ui.show_alert(kPrintCenter, "The printer isn't responding !| ", top, 20, 10, 60, "OK");
      return;
    }
    // The spooler's reason beneath, in a box wide enough for its line.
    std::string text = "The printer isn't responding !";
    int lines = 1;
    for (std::size_t at = 0; at <= error.detail().size(); ++lines) {
      const std::size_t end = std::min(error.detail().find('\n', at), error.detail().size());
      std::string line = error.detail().substr(at, end - at);
      std::replace(line.begin(), line.end(), '|', '/');
      text += '|';
      text += line;
      at = end + 1;
    }
    app.ui.show_alert(kPrintCenter, text, top, 2, std::max(10, top + lines), 79, "OK");
  }
}

}  // namespace brax
