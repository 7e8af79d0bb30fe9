// The printout conventions against a capture printer: line ends, numbers,
// amounts, the date, page ends, the owner block and the error trap.
#include "setup/printer_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/runtime_error.h"
#include "setup_fixtures.h"

namespace brax {
namespace {

namespace fs = std::filesystem;
using namespace setup_fields;

// Builds a setup record with every owner field filled and only the city varying. The device
// "LPT1:" comes back from the capture printer padded to 15 characters, as LinesNumbersAndPageEnds
// checks.
SetupRecord owner_record(const std::string& city) {
  SetupRecord r;
  r.set_text(kOwnerName, "Ann Oakley");
  r.set_text(kAddress, "12 Range Road");
  r.set_text(kCity, city);
  r.set_text(kState, "TX");
  r.set_text(kZip, "75001");
  r.set_text(kPhone, "555-123-4567");
  r.set_text(kPrinterDevice, "LPT1:");
  return r;
}

// Month, day and year are joined by dashes, with month and day padded to two digits and the year
// kept at four.
TEST(PrintedDate, MonthDayYearWithLeadingZeros) {
  EXPECT_EQ(printed_date(Date{1995, 3, 7}), "03-07-1995");
  EXPECT_EQ(printed_date(Date{2024, 12, 31}), "12-31-2024");
}

TEST(OwnerBlock, FiveLinesFromTheRecord) {
  const auto block = owner_block(owner_record("Dallas"));
  const std::string indent(35, ' ');
  EXPECT_EQ(block[0], "*** PERSONAL FIREARM INVENTORY OF  Ann Oakley" + std::string(25, ' '));
  EXPECT_EQ(block[1], indent + "12 Range Road" + std::string(27, ' '));
  EXPECT_EQ(block[2], indent + "Dallas  TX  75001     ");
  EXPECT_EQ(block[3], "");
  EXPECT_EQ(block[4], "                           Phone # 555-123-4567");
}

// The city is cut to its first 15 characters and its trailing blanks are removed before the two
// blanks and the state. A 23-character city keeps 15, a 15-character one stays whole, and an empty
// city puts the two blanks right after the indent.
TEST(OwnerBlock, StateTwoBlanksAfterTheCityWhateverItsLength) {
  for (const std::string city : {"", "A", "Ely", "Fort Worth", "Albuquerque NMX", "Much Too Long City Name"}) {
    const std::string line = owner_block(owner_record(city))[2];
    const std::string shown = city.substr(0, 15);
    EXPECT_EQ(line.substr(35), shown + "  TX  75001     ") << city;
  }
}

TEST(OwnerBlock, NeverWrittenFieldsGoOutAsStored) {
  const auto block = owner_block(SetupRecord{});
  EXPECT_EQ(block[0], "*** PERSONAL FIREARM INVENTORY OF  " + std::string(35, '\0'));
  // The city's zero bytes are not blanks: only blanks are removed.
  EXPECT_EQ(block[2], std::string(35, ' ') + std::string(15, '\0') + "  " + std::string(2, '\0') + "  " +
                          std::string(10, '\0'));
}

// A printout run in a fresh directory with SETUP.INF, a capture printer and
// a fixed date.
class PrintoutTest : public testing::AppInTempDirTest {
 protected:
  // Writes the record's raw bytes, exactly SetupRecord::kLength of them, as the setup file in the
  // test's directory; binary mode keeps zero bytes as they are.
  void setup_file(const SetupRecord& r) {
    std::ofstream(kSetupFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(r.bytes.data()), SetupRecord::kLength);
  }
  // Runs `body` as a printout; the script answers any alert with Enter.
  void print(const std::function<void(Printout&)>& body, PrinterAlertRows rows = PrinterAlertRows::kRows6To10) {
    // The rows argument picks where the printer alerts are drawn: their first line goes on row 6
    // or row 7, as the alert tests check.
    run_printout(app_, rows, body);
  }
};

// Numbers print with a sign position and a trailing blank: "PAGE" and 1 give "PAGE 1 ", "PAGE "
// and 2 give "PAGE  2 ", and -3 fills the sign position itself. print and print_blanks add no line
// end, so A, three blanks and the next print_line share one line.
TEST_F(PrintoutTest, LinesNumbersAndPageEnds) {
  setup_file(owner_record("Dallas"));
  bool ended = false;
  print([&](Printout& p) {
    p.print_line();
    p.print_line(p.today());
    p.print_line("PAGE", 1);
    p.print_line("PAGE ", 2);
    p.print_line("Rec#", -3, "x", std::int32_t{1200});
    p.print("A");
    p.print_blanks(3);
    p.print_line('B', Blanks{2}, "C");
    p.end_page();
    ended = true;
  });
  EXPECT_TRUE(ended);
  EXPECT_EQ(printer_->output(),
            "\r\n"
            "03-07-1995\r\n"
            "PAGE 1 \r\n"
            "PAGE  2 \r\n"
            "Rec#-3 x 1200 \r\n"
            "A   B  C\r\n"
            "\f\r\n");
  // The stream was opened once, on the device stored in SETUP.INF, and closed normally. No data
  // file is left open and no alert or beep was raised.
  EXPECT_EQ(printer_->devices(), std::vector<std::string>{"LPT1:          "});
  EXPECT_EQ(printer_->streams_closed(), 1);
  EXPECT_EQ(app_.files.open_count(), 0u);
  EXPECT_EQ(terminal_.beeps(), 0);
  EXPECT_FALSE(terminal_.shows("Printer"));
}

TEST_F(PrintoutTest, PageBreakInReport) {
  setup_file(owner_record("Dallas"));
  // One page break is two blank lines, then the page number in number format, then four vertical
  // tabs, each ending a line.
  print([](Printout& p) { p.page_break_in_report(1); });
  EXPECT_EQ(printer_->output(), "\r\n\r\nPAGE 1 \r\n\v\r\n\v\r\n\v\r\n\v\r\n");
}

// Money counts ten-thousandths, so Money{5000} is 0.50. Each format sets a width and two decimals,
// and k8_2 right-aligns "$0.50" in 8 characters. A minus goes before the dollar sign, values are
// rounded (12345.6789 to 12345.68, 7.757 to 7.76), and a value too wide for k9_2 comes out whole
// behind a percent sign.
TEST_F(PrintoutTest, AmountsInTheirFormats) {
  setup_file(owner_record("Dallas"));
  print([](Printout& p) {
    p.print_amount(AmountFormat::k8_2, Money{5000});  // 0.50
    p.print_line("|");
    p.print_line(Amount{AmountFormat::k9_2, Money{123456789}}, "|");   // 12345.6789
    p.print_line(Amount{AmountFormat::k9_2, Money{1234567890}}, "|");  // 123456.789: does not fit
    p.print_line(Amount{AmountFormat::k10_2, Money{-12345000}}, "|");  // -1234.50
    p.print_amount(AmountFormat::k8_2, 7.757);
    p.print_line();
  });
  EXPECT_EQ(printer_->output(),
            "   $0.50|\r\n"
            "$12345.68|\r\n"
            "%$123456.79|\r\n"
            " -$1234.50|\r\n"
            "   $7.76\r\n");
}

// The printed block is owner_block's five lines, each ended with CR LF. The short city shows the
// blanks trimmed before the state.
TEST_F(PrintoutTest, OwnerBlockAsPrinted) {
  setup_file(owner_record("Ely"));
  print([](Printout& p) { p.print_owner_block(); });
  const std::string indent(35, ' ');
  EXPECT_EQ(printer_->output(), "*** PERSONAL FIREARM INVENTORY OF  Ann Oakley" + std::string(25, ' ') + "\r\n" +
                                    indent + "12 Range Road" + std::string(27, ' ') + "\r\n" + indent +
                                    "Ely  TX  75001     \r\n\r\n"
                                    "                           Phone # 555-123-4567\r\n");
}

// Without SETUP.INF the capture printer records a device of 15 zero bytes and the body never runs.
// One beep sounds, and Enter dismisses the two-line alert on rows 6 and 7. An empty SETUP.INF is
// left behind.
TEST_F(PrintoutTest, NoSetupFileBeepsPrinterNotSelected) {
  bool ran = false;
  terminal_
      .then([&] {
        EXPECT_EQ(terminal_.find("Printer not selected - Select Options at the Main Menu").first, 6);
        EXPECT_EQ(terminal_.find("Then Select General Setup or Printer setup, To select Printer.").first, 7);
      })
      .key(kKeyEnter);
  print([&](Printout&) { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_EQ(terminal_.beeps(), 1);
  EXPECT_TRUE(terminal_.script_done());
  EXPECT_EQ(printer_->output(), "");
  EXPECT_EQ(printer_->devices(), std::vector<std::string>{std::string(15, '\0')});
  EXPECT_EQ(fs::file_size(kSetupFileName), 0u);
}

// An open that fails with a device fault gives the not-responding alert, starting on the row that
// PrinterAlertRows names. There is no beep and nothing is printed, and each pass queues its own
// Enter.
TEST_F(PrintoutTest, NotRespondingAlertInTheRowsAsked) {
  SetupRecord r = owner_record("Dallas");
  setup_file(r);
  printer_->fail_open(kErrDeviceFault);
  for (const auto& [rows, row] : {std::pair{PrinterAlertRows::kRows6To10, 6}, std::pair{PrinterAlertRows::kRows7To10, 7}}) {
    terminal_.then([&, row = row] { EXPECT_EQ(terminal_.find("The printer isn't responding !").first, row); })
        .key(kKeyEnter);
    print([](Printout& p) { p.print_line("never"); }, rows);
    EXPECT_TRUE(terminal_.script_done());
  }
  EXPECT_EQ(terminal_.beeps(), 0);
  EXPECT_EQ(printer_->output(), "");
}

TEST_F(PrintoutTest, ErrorMidwayStopsAtOnceAndClosesEverything) {
  setup_file(owner_record("Dallas"));
  // The printer takes 12 bytes and then fails: "line  0 " and CR LF make 10, so the second line
  // stops after "li". The throw leaves the body before lines is incremented, hence 1. The data
  // file the body opened is closed along with the abandoned stream.
  printer_->fail_after(12, kErrDeviceFault);
  int lines = 0;
  terminal_.then([&] { EXPECT_TRUE(terminal_.shows("The printer isn't responding !")); }).key(kKeyEnter);
  print([&](Printout& p) {
    app_.files.open(1, "RIFLE.DAT", 220);
    for (; lines < 5; ++lines) p.print_line("line ", lines);
  });
  EXPECT_EQ(lines, 1);  // the second line met the fault
  EXPECT_EQ(printer_->output(), "line  0 \r\nli");
  EXPECT_EQ(printer_->streams_abandoned(), 1);
  EXPECT_EQ(printer_->streams_open(), 0);
  EXPECT_EQ(app_.files.open_count(), 0u);
  EXPECT_TRUE(terminal_.script_done());
}

// A printout that closes only its own files: the caller's file stays open
// whether the printout ends normally or on an error, and a normal end
// finishes the stream.
TEST_F(PrintoutTest, OwnFilesOnlyLeaveTheCallersFilesOpen) {
  setup_file(owner_record("Dallas"));
  app_.files.open(1, "RL1.LOD", 302);
  // With kOwnOnly the caller's file 1 stays open inside the body and after a normal end, while the
  // setup file the printout opened itself is closed.
  run_printout(app_, PrinterAlertRows::kRows6To10, PrintoutFiles::kOwnOnly, [&](Printout& p) {
    EXPECT_TRUE(app_.files.is_open(1));
    p.print_line("sheet");
    p.end_page();
  });
  EXPECT_EQ(printer_->output(), "sheet\r\n\f\r\n");
  EXPECT_EQ(printer_->streams_closed(), 1);
  EXPECT_EQ(printer_->streams_abandoned(), 0);
  EXPECT_TRUE(app_.files.is_open(1));
  EXPECT_FALSE(app_.files.is_open(kSetupFileNumber));

  // The limit is set three bytes past what the printer already holds, so the second printout fails
  // partway. The caller's file survives the error and is then the only open file.
  printer_->fail_after(printer_->output().size() + 3, kErrDeviceFault);
  terminal_.key(kKeyEnter);
  run_printout(app_, PrinterAlertRows::kRows6To10, PrintoutFiles::kOwnOnly,
               [&](Printout& p) { p.print_line("second sheet"); });
  EXPECT_EQ(printer_->streams_abandoned(), 1);
  EXPECT_TRUE(app_.files.is_open(1));
  EXPECT_EQ(app_.files.open_count(), 1u);
  EXPECT_TRUE(terminal_.script_done());
}

TEST_F(PrintoutTest, OtherErrorsStopThePrintoutAndSayWhy) {
  setup_file(owner_record("Dallas"));
  // A data file that is missing, a time-out, no paper.
  const struct {
    int code;
    const char* shown;
  } cases[] = {{kErrFileNotFound, "Command stopped: HANDGUN.DAT: file not found"},
               {kErrDeviceTimeout, "Command stopped: capture printer: device timeout"},
               {kErrOutOfPaper, "Command stopped: capture printer: out of paper"}};
  // A body's own RuntimeError and a printer failing on its first write both end in "Command
  // stopped:" followed by the subject and cause. Only the first case's "head" line reaches the
  // printer, and each pass abandons its stream.
  for (const auto& c : cases) {
    terminal_.then([&] { EXPECT_TRUE(terminal_.shows(c.shown)) << c.shown; }).key(kKeyEnter);
    if (c.code == kErrFileNotFound) {
      print([](Printout& p) {
        p.print_line("head");
        throw RuntimeError(kErrFileNotFound, "HANDGUN.DAT");
      });
    } else {
      printer_->fail_after(0, c.code);
      print([](Printout& p) { p.print_line("x"); });
    }
    EXPECT_TRUE(terminal_.script_done()) << c.shown;
    EXPECT_EQ(app_.files.open_count(), 0u);
  }
  EXPECT_EQ(printer_->streams_abandoned(), 3);
  EXPECT_EQ(printer_->output(), "head\r\n");
}

TEST_F(PrintoutTest, DeviceRefusingTheFinishedPrintoutIsReported) {
  setup_file(owner_record("Dallas"));
  // Every line is written but the close fails. The same not-responding alert is shown, and the
  // stream never counts as closed.
  printer_->fail_close(kErrDeviceFault);
  terminal_.then([&] { EXPECT_TRUE(terminal_.shows("The printer isn't responding !")); }).key(kKeyEnter);
  print([](Printout& p) { p.print_line("all of it"); });
  EXPECT_TRUE(terminal_.script_done());
  EXPECT_EQ(printer_->streams_closed(), 0);
}

// The printer's alerts belong to the printer: a data file that fails with
// the same numbers (a folder where a file should be is 64, a disk's fault
// 25) stops the printout with its name and cause.
TEST_F(PrintoutTest, DataFileErrorsNameTheFile) {
  // A file error with a code the printer also raises still names the file and its cause. Neither
  // printer alert appears, and all three streams are abandoned.
  setup_file(owner_record("Dallas"));
  const struct {
    int code;
    const char* file;
    const char* shown;
  } cases[] = {{kErrBadFileName, "RELOAD.ACC", "Command stopped: RELOAD.ACC: bad file name"},
               {kErrDeviceFault, "RL1.LOD", "Command stopped: RL1.LOD: device fault"},
               {kErrPermissionDenied, "RIFLE.DAT", "Command stopped: RIFLE.DAT: permission denied"}};
  for (const auto& c : cases) {
    terminal_
        .then([&] {
          EXPECT_TRUE(terminal_.shows(c.shown)) << c.shown;
          EXPECT_FALSE(terminal_.shows("Printer not selected"));
          EXPECT_FALSE(terminal_.shows("isn't responding"));
        })
        .key(kKeyEnter);
    print([&](Printout& p) {
      p.print_line("head");
      throw RuntimeError(c.code, c.file);
    });
    EXPECT_TRUE(terminal_.script_done()) << c.shown;
  }
  EXPECT_EQ(printer_->streams_abandoned(), 3);
  EXPECT_EQ(printer_->streams_closed(), 0);

  // SETUP.INF itself a folder: nothing is opened on the printer.
  fs::remove(kSetupFileName);
  // With a folder where SETUP.INF should be, the setup read fails before any device is opened, so
  // devices still lists only the three earlier opens.
  fs::create_directory(kSetupFileName);
  terminal_.then([&] { EXPECT_TRUE(terminal_.shows("Command stopped: SETUP.INF: not a regular file: a folder")); }).key(kKeyEnter);
  print([](Printout& p) { p.print_line("never"); });
  EXPECT_TRUE(terminal_.script_done());
  EXPECT_EQ(printer_->devices().size(), 3u);
  EXPECT_EQ(app_.files.open_count(), 0u);
}

TEST_F(PrintoutTest, SpoolersReasonBeneathTheNotRespondingAlert) {
  setup_file(owner_record("Dallas"));
  const std::string reason = "lp: Error - No default destination.";
  const std::string hint = "Set a default queue (lpoptions -d name) or start with PRINTER=name";
  // The close fails with a two-line reason. For both row settings, the reason and the hint go on
  // the two rows under the alert's first line, and OK stays on row 10.
  printer_->fail_close(kErrDeviceFault, reason + "\n" + hint);
  for (const auto& [rows, row] : {std::pair{PrinterAlertRows::kRows6To10, 6}, std::pair{PrinterAlertRows::kRows7To10, 7}}) {
    terminal_
        .then([&, row = row] {
          EXPECT_EQ(terminal_.find("The printer isn't responding !").first, row);
          EXPECT_EQ(terminal_.find(reason).first, row + 1);
          EXPECT_EQ(terminal_.find(hint).first, row + 2);
          EXPECT_EQ(terminal_.find("OK").first, 10);  // the bottom row as without a reason
        })
        .key(kKeyEnter);
    print([](Printout& p) { p.print_line("all of it"); }, rows);
    EXPECT_TRUE(terminal_.script_done());
  }
  EXPECT_EQ(printer_->streams_closed(), 0);
}

}  // namespace
}  // namespace brax
