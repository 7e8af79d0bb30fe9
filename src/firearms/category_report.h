#pragma once
// File > Print > HandGuns, Rifles or Shotguns: every record of the current
// firearm file with its replacement cost, and the category total.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/app.h"
#include "common/money.h"
#include "common/record_file.h"
#include "records/firearm_record.h"
#include "setup/printer_output.h"

namespace brax {

void print_category_report(App& app);

// A firearm's line on paper: make, model and serial number (15 characters
// each, as stored), the caliber without its leading blanks (15), and the
// replacement cost in "$$####.##".
std::string firearm_row_text(const FirearmRecord& record);
// The firearm row followed by an empty line, as both inventory reports print it.
void print_firearm_row(Printout& printout, const FirearmRecord& record);

// The top both firearm printouts share: an empty line, today's date, an
// empty line, the owner block and two empty lines.
void print_firearm_report_head(Printout& printout);
// The headings over the rows of the category report and the single-record
// printout; the complete inventory has its own per section.
inline constexpr std::string_view kFirearmColumnHeadings =
    " MAKE             MODEL          SERIAL NO.      CALIBER      REPLACEMENT COST ";
// The column headings over the firearm rows: 79 blanks, the headings, and
// a rule of 79 `rule` characters under them.
void print_firearm_column_headings(Printout& printout, std::string_view headings, char rule);

// The line count the inventory reports keep while they print firearm rows:
// the row that brings it to 27 is followed by the report's one page break.
// It is never reset, so a report breaks its page at most once.
struct FirearmRowCount {
  static constexpr std::int64_t kPageBreakAt = 27;
  std::int64_t lines = 0;
  int page = 0;
};

// Prints every whole record of `file` as a firearm row, counting each in
// `count`, and returns the sum of their replacement costs. Each cost is
// also added, as it is printed, to `running_total` when one is given.
MoneyTotal print_firearm_rows(Printout& printout, const RecordFile& file, FirearmRowCount& count,
                              MoneyTotal* running_total = nullptr);

}  // namespace brax
