#pragma once
// What the firearm screen tests share: window 1's place on the screen and
// where its ten fields stand, record bytes as the file holds them, and a
// fixture on the Rifles file.
#include "record_bytes.h"
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "records/firearm_record.h"
#include "screens/screen_fixture.h"

namespace brax::testing {

// Window 1's interior starts at screen row 4, column 5.
inline int srow(int wrow) { return 3 + wrow; }
inline int scol(int wcol) { return 4 + wcol; }

struct Place {
  int row, col;  // window coordinates
};
// Edit fields 1-10 as laid out on the screen.
inline constexpr Place kFieldAt[] = {{2, 9},   {2, 48},  {5, 12},  {5, 47}, {8, 18},
                                     {8, 52},  {11, 20}, {11, 46}, {14, 9}, {17, 44}};


inline std::string bytes_of(const FirearmRecord& r) { return std::string(r.bytes.begin(), r.bytes.end()); }

// The records one after another, then `tail` (a partial record, say).
inline void write_firearm_file(const std::string& name, const std::vector<FirearmRecord>& records,
                               const std::string& tail = "") {
  std::string data;
  for (const auto& r : records) data += bytes_of(r);
  write_bytes(name, data + tail);
}

// RIFLE.DAT of records 1..count made by `make`; the numbers in `deleted`
// carry the deleted marker.
inline void write_rifle_file(int count, const std::function<FirearmRecord(int)>& make,
                             const std::vector<int>& deleted = {}, const std::string& tail = "") {
  std::vector<FirearmRecord> records;
  for (int n = 1; n <= count; ++n) {
    records.push_back(make(n));
    for (int d : deleted)
      if (d == n) records.back().mark_deleted();
  }
  write_firearm_file("RIFLE.DAT", records, tail);
}

// The firearm screens on RIFLE.DAT under the title " ** Rifles ** ".
class FirearmScreenTest : public ScreenTest {
 protected:
  FirearmScreenTest() {
    app.category_title = " ** Rifles ** ";
    app.firearm_file = "RIFLE.DAT";
  }

  void click_field(int n) { term.click(srow(kFieldAt[n - 1].row), scol(kFieldAt[n - 1].col)); }
  // Inside the caption, past "< ".
  void click_button(Place b) { term.click(srow(b.row), scol(b.col) + 2); }

  // Record n (from 1) of RIFLE.DAT as stored, 220 bytes.
  static std::string record(int n) {
    return read_bytes("RIFLE.DAT").substr(static_cast<std::size_t>(n - 1) * 220, 220);
  }
};

}  // namespace brax::testing
