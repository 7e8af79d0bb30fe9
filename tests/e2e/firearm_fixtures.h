#pragma once
// What the firearm end-to-end tests share: record bytes as the file holds
// them, and finding a text on the terminal's screen to click it.
#include "record_bytes.h"
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "e2e/tmux_session.h"

namespace brax::e2e {

using testing::money_bytes;
using testing::padded;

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

}  // namespace brax::e2e
