#pragma once
// What the load screen tests share: where the entry windows stand on the
// screen, load file bytes as the format gives them, list navigation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "record_bytes.h"
#include "screens/screen_fixture.h"
#include "terminal/keys.h"

namespace brax::testing {

// Main window interior from screen row 4, column 5; extended from row 19.
inline int main_row(int wrow) { return 3 + wrow; }
inline int ext_row(int wrow) { return 18 + wrow; }
inline int load_col(int wcol) { return 4 + wcol; }

// A caliber header straight from the file format.
inline std::string header_bytes(const std::string& name, const std::string& max, const std::string& trim) {
  std::string h(302, '\0');
  h.replace(16, 5, padded(max, 5));
  h.replace(155, 28, padded(name, 28));
  h.replace(232, 5, padded(trim, 5));
  return h;
}

class LoadScreenTest : public ScreenTest {
 protected:
  // Picks item n (from 1) of the list box on screen.
  void pick(int n) {
    for (int i = 1; i < n; ++i) term.key(kKeyDown);
    term.key(kKeyEnter);
  }
  // Record n of a file as stored, 302 bytes.
  static std::string load_record(const std::string& file, int n) {
    return read_bytes(file).substr(static_cast<std::size_t>(n - 1) * 302, 302);
  }
};

}  // namespace brax::testing
