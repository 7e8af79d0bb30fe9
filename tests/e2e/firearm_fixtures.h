#pragma once
// What the firearm end-to-end tests share: record bytes as the file holds
// them, and finding a text on the terminal's screen to click it.
#include "record_bytes.h"
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"

namespace brax::e2e {

using testing::money_bytes;
using testing::padded;

// A firearm record straight from the file format; the reserved bytes are zero.
inline std::string firearm(const std::string& make, const std::string& model, const std::string& serial,
                               const std::string& caliber, std::int64_t price, std::int64_t cost) {
  return padded(make, 24) + padded(model, 20) + padded(serial, 20) + padded(caliber, 20) + padded("22", 4) +
         padded("1995", 10) + money_bytes(price) + padded("Scope", 23) + std::string(8, '\0') + money_bytes(cost) +
         std::string(18, '\0') + padded("Range gun", 57);
}

// SETUP.INF of Ann Oakley in Fort Worth, printing to `port`.
inline std::string setup_file(const std::string& port) {
  std::string setup(196, '\0');
  setup.replace(0, 35, padded("Ann Oakley", 35));
  setup.replace(75, 40, padded("12 Range Road", 40));
  setup.replace(115, 15, padded("Fort Worth", 15));
  setup.replace(130, 2, "TX");
  setup.replace(132, 10, padded("76101", 10));
  setup.replace(142, 12, "817-555-0199");
  setup.replace(154, 15, padded(port, 15));
  return setup;
}

// A firearm's row in the printouts as UTF-8 text, the cost as printed ("  $475.50").
inline std::string printed_row(const std::string& make, const std::string& model, const std::string& serial,
                               const std::string& caliber, const std::string& cost) {
  // The make may hold a two-byte UTF-8 letter: pad it to 17 characters.
  std::size_t extra = 0;
  for (char c : make) extra += (static_cast<unsigned char>(c) & 0xC0) == 0x80;
  return padded(make, 17 + extra) + padded(model, 17) + padded(serial, 15) + padded(caliber, 17) + cost;
}

// The lines every firearm printout of setup_file()'s owner starts with.
inline std::vector<std::string> printout_head(const std::string& date) {
  return {std::string(), date, std::string(),
          "*** PERSONAL FIREARM INVENTORY OF  " + padded("Ann Oakley", 35),
          std::string(35, ' ') + padded("12 Range Road", 40),
          std::string(35, ' ') + "Fort Worth  TX  " + padded("76101", 10),
          std::string(),
          "                           Phone # 817-555-0199",
          std::string(), std::string()};
}

inline const char* const kColumnHeadings =
    " MAKE             MODEL          SERIAL NO.      CALIBER      REPLACEMENT COST ";

// The single-record printout of rifle `number` made by firearm(), one
// string a line, without line ends and the closing form feed.
inline std::vector<std::string> single_record_lines(const std::string& date, int number, const std::string& row) {
  const std::string rule(79, '_');
  auto lines = printout_head(date);
  for (const std::string& line : {
           std::string(15, ' ') + "********* ** Rifles ** *********  RECORD #  " + std::to_string(number) + " ",
           std::string(79, ' '),
           std::string(kColumnHeadings),
           rule,
           row,
           std::string(), std::string(),
           std::string("  BARREL LENGTH      DATE PURCHASED                ACCESSORIES   "),
           rule,
           "    22   .in" + std::string(12, ' ') + padded("1995", 10) + "    Scope",
           std::string(), std::string(),
           std::string("                                    NOTES  "),
           rule,
           "    " + padded("Range gun", 57),
       })
    lines.push_back(line);
  return lines;
}

// LPT1: goes to the spooler only where this machine has no first parallel
// printer; else try the second; a machine with both cannot run this test.
inline std::string spooled_parallel_port() {
  auto has = [](const char* a, const char* b) { return std::filesystem::exists(a) || std::filesystem::exists(b); };
  if (!has("/dev/lp0", "/dev/usb/lp0")) return "LPT1:";
  if (!has("/dev/lp1", "/dev/usb/lp1")) return "LPT2:";
  return "";
}


// 1-based screen column of `text` in a UTF-8 row (box glyphs take several bytes), or 0.
inline int column_of(const std::string& row, const std::string& text) {
  const auto at = row.find(text);
  if (at == std::string::npos) return 0;
  int col = 1;
  for (std::size_t i = 0; i < at; ++i)
    if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) ++col;
  return col;
}

struct ScreenCell {
  int row = 0, col = 0;  // 1-based; 0 when not found
};

// The first place `text` shows on the screen, top row first.
inline ScreenCell find_on_screen(TmuxSession& t, const std::string& text) {
  const auto lines = t.lines();
  for (std::size_t r = 0; r < lines.size(); ++r)
    if (const int col = column_of(lines[r], text)) return {static_cast<int>(r) + 1, col};
  return {};
}

// From the sign-on, in colour: the category list of File > New / Add (F1)
// or View / Edit (F2), and a click on `category` ("Rifles").
inline void choose_firearm_category(TmuxSession& t, const std::string& shortcut, const std::string& category) {
  ASSERT_TRUE(t.wait_for("Monochrome"));
  t.key("Enter");  // Color
  ASSERT_TRUE(t.wait_gone("Version 3.1"));
  t.key(shortcut);
  ASSERT_TRUE(t.wait_for(category));
  const ScreenCell at = find_on_screen(t, category);
  ASSERT_GT(at.row, 0);
  t.click(at.row, at.col);
}

// Clicks each caption in turn, waiting for it to appear first: a menu's
// lists, one after the other.
inline void click_through(TmuxSession& t, std::initializer_list<const char*> captions) {
  for (const char* caption : captions) {
    ASSERT_TRUE(t.wait_for(caption)) << caption;
    const ScreenCell at = find_on_screen(t, caption);
    ASSERT_GT(at.row, 0) << caption;
    t.click(at.row, at.col);
  }
}

}  // namespace brax::e2e
