#pragma once
// The 80 x 25 character-cell screen: a byte of code page 437, a colour
// pair of the 16-colour text palette and an underline mark (a button's
// access letter) in every cell. Rows and columns are 1-based.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace brax {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

// The 16-colour text palette.
enum Color : std::uint8_t {
  kBlack = 0, kBlue, kGreen, kCyan, kRed, kMagenta, kBrown, kLightGray,
  kDarkGray, kLightBlue, kLightGreen, kLightCyan, kLightRed, kLightMagenta, kYellow, kWhite,
};

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = kWhite;
  std::uint8_t bg = kBlack;
  bool underline = false;
  bool operator==(const Cell&) const = default;
};

class Grid {
 public:
  Cell& at(int row, int col) { return cells_[(row - 1) * kScreenCols + (col - 1)]; }
  const Cell& at(int row, int col) const { return cells_[(row - 1) * kScreenCols + (col - 1)]; }
  static bool inside(int row, int col) { return row >= 1 && row <= kScreenRows && col >= 1 && col <= kScreenCols; }
  void fill(Cell c) { cells_.fill(c); }
  // The bytes of `len` cells from (row, col), for tests and diagnostics.
  std::string text(int row, int col, int len) const;
  std::string row_text(int row) const { return text(row, 1, kScreenCols); }
  // The bytes of the underlined cells among `len` cells from (row, col).
  std::string underlined(int row, int col, int len) const;
  bool operator==(const Grid&) const = default;

 private:
  std::array<Cell, kScreenRows * kScreenCols> cells_{};
};

}  // namespace brax
