// Access letters of the toolbox's buttons: which letter each button gets,
// that it shows underlined in every look, and that Alt+it presses the button
// in a window, an alert and the list box.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "screens/screen_fixture.h"

namespace brax::testing {
namespace {

TEST(AccessLetters, FirstLetterNoEarlierButtonTook) {
  const struct {
    std::vector<std::string> titles;
    std::vector<int> positions;
  } cases[] = {
      {{"Save", "Help", "Cancel"}, {0, 0, 0}},
      // Print finds P taken and takes its r.
      {{"Next", "Previous", "Save Changes", "Print", "Delete", "Help", "Exit"}, {0, 0, 0, 1, 0, 0, 0}},
      // Case does not matter: "SAVE" cannot have s again.
      {{"save", "SAVE", "Save As"}, {0, 1, 2}},
      // Every letter of the third title is taken: it has none.
      {{"Ab", "Ba", "AB"}, {0, 0, -1}},
      // Blanks, digits and marks are skipped; a title without letters has none.
      {{"  Ok", "^Back^", "100", "", "Printer Port:"}, {2, 1, -1, -1, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(access_letter_positions(c.titles), c.positions) << c.titles.front();
}

class ButtonAccessTest : public ScreenTest {
 protected:
  // Interior rows 4-10, columns 5-40: window (r, c) is screen (3 + r, 4 + c).
  void open_window_with_buttons() {
    WindowParams params;
    params.row1 = 4;
    params.col1 = 5;
    params.row2 = 10;
    params.col2 = 40;
    ui.open_window(1, params);
    ui.open_button(kSave, kButtonNormal, "Save", 6, 1, 0, 0, kPushButton);       // "< Save >" at (9, 5)
    ui.open_button(kStop, kButtonDefault, "Stop", 6, 10, 0, 0, kPushButton);     // (9, 14)
    ui.open_button(kCancel, kButtonPressed, "Cancel", 6, 19, 0, 0, kPushButton);  // (9, 23)
    ui.open_button(kSteel, kBoxClear, "Steel", 4, 1, 0, 0, kCheckBox);           // "[ ] Steel" at (7, 5)
  }
  static constexpr int kSave = 4, kStop = 5, kCancel = 6, kSteel = 7;
};

TEST_F(ButtonAccessTest, AccessLettersShowUnderlinedInEveryLook) {
  open_window_with_buttons();
  Grid g = ui.compose();
  EXPECT_EQ(g.text(9, 5, 28), "< Save > < Stop > < Cancel >");
  EXPECT_EQ(g.underlined(9, 5, 8), "S");   // normal
  EXPECT_EQ(g.underlined(9, 14, 8), "t");  // default; S went to Save
  EXPECT_TRUE(g.at(9, 17).underline);
  EXPECT_EQ(g.underlined(9, 23, 10), "C");  // pressed
  EXPECT_EQ(g.underlined(7, 5, 9), "e");    // the check box: S and t are taken
  EXPECT_TRUE(g.at(7, 11).underline);
  EXPECT_EQ(g.underlined(1, 1, 80) + g.underlined(8, 1, 80) + g.underlined(10, 1, 80), "");  // nothing else

  ui.set_button_state(kSave, kButtonPressed);
  ui.set_button_state(kCancel, kButtonNormal);
  ui.toggle_button(kSteel);
  g = ui.compose();
  EXPECT_EQ(g.underlined(9, 5, 8), "S");
  EXPECT_EQ(g.underlined(9, 23, 10), "C");
  EXPECT_EQ(g.text(7, 5, 9), "[X] Steel");
  EXPECT_EQ(g.underlined(7, 5, 9), "e");
}

TEST_F(ButtonAccessTest, ReopeningAButtonWithAnotherTitleMovesTheLettersAfterIt) {
  open_window_with_buttons();
  ui.open_button(kSave, kButtonNormal, "Load", 6, 1, 0, 0, kPushButton);  // S is free again
  const Grid g = ui.compose();
  EXPECT_EQ(g.underlined(9, 5, 8), "L");
  EXPECT_EQ(g.underlined(9, 14, 8), "S");
  EXPECT_FALSE(g.at(9, 17).underline);  // the old t no longer marked
  EXPECT_EQ(g.underlined(7, 5, 9), "t");
  EXPECT_TRUE(g.at(7, 10).underline);
}

TEST_F(ButtonAccessTest, AltLetterPressesTheButtonAsAClickWould) {
  open_window_with_buttons();
  ui.open_edit_field(1, "ab", 2, 1, 0, 0, 10, 10);
  const struct {
    int key;
    int button;
  } cases[] = {
      {key_alt('s'), kSave},
      {key_alt('T'), kStop},      // Shift does not matter
      {key_alt('c'), kCancel},    // pressed look or not
      {key_alt('e'), kSteel},     // a check box is reported, not ticked
  };
  for (const auto& c : cases) {
    term.key(key_alt('z')).key(key_alt('o')).key(c.key);  // letters no button has are ignored
    EXPECT_EQ(ui.wait_window_event(0, 1), kEventButton) << c.key;
    EXPECT_EQ(ui.last_dialog_event(0), kEventButton);
    EXPECT_EQ(ui.last_dialog_event(1), c.button);
  }
  EXPECT_EQ(ui.button_state(kSteel), kBoxClear);
  EXPECT_EQ(ui.button_state(kCancel), kButtonPressed);

  // The field keeps its own keys: typed letters go in, Alt+S still saves.
  term.type("Sc").key(key_alt('s'));
  EXPECT_EQ(ui.wait_window_event(0, 1), kEventButton);
  EXPECT_EQ(ui.last_dialog_event(1), kSave);
  EXPECT_EQ(ui.read_edit_field(1), "abSc");

  // A button held down by the mouse comes back up when Alt presses another.
  term.press(9, 7).key(key_alt('t'));
  EXPECT_EQ(ui.wait_window_event(kSave, 0), kEventButton);
  EXPECT_EQ(ui.last_dialog_event(1), kStop);
  EXPECT_EQ(ui.button_state(kSave), kButtonNormal);
  EXPECT_EQ(ui.compose().at(9, 7).bg, kLightGray);
}

TEST_F(ButtonAccessTest, OnlyTheActiveWindowsButtonsAnswer) {
  open_window_with_buttons();
  WindowParams params;
  params.row1 = 14;
  params.col1 = 10;
  params.row2 = 18;
  params.col2 = 50;
  ui.open_window(2, params);
  ui.open_button(1, kButtonDefault, "Exit", 2, 2, 0, 0, kPushButton);
  term.key(key_alt('s')).key(key_alt('e'));  // Save is in the window below
  EXPECT_EQ(ui.wait_window_event(1, 0), kEventButton);
  EXPECT_EQ(ui.last_dialog_event(1), 1);
}

TEST_F(ButtonAccessTest, AltLetterAnswersAnAlert) {
  const struct {
    const char *b1, *b2, *b3;
    int key;
    int answer;
  } cases[] = {
      {"Ok", "More", "Back", key_alt('b'), 3},
      {"Ok", "More", "Back", key_alt('M'), 2},
      {"Yes", "No", "", key_alt('n'), 2},
      {"", "", "", key_alt('o'), 1},  // the default "OK"
      {"Color", "Monochrome", "", key_alt('m'), 2},
      {"Yes", "Cancel", "", key_alt('c'), 2},
  };
  for (const auto& c : cases) {
    term.key(key_alt('x')).key(c.key);  // no button has x: nothing happens
    EXPECT_EQ(ui.show_alert(kPrintCenter, "Question", 10, 10, 12, 60, c.b1, c.b2, c.b3), c.answer) << c.b1 << c.b2;
  }
  EXPECT_EQ(term.beeps(), 0);

  // Shown underlined, on the highlighted button too.
  term.then([&] {
        const auto [r, c] = term.find("< Ok >");
        ASSERT_GT(r, 0);
        EXPECT_EQ(term.underlined(r, c, 30), "OMB");
      })
      .key(kKeyEnter);
  EXPECT_EQ(ui.show_alert(kPrintCenter, "Page", 10, 10, 12, 60, "Ok", "More", "Back"), 1);
}

// What reaches the terminal: underlined letters where it shows underline in
// colour; elsewhere (the Linux console) the letter alone in the menu bar's
// access-key colour, light red where the ground is the key colour. The
// brackets and the other letters keep their look either way.
TEST_F(ButtonAccessTest, TheLetterIsMarkedByColourWhereUnderlineDoesNotShow) {
  ui.menu_set_colors(kBlack, kLightGray, kRed, kDarkGray, kWhite, kBlack, kLightRed);
  open_window_with_buttons();
  const struct {
    bool underline_shows;
    int row, col;            // a letter cell
    bool marked;
    std::uint8_t fg;
    bool underlined;
  } cases[] = {
      {true, 9, 7, true, kBlack, true},         // S of Save
      {true, 9, 8, false, kBlack, false},       // its a
      {true, 9, 14, false, kWhite, false},      // the default button's bright bracket
      {true, 9, 25, true, kLightGray, true},    // C of the pressed Cancel
      {false, 9, 7, true, kRed, false},
      {false, 9, 8, false, kBlack, false},
      {false, 9, 14, false, kWhite, false},
      {false, 9, 17, true, kRed, false},        // t of Stop
      {false, 9, 25, true, kRed, false},        // on the pressed button's black ground
      {false, 7, 11, true, kRed, false},        // e of the check box
  };
  for (const auto& c : cases) {
    term.set_underline_shows(c.underline_shows);
    ui.flush();
    const Cell& cell = term.screen().at(c.row, c.col);
    EXPECT_EQ(cell.fg, c.fg) << c.row << "," << c.col << (c.underline_shows ? " underline" : " colour");
    EXPECT_EQ(cell.underline, c.underlined) << c.row << "," << c.col;
    EXPECT_EQ(ui.compose().at(c.row, c.col).underline, c.marked) << "the composed frame keeps the mark";
  }
  // A ground in the key colour takes the cursor key colour.
  term.set_underline_shows(false);
  ui.menu_set_colors(kBlack, kLightGray, kLightGray, kDarkGray, kWhite, kBlack, kLightRed);
  ui.flush();
  EXPECT_EQ(term.screen().at(9, 7).fg, kLightRed);
}

TEST_F(ButtonAccessTest, AltCCancelsTheListBoxWhileCStillFindsAnItem) {
  const std::vector<std::string> items{"Alpha", "Charlie", "Delta"};
  term.key('c').key(kKeyEnter);
  EXPECT_EQ(ui.show_list_box(items), 2);
  term.then([&] {
        const auto [r, c] = term.find("< Cancel >");
        ASSERT_GT(r, 0);
        EXPECT_EQ(term.underlined(r, c, 10), "C");
      })
      .key(kKeyDown)
      .key(key_alt('c'));
  EXPECT_EQ(ui.show_list_box(items), 0);
}

}  // namespace
}  // namespace brax::testing
