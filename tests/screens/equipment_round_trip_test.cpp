// A browser's "Save Changes" without an edit writes every page back byte
// for byte, in all three equipment files: random bytes, zero bytes inside
// texts, bytes above 127, costs at the ends of the range and costs longer
// than their fields take when typed.
#include <functional>
#include <random>
#include <string>

#include "equipment/equipment_screens.h"
#include "screens/equipment_fixtures.h"

namespace brax {
namespace {

using testing::PageBytes;
using testing::read_bytes;

struct Browser {
  const char* file;
  void (*screen)(App&);
  std::size_t field1;  // page offset of the text in edit field 1
  int save_changes_col;
};
constexpr Browser kBrowsers[] = {
    {"RELOAD.ACC", browse_reloading_equipment, 0, 37},
    {"DIESET.ACC", browse_die_sets, 240, 43},
    {"OTHER.ACC", browse_other_accessories, 396, 37},
};

// Pages that field 1 does not leave empty (an empty one is refused).
std::string odd_pages(std::size_t field1) {
  std::mt19937 random(20240613);
  std::string random_page(704, '\0');
  for (char& c : random_page) c = static_cast<char>(random() & 0xFF);
  random_page[field1] = 'R';

  PageBytes extremes('\xFF');  // every cost -0.0001
  extremes.put(field1, std::string("Z\0\xE9\x80 x", 6));  // a zero byte inside, bytes above 127
  for (const std::size_t cost : {32u, 72u, 232u, 271u, 388u, 564u, 646u})
    extremes.cost(cost, INT64_MIN);
  for (const std::size_t cost : {112u, 310u, 572u}) extremes.cost(cost, INT64_MAX);
  for (const std::size_t cost : {152u, 349u, 580u}) extremes.cost(cost, 12999900);  // " 1299.99"
  return random_page + extremes.str();
}

class EquipmentRoundTripTest : public testing::EquipmentScreenTest {};

TEST_F(EquipmentRoundTripTest, SaveChangesWithoutAnEditWritesTheSameBytes) {
  for (const Browser& b : kBrowsers) {
    const std::string before = odd_pages(b.field1);
    testing::write_bytes(b.file, before);
    click_button(b.save_changes_col);  // page 1
    click_button(1);                   // Next Record: page 2
    term.then([&] { EXPECT_EQ(rec_no(), "Rec# 2 ") << b.file; });
    click_button(b.save_changes_col);
    click_button(63);  // Exit
    ASSERT_TRUE(run(b.screen)) << b.file;
    EXPECT_EQ(read_bytes(b.file), before) << b.file;
    EXPECT_EQ(term.beeps(), 0) << b.file;
  }
}

}  // namespace
}  // namespace brax
