#pragma once
// File > Print > HandGuns, Rifles or Shotguns: every record of the current
// firearm file with its replacement cost, and the category total.
#include <string>

#include "app/app.h"
#include "firearms/firearm_record.h"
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
// The column headings over the firearm rows: 79 blanks, the headings, and
// a rule of 79 `rule` characters under them.
void print_firearm_column_headings(Printout& printout, char rule);

}  // namespace brax
