#pragma once
// What every printout shares: the printer named in SETUP.INF, lines ended
// with CR LF, numbers, amounts and the date as they go on paper, page ends,
// and the error trap that ends a printout on a run-time error.
//
//   run_printout(app, PrinterAlertRows::kRows6To10, [&](Printout& p) {
//     p.print_line(p.today());
//     p.print_owner_block();
//     p.print_line(make, Blanks{2}, Amount{AmountFormat::k9_2, cost});
//     p.end_page();
//   });
#include <array>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/money.h"
#include "common/numbers.h"
#include "common/runtime_error.h"
#include "devices/clock.h"
#include "devices/printer.h"
#include "setup/setup_file.h"

namespace brax {

class App;

// Items of a printed line besides texts and whole numbers.
struct Blanks {
  int count;
};
struct Amount {
  AmountFormat format;
  MoneyTotal amount;
};

// Where the "printer isn't responding" alert stands: most printouts use
// rows 6-10, the firearm category report and single-record printout 7-10.
enum class PrinterAlertRows { kRows6To10, kRows7To10 };

// What a printout closes when it ends: every file (the reports), or only
// its own, SETUP.INF and the printer, for a printout started from a screen
// that keeps its file open (the load sheets).
enum class PrintoutFiles { kCloseAll, kOwnOnly };
// The file number a printer stream is opened under.
inline constexpr int kPrinterFileNumber = 2;

// The date as printouts write it: MM-DD-YYYY.
std::string printed_date(const Date& date);

// The five lines that head the firearm printouts, from the setup record.
std::array<std::string, 5> owner_block(const SetupRecord& setup);

// One printout on the printer stream. Texts are written unchanged, whole
// numbers as numbers (sign blank, digits, one trailing blank), items side
// by side with nothing between them.
class Printout {
 public:
  Printout(App& app, SetupRecord setup, std::unique_ptr<PrinterStream> stream,
           PrintoutFiles files = PrintoutFiles::kCloseAll);
  // Closes the files it owns (see PrintoutFiles); a printout not closed by
  // close_printer is abandoned.
  ~Printout();
  Printout(const Printout&) = delete;
  Printout& operator=(const Printout&) = delete;

  const SetupRecord& setup() const { return setup_; }
  // Today's date, MM-DD-YYYY.
  std::string today() const;

  // Writes the items within the current line.
  template <typename... Items>
  void print(const Items&... items) {
    (put(items), ...);
  }
  // Writes the items and ends the line.
  template <typename... Items>
  void print_line(const Items&... items) {
    (put(items), ...);
    end_line("\r\n");
  }
  void print_blanks(int n) { put(Blanks{n}); }
  void print_amount(AmountFormat format, Money amount) { put(Amount{format, amount}); }
  void print_amount(AmountFormat format, double amount);
  // Form feed, then CR LF.
  void end_page() { end_line("\f\r\n"); }
  // The firearm reports' page change: two empty lines, "PAGE" and the page
  // number, four lines of a vertical tab each.
  void page_break_in_report(int page);
  void print_owner_block();

  // Where a printout for a device that makes files (the PDF file) was
  // saved, once it is closed; empty otherwise.
  const std::string& saved_as() const { return saved_as_; }

  // The normal end (close_printer): the device takes the rest and closes;
  // the files it owns are closed.
  void close();

 private:
  void put(std::string_view text) { line_.append(text); }
  void put(const char* text) { line_.append(text); }
  void put(char c) { line_.push_back(c); }
  void put(Blanks blanks);
  void put(const Amount& amount) { line_.append(format_amount(amount.format, amount.amount)); }
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  void put(T n) {
    line_.append(number_as_printed(static_cast<long long>(n)));
  }
  // Fractions and truth values have no printed form here; without these
  // they would slip through as a character.
  template <std::floating_point T>
  void put(T) = delete;
  void put(bool) = delete;
  void end_line(std::string_view ending);

  void close_files();

  App& app_;
  PrintoutFiles files_;
  SetupRecord setup_;
  std::unique_ptr<PrinterStream> stream_;
  std::string line_;
  std::string saved_as_;
};

// Closes every file, reads SETUP.INF and opens the printer it names: a
// port, or for "PDF:" a new file in printouts/ named after `name` (a
// printout's name in file-name form, "category-report-rifles") and the time.
// Raises the run-time error of a device that cannot be opened.
Printout open_printer(App& app, PrintoutFiles files = PrintoutFiles::kCloseAll, std::string_view name = "printout");
// Ends the printout normally; the device may still raise here.
void close_printer(Printout& printout);

// Runs a printout inside the error trap: any run-time error stops it at
// once. The printer device's error 64 beeps and says the printer is not
// selected, its error 25 says the printer is not responding (at `rows`,
// with the spooler's reason beneath when it gave one); any other error,
// and every error of a data file, shows the short alert of an abandoned
// command with the file and the cause.
// The printer and every file are closed in every case.
void run_printout(App& app, PrinterAlertRows rows, const std::function<void(Printout&)>& body);
// The same, closing only the printout's own files: the caller's files stay
// open and usable whether the printout ended normally or not.
void run_printout(App& app, PrinterAlertRows rows, PrintoutFiles files,
                  const std::function<void(Printout&)>& body);

// The same for a printout with a name (see open_printer). When the print
// choice asked for a preview (App::preview_next_printout), the printout is
// first shown in the printout viewer, whose Print button runs it again to
// the printer and whose PDF button saves what is shown as a PDF file.
void run_printout(App& app, std::string_view name, PrinterAlertRows rows, PrintoutFiles files,
                  const std::function<void(Printout&)>& body);
void run_printout(App& app, std::string_view name, PrinterAlertRows rows, const std::function<void(Printout&)>& body);

// A printout's name in file-name form: `words` in small letters, every run
// of other characters one "-" ("** Rifles **" gives "rifles").
std::string printout_name(std::string_view words);

// The trap's message for the printer device's run-time error `error`
// (nothing for most codes).
void report_printer_error(App& app, PrinterAlertRows rows, const RuntimeError& error);

}  // namespace brax
