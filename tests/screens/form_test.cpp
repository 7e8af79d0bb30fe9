// The form helpers: a labelled, boxed edit field as it is drawn and typed
// into, and the moves from field to field.
#include "ui/form.h"

#include <gtest/gtest.h>

#include "screens/screen_fixture.h"
#include "ui/cp437.h"

namespace brax::testing {
namespace {

class FormTest : public ScreenTest {
 protected:
  // Interior from screen (4, 5): window cell (r, c) is screen (3 + r, 4 + c).
  void open_plain_window() {
    WindowParams params;
    params.row1 = 4;
    params.col1 = 5;
    params.row2 = 12;
    params.col2 = 60;
    ui.open_window(1, params);
  }
};

TEST_F(FormTest, LabelBoxAndFieldWhereTheTableSays) {
  open_plain_window();
  constexpr FormField kCity{"City:", 3, 2, 2, 7, 4, 14, 3, 8, 6, 5};
  open_form_field(ui, 1, kCity, "Ely");
  const Grid g = ui.compose();
  EXPECT_EQ(g.text(6, 6, 5), "City:");
  EXPECT_EQ(g.at(5, 11).ch, glyph::kTL1);
  EXPECT_EQ(g.at(7, 18).ch, glyph::kBR1);
  EXPECT_EQ(g.text(6, 12, 6), "Ely   ");
  EXPECT_EQ(g.at(6, 12).fg, kBlack);  // the window's colours
  EXPECT_EQ(g.at(6, 12).bg, kLightGray);
  EXPECT_EQ(ui.read_edit_field(1), "Ely");
}

TEST_F(FormTest, FieldTakesAtMostItsLengthWhateverTheTextOrTheTyping) {
  open_plain_window();
  constexpr FormField kZip{"Zip:", 3, 2, 2, 6, 4, 13, 3, 7, 6, 5};
  open_form_field(ui, 2, kZip, "7610199");
  EXPECT_EQ(ui.read_edit_field(2), "76101");
  term.key(kKeyEnd).key(kKeyBackspace).key(kKeyBackspace).type("2345").key(kKeyEnter);
  EXPECT_EQ(ui.wait_window_event(0, 2), kEventEnter);
  EXPECT_EQ(ui.read_edit_field(2), "76123");
}

TEST(FieldMoves, TabWrapsShiftTabStopsAtTheFirstAndTheButtonsLeadBackIn) {
  const struct {
    int current, count, next, previous;
  } cases[] = {
      {1, 10, 2, 1},    // Shift+Tab never goes before field 1
      {5, 10, 6, 4},
      {10, 10, 1, 9},   // Tab after the last wraps to the first
      {0, 10, 1, 10},   // from the buttons: Tab to the first, Shift+Tab to the last
      {1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(next_field(c.current, c.count), c.next) << c.current << " of " << c.count;
    EXPECT_EQ(previous_field(c.current, c.count), c.previous) << c.current << " of " << c.count;
  }
}

}  // namespace
}  // namespace brax::testing
