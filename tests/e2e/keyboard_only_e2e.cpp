// A terminal that sends no mouse events: two rifles entered and browsed in
// a real terminal by keys alone, buttons pressed by Alt and their
// underlined letters, checked byte for byte in RIFLE.DAT.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/firearm_fixtures.h"

namespace brax::e2e {
namespace {

std::string rifle(const std::string& make, const std::string& model, const std::string& serial,
                  const std::string& caliber) {
  return padded(make, 24) + padded(model, 20) + padded(serial, 20) + padded(caliber, 20) + padded("", 4) +
         padded("", 10) + money_bytes(0) + padded("", 23) + std::string(8, '\0') + money_bytes(0) +
         std::string(18, '\0') + padded("", 57);
}

// Colour chosen, then File > New / Add through the menu, Rifles from the
// list: the rifle entry window, by keys alone.
void open_rifle_entry_by_keys(TmuxSession& t) {
  ASSERT_TRUE(t.wait_for("Monochrome"));
  t.key("M-c");  // < Color >
  ASSERT_TRUE(t.wait_gone("Version 3.1"));
  t.key("M-f");
  ASSERT_TRUE(t.wait_for("New / Add"));
  t.key("n");
  ASSERT_TRUE(t.wait_for("HandGuns"));
  t.keys({"Down", "Enter"});
  ASSERT_TRUE(t.wait_for(" ** Rifles ** "));
}

TEST(KeyboardOnlyE2E, EntersAndBrowsesRiflesByKeyboardAlone) {
  TmuxSession t(BRAX31S_PATH);
  ASSERT_NO_FATAL_FAILURE(open_rifle_entry_by_keys(t));
  // The access letters reach the terminal underlined: S, H and C of
  // < Save >, < Help > and < Cancel >.
  const std::string colors = t.screen_with_colors();
  for (const char* letter : {"\x1b[4mS", "\x1b[4mH", "\x1b[4mC"})
    EXPECT_NE(colors.find(letter), std::string::npos) << letter + 1;

  t.type("Remington");
  t.key("Tab");
  t.type("700 BDL");
  t.key("Tab");
  t.type("A123456");
  t.key("Tab");
  t.type(".30-06");
  t.key("M-s");  // < Save >
  ASSERT_TRUE(t.wait_for("Add Another ?"));
  t.key("M-y");
  ASSERT_TRUE(t.wait_gone("Add Another ?"));
  ASSERT_TRUE(t.wait_gone("Remington"));  // a fresh window for the next one
  t.type("Ruger");
  t.key("Tab");
  t.type("10/22");
  t.key("M-s");
  ASSERT_TRUE(t.wait_for("Add Another ?"));
  t.key("M-n");
  ASSERT_TRUE(t.wait_gone(" ** Rifles ** "));
  EXPECT_EQ(t.read_file("RIFLE.DAT"), rifle("Remington", "700 BDL", "A123456", ".30-06") + rifle("Ruger", "10/22", "", ""));

  // File > View / Edit > Rifles, then page with < Next > and < Previous >.
  t.key("F2");
  ASSERT_TRUE(t.wait_for("HandGuns"));
  t.keys({"Down", "Enter"});
  ASSERT_TRUE(t.wait_for("Rec# 1 "));
  EXPECT_TRUE(t.wait_for("Remington"));
  t.key("M-n");
  ASSERT_TRUE(t.wait_for("Rec# 2 "));
  EXPECT_TRUE(t.wait_for("Ruger"));
  EXPECT_TRUE(t.wait_for("10/22"));
  t.key("M-p");
  ASSERT_TRUE(t.wait_for("Rec# 1 "));
  EXPECT_TRUE(t.wait_for("700 BDL"));
  t.key("M-e");  // < Exit >
  ASSERT_TRUE(t.wait_gone(" ** Rifles ** "));

  t.key("F6");
  EXPECT_TRUE(t.wait_exit());
}

// One cell of a captured row: its character (the first byte of it) and the
// foreground colour and underline the terminal was told to show it in.
struct ShownCell {
  char ch;
  int fg;  // -1: the default
  bool underline;
};

// The cells of a row captured with its SGR sequences (capture-pane -e).
std::vector<ShownCell> shown_cells(const std::string& row) {
  std::vector<ShownCell> cells;
  int fg = -1;
  bool underline = false;
  for (std::size_t i = 0; i < row.size();) {
    if (row[i] == '\x1b' && i + 1 < row.size() && row[i + 1] == '[') {
      const std::size_t end = row.find('m', i);
      if (end == std::string::npos) break;
      std::vector<int> params;
      std::size_t at = i + 2;
      while (at <= end) {
        const std::size_t next = std::min(row.find(';', at), end);
        params.push_back(next > at ? std::stoi(row.substr(at, next - at)) : 0);
        at = next + 1;
      }
      for (std::size_t k = 0; k < params.size(); ++k) {
        const int p = params[k];
        if (p == 0) fg = -1, underline = false;
        else if (p == 4) underline = true;
        else if (p == 24) underline = false;
        else if (p >= 30 && p <= 37) fg = p - 30;
        else if (p == 39) fg = -1;
        else if (p >= 90 && p <= 97) fg = p - 90 + 8;
        else if ((p == 38 || p == 48) && k + 2 < params.size()) k += 2;  // 256-colour forms
      }
      i = end + 1;
      continue;
    }
    const unsigned char byte = static_cast<unsigned char>(row[i]);
    if (byte < 0x80 || byte >= 0xC0) cells.push_back({row[i], fg, underline});
    ++i;
  }
  return cells;
}

// The Linux console cannot underline coloured text: there the access
// letters show in the menu bar's access-letter colour (red), the letter
// alone, the brackets and the rest of the title as they were.
TEST(KeyboardOnlyE2E, AccessLettersAreMarkedUnderTermLinux) {
  TmuxSession t("TERM=linux " + shell_quote(BRAX31S_PATH));
  ASSERT_NO_FATAL_FAILURE(open_rifle_entry_by_keys(t));
  const std::vector<std::string> plain = t.lines();
  int row = -1;
  for (std::size_t r = 0; r < plain.size(); ++r)
    if (plain[r].find("< Save >") != std::string::npos) row = static_cast<int>(r);
  ASSERT_GE(row, 0) << t.screen();
  std::vector<std::string> colored;
  {
    const std::string text = t.screen_with_colors();
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t nl = text.find('\n', start);
      colored.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
  }
  ASSERT_GT(colored.size(), static_cast<std::size_t>(row));
  const std::vector<ShownCell> cells = shown_cells(colored[static_cast<std::size_t>(row)]);
  std::string text, marked;
  for (const ShownCell& c : cells) {
    text += c.ch;
    if (c.fg == 1) marked += c.ch;
    EXPECT_FALSE(c.underline) << "no underline reaches a terminal that cannot show it";
  }
  EXPECT_EQ(marked, "SHC") << text;
  const std::size_t save = text.find("< Save >");
  ASSERT_NE(save, std::string::npos) << text;
  EXPECT_EQ(cells[save + 2].fg, 1);  // S
  EXPECT_NE(cells[save].fg, 1);      // <
  EXPECT_NE(cells[save + 3].fg, 1);  // a
  t.key("M-c");  // < Cancel >
  ASSERT_TRUE(t.wait_gone(" ** Rifles ** "));
  t.key("F6");
  EXPECT_TRUE(t.wait_exit());
}

}  // namespace
}  // namespace brax::e2e
