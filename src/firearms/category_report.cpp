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

constexpr int kFile = 1;
// The row counter starts at 4 and breaks the page when it reaches 27. It
// is never reset, so a report has at most one break.
constexpr int kFirstLineCount = 4;
constexpr int kPageBreakAt = 27;

std::string_view first(std::string_view text, std::size_t n) { return text.substr(0, n); }

std::string_view without_leading_blanks(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

}  // namespace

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

void print_firearm_column_headings(Printout& printout, char rule) {
  printout.print_line(Blanks{79});
  printout.print_line(" MAKE             MODEL          SERIAL NO.      CALIBER      REPLACEMENT COST ");
  printout.print_line(std::string(79, rule));
}

void print_category_report(App& app) {
  run_printout(app, PrinterAlertRows::kRows7To10, [&app](Printout& p) {
    print_firearm_report_head(p);
    p.print_line(Blanks{25}, "*********", app.category_title, "*********");
    print_firearm_column_headings(p, '=');

    const RecordFile& file = app.files.open_for_reading(kFile, app.firearm_file, kFirearmRecordLength);
    std::int64_t lines = kFirstLineCount;
    int page = 0;
    Money total;
    const int32_t count = count_firearm_records(file);
    if (count > 0) {
      RecordReader reader(file, 1, count);
      FirearmRecord record;
      for (auto bytes = reader.next(); !bytes.empty(); bytes = reader.next()) {
        std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
        print_firearm_row(p, record);
        total += record.replacement_cost();
        if (++lines == kPageBreakAt) p.page_break_in_report(++page);
      }
    }

    p.print_line();
    p.print_line();
    p.print_line(Blanks{38}, " REPLACEMENT COST - ", Amount{AmountFormat::k9_2, total});
    p.print_line();
    p.print_line("PAGE ", ++page);
    p.end_page();
  });
}

}  // namespace brax
