#pragma once
// What the equipment screen tests share: window 1's place on the screen,
// pages as the files hold them (built from offsets written out here, not
// from the program's layout table), and the page files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "record_bytes.h"
#include "screens/screen_fixture.h"
#include "common/cp437.h"

namespace brax::testing {

// A page of 704 bytes, built by offset.
class PageBytes {
 public:
  explicit PageBytes(char fill = '\0') : bytes_(704, fill) {}
  PageBytes& put(std::size_t offset, const std::string& b) {
    bytes_.replace(offset, b.size(), b);
    return *this;
  }
  PageBytes& text(std::size_t offset, const std::string& t, std::size_t width) { return put(offset, padded(t, width)); }
  PageBytes& cost(std::size_t offset, std::int64_t ten_thousandths) { return put(offset, money_bytes(ten_thousandths)); }
  const std::string& str() const { return bytes_; }

 private:
  std::string bytes_;
};

// Page offsets of the file format.
inline constexpr std::size_t kReloadingSlot[] = {0, 40, 80, 120, 200};  // press .. tumbler
inline constexpr std::size_t kDieSetRow[] = {240, 279, 318, 357};
inline constexpr std::size_t kDescription[] = {396, 438, 480, 522, 604};
inline constexpr std::size_t kAccessoryCost[] = {564, 572, 580, 588, 646};

inline void write_pages(const std::string& name, const std::vector<PageBytes>& pages, const std::string& tail = "") {
  std::string data;
  for (const auto& p : pages) data += p.str();
  write_bytes(name, data + tail);
}

inline std::string page_of(const std::string& name, int n) {
  return read_bytes(name).substr(static_cast<std::size_t>(n - 1) * 704, 704);
}

struct Cell {
  int row, col;  // window coordinates
};

class EquipmentScreenTest : public ScreenTest {
 protected:
  // Every script is used up by the screens it drives.
  void TearDown() override { EXPECT_TRUE(term.script_done()); }

  // Window 1's interior starts at screen row 4, column 5.
  static int srow(int wrow) { return 3 + wrow; }
  static int scol(int wcol) { return 4 + wcol; }

  void click(Cell c) { term.click(srow(c.row), scol(c.col)); }
  // A button on the button row, inside its caption past "< ".
  void click_button(int col) { term.click(srow(20), scol(col) + 2); }

  std::string shown(Cell c, int len) const { return at(srow(c.row), scol(c.col), len); }
  std::string rec_no() const { return at(3, 5, 7); }
  bool cursor_at_row(Cell c) const { return term.cursor().row == srow(c.row) && term.cursor().col >= scol(c.col); }
  // The cursor rests on a button of the button row, no field is current.
  bool cursor_on_buttons() const { return term.cursor().row == srow(20); }
};

}  // namespace brax::testing
