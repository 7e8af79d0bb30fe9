// Other accessory entry and browser on the scripted terminal: the start
// field, the page to fill, descriptions cut to the file width, the
// browser's heading and its stay on the saved page.
#include <string>
#include <vector>

#include "equipment/equipment_screens.h"
#include "screens/equipment_fixtures.h"

namespace brax {
namespace {

using testing::Cell;
using testing::kAccessoryCost;
using testing::kDescription;
using testing::page_of;
using testing::PageBytes;
using testing::read_bytes;

constexpr Cell description_at(int k) { return {3 * k + 4, 3}; }  // k from 0
constexpr Cell cost_at(int k) { return {3 * k + 4, 60}; }
constexpr int kSaveCol = 5, kExitCol = 60;
constexpr int kNextCol = 1, kPreviousCol = 17, kSaveChangesCol = 37, kBrowserExitCol = 63;

// Accessories k (from 0) with the given costs; an accessory with cost 0
// is still described.
PageBytes accessory_page(const std::vector<std::int64_t>& costs) {
  PageBytes p;
  for (std::size_t k = 0; k < costs.size(); ++k)
    p.text(kDescription[k], "Thing " + std::to_string(k + 1), 42).cost(kAccessoryCost[k], costs[k]);
  return p;
}

class OtherAccessoriesTest : public testing::EquipmentScreenTest {};

TEST_F(OtherAccessoriesTest, FirstAccessoryEverWithALongDescription) {
  const std::string typed(49, 'd');
  term.then([&] {
    EXPECT_EQ(rec_no(), "Rec# 1 ");
    EXPECT_EQ(at(3, scol(23), 23), "** Other Accessories **");
    EXPECT_EQ(at(srow(2), scol(18), 9), "Accessory");
    EXPECT_EQ(at(srow(2), scol(61), 4), "Cost");
    EXPECT_EQ(at(srow(16), scol(59), 1), "$");
    EXPECT_EQ(term.screen().at(srow(3), scol(2)).ch, glyph::kTL1);
    EXPECT_EQ(term.screen().at(srow(17), scol(68)).ch, glyph::kBR1);
    EXPECT_EQ(term.cursor(), (CursorPlace{srow(4), scol(3)}));
  });
  term.type(typed).key(kKeyTab).type("9.95");
  click_button(kSaveCol);
  term.keys({kKeyTab, kKeyEnter});
  ASSERT_TRUE(run(add_other_accessories));

  PageBytes expected;
  for (int k = 0; k < 5; ++k) expected.text(kDescription[k], "", 42);
  expected.text(396, std::string(42, 'd'), 42).cost(564, 99500);
  EXPECT_EQ(read_bytes("OTHER.ACC"), expected.str());
}

// A cost that does not read as an amount is refused at Save: the window
// keeps the typing with the cursor in that cost and the file is unchanged;
// typed with "$" and a thousands separator it is stored as it shows.
TEST_F(OtherAccessoriesTest, AnUnreadableCostIsRefusedAndTheWindowStays) {
  testing::write_pages("OTHER.ACC", {accessory_page({10000})});
  const std::string before = read_bytes("OTHER.ACC");
  term.type("Bipod").key(kKeyTab).type("1,5");
  click_button(kSaveCol);
  term.then([&] {
    EXPECT_TRUE(term.shows("Accessory 2 Cost: 1,5 is not an amount."));
    EXPECT_TRUE(term.shows("Type it as 1250 or 1,250.00."));
  });
  term.key(kKeyEnter);
  term.then([&] {
    EXPECT_FALSE(term.shows("is not an amount"));
    EXPECT_EQ(shown(description_at(1), 5), "Bipod");
    EXPECT_EQ(shown(cost_at(1), 4), "1,5 ");
    EXPECT_TRUE(cursor_at_row(cost_at(1)));
    EXPECT_EQ(read_bytes("OTHER.ACC"), before);
  });
  term.keys({kKeyBackspace, kKeyBackspace, kKeyBackspace}).type("$1,400");
  click_button(kSaveCol);
  term.keys({kKeyTab, kKeyEnter});
  ASSERT_TRUE(run(add_other_accessories));
  PageBytes expected = accessory_page({10000});
  expected.text(kDescription[1], "Bipod", 42).cost(kAccessoryCost[1], 14000000);
  EXPECT_EQ(read_bytes("OTHER.ACC"), expected.str());
}

TEST_F(OtherAccessoriesTest, StartFieldAndPageToFill) {
  const struct {
    std::vector<std::int64_t> costs;
    const char* rec;
    int start;  // accessory whose description is current
  } cases[] = {
      {{1, 1, 1}, "Rec# 1 ", 3},
      {{1, 1, 1, 1}, "Rec# 1 ", 4},
      {{0, 1, 1, 1, 1}, "Rec# 2 ", 0},
      {{1, 0, 1}, "Rec# 1 ", 2},
  };
  for (const auto& c : cases) {
    testing::write_pages("OTHER.ACC", {accessory_page(c.costs)});
    term.then([&] {
      EXPECT_EQ(rec_no(), c.rec);
      EXPECT_TRUE(cursor_at_row(description_at(c.start))) << c.rec << c.start;
    });
    click_button(kExitCol);
    ASSERT_TRUE(run(add_other_accessories));
  }
}

TEST_F(OtherAccessoriesTest, BrowserStaysOnTheSavedPageAndShowsTheStoredWidth) {
  PageBytes page2 = accessory_page({50000});
  page2.text(kDescription[1], std::string(42, 'L'), 42);
  testing::write_pages("OTHER.ACC", {accessory_page({10000}), page2});
  term.then([&] {
    EXPECT_EQ(at(srow(2), scol(23), 11), "Discription");
    EXPECT_FALSE(term.shows("Accessory"));
  });
  click_button(kNextCol);
  term.then([&] {
    EXPECT_EQ(shown(description_at(1), 43), std::string(42, 'L') + " ");
    EXPECT_EQ(shown(cost_at(0), 3), " 5 ");
    EXPECT_EQ(shown(cost_at(4), 3), " 0 ");
  });
  click(cost_at(4));
  term.key(kKeyEnd).key(kKeyBackspace).type("7.5");
  click_button(kSaveChangesCol);
  term.then([&] { EXPECT_EQ(rec_no(), "Rec# 2 "); });
  click_button(kPreviousCol);
  term.then([&] { EXPECT_EQ(rec_no(), "Rec# 1 "); });
  click_button(kBrowserExitCol);
  ASSERT_TRUE(run(browse_other_accessories));
  page2.cost(kAccessoryCost[4], 75000);
  EXPECT_EQ(page_of("OTHER.ACC", 2), page2.str());
  EXPECT_EQ(page_of("OTHER.ACC", 1), accessory_page({10000}).str());
}

}  // namespace
}  // namespace brax
