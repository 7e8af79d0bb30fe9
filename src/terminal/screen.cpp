/*
 * Copies cell bytes out of one grid row, stopping at column 80 so that a run past the right edge
 * is cut short instead of reading into the next row.
 */
#include "terminal/screen.h"

namespace brax {

std::string Grid::text(int row, int col, int len) const {
  std::string out;
  for (int c = col; c < col + len && c <= kScreenCols; ++c) out.push_back(static_cast<char>(at(row, c).ch));
  return out;
}

std::string Grid::underlined(int row, int col, int len) const {
  std::string out;
  for (int c = col; c < col + len && c <= kScreenCols; ++c)
    if (at(row, c).underline) out.push_back(static_cast<char>(at(row, c).ch));
  return out;
}

}  // namespace brax
