// Printouts seen before paper: every kind of printout in the viewer, row
// for row against the bytes the printer gets; the viewer's keys, find and
// buttons; the print list's Preview; "PDF file" as the printer, and a PDF
// that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "equipment/complete_inventory.h"
#include "equipment/equipment_reports.h"
#include "equipment/equipment_sections.h"
#include "firearms/browse_firearms.h"
#include "firearms/category_report.h"
#include "firearms/firearm_printout.h"
#include "records/cartridge_load_record.h"
#include "loads/load_sheets/print_load_sheet.h"
#include "printout_pages.h"
#include "screens/firearm_fixtures.h"
#include "screens/printout_fixtures.h"
#include "setup/setup_dialogs.h"
#include "setup/setup_file.h"
#include "shell/shell.h"

namespace brax::testing {
namespace {

// Row 1 of the screen is the viewer's title row, so printout rows start on row 2. The viewer shows
// 22 printout rows at a time, and read_viewer uses that count both to read each screen and to
// decide how many PgDn steps to take.
constexpr int kViewerTop = 2;
constexpr int kViewerRows = 22;

// Bytes of every printable code page 437 character in turn, from `seed`.
std::string pattern(std::size_t size, int seed) {
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    // Values run from 32 to 255. Because 37 and 224 share no factor, every 224 consecutive i give
    // each of those values once. For example, with seed 7, i = 0 gives 39 and i = 1 gives 76. The
    // value 127 is replaced, so every byte is printable.
    int b = 32 + static_cast<int>((i * 37 + static_cast<std::size_t>(seed)) % 224);
    if (b == 127) b = 'x';
    out += static_cast<char>(b);
  }
  return out;
}

// Each test starts with LPT1: as the printer and 30 rifles, which are enough for a category report
// of more than one viewer screen. It also has five 704-byte pages of pattern bytes in each
// equipment file and two load records in 308WIN.DAT.
class PrintoutPreviewTest : public ScreenTest {
 protected:
  PrintoutPreviewTest() {
    app.preview_wait = std::chrono::minutes(1);
    write_owner_setup(app, "LPT1:");
    app.category_title = "RIFLES";
    app.firearm_file = "RIFLE.DAT";
    std::vector<FirearmRecord> rifles;
    for (int i = 1; i <= 30; ++i)
      rifles.push_back(firearm("Make \x82\xC9\xCD\xBB " + std::to_string(i), "M\x81odel", "SN" + std::to_string(i),
                               ".308", i * 10'000));
    write_firearm_file("RIFLE.DAT", rifles);
    // The enum value of each kind is its seed, so the three equipment files hold different bytes.
    for (EquipmentFile kind : {EquipmentFile::kReloadingEquipment, EquipmentFile::kDieSets, EquipmentFile::kOtherAccessories})
      write_bytes(std::string(equipment_file_name(kind)), pattern(704 * 5, static_cast<int>(kind)));
    app.load_file = "308WIN.DAT";
    write_bytes(app.load_file, pattern(kCartridgeLoadRecordLength * 2, 7));
  }

  // The printout's bytes as the printer takes them.
  std::string printed(const std::function<void(App&)>& printout) {
    // Only the bytes added by this run are returned, so output from earlier printouts in the same
    // test is left out.
    const std::size_t before = printer().output().size();
    EXPECT_TRUE(run(printout));
    return printer().output().substr(before);
  }

  // Pages down through the viewer from the top, keeping every row shown by
  // its number (read from the title row), then closes it.
  void read_viewer(std::size_t rows, std::map<std::size_t, std::string>& shown) {
    // There are rows / 22 + 2 captures, one more than enough to pass the end. For example, 50 rows
    // give steps 0 to 3, starting at rows 1, 23, 45 and the last screen. Overlapping screens write
    // the same text to the same map keys.
    for (std::size_t step = 0; step <= rows / kViewerRows + 1; ++step) {
      term.then([&] {
        const std::string title = term.row_text(1);
        const auto at = title.find("Row ");
        ASSERT_NE(at, std::string::npos) << title;
        // The title's "Row N" is one-based, and the map is keyed from zero.
        const std::size_t top = std::stoul(title.substr(at + 4)) - 1;
        for (int i = 0; i < kViewerRows; ++i) shown[top + static_cast<std::size_t>(i)] = screen_row(term.row_text(kViewerTop + i));
      });
      term.key(kKeyPgDn);
    }
    // The viewer keys are queued before the printout runs, so the viewer is closed only after the
    // last capture.
    term.key(kKeyEsc);
  }
};

TEST_F(PrintoutPreviewTest, EveryPrintoutShowsThePrintersLinesPageByPage) {
  struct Kind {
    const char* name;
    std::function<void(App&)> printout;
  } kinds[] = {
      {"category report", print_category_report},
      {"firearm record", [](App& a) { a.firearm_record_number = 2; print_firearm_record(a); }},
      {"reloading equipment", print_reloading_equipment_report},
      {"die sets", print_die_set_report},
      {"other accessories", print_other_accessories_report},
      {"complete inventory", print_complete_inventory},
      {"load sheet", [](App& a) { print_load_sheet(a, kCartridgeLoadSheet, 2); }},
  };
  // This counts the printout kinds whose viewer rows include rule_row(2), checked below against
  // the four kinds that break pages.
  int with_page_breaks = 0;
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    // The first run prints normally, giving the expected rows. The second run, with
    // preview_next_printout set, is the one the queued viewer keys drive.
    const std::string bytes = printed(kind.printout);
    std::vector<std::string> expected = viewer_rows(bytes);
    ASSERT_GT(expected.size(), 10u);
    with_page_breaks += std::count(expected.begin(), expected.end(), rule_row(2)) > 0;
    std::map<std::size_t, std::string> shown;
    read_viewer(expected.size(), shown);
    app.preview_next_printout = true;
    const std::size_t printed_before = printer().output().size();
    ASSERT_TRUE(run(kind.printout));
    // The run clears the flag, so only one printout is previewed per setting.
    EXPECT_FALSE(app.preview_next_printout);
    EXPECT_EQ(printer().output().size(), printed_before) << "the preview printed nothing";
    while (expected.size() < shown.size()) expected.emplace_back();  // the blank rows below the end
    std::vector<std::string> rows;
    // The map iterates in row order, so rows come out top to bottom.
    for (const auto& [row, text] : shown) rows.push_back(text);
    EXPECT_EQ(rows, expected);
  }
  EXPECT_GE(with_page_breaks, 4);  // the equipment reports and the complete inventory
}

TEST_F(PrintoutPreviewTest, AltVInTheFirearmBrowserShowsItsRecordFirst) {
  // The title shows this category title as "rifles", without the stars or the capital letter.
  app.category_title = " ** Rifles ** ";
  app.firearm_record_number = 1;
  term.key(key_alt('v')).then([&] {
    EXPECT_NE(term.row_text(1).find("Preview: firearm record rifles 1"), std::string::npos) << term.row_text(1);
  });
  term.key(kKeyEsc).then([&] { EXPECT_TRUE(term.shows("< Print >")); });  // the browser again
  // This is the browser's Alt+E, given after Esc has closed the viewer. It ends browse_firearms
  // without printing.
  term.key(key_alt('e'));
  ASSERT_TRUE(run(browse_firearms));
  EXPECT_EQ(printer().output(), "");
  EXPECT_FALSE(app.preview_next_printout);
}

TEST_F(PrintoutPreviewTest, KeysWheelAndFindMoveThroughTheReport) {
  // total is the number of viewer rows in the category report, taken from a normal print before
  // the preview.
  const std::string total = std::to_string(viewer_rows(printed(print_category_report)).size());
  const std::size_t printed_before = printer().output().size();
  app.preview_next_printout = true;
  const auto title = [&] { return term.row_text(1); };
  term.then([&] {
    EXPECT_NE(title().find(" Preview: category report rifles"), std::string::npos) << title();
    EXPECT_NE(title().find("Page 1 of 1   Row 1 of " + total + " "), std::string::npos) << title();
    EXPECT_TRUE(term.shows("< Print >"));
    EXPECT_TRUE(term.shows("< PDF >"));
    EXPECT_TRUE(term.shows("< Close >"));
  });
  term.key(kKeyDown).then([&] { EXPECT_NE(title().find("Row 2 of"), std::string::npos); });
  // One wheel step moves three rows: from Row 2 to Row 5.
  term.wheel(false, 10, 10).then([&] { EXPECT_NE(title().find("Row 5 of"), std::string::npos); });
  term.key(kKeyEnd).then([&] {
    // End puts the last 22 rows in view. For example, with total 60 the top row is 60 − 21 = 39,
    // and rows 39 to 60 are 22 rows.
    EXPECT_NE(title().find("Page 1 of 1   Row " + std::to_string(std::stoi(total) - 21) + " of " + total), std::string::npos)
        << title();
    EXPECT_EQ(screen_row(term.row_text(kViewerTop + kViewerRows - 1)), "PAGE  2");
  });
  term.key(kKeyHome).then([&] { EXPECT_NE(title().find("Row 1 of"), std::string::npos); });
  // Ctrl+F, the text in either case: the row found is marked and in view.
  term.key(kKeyCtrlA + ('f' - 'a')).type("make \x90").type("\xC9\xCD\xBB 27").key(kKeyEnter).then([&] {
    const auto [row, col] = term.find("Make \x82\xC9\xCD\xBB 27");
    ASSERT_NE(row, 0);
    EXPECT_EQ(term.screen().at(row, 1).bg, kBlack);  // marked: inverted
    // Only the found row is inverted. The top row, which is not the match, keeps its colour.
    EXPECT_NE(term.screen().at(kViewerTop, 1).bg, kBlack);
  });
  // The "x" is added to the search text, so nothing matches. This gives the message and the single
  // beep counted below.
  term.type("x").key(kKeyEnter).then([&] { EXPECT_TRUE(term.shows("is not in the printout")); });
  term.key(kKeyEsc).key(kKeyEsc);
  ASSERT_TRUE(run(print_category_report));
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_EQ(printer().output().size(), printed_before);
  EXPECT_EQ(app.files.open_count(), 0u);
}

TEST_F(PrintoutPreviewTest, PrintSendsTheSameBytesAndPdfSavesAFileNamedAfterThePrintout) {
  const std::string bytes = printed(print_category_report);
  const std::string file = "printouts/category-report-rifles-1995-03-07_0000.pdf";
  app.preview_next_printout = true;
  // Clicking PDF saves without printing. The message names the file under printouts/, built from
  // the printout's kind and category.
  term.click_on("< PDF >", 2).then([&] {
    EXPECT_TRUE(term.shows("The printout is saved as"));
    EXPECT_TRUE(term.shows(file));
  });
  term.key(kKeyEnter).then([&] { EXPECT_TRUE(term.shows("< PDF >")); });  // back in the viewer
  term.key(key_alt('p'));  // Print
  ASSERT_TRUE(run(print_category_report));
  // The first copy comes from printed(), and the second from the viewer's Print. Each stream is
  // closed once.
  EXPECT_EQ(printer().output(), bytes + bytes);
  EXPECT_EQ(printer().streams_closed(), 2);
  EXPECT_EQ(read_bytes(file).substr(0, 5), "%PDF-");
  EXPECT_EQ(app.files.open_count(), 0u);
}

TEST_F(PrintoutPreviewTest, APdfThatCannotBeWrittenSaysWhyAndLeavesNothing) {
  // A plain file named printouts keeps the PDF folder from being made.
  write_bytes("printouts", "a file where the folder would be");
  app.preview_next_printout = true;
  term.key(key_alt('d')).then([&] {
    EXPECT_TRUE(term.shows("Command stopped: printouts"));
  });
  term.key(kKeyEnter).key(kKeyEsc);
  ASSERT_TRUE(run(print_category_report));
  EXPECT_EQ(term.beeps(), 1);
  // The blocking file is left unchanged, and no .pdf is left anywhere under the working folder.
  EXPECT_EQ(read_bytes("printouts"), "a file where the folder would be");
  for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
    EXPECT_NE(entry.path().extension(), ".pdf") << entry.path();
}

TEST_F(PrintoutPreviewTest, PdfFileAsThePrinterWritesTheFileAndNamesIt) {
  // Three Downs in the port list select "PDF file".
  term.keys({kKeyDown, kKeyDown, kKeyDown}).then([&] { EXPECT_TRUE(term.shows("PDF file")); }).key(kKeyEnter);
  ASSERT_TRUE(run(choose_printer_port));
  // The device is stored as "PDF:", padded to the field's 15 characters.
  EXPECT_EQ(read_setup_record(app.files, kSetupFileNumber).raw_text(setup_fields::kPrinterDevice), padded("PDF:", 15));
  app.files.close_all_files();
  const std::string file = "printouts/category-report-rifles-1995-03-07_0000.pdf";
  term.then([&] { EXPECT_TRUE(term.shows(file)); }).key(kKeyEnter);
  ASSERT_TRUE(run(print_category_report));
  // With PDF: as the device, the report goes only to the file, so the printer records no device.
  EXPECT_TRUE(printer().devices().empty());  // no port was opened
  EXPECT_EQ(read_bytes(file).substr(0, 5), "%PDF-");
}

TEST_F(PrintoutPreviewTest, ThePrintListsPreviewShowsTheChosenReport) {
  term.click_on("Monochrome");
  term.key(key_f(3)).then([&] { EXPECT_TRUE(term.shows("< Preview >")); });
  // The Down selects the category report in the print list before Alt+V previews it.
  term.key(kKeyDown).key(key_alt('v')).then([&] {
    EXPECT_NE(term.row_text(1).find("Preview: category report rifles"), std::string::npos) << term.row_text(1);
  });
  term.key(kKeyEsc).then([&] { EXPECT_FALSE(app.preview_next_printout); });
  term.key(key_f(6));
  ASSERT_TRUE(run(run_brax));
  EXPECT_EQ(printer().output(), "");
}

}  // namespace
}  // namespace brax::testing
