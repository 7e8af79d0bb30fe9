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
  constexpr FormField kCity{.label = "City:", .label_at = {3, 2}, .box = {2, 7, 4, 14}, .at = {3, 8}, .width = 6,
                           .max_length = 5};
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

TEST_F(FormTest, TypingStopsAtTheMaximumButALongerStoredTextShowsWhole) {
  open_plain_window();
  constexpr FormField kZip{.label = "Zip:", .label_at = {3, 2}, .box = {2, 6, 4, 13}, .at = {3, 7}, .width = 6,
                           .max_length = 5};
  open_form_field(ui, 1, kZip, "");
  open_form_field(ui, 2, kZip, "12345-6789");
  EXPECT_EQ(ui.read_edit_field(2), "12345-6789");
  // Field 1 takes five characters; field 2 keeps its ten, no more.
  term.type("761019").key(kKeyTab).key(kKeyBackspace).key(kKeyBackspace).type("ABC").key(kKeyEnter);
  EXPECT_EQ(ui.wait_window_event(0, 1), kEventTab);
  EXPECT_EQ(ui.wait_window_event(0, 2), kEventEnter);
  EXPECT_EQ(ui.read_edit_field(1), "76101");
  EXPECT_EQ(ui.read_edit_field(2), "12345-67AB");
  EXPECT_EQ(term.beeps(), 2);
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
