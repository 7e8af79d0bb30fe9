// Options > General Setup in a real terminal: fill in the owner, Tab on to
// the printer step, choose LPT2:, come back to the dialog, Save; SETUP.INF
// then holds exactly what was entered.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "e2e/tmux_session.h"

namespace brax::e2e {
namespace {

// Screen cell (1-based) of the first occurrence of `text`, counting
// characters rather than the bytes of the UTF-8 line; (0, 0) if absent.
std::pair<int, int> cell_of(TmuxSession& t, const std::string& text) {
  const auto lines = t.lines();
  for (std::size_t r = 0; r < lines.size(); ++r) {
    const auto at = lines[r].find(text);
    if (at == std::string::npos) continue;
    int col = 1;
    for (std::size_t i = 0; i < at; ++i)
      if ((static_cast<unsigned char>(lines[r][i]) & 0xC0) != 0x80) ++col;
    return {static_cast<int>(r) + 1, col};
  }
  return {0, 0};
}

TEST(SetupDialogsE2E, OwnerThenPrinterPortThenSave) {
  TmuxSession t(BRAX31S_PATH);
  ASSERT_TRUE(t.wait_for("Monochrome"));
  t.key("Enter");
  ASSERT_TRUE(t.wait_gone("Version 3.1"));

  t.keys({"M-o", "g"});
  ASSERT_TRUE(t.wait_for("Fire Arms Owner Information"));
  t.type("Ann Oakley");
  for (const char* text : {"12 Range Road", "Dallas", "TX", "750019", "214-555-1212"}) {
    t.key("Tab");
    t.type(text);
  }
  t.key("Tab");  // after Ph#: the printer step
  ASSERT_TRUE(t.wait_for("Serial port:"));
  EXPECT_EQ(t.screen().find("Fire Arms Owner Information"), std::string::npos);
  const auto [row, col] = cell_of(t, "LPT2:");
  ASSERT_GT(row, 0);
  t.click(row, col + 1);

  // The dialog again, from the file, with the new device.
  ASSERT_TRUE(t.wait_for("LPT2:"));
  ASSERT_TRUE(t.wait_for("Fire Arms Owner Information"));
  EXPECT_NE(t.row(7).find("Ann Oakley"), std::string::npos);
  EXPECT_NE(t.row(13).find("75001 "), std::string::npos);
  EXPECT_NE(t.row(16).find("LPT2:"), std::string::npos);
  const auto [save_row, save_col] = cell_of(t, "< Save >");
  ASSERT_EQ(save_row, 19);
  t.click(save_row, save_col + 2);
  ASSERT_TRUE(t.wait_gone("Fire Arms Owner Information"));

  std::string expected(196, '\0');
  auto put = [&](std::size_t offset, std::size_t width, const std::string& text) {
    expected.replace(offset, width, (text + std::string(width, ' ')).substr(0, width));
  };
  put(0, 35, "Ann Oakley");
  put(75, 40, "12 Range Road");
  put(115, 15, "Dallas");
  put(130, 2, "TX");
  put(132, 10, "75001");
  put(142, 12, "214-555-1212");
  put(154, 15, "LPT2:");
  EXPECT_EQ(t.read_file("SETUP.INF"), expected);

  t.key("F6");
  ASSERT_TRUE(t.wait_exit());
}

}  // namespace
}  // namespace brax::e2e
