// The firearm printouts against a capture printer, byte for byte: the
// category report (rows, the single page break, the exact total, the
// closing PAGE line) and the browser's single-record printout, with their
// printer-error paths.
#include "firearms/category_report.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/runtime_error.h"
#include "firearms/firearm_printout.h"
#include "records/firearm_record.h"
#include "screens/firearm_fixtures.h"
#include "screens/printout_fixtures.h"
#include "records/setup_record.h"

namespace brax {
namespace {

using testing::firearm;
using testing::kOwnerBlock;
using testing::lines;
using testing::padded;
using testing::read_bytes;
using testing::ScreenTest;
using testing::write_firearm_file;
using testing::write_owner_setup;

// Checks, byte for byte against a capture printer, what the category report and the single-record
// printout send. The fixture names the category, the firearm file and an LPT1: printer; each test
// writes RIFLE.DAT, runs a printout through print(), and compares the captured output with text
// built from lines(), padded(), row(), report_head() and report_foot(). print() also checks that
// no file or printer stream is left open, on success and on every error path. The cases cover the
// page break, empty and deleted records, extreme amounts, an unselected printer, a failed open and
// a failure partway through.
std::string right_aligned(const std::string& s, std::size_t width) {
  // A string already at or past the width comes back whole, never cut; "$300.25" in width 9 gets
  // two leading blanks.
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

const std::string kColumns = " MAKE             MODEL          SERIAL NO.      CALIBER      REPLACEMENT COST ";

// A row from its four texts as they print (already cut or trimmed) and its cost text.
std::string row(const std::string& make, const std::string& model, const std::string& serial,
                const std::string& caliber, const std::string& cost) {
  // Make, model and serial are padded to 15 and followed by two blanks; the caller pads the
  // caliber, so the deleted row can leave it empty.
  return padded(make, 15) + "  " + padded(model, 15) + "  " + padded(serial, 15) + caliber + "  " + cost;
}

class FirearmPrintoutTest : public ScreenTest {
 protected:
  // Every test starts here: the title goes between the stars of the heading, RIFLE.DAT is the file
  // read, and LPT1: is the selected printer.
  FirearmPrintoutTest() {
    app.category_title = "RIFLES";
    app.firearm_file = "RIFLE.DAT";
    write_setup("LPT1:");
  }
  void write_setup(const std::string& device) { write_owner_setup(app, device); }
  std::string report_head() const {
    return lines({"", "03-07-1995", ""}) + kOwnerBlock +
           lines({"", "", std::string(25, ' ') + "*********RIFLES*********", std::string(79, ' '), kColumns,
                  std::string(79, '=')});
  }
  // The total arrives already formatted: small amounts right aligned in 9 ("    $0.00"), huge ones
  // with a leading "%". The form feed closes the page.
  static std::string report_foot(const std::string& total, int page) {
    return lines({"", "", std::string(38, ' ') + " REPLACEMENT COST - " + total, "",
                  "PAGE  " + std::to_string(page) + " "}) +
           "\f\r\n";
  }
  // Runs a printout that must end without waiting for the user.
  void print(void (*printout)(App&)) {
    // A failed ASSERT ends only this helper; the caller's later checks still run.
    ASSERT_TRUE(run(printout));
    EXPECT_EQ(app.files.open_count(), 0u);
    EXPECT_EQ(printer().streams_open(), 0);
  }
};

TEST_F(FirearmPrintoutTest, ThirtyRecordsBreakThePageOnceAfterTheTwentyThird) {
  std::vector<FirearmRecord> records;
  std::string rows;
  for (int i = 1; i <= 30; ++i) {
    const std::string n = std::to_string(i);
    // Built by appending: GCC 12 at -O3 sees a false overlap in "$" + temporary.
    std::string cost = "$";
    cost.append(std::to_string(i * 100)).append(".25");
    // 10,000 units make a dollar: for i = 3, 3,002,500 prints as "  $300.25".
    records.push_back(firearm("Make " + n, "Model " + n, "SN" + n, ".30-06", i * 1'000'000 + 2500));
    rows += lines({row("Make " + n, "Model " + n, "SN" + n, padded(".30-06", 15), right_aligned(cost, 9)), ""});
    // After the 23rd row comes "PAGE 1 " and four vertical tabs; rows 24 to 30 fall on page 2,
    // which the foot names.
    if (i == 23) rows += lines({"", "", "PAGE 1 ", "\v", "\v", "\v", "\v"});
  }
  write_firearm_file("RIFLE.DAT", records);
  print(print_category_report);
  // 100 * (1 + ... + 30) + 30 * 0.25
  EXPECT_EQ(printer().output(), report_head() + rows + report_foot("$46507.50", 2));
  // The device is opened under its stored name, padded to 15.
  EXPECT_EQ(printer().devices(), std::vector<std::string>{padded("LPT1:", 15)});
  // One stream serves both pages; the break does not reopen the printer.
  EXPECT_EQ(printer().streams_closed(), 1);
}

TEST_F(FirearmPrintoutTest, EmptyFileGivesHeadingsZeroTotalAndPageOne) {
  print(print_category_report);
  // With no records there are only the heading and the foot, whose total is zero on page 1.
  EXPECT_EQ(printer().output(), report_head() + report_foot("    $0.00", 1));
  EXPECT_EQ(read_bytes("RIFLE.DAT"), "");  // opening created it, empty
}

TEST_F(FirearmPrintoutTest, DeletedRecordPrintsAtZeroAndTotalIsSummedExactly) {
  std::vector<FirearmRecord> records{firearm("Colt", "Python", "K1234", ".357 Mag", 12345),
                                     firearm("Ruger", "GP100", "170-1", ".357 Mag", 5'000'000),
                                     firearm("Smith & Wesson", "686", "BFT9", ".357 Mag", 12345)};
  // The record keeps its $500 cost but prints as DELETED RECORD at $0.00 and adds nothing to the
  // total.
  records[1].mark_deleted();
  write_firearm_file("RIFLE.DAT", records);
  print(print_category_report);
  // Each row rounds 1.2345 to 1.23; the total of the exact amounts is 2.469.
  const std::string rows = lines({row("Colt", "Python", "K1234", padded(".357 Mag", 15), "    $1.23"), "",
                                  row("DELETED RECORD", "", "", "", "    $0.00"), "",
                                  row("Smith & Wesson", "686", "BFT9", padded(".357 Mag", 15), "    $1.23"), ""});
  // The foot shows $2.47, not the $2.46 that the two printed rows add up to.
  EXPECT_EQ(printer().output(), report_head() + rows + report_foot("    $2.47", 1));
}

TEST_F(FirearmPrintoutTest, RowsSendStoredBytesAndOddAmountsUnchanged) {
  // Its zero bytes go out as they are: 15 NULs for each text and 15 for the caliber.
  FirearmRecord zero;  // never written: zero bytes throughout
  // Texts are cut to 15; the caliber loses its leading blanks first. The largest int64 is
  // 922337203685477.5807 dollars, too wide for 9, so it prints after "%".
  FirearmRecord wide = firearm("ABCDEFGHIJKLMNOPQRSTUVWX", "Model 1234567890XYZ", "1234567890123456789",
                               "   .22 Long Rifle Match", std::numeric_limits<std::int64_t>::max());
  // Bytes above 127 pass unchanged; -1,234,500 units print as " -$123.45".
  FirearmRecord high = firearm("M\x81nchen \xE9", "\xFF", "", "", -1'234'500);
  write_firearm_file("RIFLE.DAT", {zero, wide, high}, std::string(100, 'x'));  // a partial record is not printed
  print(print_category_report);
  const std::string z15(15, '\0');
  const std::string rows =
      lines({z15 + "  " + z15 + "  " + z15 + z15 + "  " + "    $0.00", "",
             row("ABCDEFGHIJKLMNO", "Model 123456789", "123456789012345", ".22 Long Rifle ", "%$922337203685477.58"),
             "", row("M\x81nchen \xE9", "\xFF", "", "", " -$123.45"), ""});
  // Total: 9223372036854775807 - 1234500 = 9223372036853541307 units, $922337203685354.13.
  EXPECT_EQ(printer().output(), report_head() + rows + report_foot("%$922337203685354.13", 1));
}

// A total one dollar past the largest amount a cost can hold prints that
// amount, whole, after the "%", not the largest amount.
TEST_F(FirearmPrintoutTest, TotalPastTheLargestAmountIsExact) {
  write_firearm_file("RIFLE.DAT", {firearm("Gold", "", "", "", std::numeric_limits<std::int64_t>::max()),
                                   firearm("Tin", "", "", "", 10'000)});
  print(print_category_report);
  const std::string rows =
      lines({row("Gold", "", "", "", "%$922337203685477.58"), "", row("Tin", "", "", "", "    $1.00"), ""});
  // The sum, 9223372036854785807 units, lies past the int64 range, yet the foot shows it exactly
  // as 922337203685478.58 rather than stopping at the largest amount.
  EXPECT_EQ(printer().output(), report_head() + rows + report_foot("%$922337203685478.58", 1));
}

TEST_F(FirearmPrintoutTest, PrinterNotSelectedBeepsAndPrintsNothing) {
  // An empty device and "PRN" both count as no printer: one beep, the two-line alert, and Enter
  // ends the printout with nothing sent.
  for (const std::string device : {"", "PRN"}) {
    write_setup(device);
    write_firearm_file("RIFLE.DAT", {firearm("Colt", "", "", "", 0)});
    // The count is read each round because beeps add up over the loop.
    const int beeps = term.beeps();
    term.then([&] {
      EXPECT_TRUE(term.shows("       Printer not selected - Select Options at the Main Menu"));
      EXPECT_TRUE(term.shows("Then Select General Setup or Printer setup, To select Printer."));
    });
    term.key(kKeyEnter);
    print(print_category_report);
    EXPECT_EQ(term.beeps(), beeps + 1);
    EXPECT_EQ(printer().output(), "");
    EXPECT_TRUE(term.script_done());
  }
}

TEST_F(FirearmPrintoutTest, PrinterNotRespondingShowsItsAlertInRowsSevenToTen) {
  write_firearm_file("RIFLE.DAT", {firearm("Colt", "", "", "", 0)});
  for (void (*printout)(App&) : {print_category_report, print_firearm_record}) {
    // The next open reports a device fault; both printouts take the same alert path.
    printer().fail_open(kErrDeviceFault);
    term.then([&] {
      // Interior rows 7-10: the top border on row 6, the text on row 7.
      EXPECT_EQ(term.find("The printer isn't responding !").first, 7);
      EXPECT_EQ(term.find("< OK >").first, 10);
    });
    term.key(kKeyEnter);
    print(printout);
    EXPECT_TRUE(term.script_done());
    EXPECT_FALSE(term.shows("responding"));
    EXPECT_EQ(printer().output(), "");
  }
  // The not-responding alert comes without a beep.
  EXPECT_EQ(term.beeps(), 0);
}

TEST_F(FirearmPrintoutTest, ErrorMidReportStopsAtOnce) {
  write_firearm_file("RIFLE.DAT", {firearm("Colt", "Python", "K1234", ".357", 0), firearm("Ruger", "", "", "", 0)});
  print(print_category_report);
  // A clean run gives the full byte stream that the failing runs are measured against.
  const std::string whole = printer().output();

  // Out of paper says why the printout stopped; a fault has its own alert.
  for (const int code : {int{kErrOutOfPaper}, int{kErrDeviceFault}}) {
    CapturePrinterPorts& p = printer();
    const std::size_t before = p.output().size();
    // Output adds up over the runs, so the failure is placed 700 bytes into this run's own part.
    p.fail_after(before + 700, code);
    term.then([&] {
          EXPECT_TRUE(term.shows(code == kErrOutOfPaper ? "Command stopped: capture printer: out of paper"
                                                        : "The printer isn't responding !"));
        })
        .key(kKeyEnter);
    print(print_category_report);
    EXPECT_TRUE(term.script_done());
    // Exactly the first 700 bytes of the report reach the printer before it stops.
    EXPECT_EQ(p.output().substr(before), whole.substr(0, 700)) << code;
    // Each failure abandons one stream, so the second round brings the count to 2.
    EXPECT_EQ(p.streams_abandoned(), code == kErrOutOfPaper ? 1 : 2);
  }
}

TEST_F(FirearmPrintoutTest, SingleRecordPrintsTheStoredRecordOnOnePage) {
  // The title goes between the stars as it stands, blanks included, with 15 leading blanks on this
  // printout.
  app.category_title = " ** Rifles ** ";
  // " .30-06" prints as ".30-06"; 12,505,000 units print as "$1250.50".
  FirearmRecord r = firearm("Remington", "700 BDL", "A123456", " .30-06", 12'505'000);
  r.set_barrel_length("22");
  r.set_date_purchased("03-07-95");
  r.set_accessories("Scope, sling");
  r.set_note("Bought used");
  write_firearm_file("RIFLE.DAT", {firearm("First", "", "", "", 0), r, firearm("Third", "", "", "", 0)});
  // The number counts from 1, so 2 is the middle record, shown as "RECORD #  2".
  app.firearm_record_number = 2;
  print(print_firearm_record);
  const std::string rule(79, '_');
  const std::string expected =
      lines({"", "03-07-1995", ""}) + kOwnerBlock +
      lines({"", "", std::string(15, ' ') + "********* ** Rifles ** *********  RECORD #  2 ", std::string(79, ' '),
             kColumns, rule, row("Remington", "700 BDL", "A123456", padded(".30-06", 15), " $1250.50"), "", "",
             "  BARREL LENGTH      DATE PURCHASED                ACCESSORIES   ", rule,
             "    22   .in            03-07-95      Scope, sling", "", "",
             "                                    NOTES  ", rule, "    " + padded("Bought used", 57)}) +
      "\f\r\n";
  // One page: rules of 79 underscores, the barrel length with ".in", the note padded to 57, and a
  // form feed with no PAGE line.
  EXPECT_EQ(printer().output(), expected);
  EXPECT_EQ(printer().streams_closed(), 1);
}

}  // namespace
}  // namespace brax
