// The category report: owner block, headings, one row per record (deleted
// ones included), a single page break after the 23rd row, and the total.
#include "firearms/category_report.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "common/money.h"
#include "common/record_file.h"

namespace brax {
namespace {

// Slot number the report opens the firearm file under.
constexpr int kFile = 1;
// The row counter starts at 4, so the break falls after the 23rd row.
constexpr int kFirstLineCount = 4;

// Up to n characters; substr clamps, so a shorter text comes back whole.
std::string_view first(std::string_view text, std::size_t n) { return text.substr(0, n); }

// An empty or all-blank text yields an empty view instead of a substr from npos.
std::string_view without_leading_blanks(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

}  // namespace

// Make, model and serial number are cut to 15 characters each, with two blanks after make and
// after model; nothing separates the serial number from the caliber, whose leading blanks are
// dropped before its cut.
std::string firearm_row_text(const FirearmRecord& record) {
  std::string row;
  row.append(first(record.raw_text(firearm_field::kMake), 15));
  row.append(2, ' ');
  row.append(first(record.raw_text(firearm_field::kModel), 15));
  row.append(2, ' ');
  row.append(first(record.raw_text(firearm_field::kSerialNumber), 15));
  row.append(first(without_leading_blanks(record.raw_text(firearm_field::kCaliber)), 15));
  row.append(2, ' ');
  row.append(format_amount(AmountFormat::k9_2, record.replacement_cost()));
  return row;
}

void print_firearm_row(Printout& printout, const FirearmRecord& record) {
  printout.print_line(firearm_row_text(record));
  printout.print_line();
}

void print_firearm_report_head(Printout& printout) {
  printout.print_line();
  printout.print_line(printout.today());
  printout.print_line();
  printout.print_owner_block();
  printout.print_line();
  printout.print_line();
}

void print_firearm_column_headings(Printout& printout, std::string_view headings, char rule) {
  printout.print_line(Blanks{79});
  printout.print_line(headings);
  printout.print_line(std::string(79, rule));
}

MoneyTotal print_firearm_rows(Printout& printout, const RecordFile& file, FirearmRowCount& count,
                              MoneyTotal* running_total) {
  MoneyTotal total;
  const int32_t records = count_firearm_records(file);
  // With no whole records nothing is printed, the total is zero and count is left untouched.
  if (records < 1) return total;
  RecordReader reader(file, 1, records);
  FirearmRecord record;
  // The reader yields records 1..records in turn; an empty span ends the loop.
  for (auto bytes = reader.next(); !bytes.empty(); bytes = reader.next()) {
    std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
    print_firearm_row(printout, record);
    total += record.replacement_cost();
    if (running_total != nullptr) *running_total += record.replacement_cost();
    if (++count.lines == FirearmRowCount::kPageBreakAt) printout.page_break_in_report(++count.page);
  }
  return total;
}

void print_category_report(App& app) {
  run_printout(app, "category-report-" + printout_name(app.category_title), PrinterAlertRows::kRows7To10, [&app](Printout& p) {
    print_firearm_report_head(p);
    p.print_line(Blanks{25}, "*********", app.category_title, "*********");
    print_firearm_column_headings(p, kFirearmColumnHeadings, '=');

    const RecordFile& file = app.files.open_for_reading(kFile, app.firearm_file, kFirearmRecordLength);
    FirearmRowCount count{.lines = kFirstLineCount};
    const MoneyTotal total = print_firearm_rows(p, file, count);

    p.print_line();
    p.print_line();
    // The total comes from this report's rows only; no running total is passed.
    p.print_line(Blanks{38}, " REPLACEMENT COST - ", Amount{AmountFormat::k9_2, total});
    p.print_line();
    // This prints page 1 without a break and page 2 after one.
    p.print_line("PAGE ", ++count.page);
    p.end_page();
  });
}

}  // namespace brax
