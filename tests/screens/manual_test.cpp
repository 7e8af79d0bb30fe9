// The manual viewer on the scripted terminal: start-up and display modes,
// the way to the main program and its failures, the contents window with
// its Tab rule, and the topic pages.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/runtime_error.h"
#include "manual/manual.h"
#include "screens/screen_fixture.h"
#include "common/cp437.h"

namespace brax {
namespace {

using testing::ScreenTest;

// Topic pages are compared over 77 columns from column 2, so a line of n characters is expected at
// offset (77 - n) / 2; a 21-character title, for example, starts 28 columns in, at screen column
// 30.
constexpr int kPageLeft = 2, kPageWidth = 77;  // topic alerts: interior columns 2-78

// The contents window's interior starts at screen row 4, column 20.
int contents_row(int wrow) { return 3 + wrow; }
// Window row 1 is screen row 4 and window column 1 is screen column 20, so the Done button at
// window (18, 18) lands on screen row 21, column 37, which is the bottom border row.
int contents_col(int wcol) { return 19 + wcol; }

// One contents button: the handle the tests pass around, the caption drawn between "< " and " >",
// and the window place of its left bracket.
struct ContentsButton {
  int handle;
  std::string caption;
  int row, col;  // window coordinates
};
// Handles 6 to 12 in screen order; EveryPageFitsItsAlert passes ManualTopic values straight to
// click_button, so each topic's value has to equal its button's handle here.
const std::vector<ContentsButton> kContentsButtons = {
    {6, "Introduction", 4, 13},
    {7, "Getting Started", 6, 12},
    {8, "New Records", 8, 14},
    {9, "Viewing and Editing", 10, 10},
    {10, "Printing Reports", 12, 11},
    {11, "Using the Cost Calculator", 14, 7},
    {12, "Done", 18, 18},
};

// A linear search whose result is dereferenced unchecked, so callers pass only handles listed in
// kContentsButtons.
const ContentsButton& button(int handle) {
  return *std::find_if(kContentsButtons.begin(), kContentsButtons.end(),
                       [&](const ContentsButton& b) { return b.handle == handle; });
}

class ManualTest : public ScreenTest {
 protected:
  // The look of a contents button: its bracket is bright in the default look.
  bool looks_default(int handle) const {
    const auto& b = button(handle);
    // Only the foreground of the left bracket cell is read: white counts as the default look, any
    // other colour as not.
    return term.screen().at(contents_row(b.row), contents_col(b.col)).fg == kWhite;
  }
  // Clicks a contents button by its place.
  void click_button(int handle) {
    const auto& b = button(handle);
    // Clicks two columns right of the bracket, on the caption's first letter.
    term.click(contents_row(b.row), contents_col(b.col) + 2);
  }
  // The cell the cursor rests on while the button is current, the same cell click_button clicks,
  // so after a click and closing the topic cursor() equals cursor_on(handle).
  std::pair<int, int> cursor_on(int handle) const {
    const auto& b = button(handle);
    return {contents_row(b.row), contents_col(b.col) + 2};
  }
  // A pair so it compares directly with cursor_on; a row of 0 is what these tests read as no
  // current button.
  std::pair<int, int> cursor() const { return {term.cursor().row, term.cursor().col}; }

  // The page on screen is exactly this page of the topic: each line centred
  // on its row, the rows below it blank up to the buttons.
  void expect_page_shown(ManualTopic topic, int page) const {
    // Labels every failure below with topic and page, since the helper is called from loops and
    // script steps.
    SCOPED_TRACE("topic " + std::to_string(topic) + " page " + std::to_string(page));
    const ManualPage p = manual_page(topic, page);
    const auto lines = split_alert_lines(p.text);
    // Rows p.row1 up to but not including p.row2 hold the text; p.row2 is the button row and is
    // checked only for captions.
    for (int r = p.row1; r < p.row2; ++r) {
      const std::size_t i = static_cast<std::size_t>(r - p.row1);
      std::string expected(kPageWidth, ' ');
      // Rows past the last line of the page are expected all blank.
      if (i < lines.size()) expected.replace((kPageWidth - lines[i].size()) / 2, lines[i].size(), lines[i]);
      EXPECT_EQ(at(r, kPageLeft, kPageWidth), expected) << "row " << r;
    }
    // Each caption only has to appear bracketed somewhere on the button row; neither order nor
    // column is checked.
    for (const auto& caption : p.buttons) EXPECT_NE(term.row_text(p.row2).find("< " + caption + " >"), std::string::npos);
  }

  // Wrappers with the App& signature run takes, so the screen functions can be handed to it.
  static void contents(App& a) { show_manual_contents(a); }
  static void kovel(App& a) { run_kovel(a); }
};

TEST_F(ManualTest, ContentsWindowLayout) {
  // The script is empty, so the window is still waiting for input when run ends, and run reports
  // false.
  EXPECT_FALSE(run(contents));
  const auto& s = term.screen();
  // Double border around interior rows 4-20, columns 20-60.
  EXPECT_EQ(s.at(3, 19).ch, glyph::kTL2);
  EXPECT_EQ(s.at(21, 61).ch, glyph::kBR2);
  // The title sits on the top border row; window column 12 is screen column 31.
  EXPECT_EQ(at(3, contents_col(12), 20), " * On Line Manual * ");
  EXPECT_EQ(at(contents_row(2), contents_col(15), 12), "- Contents -");
  for (const auto& b : kContentsButtons) {
    SCOPED_TRACE(b.caption);
    const std::string shown = "< " + b.caption + " >";
    EXPECT_EQ(at(contents_row(b.row), contents_col(b.col), static_cast<int>(shown.size())), shown);
    EXPECT_TRUE(looks_default(b.handle));
  }
  // "Done" sits on the bottom border line.
  EXPECT_EQ(s.at(21, contents_col(17)).ch, glyph::kH2);
  // One interior cell left of the first button, screen row 7 column 20, stands for the window
  // background.
  EXPECT_EQ(s.at(contents_row(4), contents_col(1)).bg, kLightGray);
  EXPECT_EQ(term.cursor().row, 0);  // no button is current at first
}

TEST_F(ManualTest, DoneAndEscLeaveTheContents) {
  term.click_on("< Done >");
  // Here the Done click makes the screen return, and run reports true.
  EXPECT_TRUE(run(contents));
  EXPECT_FALSE(term.shows("- Contents -"));
  // The Esc is scripted after the first run has used up the click, so the second run opens a fresh
  // window and reads only the Esc.
  term.key(kKeyEsc);
  EXPECT_TRUE(run(contents));
  EXPECT_FALSE(term.shows("- Contents -"));
}

TEST_F(ManualTest, EnterInTheContentsOnlyBeeps) {
  Grid before;
  // The snapshot is taken by a script step just before Enter is delivered, so the comparison after
  // run shows Enter left every cell as it was.
  term.then([&] { before = term.screen(); }).key(kKeyEnter);
  EXPECT_FALSE(run(contents));
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_EQ(term.screen(), before);
}

// The Tab rule as these steps trace it: nothing with no current button, a beep on Introduction,
// and from Getting Started a walk through New Records, Viewing and Editing and Printing Reports,
// after which no button is current and Introduction has the default look back.
TEST_F(ManualTest, TabWalksFromGettingStartedToPrintingReportsAndStartsOver) {
  term.key(kKeyTab).then([&] {  // no current button: nothing happens
    EXPECT_EQ(term.beeps(), 0);
    EXPECT_EQ(term.cursor().row, 0);
  });
  click_button(6);
  // Introduction is a single page, so Enter on its OK returns to the contents.
  term.key(kKeyEnter);  // "OK" closes the topic
  term.then([&] { EXPECT_EQ(cursor(), cursor_on(6)) << "the cursor rests on the button clicked"; });
  term.key(kKeyTab).then([&] { EXPECT_EQ(term.beeps(), 1) << "Tab on Introduction beeps"; });
  click_button(7);
  term.key(kKeyEnter);
  term.key(kKeyTab).then([&] {
    EXPECT_EQ(cursor(), cursor_on(8));
    EXPECT_TRUE(looks_default(8));
    EXPECT_FALSE(looks_default(6)) << "the first button Tab took the default look from";
  });
  term.key(kKeyTab).then([&] {
    EXPECT_EQ(cursor(), cursor_on(9));
    EXPECT_TRUE(looks_default(9));
    EXPECT_FALSE(looks_default(8));
  });
  term.key(kKeyTab).then([&] {
    EXPECT_EQ(cursor(), cursor_on(10));
    EXPECT_TRUE(looks_default(10));
    EXPECT_FALSE(looks_default(9));
  });
  term.key(kKeyTab).then([&] {
    EXPECT_EQ(term.cursor().row, 0) << "no button stays current";
    EXPECT_FALSE(looks_default(10));
    EXPECT_TRUE(looks_default(6));
  });
  Grid before;
  // A further Tab with no current button leaves the screen unchanged and adds no beep; the one
  // beep counted is the earlier one on Introduction.
  term.then([&] { before = term.screen(); }).key(kKeyTab);
  EXPECT_FALSE(run(contents));
  EXPECT_EQ(term.screen(), before);
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_EQ(term.cursor().row, 0);
  // Buttons the rule never touched keep the look they opened with.
  EXPECT_TRUE(looks_default(7));
  EXPECT_TRUE(looks_default(11));
  EXPECT_TRUE(looks_default(12));
}

// Using the Cost Calculator is outside the rule: Tab from it neither moves nor beeps.
TEST_F(ManualTest, TabFromUsingTheCostCalculatorDoesNothing) {
  click_button(11);
  term.key(kKeyEnter);  // "Ok" on page 1
  Grid before;
  term.then([&] { before = term.screen(); }).key(kKeyTab);
  EXPECT_FALSE(run(contents));
  EXPECT_EQ(term.screen(), before);
  EXPECT_EQ(term.beeps(), 0);
}

TEST_F(ManualTest, NewRecordsMoreMoreBackShowsPageTwo) {
  click_button(8);
  term.then([&] { expect_page_shown(kTopicNewRecords, 1); });
  // Two More clicks step from page 1 to page 3; Back then returns to page 2, which is checked
  // after run since the topic is still open when the script ends.
  term.click_on("< More >").click_on("< More >");
  term.then([&] { expect_page_shown(kTopicNewRecords, 3); });
  term.click_on("< Back >");
  EXPECT_FALSE(run(contents));
  expect_page_shown(kTopicNewRecords, 2);
}

TEST_F(ManualTest, EscGoesOnWhereThereIsMoreAndClosesOnTheLastPage) {
  click_button(8);
  // Four Esc presses step through pages 1 to 5 as More would.
  term.keys({kKeyEsc, kKeyEsc, kKeyEsc, kKeyEsc});
  term.then([&] { expect_page_shown(kTopicNewRecords, 5); });
  // On the last page Esc closes the topic and the cursor returns to New Records.
  term.key(kKeyEsc);
  EXPECT_FALSE(run(contents));
  EXPECT_FALSE(term.shows("New Reloading Records continued"));
  EXPECT_TRUE(term.shows("- Contents -"));
  EXPECT_EQ(cursor(), cursor_on(8));
}

TEST_F(ManualTest, OkClosesATopicFromAnyPage) {
  click_button(8);
  term.click_on("< More >").click_on("< More >").click_on("< Ok >");
  EXPECT_FALSE(run(contents));
  EXPECT_FALSE(term.shows("New Records continued"));
  EXPECT_TRUE(term.shows("- Contents -"));
}

TEST_F(ManualTest, CostCalculatorPageTwoStartsWithItsOwnTitle) {
  click_button(11);
  term.then([&] {
    expect_page_shown(kTopicCostCalculator, 1);
    // Screen row 6, because p.row1 is 4 and two empty lines come before the title.
    EXPECT_EQ(term.find("Using the cost calculator").first, 6) << "two empty lines first";
  });
  term.click_on("< More >");
  term.then([&] { expect_page_shown(kTopicCostCalculator, 2); });
  term.click_on("< Back >");
  EXPECT_FALSE(run(contents));
  expect_page_shown(kTopicCostCalculator, 1);
}

TEST_F(ManualTest, EscOnASinglePageTopicClosesIt) {
  // Printing Reports is one page, so Esc closes it at once.
  click_button(10);
  term.then([&] { expect_page_shown(kTopicPrintingReports, 1); });
  term.key(kKeyEsc);
  EXPECT_FALSE(run(contents));
  EXPECT_FALSE(term.shows("Report printing"));
}

// Every page of every topic, walked through on screen with "More".
TEST_F(ManualTest, EveryPageFitsItsAlert) {
  // Each page is checked in a script step before More is clicked for the next; the topic value
  // doubles as its button handle.
  for (ManualTopic topic : kAllManualTopics) {
    click_button(topic);
    for (int page = 1; page <= manual_page_count(topic); ++page) {
      term.then([this, topic, page] { expect_page_shown(topic, page); });
      if (page < manual_page_count(topic)) term.click_on("< More >");
    }
    term.key(kKeyEnter);  // the first button closes the topic
  }
  EXPECT_FALSE(run(contents));
}

// Expected layout of one page: title lines are matched as they stand and kept out of the
// equal-width rule for body lines; bottom_row is the expected p.row2.
struct PageTitles {
  ManualTopic topic;
  int page;
  std::vector<std::string> titles;  // lines shown as they stand, in order
  std::vector<std::string> buttons;
  int bottom_row;
};

TEST(ManualPages, TitlesButtonsAndLineWidths) {
  const std::vector<PageTitles> cases = {
      {kTopicIntroduction, 1, {"Introduction"}, {"OK"}, 23},
      {kTopicGettingStarted, 1, {"Getting Started"}, {"OK"}, 23},
      {kTopicNewRecords, 1, {"New Records"}, {"Ok", "More"}, 23},
      {kTopicNewRecords, 2, {"New Records continued"}, {"Ok", "More", "Back"}, 23},
      {kTopicNewRecords, 3, {"New Records continued"}, {"Ok", "More", "Back"}, 23},
      {kTopicNewRecords, 4, {"New Records continued", "Reloading Records"}, {"Ok", "More", "Back"}, 23},
      {kTopicNewRecords, 5, {"New Reloading Records continued"}, {"Ok", "Back"}, 23},
      {kTopicViewingAndEditing, 1, {"Viewing and Editing"}, {"OK"}, 23},
      {kTopicPrintingReports, 1, {"Report printing"}, {"OK"}, 15},
      {kTopicCostCalculator, 1, {"Using the cost calculator"}, {"Ok", "More"}, 23},
      {kTopicCostCalculator, 2, {"Using the cost calculator"}, {"Ok", "Back"}, 23},
  };
  // Counts the cases so the total can be matched against every topic's page count, catching a page
  // with no case.
  int pages = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("topic " + std::to_string(c.topic) + " page " + std::to_string(c.page));
    ++pages;
    const ManualPage p = manual_page(c.topic, c.page);
    EXPECT_EQ(p.buttons, c.buttons);
    EXPECT_EQ(p.row1, 4);
    EXPECT_EQ(p.row2, c.bottom_row);
    ASSERT_FALSE(p.text.empty());
    EXPECT_EQ(p.text.back(), '|') << "every line ends in a bar";
    const auto lines = split_alert_lines(p.text);

    // The title opens the page (after two empty lines on the calculator's
    // first page) and is followed by an empty line.
    const std::size_t first = c.topic == kTopicCostCalculator && c.page == 1 ? 2 : 0;
    ASSERT_GT(lines.size(), first + 1);
    for (std::size_t i = 0; i < first; ++i) EXPECT_EQ(lines[i], "");
    EXPECT_EQ(lines[first], c.titles.front());
    EXPECT_EQ(lines[first + 1], "");

    // Room: full pages 19 lines, "Report printing" 10; 75 columns at most.
    EXPECT_LE(lines.size(), c.bottom_row == 23 ? 19u : 10u);
    std::vector<std::string> titles;
    std::size_t body_width = 0;
    for (const auto& line : lines) {
      EXPECT_LE(line.size(), 75u) << line;
      if (line.empty()) continue;
      if (std::find(c.titles.begin(), c.titles.end(), line) != c.titles.end()) {
        titles.push_back(line);
        continue;
      }
      // Body lines share one width, so that centred they line up.
      if (body_width == 0) body_width = line.size();
      EXPECT_EQ(line.size(), body_width) << line;
      EXPECT_NE(line.back(), '|');
    }
    EXPECT_EQ(titles, c.titles);
    EXPECT_GE(body_width, 69u);
    EXPECT_LE(body_width, 73u);
  }
  int table_pages = 0;
  for (ManualTopic t : kAllManualTopics) table_pages += manual_page_count(t);
  EXPECT_EQ(table_pages, pages) << "a page the cases above do not cover";
  // A page past the last of a topic comes back with empty text.
  EXPECT_TRUE(manual_page(kTopicNewRecords, 6).text.empty());
}

// --- the viewer program

TEST_F(ManualTest, StartsInMonochromeAndAsksColorOrMonochrome) {
  // A first script step, run before any key, so it sees the start-up screen as drawn.
  term.then([&] {
    EXPECT_EQ(at(1, 10, 36), "*** BRAX 3.1 On Line User Manual ***");
    EXPECT_EQ(term.screen().at(1, 10).fg, kBlack);
    EXPECT_EQ(term.screen().at(1, 10).bg, kLightGray);
    EXPECT_EQ(at(1, 2, 4), "File");
    EXPECT_EQ(term.screen().at(1, 2).fg, kWhite) << "monochrome access letter";
    EXPECT_EQ(term.screen().at(24, 1).bg, kBlack);
    // The sign-on alert, centred in rows 9-18, columns 10-70.
    EXPECT_EQ(at(9, 25, 31), "** BRAX On-Line User Manual ** ");
    EXPECT_TRUE(term.shows("Version 3.1"));
    EXPECT_TRUE(term.shows("Select color or mono then Click File for menu"));
    EXPECT_TRUE(term.shows("< Color >"));
    EXPECT_TRUE(term.shows("< Monochrome >"));
  });
  term.key(kKeyEsc);  // no "Cancel": stays monochrome
  EXPECT_FALSE(run(kovel));
  EXPECT_FALSE(app.color_mode);
  EXPECT_FALSE(term.shows("Select color"));
  EXPECT_EQ(term.screen().at(24, 1).bg, kBlack);
}

TEST_F(ManualTest, ColorRedrawsWithTheColorTitleAndMenuColors) {
  // Enter presses Color, the first button of the sign-on alert.
  term.key(kKeyEnter);  // "Color"
  EXPECT_FALSE(run(kovel));
  EXPECT_TRUE(app.color_mode);
  EXPECT_EQ(at(1, 10, 36), "On Line User Manual *** Brax 3.1 ***");
  EXPECT_EQ(term.screen().at(24, 1).bg, kBlue);
  // In colour the access letter at column 2 is red, the rest of the menu word black on light gray.
  EXPECT_EQ(term.screen().at(1, 2).fg, kRed);
  EXPECT_EQ(term.screen().at(1, 3).fg, kBlack);
  EXPECT_EQ(term.screen().at(1, 3).bg, kLightGray);
}

TEST_F(ManualTest, FileMenuHoldsItsThreeItems) {
  // The menu is still open when the script ends, so run reports false.
  term.key(kKeyEnter).key(key_alt('f'));
  EXPECT_FALSE(run(kovel));
  EXPECT_TRUE(term.shows("Contents"));
  EXPECT_TRUE(term.shows("Start (or Return to) Brax"));
  EXPECT_TRUE(term.shows("Exit"));
}

TEST_F(ManualTest, ContentsOpensFromTheMenuAndLeavesTheBaseScreenWhole) {
  Grid base;
  // The base snapshot is taken after the colour redraw, so leaving the contents must restore every
  // cell of that screen.
  term.key(kKeyEnter).then([&] { base = term.screen(); });
  // 'c' picks Contents from the open File menu.
  term.key(key_alt('f')).key('c');
  term.then([&] { EXPECT_TRUE(term.shows("- Contents -")); });
  term.click_on("< Done >");
  EXPECT_FALSE(run(kovel));
  EXPECT_EQ(term.screen(), base);
}

TEST_F(ManualTest, ExitClearsTheScreenWhiteOnBlack) {
  term.key(kKeyEnter).key(key_alt('f')).key('e');
  EXPECT_TRUE(run(kovel));
  EXPECT_TRUE(app.quit);
  // Every row blank; one corner cell each for background and foreground.
  for (int r = 1; r <= kScreenRows; ++r) EXPECT_EQ(term.row_text(r), std::string(kScreenCols, ' '));
  EXPECT_EQ(term.screen().at(1, 1).bg, kBlack);
  EXPECT_EQ(term.screen().at(25, 80).fg, kWhite);
}

TEST_F(ManualTest, StartBraxReplacesTheViewer) {
  // The open file lets the test see that files are closed before the program starts.
  programs().available = {"brax31s"};
  app.files.open(1, "SOME.DAT", 10);
  term.key(kKeyEnter).key(key_alt('f')).key('s');
  // Start surfaces as ProgramReplaced thrown out of run; the program is started by a "./" path.
  EXPECT_THROW(run(kovel), ProgramReplaced);
  ASSERT_EQ(programs().started.size(), 1u);
  EXPECT_EQ(programs().started[0], "./brax31s");
  EXPECT_TRUE(term.suspended()) << "the terminal is given back first";
  EXPECT_EQ(app.files.open_count(), 0u) << "every file is closed first";
}

// The not-found alert's lines, each expected with two spaces of padding on either side to fill 41
// columns.
constexpr const char* kNotFoundLines[] = {
    "   Manual is unable to locate a file ",
    "If this error occured when selecting ",
    "to run Brax, make sure Brax.exe is in",
    "the same directory as On-Line Manual ",
};

TEST_F(ManualTest, MissingMainProgramAfterColorComesBackInColorWithoutAsking) {
  // No program is made available here, so Start brings up the not-found alert.
  term.key(kKeyEnter).key(key_alt('f')).key('s');
  term.then([&] {
    // The alert, rows 6-12 and columns 20-60, shows its four lines and nothing else.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(at(6 + i, 20, 41), "  " + std::string(kNotFoundLines[i]) + "  ");
    // Rows 10 and 11 of the alert are blank.
    EXPECT_EQ(at(10, 20, 41), std::string(41, ' '));
    EXPECT_EQ(at(11, 20, 41), std::string(41, ' '));
    EXPECT_TRUE(term.row_text(12).find("< OK >") != std::string::npos);
  });
  term.key(kKeyEnter);
  EXPECT_FALSE(run(kovel));
  EXPECT_FALSE(term.shows("Select color"));
  EXPECT_FALSE(term.shows("unable to locate"));
  EXPECT_TRUE(app.color_mode);
  EXPECT_EQ(at(1, 10, 36), "On Line User Manual *** Brax 3.1 ***");
  EXPECT_EQ(term.screen().at(24, 1).bg, kBlue);
  EXPECT_TRUE(programs().started.empty());
}

TEST_F(ManualTest, MissingMainProgramAfterMonochromeAsksAgain) {
  // Tab moves from Color to Monochrome on the sign-on alert; since monochrome was chosen, closing
  // the not-found alert brings the sign-on alert back.
  term.key(kKeyTab).key(kKeyEnter);  // "Monochrome"
  term.key(key_alt('f')).key('s').key(kKeyEnter);
  term.then([&] { EXPECT_TRUE(term.shows("Select color or mono then Click File for menu")); });
  term.key(kKeyEnter);  // "Color" this time
  term.key(key_alt('f')).key('s').key(kKeyEnter);
  EXPECT_FALSE(run(kovel));
  EXPECT_FALSE(term.shows("Select color"));
  EXPECT_TRUE(app.color_mode);
  EXPECT_EQ(at(1, 10, 36), "On Line User Manual *** Brax 3.1 ***");
}

// The main program's file is there, but the system refuses to run it.
class RefusingProgramStarter : public ProgramStarter {
 public:
  // Always finds the program, so the not-found alert never appears.
  std::string locate(const std::string& program) const override { return "./" + program; }
  void replace_with(const std::string&, const std::function<void()>& before_exec) override {
    // Runs the callback a real replacement would run first, then fails with permission denied; the
    // viewer reports the error's code and carries on.
    before_exec();
    throw RuntimeError(kErrPermissionDenied, "brax31s");
  }
};

TEST_F(ManualTest, MainProgramThatWillNotRunIsReportedAndTheViewerGoesOn) {
  // Replaces the fixture's program starter for this test only.
  app.devices().programs = std::make_unique<RefusingProgramStarter>();
  term.key(kKeyEnter).key(key_alt('f')).key('s');
  term.then([&] {
    EXPECT_TRUE(term.shows("Manual is unable to start Brax"));
    EXPECT_TRUE(term.shows("(run-time error 70)"));
    EXPECT_FALSE(term.shows("unable to locate"));
  });
  // OK closes the report and the viewer still runs: File, Exit quits it.
  term.key(kKeyEnter).key(key_alt('f')).key('e');
  EXPECT_TRUE(run(kovel));
  EXPECT_TRUE(app.quit);
}

}  // namespace
}  // namespace brax
