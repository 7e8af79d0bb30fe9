// One firearm record on one page: date, owner block, the category and
// record number, then the record's fields under their headings.
#include "firearms/firearm_printout.h"

#include <string>

#include "common/fixed_text.h"
#include "firearms/category_report.h"
#include "records/firearm_record.h"
#include "setup/printer_output.h"

namespace brax {
namespace {

// Slot the record's file is opened under for reading.
constexpr int kFile = 1;
constexpr char kRule = '_';

}  // namespace

void print_firearm_record(App& app) {
  // Named by category and record number, so record 3 gives a name ending in "-3".
  const std::string name = "firearm-record-" + printout_name(app.category_title) + "-" + std::to_string(app.firearm_record_number);
  run_printout(app, name, PrinterAlertRows::kRows7To10, [&app](Printout& p) {
    FirearmRecord record;
    const RecordFile& file = app.files.open_for_reading(kFile, app.firearm_file, kFirearmRecordLength);
    read_firearm_record(file, app.firearm_record_number, record);

    // One rule string serves both as the line under the column headings and as the line under the
    // barrel and notes headings.
    const std::string rule(79, kRule);
    print_firearm_report_head(p);
    p.print_line(Blanks{15}, "*********", app.category_title, "*********", "  RECORD # ", app.firearm_record_number);
    print_firearm_column_headings(p, kFirearmColumnHeadings, kRule);
    print_firearm_row(p, record);
    p.print_line();
    p.print_line("  BARREL LENGTH      DATE PURCHASED                ACCESSORIES   ");
    p.print_line(rule);
    // Barrel length, a blank and ".in"; twelve blanks then the date; four blanks then the
    // accessories with trailing blanks cut, so the line ends at their last character.
    p.print_line(Blanks{4}, record.raw_text(firearm_field::kBarrelLength), Blanks{1}, ".in", Blanks{12},
                 record.raw_text(firearm_field::kDatePurchased), Blanks{4},
                 strip_trailing_blanks(record.raw_text(firearm_field::kAccessories)));
    p.print_line();
    p.print_line();
    p.print_line("                                    NOTES  ");
    p.print_line(rule);
    p.print_line(Blanks{4}, record.raw_text(firearm_field::kNote));
    // A single page, whatever the record holds.
    p.end_page();
  });
}

}  // namespace brax
