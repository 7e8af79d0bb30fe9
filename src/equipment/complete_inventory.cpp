// The complete inventory: each firearm file that holds a record, then every
// equipment file whatever it holds, then the grand total. The whole report
// goes to one printer stream; between sections only the data file changes.
#include "equipment/complete_inventory.h"

#include <array>
#include <string>
#include <string_view>

#include "common/money.h"
#include "equipment/equipment_sections.h"
#include "firearms/category_report.h"
#include "records/firearm_record.h"
#include "setup/printer_output.h"

namespace brax {
namespace {

// Every section opens its file under this one number and closes it before the next, so only one
// data file is open at a time.
constexpr int kDataFile = 1;

// One firearm file's section: its heading, the column headings printed under it, and the label
// before its total.
struct FirearmSection {
  std::string_view file;
  bool whole_owner_block;  // else the name line only
  std::string_view heading;
  std::string_view column_headings;
  std::string_view total_label;
};
// Handguns print the whole owner block; rifles and shotguns print only its first line.
constexpr std::array<FirearmSection, 3> kFirearmSections{{
    {kHandgunFileName, true, "********* HANDGUNS *********",
     " MAKE             MODEL           SERIAL NO.      CALIBER     REPLACEMENT COST ", "HANDGUN REPLACEMENT COST - "},
    {kRifleFileName, false, "*********  RIFLE(S)  *********",
     " MAKE           MODEL           SERIAL NO.     CALIBER        REPLACEMENT COST ", "RIFLE REPLACEMENT COST - "},
    {kShotgunFileName, false, "*********  SHOTGUN(S)  *********",
     " MAKE           MODEL           SERIAL NO.     CALIBER       REPLACEMENT COST ", "SHOTGUN REPLACEMENT COST - "},
}};

constexpr std::array<EquipmentFile, 3> kEquipmentSections{EquipmentFile::kReloadingEquipment, EquipmentFile::kDieSets,
                                                          EquipmentFile::kOtherAccessories};

void print_firearm_section_head(Printout& p, const FirearmSection& s) {
  if (s.whole_owner_block) {
    p.print_line(p.today());
    p.print_line();
    p.print_owner_block();
  } else {
    p.print_line();
    p.print_line(p.today());
    p.print_line();
    // Only the first line of the owner block, with a blank line on each side.
    p.print_line(owner_block(p.setup())[0]);
    p.print_line();
  }
  p.print_line();
  p.print_line(Blanks{25}, s.heading);
  print_firearm_column_headings(p, s.column_headings, '=');
}

// The last page shows the date, the owner block and the grand total, in the same amount format as
// the section totals.
void print_summary_page(Printout& p, MoneyTotal grand_total) {
  p.print_line();
  p.print_line();
  p.print_line(p.today());
  p.print_line();
  p.print_owner_block();
  p.print_line();
  p.print_line();
  p.print_line("             TOTAL INVENTORY REPLACEMENT COST - ", Amount{AmountFormat::k9_2, grand_total});
  p.print_line();
  p.print_line();
  p.print_line();
  p.print_line("                         *  END OF REPORT  *");
  p.end_page();
}

}  // namespace

void print_complete_inventory(App& app) {
  run_printout(app, "complete-inventory", PrinterAlertRows::kRows6To10, [&app](Printout& p) {
    MoneyTotal grand_total;
    // One count over all three firearm sections: one page break at most.
    FirearmRowCount count;
    // A firearm file without a record prints nothing, not even its heading, but it is still opened
    // and closed.
    for (const FirearmSection& s : kFirearmSections) {
      const RecordFile& file = app.files.open_for_reading(kDataFile, std::string(s.file), kFirearmRecordLength);
      if (count_firearm_records(file) > 0) {
        print_firearm_section_head(p, s);
        // The section's own total comes back; grand_total is passed by pointer, and count carries
        // over from earlier sections.
        const MoneyTotal section_total = print_firearm_rows(p, file, count, &grand_total);
        p.print_line();
        p.print_line();
        p.print_line(Blanks{38}, s.total_label, Amount{AmountFormat::k9_2, section_total});
        p.print_line();
        p.print_line();
        // Each printed firearm section ends its own page.
        p.end_page();
      }
      // Closed whether or not the section printed, so kDataFile is free for the next opening.
      app.files.close(kDataFile);
    }
    for (const EquipmentFile kind : kEquipmentSections) {
      const RecordFile& file =
          app.files.open_for_reading(kDataFile, std::string(equipment_file_name(kind)), kEquipmentPageLength);
      // An equipment section adds to the grand total only when a total comes back.
      if (const auto total = print_equipment_section(p, file, kind, EquipmentReportFrame::kCompleteInventory))
        grand_total += *total;
      app.files.close(kDataFile);
    }
    // The summary comes after every section, so its total covers all of them.
    print_summary_page(p, grand_total);
  });
}

}  // namespace brax
