// The equipment reports and the complete inventory against a capture
// printer, byte for byte. Input pages are spelled out from the file format
// and the expected printouts line by line, so neither leans on the code
// under test.
#include "equipment/equipment_reports.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/runtime_error.h"
#include "equipment/complete_inventory.h"
#include "faulty_io.h"
#include "records/firearm_record.h"
#include "screens/firearm_fixtures.h"
#include "screens/printout_fixtures.h"
#include "records/setup_record.h"
#include "shell/shell.h"

namespace brax {
namespace {

using testing::firearm;
using testing::kOwnerBlock;
using testing::lines;
using testing::money_bytes;
using testing::padded;
using testing::read_bytes;
using testing::ScreenTest;
using testing::write_bytes;
using testing::write_firearm_file;
using testing::write_owner_setup;

using Report = void (*)(App&);

// Form feed then CR LF; every expected printout ends with it, and the five-page test also puts it
// between the third and fourth blocks, before the owner block is printed again.
const std::string kEject = "\f\r\n";
// Rule line of 77 asterisks that closes every printed block; the reloading and die set blocks also
// open with it under their titles.
const std::string kStars(77, '*');
// Eleven zero bytes, the serial field of a reloading slot that nothing wrote.
const std::string kZeroSerial(11, '\0');

// The name line that opens each equipment section of the complete inventory, in place of the full
// owner block the single reports print.
const std::string& kNameLine = testing::kOwnerNameLine;

// ---- Pages as the files hold them (704 bytes, offsets from the format).

std::string put(std::string page, std::size_t offset, const std::string& bytes) {
  // Overwrites exactly bytes.size() bytes, so the page keeps its 704 bytes as long as offset plus
  // that size stays within it; the page is taken by value and returned, so each call yields a new
  // page.
  page.replace(offset, bytes.size(), bytes);
  return page;
}
// Any area of a page not put stays zero, which the reports print as zero bytes in text fields and
// as $0.00 in costs.
const std::string kEmptyPage(704, '\0');

// One reloading slot as written: make, model, serial and cost, with the cost in ten-thousandths
// (12345 prints as $1.23).
struct Item {
  std::string make, model;
  std::int64_t cost = 0;
  std::string serial = kZeroSerial;  // no screen writes it
};
// An item with no text and no cost stands for a slot never written: zero bytes.
std::string reloading_bytes(const Item& i) {
  // A default Item therefore yields 40 zero bytes rather than blank-padded text, which is what
  // reloading_block prints for a PrintedItem with no make or model.
  if (i.make.empty() && i.model.empty() && i.cost == 0) return std::string(40, '\0');
  // Slot layout: make 11, model 10, serial 11 and cost 8 bytes, 40 in all.
  return padded(i.make, 11) + padded(i.model, 10) + i.serial + money_bytes(i.cost);
}
// Slots 1-4 and 6; slot 5 holds bytes no report may print or count.
std::string reloading_page(const Item& press, const Item& scale, const Item& powder, const Item& trimmer,
                           const Item& tumbler) {
  // Six 40-byte slots fill the first 240 bytes, at offsets 0, 40, 80, 120, 160 and 200.
  std::string p = kEmptyPage;
  p = put(p, 0, reloading_bytes(press));
  p = put(p, 40, reloading_bytes(scale));
  // The third argument goes to offset 80 and the fourth to 120, yet the printout lists the trimmer
  // before the powder measure, so the print order differs from the file order.
  p = put(p, 80, reloading_bytes(powder));
  p = put(p, 120, reloading_bytes(trimmer));
  // Slot 5 gets 32 'R' bytes and a cost of $99.00; the reloading totals in these tests are exact
  // without it, so it is neither printed nor counted.
  p = put(p, 160, std::string(32, 'R') + money_bytes(990'000));
  return put(p, 200, reloading_bytes(tumbler));
}

struct DieSet {
  std::string make, model, caliber;
  std::int64_t cost = 0;
};
// Die set rows start at offset 240, right after the six reloading slots, and any row past the
// vector stays zero.
std::string die_set_page(const std::vector<DieSet>& rows) {
  std::string p = kEmptyPage;
  // Each row is make 10, model 11, caliber 10 and cost 8 bytes, 39 in all, so four rows end at
  // 396, where the accessory descriptions begin.
  for (std::size_t r = 0; r < rows.size(); ++r)
    p = put(
        p, 240 + 39 * r,
        padded(rows[r].make, 10) + padded(rows[r].model, 11) + padded(rows[r].caliber, 10) + money_bytes(rows[r].cost));
  return p;
}

struct Accessory {
  std::string description;
  std::int64_t cost = 0;
};
// Takes at most five accessories, the number of offsets in the two tables.
std::string other_page(const std::vector<Accessory>& items) {
  // The first four descriptions are 42 bytes apart (396 to 564), and their costs follow 8 bytes
  // apart (564 to 596); the fifth description sits at 604 and its cost at 646, past the 8 reserved
  // bytes at 596.
  constexpr std::size_t kDescription[] = {396, 438, 480, 522, 604};
  constexpr std::size_t kCost[] = {564, 572, 580, 588, 646};
  // The $77.00 left here must show up in no printed cost: the other accessories total in the
  // amounts test adds up to $229.49 without it.
  std::string p = put(kEmptyPage, 596, money_bytes(770'000));  // reserved
  for (std::size_t k = 0; k < items.size(); ++k) {
    p = put(p, kDescription[k], padded(items[k].description, 42));
    p = put(p, kCost[k], money_bytes(items[k].cost));
  }
  return p;
}

// ---- Blocks as they print.

// As with Item, one with no text prints the zero bytes of a slot never written.
struct PrintedItem {
  std::string make, model, cost;  // cost as printed, 8 characters
  std::string serial = kZeroSerial;
};
// A text field as printed: the text blank-padded, or the zero bytes of a
// field never written.
std::string field(const std::string& text, std::size_t width, bool written) {
  // Matches the two ways a page holds a field: blank-padded text written by a screen, or untouched
  // zero bytes.
  return written ? padded(text, width) : std::string(width, '\0');
}
// Lines in print order: press, scale, trimmer, powder measure, tumbler.
std::string reloading_block(int page, const std::vector<PrintedItem>& in_print_order) {
  const char* labels[] = {"PRESS MFG -   ", "SCALE MFG -   ", "CASE TRIMER - ", "POWDER MEA. - ", "CASE TUMBLR - "};
  // Heading: an empty line, the title with the page number and a trailing blank, the stars, and
  // another empty line.
  std::vector<std::string> ls{
      "", "                         * RELOADING ACCESSORY RECORD #  " + std::to_string(page) + " ", kStars, ""};
  for (int k = 0; k < 5; ++k) {
    PrintedItem i = k < static_cast<int>(in_print_order.size()) ? in_print_order[k] : PrintedItem{};
    if (i.cost.empty()) i.cost = "   $0.00";
    // An item counts as written if it has a make or a model; e.g. {"Lee", "", "   $0.00"} prints
    // blank-padded fields, while {"", "", "   $0.00"} prints zero bytes, as for the never-written
    // press on page 2 of the complete inventory.
    const bool written = !i.make.empty() || !i.model.empty();
    ls.push_back(labels[k] + field(i.make, 11, written) + " MOD# - " + field(i.model, 10, written) + "  S/N# -" +
                 i.serial + "  COST -" + i.cost);
    ls.push_back("");
  }
  ls.push_back(kStars);
  return lines(ls);
}

// Rows (and below, accessories) past the end of the list were never written.
std::string die_set_block(int page, const std::vector<DieSet>& rows, const std::vector<std::string>& costs) {
  // Unlike the reloading block, no empty line follows the stars.
  std::vector<std::string> ls{"", "                         * DIE SETS RECORD #  " + std::to_string(page) + " ",
                              kStars};
  // Always four rows; a row gets blank-padded text if it is in the list, even with empty strings,
  // and zero bytes if it is past the end.
  for (std::size_t r = 0; r < 4; ++r) {
    const bool written = r < rows.size();
    const DieSet d = written ? rows[r] : DieSet{};
    ls.push_back("DIE SET MFG -" + field(d.make, 10, written) + "  MOD# - " + field(d.model, 11, written) + " CAL. -" +
                 field(d.caliber, 10, written) + "   COST -" + (r < costs.size() ? costs[r] : "   $0.00"));
    // Empty lines only between rows, so the fourth row runs straight into the closing stars.
    if (r < 3) ls.push_back("");
  }
  ls.push_back(kStars);
  return lines(ls);
}

// No page number in the title; the complete inventory passes true for empty_line_first, the
// stand-alone report false.
std::string other_block(const std::vector<std::string>& descriptions, const std::vector<std::string>& costs,
                        bool empty_line_first) {
  std::vector<std::string> ls;
  if (empty_line_first) ls.push_back("");
  ls.push_back("                        * OTHER ACCESSORIES * ");
  ls.push_back("");
  for (std::size_t k = 0; k < 5; ++k) {
    const bool written = k < descriptions.size();
    ls.push_back("ACC #" + std::to_string(k + 1) + " - " + field(written ? descriptions[k] : "", 42, written) +
                 "   COST - " + (k < costs.size() ? costs[k] : "   $0.00"));
    ls.push_back("");
  }
  ls.push_back(kStars);
  return lines(ls);
}

// Total line framed by one empty line above and one below; the eject follows separately.
std::string total_lines(const std::string& label_and_total) { return lines({"", label_and_total, ""}); }

class EquipmentReportTest : public ScreenTest {
 protected:
  // Every test starts with the printer set to "LPT1:"; a test that needs "no printer" writes the
  // setup again.
  EquipmentReportTest() { write_setup("LPT1:"); }

  void write_setup(const std::string& device) { write_owner_setup(app, device); }
  // Pages are concatenated with no separator, and the tail can leave a last page short of 704
  // bytes.
  static void write_pages(const std::string& file, const std::vector<std::string>& pages,
                          const std::string& tail = "") {
    std::string data;
    for (const auto& p : pages) data += p;
    write_bytes(file, data + tail);
  }
  // Runs a report that must end without waiting for the user, on one
  // printer stream, leaving no file open.
  void print(Report report) {
    // Snapshots taken before the run so that the checks below hold for each report, even when one
    // test prints several in a row.
    const std::size_t devices = printer().devices().size();
    const int closed = printer().streams_closed();
    ASSERT_TRUE(run(report));
    EXPECT_EQ(app.files.open_count(), 0u);
    EXPECT_EQ(printer().streams_open(), 0);
    // Exactly one new device opened and one stream closed, so the report used a single stream and
    // closed it rather than abandoning it.
    EXPECT_EQ(printer().devices().size(), devices + 1);
    EXPECT_EQ(printer().streams_closed(), closed + 1);
    EXPECT_EQ(printer().streams_abandoned(), 0);
  }
};

TEST_F(EquipmentReportTest, ReloadingTwoPagesInPrintOrderWithAnExactTotal) {
  // On page 2 the scale, powder and trimmer slots are never written, while the tumbler has only a
  // make and no cost, so it prints blank-padded with $0.00.
  write_pages("RELOAD.ACC",
              {reloading_page({"RCBS", "Rock Chukr", 12345}, {"Ohaus", "505", 77'570}, {"Lyman", "55", 12345},
                              {"Forster", "Co-Ax", 12345}, {"Thumler", "B", 12345}),
               reloading_page({"Dillon", "XL650", 12345, "SN-77      "}, {}, {}, {}, {"Lee", "", 0})});
  print(print_reloading_equipment_report);
  // Each 1.2345 prints as $1.23; five of them and 7.757 make 13.9295.
  const std::string expected =
      kOwnerBlock +
      reloading_block(1, {{"RCBS", "Rock Chukr", "   $1.23"},
                          {"Ohaus", "505", "   $7.76"},
                          {"Forster", "Co-Ax", "   $1.23"},
                          {"Lyman", "55", "   $1.23"},
                          {"Thumler", "B", "   $1.23"}}) +
      lines({""}) +
      reloading_block(2, {{"Dillon", "XL650", "   $1.23", "SN-77      "}, {}, {}, {}, {"Lee", "", "   $0.00"}}) +
      total_lines("RELOADING ACCESSORIES TOTAL COST -   $13.93") + kEject;
  EXPECT_EQ(printer().output(), expected);
  // The device is recorded as the setup name blank-padded to 15 characters.
  EXPECT_EQ(printer().devices(), std::vector<std::string>{padded("LPT1:", 15)});
}

TEST_F(EquipmentReportTest, FivePagesPrintThreeThenEjectThenTheRestUnderANewHeader) {
  std::vector<std::string> pages;
  std::vector<std::string> blocks;
  for (int n = 1; n <= 5; ++n) {
    // Press n costs n x 10,000 ten-thousandths, so it prints as $n.00, and the five pages add up
    // to $15.00.
    pages.push_back(reloading_page({"Press " + std::to_string(n), "", n * 10'000}, {}, {}, {}, {}));
    blocks.push_back(reloading_block(n, {{"Press " + std::to_string(n), "", "   $" + std::to_string(n) + ".00"}}));
  }
  write_pages("RELOAD.ACC", pages, std::string(300, 'x'));  // a torn last page is not printed
  print(print_reloading_equipment_report);
  // Three blocks go on each printed page, separated by one empty line; the fourth block comes
  // after an eject and a fresh owner block, and the total appears only once, after the last block.
  const std::string expected = kOwnerBlock + blocks[0] + lines({""}) + blocks[1] + lines({""}) + blocks[2] + kEject +
                               kOwnerBlock + blocks[3] + lines({""}) + blocks[4] +
                               total_lines("RELOADING ACCESSORIES TOTAL COST -   $15.00") + kEject;
  EXPECT_EQ(printer().output(), expected);
}

TEST_F(EquipmentReportTest, DieSetsAndOtherAccessoriesWithAmountsThatDoNotFit) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // The second row overflows every text field and gives the cost that rounds to $10,000.00; the
  // third is written but empty, so it prints blanks, not zero bytes; the fourth has a negative
  // cost.
  const std::vector<DieSet> rows{{"RCBS", "11101", ".308 Win", 125'000},
                                 {"Lee Precision", "90621-ABCDEF", ".45 ACP Long", 99'999'999},
                                 {"", "", "", 0},
                                 {"Hornady", "546", "9mm", -1'234'500}};
  // Page 2 has two rows at the largest int64 cost; its rows 3 and 4 stay zero and print as zero
  // bytes.
  write_pages("DIESET.ACC", {die_set_page(rows), die_set_page({{"Max", "", "", kMax}, {"Max", "", "", kMax}})});
  print(print_die_set_report);
  // Texts cut by the file; 9,999.9999 rounds up and no longer fits; the
  // total, past the largest amount, is exact: 2 x 922,337,203,685,477.5807
  // + 12.50 + 9,999.9999 - 123.45.
  const std::vector<DieSet> cut{
      {"RCBS", "11101", ".308 Win"}, {"Lee Precis", "90621-ABCDE", ".45 ACP Lo"}, {}, {"Hornady", "546", "9mm"}};
  // The largest int64 cost is 922,337,203,685,477.5807, which prints rounded to two places, marked
  // with "%" because it is wider than the 8-character field.
  const std::string max_amount = "%$922337203685477.58";
  EXPECT_EQ(printer().output(),
            kOwnerBlock + die_set_block(1, cut, {"  $12.50", "%$10000.00", "   $0.00", "-$123.45"}) + lines({""}) +
                die_set_block(2, {{"Max", "", ""}, {"Max", "", ""}}, {max_amount, max_amount}) +
                total_lines("DIE SETS TOTAL COST - %$1844674407380844.21") + kEject);

  // 50 characters against a 42-byte description, so the printout shows only the first 42.
  const std::string long_text(50, 'L');
  // Cost 5 is $0.0005: it prints as $0.00 but is still added, so the total is 229.4905 before
  // rounding; the bytes above 127 in the fifth description print unchanged.
  write_pages("OTHER.ACC", {other_page({{"Bullet puller", 250'000},
                                        {long_text, 5},
                                        {"", 0},
                                        {"Loading block", 45'000},
                                        {"Calipers \x81\xE9", 1'999'900}})});
  // The capture printer keeps everything printed in the test, so only the part after this offset
  // belongs to this report.
  const std::size_t before = printer().output().size();
  print(print_other_accessories_report);
  EXPECT_EQ(printer().output().substr(before),
            kOwnerBlock +
                other_block({"Bullet puller", long_text.substr(0, 42), "", "Loading block", "Calipers \x81\xE9"},
                            {"  $25.00", "   $0.00", "   $0.00", "   $4.50", " $199.99"}, false) +
                total_lines("OTHER ACCESSORIES TOTAL COST -  $229.49") + kEject);
}

// No whole page: the header, one empty block and no total line, whether
// the file is missing (it is created empty) or holds a torn first page.
TEST_F(EquipmentReportTest, FileWithoutAWholePagePrintsOneEmptyBlockAndNoTotal) {
  struct Case {
    Report report;
    const char* file;
    std::string block;
  };
  const Case cases[] = {
      {print_reloading_equipment_report, "RELOAD.ACC", reloading_block(1, {})},
      {print_die_set_report, "DIESET.ACC", die_set_block(1, {}, {})},
      {print_other_accessories_report, "OTHER.ACC", other_block({}, {}, false)},
  };
  // The first 700 of 704 bytes, with one accessory written in it; none of it may appear in the
  // printout.
  const std::string torn = other_page({{"Half written", 5'000'000}}).substr(0, 700);
  for (const Case& c : cases) {
    // The missing case must run first, since the torn case writes the file the missing case
    // expects to be created empty.
    for (const bool missing : {true, false}) {
      if (!missing) write_bytes(c.file, torn);
      const std::size_t before = printer().output().size();
      print(c.report);
      EXPECT_EQ(printer().output().substr(before), kOwnerBlock + c.block + kEject) << c.file << missing;
      // The report leaves the torn file as it found it and does not fill in the last page.
      EXPECT_EQ(read_bytes(c.file), missing ? "" : torn) << c.file;
    }
  }
}

TEST_F(EquipmentReportTest, PrinterNotSelectedBeepsAndPrintsNothing) {
  // An empty device name is how the setup says no printer is selected.
  write_setup("");
  write_pages("DIESET.ACC", {die_set_page({{"RCBS", "", "", 10'000}})});
  for (const Report report : {print_die_set_report, print_complete_inventory}) {
    const int beeps = term.beeps();
    // The message must be at row 6; Enter then dismisses it and the report returns.
    term.then([&] { EXPECT_EQ(term.find("       Printer not selected - Select Options at the Main Menu").first, 6); });
    term.key(kKeyEnter);
    ASSERT_TRUE(run(report));
    EXPECT_TRUE(term.script_done());
    EXPECT_EQ(term.beeps(), beeps + 1);
    EXPECT_EQ(printer().output(), "");
    EXPECT_EQ(app.files.open_count(), 0u);
  }
}

// ---- The complete inventory.

std::string firearm_row(const std::string& make, const std::string& model, const std::string& serial,
                        const std::string& caliber, const std::string& cost) {
  // Make, model and caliber are each followed by two blanks, but the serial runs straight into the
  // caliber.
  return padded(make, 15) + "  " + padded(model, 15) + "  " + padded(serial, 15) + padded(caliber, 15) + "  " + cost;
}

// Inserted once after the 27th firearm: two empty lines, a "PAGE 1" line, then four vertical-tab
// lines.
const std::string kPageBreak = lines({"", "", "PAGE 1 ", "\v", "\v", "\v", "\v"});

// The label and total are indented 38 blanks, framed by two empty lines above and two below, then
// the page is ejected.
std::string section_foot(const std::string& label_and_total) {
  return lines({"", "", std::string(38, ' ') + label_and_total, "", ""}) + kEject;
}

// The closing page: its heading lines, the owner block, the grand total and the end-of-report
// line, then an eject.
std::string summary_page(const std::string& grand_total) {
  return lines({"", "", "03-07-1995", ""}) + kOwnerBlock +
         lines({"", "", "             TOTAL INVENTORY REPLACEMENT COST - " + grand_total, "", "", "",
                "                         *  END OF REPORT  *"}) +
         kEject;
}

TEST_F(EquipmentReportTest, CompleteInventoryBreaksOncePastTheTwentySeventhFirearmAndAddsEverything) {
  std::vector<FirearmRecord> handguns, rifles;
  std::string handgun_rows, rifle_rows;
  for (int n = 1; n <= 20; ++n) {
    const std::string k = std::to_string(n);
    // The caliber is stored with leading blanks but printed without them; each cost n.0049 prints
    // as $n.00.
    handguns.push_back(firearm("Hand " + k, "M" + k, "H" + k, "  .38 Spl", n * 10'000 + 49));
    // The cost column is 9 wide, left-padded: for k = "7", 9 - 4 - 1 = 4 blanks plus "$7.00".
    handgun_rows += lines(
        {firearm_row("Hand " + k, "M" + k, "H" + k, ".38 Spl", padded("", 9 - 4 - k.size()) + "$" + k + ".00"), ""});
  }
  for (int n = 1; n <= 10; ++n) {
    const std::string k = std::to_string(n);
    // 1,000,051 is $100.0051, printed $100.01; ten of them make 1000.051.
    rifles.push_back(firearm("Rifle " + k, "R" + k, "", ".30-06", 1'000'051));
    rifle_rows += lines({firearm_row("Rifle " + k, "R" + k, "", ".30-06", "  $100.01"), ""});
    if (n == 7) rifle_rows += kPageBreak;  // the 27th firearm
  }
  write_firearm_file("HANDGUN.DAT", handguns);
  write_firearm_file("RIFLE.DAT", rifles);
  write_bytes("SHOTGUN.DAT", std::string(219, 'S'));  // not one whole record: no section

  write_pages("RELOAD.ACC", {reloading_page({"RCBS", "", 1'000'000}, {}, {}, {}, {}),
                             reloading_page({}, {"Ohaus", "", 505'000}, {}, {}, {})});
  std::vector<std::string> die_pages, other_pages;
  for (int n = 1; n <= 3; ++n) die_pages.push_back(die_set_page({{"Die " + std::to_string(n), "", "", 100'000}}));
  // Each page's only accessory costs $1.0001, so four of them make 4.0004, printed as $4.00.
  for (int n = 1; n <= 4; ++n) other_pages.push_back(other_page({{"Thing " + std::to_string(n), 10'001}}));
  write_pages("DIESET.ACC", die_pages);
  write_pages("OTHER.ACC", other_pages);

  print(print_complete_inventory);

  // Only the first section opens without a leading empty line and with the full owner block; later
  // sections open with an empty line and the name line.
  const std::string handgun_section =
      lines({"03-07-1995", ""}) + kOwnerBlock +
      lines({"", std::string(25, ' ') + "********* HANDGUNS *********", std::string(79, ' '),
             " MAKE             MODEL           SERIAL NO.      CALIBER     REPLACEMENT COST ", std::string(79, '=')}) +
      handgun_rows + section_foot("HANDGUN REPLACEMENT COST -   $210.10");  // 210.098
  const std::string rifle_section =
      lines({"", "03-07-1995", "", kNameLine, "", "", std::string(25, ' ') + "*********  RIFLE(S)  *********",
             std::string(79, ' '), " MAKE           MODEL           SERIAL NO.     CALIBER        REPLACEMENT COST ",
             std::string(79, '=')}) +
      rifle_rows + section_foot("RIFLE REPLACEMENT COST -  $1000.05");  // 1000.051
  // Equipment sections in the complete inventory begin with the name line instead of the owner
  // block, and each ends with its total and an eject.
  const std::string reload_section = lines({kNameLine}) + reloading_block(1, {{"RCBS", "", " $100.00"}}) + lines({""}) +
                                     reloading_block(2, {{"", "", "   $0.00"}, {"Ohaus", "", "  $50.50"}}) +
                                     total_lines("RELOADING ACCESSORIES TOTAL COST -  $150.50") + kEject;
  const std::string die_section = lines({kNameLine}) + die_set_block(1, {{"Die 1", "", ""}}, {"  $10.00"}) +
                                  lines({""}) + die_set_block(2, {{"Die 2", "", ""}}, {"  $10.00"}) + lines({""}) +
                                  die_set_block(3, {{"Die 3", "", ""}}, {"  $10.00"}) +
                                  total_lines("DIE SETS TOTAL COST -   $30.00") + kEject;
  std::string other_section = lines({kNameLine});
  for (int n = 1; n <= 4; ++n) {
    // An empty line between the first three blocks, plus the one each block opens with; the fourth
    // goes onto a new printed page after an eject and the name line.
    if (n == 2 || n == 3) other_section += lines({""});
    if (n == 4) other_section += kEject + lines({kNameLine});
    other_section += other_block({"Thing " + std::to_string(n)}, {"   $1.00"}, true);
  }
  other_section += total_lines("OTHER ACCESSORIES TOTAL COST -    $4.00") + kEject;  // 4.0004

  // 210.098 + 1000.051 + 150.50 + 30 + 4.0004
  EXPECT_EQ(printer().output(),
            handgun_section + rifle_section + reload_section + die_section + other_section + summary_page(" $1394.65"));
}

TEST_F(EquipmentReportTest, CompleteInventoryOfNothingPrintsTheEmptyEquipmentBlocksAndZero) {
  // An empty file prints no rifle section, just as the missing handgun file prints no handgun
  // section.
  write_bytes("RIFLE.DAT", "");
  write_firearm_file("SHOTGUN.DAT", {firearm("Browning", "Citori", "S1", "12 ga", 25'000'000)});
  print(print_complete_inventory);
  const std::string shotgun_section =
      lines({"", "03-07-1995", "", kNameLine, "", "", std::string(25, ' ') + "*********  SHOTGUN(S)  *********",
             std::string(79, ' '), " MAKE           MODEL           SERIAL NO.     CALIBER       REPLACEMENT COST ",
             std::string(79, '='), firearm_row("Browning", "Citori", "S1", "12 ga", " $2500.00"), ""}) +
      section_foot("SHOTGUN REPLACEMENT COST -  $2500.00");
  // Each empty equipment file still prints its name line and one empty block, but no total line;
  // the grand total is the shotgun cost alone.
  EXPECT_EQ(printer().output(), shotgun_section + lines({kNameLine}) + reloading_block(1, {}) + kEject +
                                    lines({kNameLine}) + die_set_block(1, {}, {}) + kEject + lines({kNameLine}) +
                                    other_block({}, {}, true) + kEject + summary_page(" $2500.00"));
  // The four files that were missing are each created empty.
  for (const char* file : {"HANDGUN.DAT", "RELOAD.ACC", "DIESET.ACC", "OTHER.ACC"})
    EXPECT_EQ(read_bytes(file), "") << file;  // created empty
}

// Totals are exact past the largest amount a cost can hold, and print
// whole after the "%" of an amount too wide for its format.
TEST_F(EquipmentReportTest, TotalsPastTheLargestAmountPrintWholeAfterPercent) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // Two of the largest int64 costs add up to 1,844,674,407,370,955.1614, more than any single cost
  // can hold, yet the total prints exactly.
  write_firearm_file("HANDGUN.DAT", {firearm("Gold", "", "", "", kMax), firearm("Gold", "", "", "", kMax)});
  // 2 x the maximum - 100.00 gives the 855.16 total; the grand total adds the handgun and
  // accessory totals: 3,689,348,814,741,810.3228.
  write_pages("OTHER.ACC", {other_page({{"Gold too", kMax}, {"Gold three", kMax}, {"Refund", -1'000'000}})});
  print(print_complete_inventory);
  const std::string out = printer().output();
  EXPECT_NE(out.find("HANDGUN REPLACEMENT COST - %$1844674407370955.16\r\n"), std::string::npos);
  EXPECT_NE(out.find(lines({"OTHER ACCESSORIES TOTAL COST - %$1844674407370855.16"})), std::string::npos);
  const std::string summary = summary_page("%$3689348814741810.32");
  EXPECT_EQ(out.substr(out.size() - summary.size()), summary);
}

// A data file that cannot be read (here a folder in its place) stops the
// printout with its name and cause: the printer is not at fault.
TEST_F(EquipmentReportTest, DataFileThatIsAFolderIsNamedNotThePrinter) {
  // With a rifle present, the complete inventory prints its rifle section before it reaches
  // RELOAD.ACC.
  write_firearm_file("RIFLE.DAT", {firearm("Colt", "", "", "", 10'000)});
  std::filesystem::create_directory("RELOAD.ACC");
  for (const Report report : {print_reloading_equipment_report, print_complete_inventory}) {
    const int abandoned = printer().streams_abandoned();
    const int closed = printer().streams_closed();
    const int beeps = term.beeps();
    term.then([&] {
          EXPECT_TRUE(term.shows("Command stopped: RELOAD.ACC: not a regular file: a folder"));
          EXPECT_FALSE(term.shows("Printer not selected"));
        })
        .key(kKeyEnter);
    ASSERT_TRUE(run(report));
    EXPECT_TRUE(term.script_done());
    EXPECT_EQ(term.beeps(), beeps + 1);
    // The failed run abandons its stream instead of closing it.
    EXPECT_EQ(printer().streams_abandoned(), abandoned + 1);
    EXPECT_EQ(printer().streams_closed(), closed);
    EXPECT_EQ(app.files.open_count(), 0u);
  }
  // The equipment report stopped before its first line, the complete
  // inventory after the rifle section.
  const std::string& out = printer().output();
  // The rifle section's foot is the last thing printed.
  const std::string foot = section_foot("RIFLE REPLACEMENT COST -     $1.00");
  ASSERT_GE(out.size(), foot.size());
  EXPECT_EQ(out.substr(out.size() - foot.size()), foot);
  // Neither run printed any reloading line before stopping.
  EXPECT_EQ(out.find("RELOADING"), std::string::npos);
}

// Read-only media: every report reads what is there, and a missing file
// prints as the empty file it would have been created as.
TEST_F(EquipmentReportTest, ReadOnlyMediaPrintAsWritableOnesDo) {
  write_firearm_file("RIFLE.DAT", {firearm("Colt", "", "", "", 10'000)});
  write_pages("DIESET.ACC", {die_set_page({{"Lee", "", "", 10'000}})});
  testing::ReadOnlyMediaIo media;
  app.files.use_io(media);
  for (const Report report : {print_complete_inventory, print_reloading_equipment_report, print_die_set_report})
    print(report);
  const std::string read_only = printer().output();
  // Reading on read-only media created none of the files that were missing.
  for (const char* missing : {"HANDGUN.DAT", "SHOTGUN.DAT", "RELOAD.ACC", "OTHER.ACC"})
    EXPECT_FALSE(testing::file_exists(missing)) << missing;

  FileIo plain;
  app.files.use_io(plain);
  for (const Report report : {print_complete_inventory, print_reloading_equipment_report, print_die_set_report})
    print(report);
  // The second round, which creates the missing files empty, prints the same bytes again.
  EXPECT_EQ(printer().output(), read_only + read_only);
  EXPECT_NE(read_only.find("DIE SET MFG -Lee "), std::string::npos);
}

// A failing printer ends the report where it fails, with the alert of its
// error (the printer's own in rows 6-10), and leaves every file closed.
TEST_F(EquipmentReportTest, PrinterFailureMidReportStopsAtOnce) {
  write_firearm_file("RIFLE.DAT", {firearm("Colt", "", "", "", 10'000)});
  write_pages("RELOAD.ACC", {reloading_page({"RCBS", "", 10'000}, {}, {}, {}, {})});
  write_pages("DIESET.ACC", {die_set_page({{"Lee", "", "", 10'000}})});
  for (const Report report : {print_complete_inventory, print_die_set_report}) {
    // A fresh capture printer, so that `whole` holds only this report's full output as the
    // reference for the failing runs.
    printer() = CapturePrinterPorts{};
    print(report);
    const std::string whole = printer().output();
    // In the firearm section, in the first equipment section, and on the
    // last bytes; out of paper says why the report stopped.
    for (const std::size_t at : {std::size_t{300}, whole.size() / 2, whole.size() - 1}) {
      for (const int code : {int{kErrDeviceFault}, int{kErrOutOfPaper}}) {
        CapturePrinterPorts& p = printer();
        const std::size_t before = p.output().size();
        const int abandoned = p.streams_abandoned();
        const int beeps = term.beeps();
        // The printer fails once `at` more bytes have gone through, counted from what it already
        // holds.
        p.fail_after(before + at, code);
        term.then([&] {
              if (code == kErrDeviceFault)
                EXPECT_EQ(term.find("The printer isn't responding !").first, 6);
              else
                EXPECT_TRUE(term.shows("Command stopped: capture printer: out of paper"));
            })
            .key(kKeyEnter);
        ASSERT_TRUE(run(report));
        EXPECT_TRUE(term.script_done());
        EXPECT_FALSE(term.shows("responding"));
        // Everything before the failure point got through, and nothing after it.
        EXPECT_EQ(p.output().substr(before), whole.substr(0, at)) << at << " " << code;
        EXPECT_EQ(p.streams_abandoned(), abandoned + 1);
        EXPECT_EQ(p.streams_open(), 0);
        EXPECT_EQ(app.files.open_count(), 0u);
        if (code == kErrDeviceFault) {
          EXPECT_EQ(term.beeps(), beeps);  // only "not selected" beeps
        }
      }
    }
  }
}

// File > Print, entries 4 to 7, each reaching its report.
TEST_F(EquipmentReportTest, ThePrintListStartsTheFourReports) {
  const struct {
    int entry;
    const char* first_block_line;
  } entries[] = {{4, "                         * RELOADING ACCESSORY RECORD #  1 "},
                 {5, "                         * DIE SETS RECORD #  1 "},
                 {6, "                        * OTHER ACCESSORIES * "},
                 {7, "                         *  END OF REPORT  *"}};
  for (const auto& entry : entries) {
    const std::size_t before = printer().output().size();
    // The previous pass left quit set, which would end the next run of the shell at once.
    app.quit = false;
    term.click_on("Monochrome").key(key_f(3));
    // One Down key per entry past the first, so entry 4 takes three.
    for (int i = 1; i < entry.entry; ++i) term.key(kKeyDown);
    term.key(kKeyEnter).key(key_f(6));
    ASSERT_TRUE(run(run_brax));
    EXPECT_TRUE(term.script_done());
    const std::string out = printer().output().substr(before);
    // The complete inventory starts with the equipment sections' name line
    // here (no firearms) and ejects four times.
    EXPECT_EQ(out.rfind(entry.entry == 7 ? lines({kNameLine}) : kOwnerBlock, 0), 0u) << entry.entry;
    EXPECT_NE(out.find(lines({entry.first_block_line})), std::string::npos) << entry.entry;
    std::size_t ejects = 0;
    for (char c : out) ejects += c == '\f';
    // The three equipment sections and the summary page each end with an eject; a single report
    // ejects once.
    EXPECT_EQ(ejects, entry.entry == 7 ? 4u : 1u) << entry.entry;
  }
}

}  // namespace
}  // namespace brax
