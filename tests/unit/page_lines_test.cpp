// The lines and pages of printout text, and the preview's index over them:
// every row read back as the printer's bytes put it on paper.
#include "devices/page_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "devices/printout_preview.h"
#include "devices/spooler_text.h"
#include "printout_pages.h"
#include "scratch_dir.h"

namespace brax {
namespace {

struct Collect : PageLines::Sink {
  std::vector<std::vector<std::string>> pages{{}};
  void line(std::uint64_t, std::string_view text) override { pages.back().emplace_back(text); }
  void page_end() override { pages.emplace_back(); }
};

std::vector<std::vector<std::string>> split(std::string_view text, std::size_t piece) {
  Collect c;
  PageLines lines(c);
  for (std::size_t at = 0; at < text.size(); at += piece) lines.add(text.substr(at, piece));
  lines.finish();
  c.pages.pop_back();  // opened by the last page end
  return c.pages;
}

using Pages = std::vector<std::vector<std::string>>;

TEST(PageLines, LinesAndPagesAsOnPaperCutAnywhere) {
  struct Case {
    std::string text;
    Pages pages;
  } cases[] = {
      {"a\r\nb\r\n\f\r\n", {{"a", "b"}}},                       // the CR LF after the last form feed feeds nothing
      {"a\r\n\f\r\nb\r\n\f\r\n", {{"a"}, {"", "b"}}},           // the head moves down a line on the new sheet
      {"a\fb\r\n", {{"a"}, {"b"}}},                             // a form feed after text ends its line
      {"\f\f", {{}, {}}},                                       // two empty sheets are fed
      {"a\r\n\f\r\n\r\n\f\r\n", {{"a"}, {"", ""}}},             // a sheet of empty lines before a form feed is fed
      {"a\r\n\f\r\n\r\n\r\n", {{"a"}}},                         // ... but not at the end
      {"no end", {{"no end"}}},
      {"\tx\ty\r\n", {{"        x       y"}}},                  // tabs to every eighth column
      {"", {}},
  };
  for (const Case& c : cases)
    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{1000}})
      EXPECT_EQ(split(c.text, piece), c.pages) << ::testing::PrintToString(c.text) << " piece " << piece;
}

// The preview's rows, read from anywhere, against the printer's bytes: box
// characters and accents, vertical tabs, empty lines after form feeds
// across the 64-line steps of the index, and an empty sheet.
TEST(PrintoutPreview, EveryRowFromAnyStartIsThePrintersLine) {
  std::string bytes = "\r\n\x82t\x82 \xC9\xCD\xBB \xB0\xB1\xB2\r\n";
  for (int i = 0; i < 150; ++i) bytes += "row " + std::to_string(i) + (i % 40 == 39 ? "\r\n\f\r\n" : "\r\n");
  for (int i = 0; i < 70; ++i) bytes += "\r\n";
  bytes += "tail\r\n\v\r\n\v\r\n\f\r\n\f\r\nlast\r\n\f\r\n";
  testing::ScratchDir dir;
  PrintoutPreview preview(dir.path().string());
  for (std::size_t at = 0; at < bytes.size(); at += 5) preview.write(std::string_view(bytes).substr(at, 5));
  preview.close();

  const std::vector<std::string> expected = testing::viewer_rows(bytes);
  ASSERT_EQ(preview.rows(), static_cast<std::int64_t>(expected.size()));
  EXPECT_EQ(preview.pages(), 6);
  for (std::int64_t first = 0; first < preview.rows(); first += 7) {
    const auto rows = preview.read(first, 22);
    ASSERT_EQ(rows.size(), std::min<std::size_t>(22, expected.size() - static_cast<std::size_t>(first)));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::string shown = rows[i].rule ? testing::rule_row(rows[i].page) : testing::screen_row(rows[i].text);
      EXPECT_EQ(shown, expected[static_cast<std::size_t>(first) + i]) << "row " << first + static_cast<std::int64_t>(i);
    }
  }
  // Finding goes on from the row after, wraps round, and takes either case.
  const auto row_of = [&](const std::string& text) {
    return std::find(expected.begin(), expected.end(), text) - expected.begin();
  };
  EXPECT_EQ(preview.find("ROW 1", -1), row_of("row 1"));
  EXPECT_EQ(preview.find("row 1", row_of("row 1")), row_of("row 10"));
  EXPECT_EQ(preview.find("LAST", row_of("last")), row_of("last"));
  EXPECT_EQ(preview.find("\x90T\x90", 3), row_of("\x82t\x82 \xC9\xCD\xBB \xB0\xB1\xB2"));  // É matches é
  EXPECT_EQ(preview.find("not there", 0), std::nullopt);
}

// While the printout is still being written the viewer reads what is in
// the file already, the page under way counted; stop() ends the writing.
TEST(PrintoutPreview, RowsGrowWhileThePrintoutIsWrittenAndStopEndsIt) {
  testing::ScratchDir dir;
  PrintoutPreview preview(dir.path().string());
  std::string bytes = "first page\r\n\f\r\n";
  for (int i = 0; bytes.size() < 200'000; ++i) bytes += "row " + std::to_string(i) + "\r\n";
  preview.write(bytes);
  EXPECT_FALSE(preview.complete());
  EXPECT_FALSE(preview.wait_for_end(std::chrono::milliseconds(1)));
  const std::int64_t rows = preview.rows();
  EXPECT_GT(rows, 10'000);  // the text flushed so far
  EXPECT_EQ(preview.pages(), 2);
  const auto shown = preview.read(0, 5);
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0].text, "first page");
  EXPECT_TRUE(shown[1].rule);
  EXPECT_EQ(shown[1].page, 2);
  EXPECT_EQ(shown[3].text, "row 0");
  EXPECT_EQ(preview.read(rows - 1, 1).at(0).text, "row " + std::to_string(rows - 4));
  preview.stop();
  EXPECT_THROW(preview.write("more\r\n"), PreviewClosed);
  preview.end(true);
  EXPECT_TRUE(preview.complete());
  EXPECT_TRUE(preview.failed());
}

}  // namespace
}  // namespace brax
