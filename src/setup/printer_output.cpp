#include "setup/printer_output.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <thread>

#include "app/app.h"
#include "app/save_or_report.h"
#include "common/fixed_text.h"
#include "common/runtime_error.h"
#include "devices/pdf_printout.h"
#include "devices/printout_preview.h"
#include "ui/printout_viewer.h"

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
    saved_as_ = stream->file_name();
  }
  close_files();
}

namespace {

// Opens the printout's stream once SETUP.INF is read; sets `to_file` when
// the stream is a file of the program's own (a PDF file, the preview),
// whose failures are a file's, never a printer's.
using StreamMaker = std::function<std::unique_ptr<PrinterStream>(const SetupRecord&, bool& to_file)>;

Printout open_printout(App& app, PrintoutFiles files, const StreamMaker& make_stream, bool& to_file) {
  if (files == PrintoutFiles::kOwnOnly) app.files.close(kPrinterFileNumber);
  const SetupRecord setup = files == PrintoutFiles::kCloseAll ? read_setup_record(app.files, kSetupFileNumber)
                                                               : read_setup_record_keeping_files(app.files, kSetupFileNumber);
  auto stream = on_printer([&] { return make_stream(setup, to_file); });
  return Printout(app, setup, std::move(stream), files);
}

std::unique_ptr<PrinterStream> open_pdf_file(App& app, std::string_view name) {
  return std::make_unique<PdfFileStream>(
      std::string(kPrintoutFolder), printout_file_name(name, app.clock().today(), app.clock().time_of_day()),
      system_paper_size());
}

// The printer SETUP.INF names.
std::unique_ptr<PrinterStream> device_stream(App& app, const SetupRecord& setup, std::string_view name, bool& to_file) {
  const std::string_view device = setup.raw_text(setup_fields::kPrinterDevice);
  to_file = is_pdf_device(device);
  if (to_file) return open_pdf_file(app, name);
  return app.printers().open(device);
}

void show_saved_as(App& app, const std::string& path) {
  app.ui.show_alert(kPrintCenter, "The printout is saved as| |" + path, 8, 5, 12, 75, "OK");
}

// Runs `body` on the stream `make_stream` opens, inside the error trap.
// True when the printout ended normally.
// How a printout ended.
struct Outcome {
  std::optional<RuntimeError> error;
  bool printer_failed = false;
  bool to_file = false;
  std::string saved_as;
};

// Runs `body` on the stream `make_stream` opens, and closes the files, but
// says nothing: the preview runs this beside the viewer.
Outcome run_body(App& app, PrintoutFiles files, const StreamMaker& make_stream,
                 const std::function<void(Printout&)>& body) {
  Outcome outcome;
  try {
    Printout printout = open_printout(app, files, make_stream, outcome.to_file);
    body(printout);
    close_printer(printout);
    outcome.saved_as = printout.saved_as();
  } catch (const PrinterDeviceError& e) {
    outcome.error = e;
    outcome.printer_failed = true;
  } catch (const RuntimeError& e) {
    outcome.error = e;
  } catch (const PreviewClosed&) {
    // The viewer was closed before the printout was complete.
  }
  if (files == PrintoutFiles::kCloseAll)
    app.files.close_all_files();
  else
    app.files.close(kSetupFileNumber);
  return outcome;
}

// The alerts of a printout's end; true when it ended normally.
bool report_outcome(App& app, PrinterAlertRows rows, const Outcome& outcome) {
  if (!outcome.error) {
    if (!outcome.saved_as.empty()) show_saved_as(app, outcome.saved_as);
    return true;
  }
  const RuntimeError& error = *outcome.error;
  // The printer's own two alerts for the printer's own errors; every other
  // stop says what failed and why, so a data file that cannot be read is
  // never taken for an unselected printer, nor a printout ended short
  // without a word.
  if (outcome.printer_failed && !outcome.to_file &&
      (error.code() == kErrBadFileName || error.code() == kErrDeviceFault))
    report_printer_error(app, rows, error);
  else
    show_command_abandoned(app, error);
  return false;
}

// Runs `body` on the stream `make_stream` opens, inside the error trap.
bool run_trapped(App& app, PrinterAlertRows rows, PrintoutFiles files, const StreamMaker& make_stream,
                 const std::function<void(Printout&)>& body) {
  return report_outcome(app, rows, run_body(app, files, make_stream, body));
}

// Hands a printout to a stream its caller keeps.
class StreamInto : public PrinterStream {
 public:
  explicit StreamInto(PrinterStream& to) : to_(to) {}
  void write(std::string_view bytes) override { to_.write(bytes); }
  void close() override { to_.close(); }

 private:
  PrinterStream& to_;
};

std::string temporary_folder() {
  const char* tmpdir = std::getenv("TMPDIR");
  return tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
}

std::string viewer_title(std::string_view name) {
  std::string title = "Preview: ";
  for (const char c : name) title += c == '-' ? ' ' : c;
  return title;
}

void save_preview_as_pdf(App& app, std::string_view name, PrintoutPreview& preview) {
  try {
    auto pdf = open_pdf_file(app, name);
    auto& file = static_cast<PdfFileStream&>(*pdf);
    preview.each_piece([&](std::string_view text) { file.write_text(text); });
    file.close();
    show_saved_as(app, file.file_name());
  } catch (const RuntimeError& e) {
    show_command_abandoned(app, e);
  }
}

// The printout is made on a thread of its own while the viewer shows what
// there is of it, so a report of any size opens at once. Only the printout
// touches the files, and only the viewer the screen, until the thread ends.
void preview_printout(App& app, std::string_view name, PrinterAlertRows rows, PrintoutFiles files,
                      const std::function<void(Printout&)>& body) {
  std::unique_ptr<PrintoutPreview> preview;
  try {
    preview = std::make_unique<PrintoutPreview>(temporary_folder());
  } catch (const RuntimeError& e) {
    show_command_abandoned(app, e);
    return;
  }
  Outcome outcome;
  std::exception_ptr unexpected;
  std::thread maker([&] {
    try {
      outcome = run_body(app, files, [&](const SetupRecord&, bool& to_file) -> std::unique_ptr<PrinterStream> {
        to_file = true;
        return std::make_unique<StreamInto>(*preview);
      }, body);
    } catch (...) {
      unexpected = std::current_exception();
    }
    preview->end(true);  // after a normal close, a no-op
  });
  // However the viewer ends, the printout stops and its thread is joined.
  struct Join {
    PrintoutPreview& preview;
    std::thread& thread;
    void operator()() {
      if (!thread.joinable()) return;
      thread.join();
    }
    ~Join() {
      preview.stop();
      (*this)();
    }
  } join{*preview, maker};
  auto ended_well = [&] {
    join();
    if (unexpected) std::rethrow_exception(unexpected);
    return report_outcome(app, rows, outcome);
  };

  preview->wait_for_end(app.preview_wait);
  for (;;) {
    switch (preview->failed() ? ViewerAction::kClose : run_printout_viewer(app.ui, *preview, viewer_title(name))) {
      case ViewerAction::kClose:
        preview->stop();
        ended_well();
        return;
      case ViewerAction::kPrint:
        preview->stop();
        join();
        run_printout(app, name, rows, files, body);
        return;
      case ViewerAction::kPdf:
        if (!ended_well()) return;
        save_preview_as_pdf(app, name, *preview);
        break;
    }
  }
}

}  // namespace

Printout open_printer(App& app, PrintoutFiles files, std::string_view name) {
  bool to_file = false;
  return open_printout(
      app, files, [&](const SetupRecord& setup, bool& file) { return device_stream(app, setup, name, file); }, to_file);
}

void close_printer(Printout& printout) { printout.close(); }

void run_printout(App& app, PrinterAlertRows rows, const std::function<void(Printout&)>& body) {
  run_printout(app, "printout", rows, PrintoutFiles::kCloseAll, body);
}

void run_printout(App& app, PrinterAlertRows rows, PrintoutFiles files,
                  const std::function<void(Printout&)>& body) {
  run_printout(app, "printout", rows, files, body);
}

void run_printout(App& app, std::string_view name, PrinterAlertRows rows, const std::function<void(Printout&)>& body) {
  run_printout(app, name, rows, PrintoutFiles::kCloseAll, body);
}

void run_printout(App& app, std::string_view name, PrinterAlertRows rows, PrintoutFiles files,
                  const std::function<void(Printout&)>& body) {
  if (app.preview_next_printout) {
    app.preview_next_printout = false;
    preview_printout(app, name, rows, files, body);
    return;
  }
  run_trapped(app, rows, files, [&](const SetupRecord& setup, bool& to_file) { return device_stream(app, setup, name, to_file); }, body);
}

std::string printout_name(std::string_view words) {
  std::string name;
  for (const char c : words) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      name += c;
    } else if (c >= 'A' && c <= 'Z') {
      name += static_cast<char>(c - 'A' + 'a');
    } else if (!name.empty() && name.back() != '-') {
      name += '-';
    }
  }
  while (!name.empty() && name.back() == '-') name.pop_back();
  return name;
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
