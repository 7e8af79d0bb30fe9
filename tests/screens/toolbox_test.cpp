// The toolbox on the scripted terminal: windows, controls, alerts, list box, menu bar.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "screens/screen_fixture.h"
#include "common/cp437.h"

namespace brax::testing {
namespace {

std::string trim(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

class ToolboxTest : public ScreenTest {
 protected:
  void open_plain_window(int handle = 1) {
    WindowParams params;
    params.row1 = 4;
    params.col1 = 5;
    params.row2 = 10;
    params.col2 = 40;
    ui.open_window(handle, params);
  }
};

TEST_F(ToolboxTest, WindowRestoresWhatItCoveredAndOnlyTheTopOneHasAShadow) {
  ui.screen_color(kWhite, kBlue);
  ui.screen_clear();
  ui.screen_print(5, 10, "underneath");
  const Grid before = ui.compose();

  open_plain_window(1);
  Grid g = ui.compose();
  EXPECT_EQ(g.at(3, 4).ch, glyph::kTL2);   // border corner one cell outside the interior
  EXPECT_EQ(g.at(11, 41).ch, glyph::kBR2);
  EXPECT_EQ(g.at(5, 10).ch, ' ');          // interior cleared, black on white
  EXPECT_EQ(g.at(5, 10).fg, kBlack);
  EXPECT_EQ(g.at(5, 10).bg, kLightGray);
  EXPECT_EQ(g.at(4, 42).bg, kBlack);       // shadow right of the window
  EXPECT_EQ(g.at(4, 42).fg, kDarkGray);
  EXPECT_EQ(g.at(12, 10).bg, kBlack);      // and below it

  WindowParams second;
  second.row1 = 15;
  second.col1 = 50;
  second.row2 = 18;
  second.col2 = 70;
  ui.open_window(2, second);
  g = ui.compose();
  EXPECT_EQ(g.at(4, 42).bg, kBlue);  // the lower window lost its shadow
  EXPECT_EQ(ui.current_window(), 2);

  ui.close_window(2);
  EXPECT_EQ(ui.current_window(), 1);
  ui.close_window(1);
  EXPECT_EQ(ui.compose(), before);
}

TEST_F(ToolboxTest, PrintModesCutWrapCentreAndWriteOnTheBorder) {
  open_plain_window();  // interior 7 x 36 at screen (4,5)
  ui.locate_in_window(0, 3);
  ui.print_in_window(kPrintCut, " Title ");
  ui.locate_in_window(1, 30);
  ui.print_in_window(kPrintCut, "abcdefghij");  // cut at column 36
  ui.print_in_window(kPrintCut, "next");        // next row, column 1
  ui.locate_in_window(4, 1);
  ui.print_in_window(kPrintCenter, "mid");
  ui.locate_in_window(5, 34);
  ui.print_in_window(kPrintWrap, "wxyz");
  const Grid g = ui.compose();
  EXPECT_EQ(g.text(3, 7, 7), " Title ");
  EXPECT_EQ(g.text(4, 34, 8), "abcdefg" + std::string(1, static_cast<char>(glyph::kV2)));
  EXPECT_EQ(g.text(5, 5, 4), "next");
  EXPECT_EQ(g.text(7, 5 + 16, 3), "mid");  // (36 - 3) / 2 = 16 blanks before it
  EXPECT_EQ(g.text(8, 38, 3), "wxy");
  EXPECT_EQ(g.text(9, 5, 1), "z");
}

TEST_F(ToolboxTest, PrintingPastTheLastRowScrollsTheInterior) {
  open_plain_window();
  for (int i = 1; i <= 8; ++i) ui.print_in_window(kPrintCut, "line" + std::to_string(i));
  const Grid g = ui.compose();
  EXPECT_EQ(g.text(4, 5, 5), "line2");
  EXPECT_EQ(g.text(10, 5, 5), "line8");
}

TEST_F(ToolboxTest, SeparatorLineJoinsTheBorderAndBoxesDrawSingleLines) {
  open_plain_window();
  ui.draw_window_line(3);
  ui.draw_window_box(1, 2, 3, 10);
  const Grid g = ui.compose();
  EXPECT_EQ(g.at(6, 4).ch, glyph::kTeeLeft21);
  EXPECT_EQ(g.at(6, 41).ch, glyph::kTeeRight21);
  EXPECT_EQ(g.at(4, 6).ch, glyph::kTL1);
  EXPECT_EQ(g.at(5, 6).ch, glyph::kV1);
  EXPECT_EQ(g.at(6, 14).ch, glyph::kBR1);
}

TEST_F(ToolboxTest, EditFieldEditsScrollsAndRefusesPastItsMaximum) {
  open_plain_window();
  ui.open_edit_field(1, "", 2, 3, 0, 0, 5, 8);
  term.type("abcdefgh").type("i")  // the ninth character beeps
      .then([&] {
        EXPECT_EQ(term.beeps(), 1);
        // caret after the text: an arrow for the hidden start, the last
        // characters, the caret one past them
        EXPECT_EQ(at(5, 7, 5), std::string(1, static_cast<char>(glyph::kLeft)) + "fgh ");
      })
      .keys({kKeyHome, kKeyDelete, kKeyRight, kKeyBackspace, kKeyEnd})
      .type("")
      .keys({kKeyLeft, kKeyLeft})
      .type("")
      .key(kKeyTab);
  EXPECT_EQ(ui.wait_window_event(0, 1), kEventTab);
  EXPECT_EQ(ui.read_edit_field(1), "cdefgh");
  EXPECT_EQ(ui.last_dialog_event(0), kEventTab);
}

TEST_F(ToolboxTest, AFullFieldAsWideAsItsMaximumShowsWhole) {
  open_plain_window();
  ui.open_edit_field(1, "", 2, 3, 0, 0, 6, 6);
  term.type("COM1:9").then([&] {
        EXPECT_EQ(at(5, 7, 6), "COM1:9");
        EXPECT_EQ(term.cursor(), (CursorPlace{5, 12}));  // on the last cell, not past it
      })
      .key(kKeyTab);
  EXPECT_EQ(ui.wait_window_event(0, 1), kEventTab);
}

// What a field shows of its text: its start when it opens or is entered,
// and while the text is wider than the field an arrow in the edge cell on
// each side where more of it lies. The caret never stands on an arrow.
TEST_F(ToolboxTest, AFieldShowsItsStartAndArrowsWhereMoreTextLies) {
  const std::string L(1, static_cast<char>(glyph::kLeft)), R(1, static_cast<char>(glyph::kRight));
  const struct {
    const char* text;
    std::vector<int> keys;
    std::string shown;  // the field's six cells
    int caret;          // the cell the cursor is in
  } cases[] = {
      {"abc", {}, "abc   ", 3},                   // a text that fits: caret after it
      {"abcdef", {}, "abcdef", 5},                // exactly fills: no arrow, caret on the last cell
      {"12345-6789", {}, "12345" + R, 0},         // wider: its start, more on the right
      {"12345-6789", {kKeyEnd}, L + "6789 ", 5},  // at its end: more on the left
      {"12345-6789", {kKeyEnd, kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft},
       L + "5-67" + R, 1},                        // in the middle: both sides
      {"12345-6789", {kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyRight}, L + "345-" + R, 4},
      {"12345-6789", {kKeyEnd, kKeyHome}, "12345" + R, 0},
  };
  open_plain_window();
  for (const auto& c : cases) {
    ui.open_edit_field(1, c.text, 2, 3, 0, 0, 6, 20);
    for (int k : c.keys) term.key(k);
    term.then([&] {
          EXPECT_EQ(at(5, 7, 6), c.shown) << c.text << " after " << c.keys.size() << " keys";
          EXPECT_EQ(term.cursor(), (CursorPlace{5, 7 + c.caret})) << c.text << " after " << c.keys.size() << " keys";
        })
        .key(kKeyTab);
    EXPECT_EQ(ui.wait_window_event(0, 1), kEventTab);
    EXPECT_EQ(ui.read_edit_field(1), c.text);
  }
  // Unfocused, a field shows its start too.
  ui.open_edit_field(2, "123456789.1234", 3, 3, 0, 0, 9, 20);
  EXPECT_EQ(ui.compose().text(6, 7, 9), "12345678" + R);
}

// The typing limit holds for a text already at or past it (a stored text
// longer than typing allows): it takes no character until it is shorter.
TEST_F(ToolboxTest, AFieldAtOrPastItsLimitTakesNoMoreTyping) {
  open_plain_window();
  ui.open_edit_field(1, " 2147483647", 2, 3, 0, 0, 5, 5);
  term.type("9");  // past the limit: refused
  term.key(kKeyEnd);
  for (int i = 0; i < 6; ++i) term.key(kKeyBackspace);
  term.type("8")                             // " 2147": at the limit, refused
      .key(kKeyBackspace).type("89")         // " 214" takes the 8, then is full again
      .key(kKeyTab);
  EXPECT_EQ(ui.wait_window_event(0, 1), kEventTab);
  EXPECT_EQ(ui.read_edit_field(1), " 2148");
  EXPECT_EQ(term.beeps(), 3);
}

// A click on a field's box, its frame or the "$" inside it, focuses that
// field, with the caret as near the click as the text allows; a box around
// two fields is no field's.
TEST_F(ToolboxTest, AClickAnywhereOnAFieldsBoxFocusesIt) {
  open_plain_window();  // window cell (r, c) is screen (3 + r, 4 + c)
  ui.draw_window_box(1, 2, 3, 14);
  ui.locate_in_window(2, 3);
  ui.print_in_window(kPrintCut, "$");
  ui.open_edit_field(1, "", 2, 4, 0, 0, 8, 8);
  ui.draw_window_box(1, 16, 3, 28);
  ui.open_edit_field(2, "ab", 2, 17, 0, 0, 8, 8);
  ui.draw_window_box(4, 2, 6, 30);
  ui.open_edit_field(3, "", 5, 3, 0, 0, 5, 5);
  ui.open_edit_field(4, "", 5, 20, 0, 0, 5, 5);
  term.click(4, 6);  // the top-left corner of field 1's box
  EXPECT_EQ(ui.wait_window_event(0, 2), kEventEditClicked);
  EXPECT_EQ(ui.last_dialog_event(2), 1);
  term.type("12").click(5, 7);  // the "$" cell: still field 1
  EXPECT_EQ(ui.wait_window_event(0, 1), kEventEditClicked);
  EXPECT_EQ(ui.last_dialog_event(2), 1);
  term.type("0").click(5, 32);  // the right frame of field 2's box: the caret after its text
  EXPECT_EQ(ui.wait_window_event(0, 1), kEventEditClicked);
  EXPECT_EQ(ui.last_dialog_event(2), 2);
  term.key(kKeyEnd).type("c").click(9, 10).key(kKeyEsc);  // End: after the text, not over it  // the frame of a box around two fields: ignored
  EXPECT_EQ(ui.wait_window_event(0, 2), kEventEsc);
  EXPECT_EQ(ui.read_edit_field(1), "012");
  EXPECT_EQ(ui.read_edit_field(2), "abc");
}

TEST_F(ToolboxTest, TypedCharactersLandAtTheCaretAndUntypableOnesBeep) {
  open_plain_window();
  ui.open_edit_field(1, "ac", 2, 3, 0, 0, 10, 10);
  term.key(kKeyLeft).type("b").key(kKeyUntypable).key(kKeyEnter);
  EXPECT_EQ(ui.wait_window_event(0, 1), kEventEnter);
  EXPECT_EQ(ui.read_edit_field(1), "abc");
  EXPECT_EQ(term.beeps(), 1);
}

TEST_F(ToolboxTest, KeysMapToTheirEventKinds) {
  open_plain_window();
  ui.open_button(1, kButtonDefault, "Save", 6, 2, 0, 0, kPushButton);
  const struct {
    int key, kind;
  } cases[] = {{kKeyEnter, kEventEnter}, {kKeyTab, kEventTab}, {kKeyBackTab, kEventShiftTab},
               {kKeyEsc, kEventEsc},     {kKeyUp, kEventUp},   {kKeyDown, kEventDown},
               {kKeyLeft, kEventLeft},   {kKeyRight, kEventRight}, {' ', kEventSpace},
               {kKeyHome, kEventHome},   {kKeyEnd, kEventEnd}, {kKeyPgUp, kEventPgUp},
               {kKeyPgDn, kEventPgDn}};
  for (const auto& c : cases) {
    term.key('x').key(key_f(3)).key(c.key);  // letters and unknown keys on a button are ignored
    EXPECT_EQ(ui.wait_window_event(1, 0), c.kind) << c.key;
  }
}

TEST_F(ToolboxTest, ClicksHitButtonsAndFieldsOnlyWhenPressAndReleaseMatch) {
  open_plain_window();
  ui.open_button(7, kButtonDefault, "Save", 6, 2, 0, 0, kPushButton);  // "< Save >" at screen (9,6)
  ui.open_edit_field(3, "hello", 2, 3, 0, 0, 10, 10);                   // screen (5,7)
  EXPECT_EQ(ui.compose().text(9, 6, 8), "< Save >");

  // press on the button, release elsewhere: nothing; then a real click
  term.press(9, 8).then([&] { EXPECT_EQ(term.screen().at(9, 8).bg, kBlack); })  // pressed look
      .release(9, 30).click(9, 13);
  EXPECT_EQ(ui.wait_window_event(0, 3), kEventButton);
  EXPECT_EQ(ui.last_dialog_event(1), 7);
  EXPECT_EQ(ui.compose().at(9, 8).bg, kLightGray);  // back to its own look

  // The first click enters the field (its text selected), a second one in
  // it puts the caret there.
  term.click(5, 9).click(5, 9).type("X").key(kKeyTab);
  EXPECT_EQ(ui.wait_window_event(7, 0), kEventEditClicked);
  EXPECT_EQ(ui.last_dialog_event(2), 3);
  EXPECT_EQ(ui.wait_window_event(0, 3), kEventEditClicked);
  EXPECT_EQ(ui.wait_window_event(0, 3), kEventTab);
  EXPECT_EQ(ui.read_edit_field(3), "heXllo");  // typed where the click put the caret

  term.click(1, 1).click(20, 60).key(kKeyEsc);  // outside the window: ignored
  EXPECT_EQ(ui.wait_window_event(7, 0), kEventEsc);
}

TEST_F(ToolboxTest, CheckBoxesTickOnlyWhenToggled) {
  open_plain_window();
  ui.open_button(2, kBoxClear, "Lead", 4, 2, 0, 0, kCheckBox);
  EXPECT_EQ(ui.compose().text(7, 6, 8), "[ ] Lead");
  term.click(7, 7);
  EXPECT_EQ(ui.wait_window_event(2, 0), kEventButton);
  EXPECT_EQ(ui.button_state(2), kBoxClear);  // a click never toggles
  ui.toggle_button(2);
  EXPECT_EQ(ui.button_state(2), kBoxTicked);
  EXPECT_EQ(ui.compose().text(7, 6, 8), "[X] Lead");
}

TEST_F(ToolboxTest, AlertLaysOutLinesAndButtonsAndAnswers) {
  const std::string text = "first||third";
  // Centred: Tab moves the highlight, Enter takes it.
  term.then([&] {
        // interior rows 10-14, columns 8-30: (23 - 5) / 2 = 9 blanks before a line
        EXPECT_EQ(at(10, 8, 23), std::string(9, ' ') + "first" + std::string(9, ' '));
        EXPECT_EQ(at(11, 8, 23), std::string(23, ' '));
        EXPECT_EQ(at(12, 17, 5), "third");
        EXPECT_EQ(at(14, 9, 21), "  < Yes >   < No >   ");
      })
      .key(kKeyTab)
      .key(kKeyEnter);
  EXPECT_EQ(ui.show_alert(kPrintCenter, text, 10, 8, 14, 30, "Yes", "No"), 2);

  const struct {
    const char* b2;
    int key;
    int answer;
  } cases[] = {{"CANCEL", kKeyEsc, 2}, {"No", kKeyEsc, 0}, {"No", ' ', 1}, {"No", kKeyBackTab, -1}};
  for (const auto& c : cases) {
    term.key(c.key);
    if (c.answer == -1) term.key(kKeyEnter);
    EXPECT_EQ(ui.show_alert(kPrintCut, "x", 10, 10, 12, 50, "Yes", c.b2), c.answer == -1 ? 2 : c.answer) << c.b2;
  }
  EXPECT_EQ(ui.current_window(), 0);
  EXPECT_EQ(ui.compose().at(11, 20).bg, kBlack);  // nothing left behind
}

TEST_F(ToolboxTest, AlertButtonsAnswerClicksAndDefaultToOk) {
  term.then([&] { EXPECT_TRUE(term.shows("< OK >")); }).click_on("OK");
  EXPECT_EQ(ui.show_alert(kPrintCenter, "Hello", 10, 25, 12, 55), 1);
  term.click_on("Three");
  EXPECT_EQ(ui.show_alert(kPrintCenter, "Pick", 8, 10, 12, 70, "One", "Two", "Three"), 3);
  EXPECT_EQ(split_alert_lines("a|b||c|"), (std::vector<std::string>{"a", "b", "", "c"}));
}

TEST_F(ToolboxTest, AlertLinesWiderThanTheBoxWrapAndTheBoxGrows) {
  const std::string reason = "lp: Error - the printer or class does not exist and no default destination is set here";
  term.then([&] {
        // Interior columns 21-59 (39 wide), rows 10 on: the reason takes three
        // rows, the buttons move down to row 14.
        EXPECT_EQ(at(10, 21, 39), "            Command stopped            ");
        EXPECT_EQ(trim(at(11, 21, 39)), "lp: Error - the printer or class does");
        EXPECT_EQ(trim(at(12, 21, 39)), "not exist and no default destination is");
        EXPECT_EQ(trim(at(13, 21, 39)), "set here");
        EXPECT_TRUE(trim(at(14, 21, 39)).find("< OK >") != std::string::npos);
      })
      .key(kKeyEnter);
  EXPECT_EQ(ui.show_alert(kPrintCenter, "Command stopped|" + reason, 10, 21, 12, 59, "OK"), 1);

  EXPECT_EQ(wrap_alert_lines({"abc  ", std::string(12, 'x') + " y", "  a b"}, 4),
            (std::vector<std::string>{"abc ", "xxxx", "xxxx", "xxxx", "y", "  a", "b"}));
}

TEST_F(ToolboxTest, ANoteTakesAFreeRowAndGoesWithTheNextKey) {
  open_plain_window();  // rows 3-11 with its border, 12 with its shadow
  ui.open_edit_field(1, "", 2, 2, 0, 0, 10, 10);
  ui.show_note("Saved Rec# 4 in RIFLE.DAT");
  EXPECT_EQ(ui.compose().text(25, 2, 25), "Saved Rec# 4 in RIFLE.DAT");
  term.then([&] { EXPECT_TRUE(term.shows("Saved Rec# 4 in RIFLE.DAT")); })
      .key('x')
      .then([&] { EXPECT_FALSE(term.shows("Saved Rec#")); })
      .key(kKeyEnter);
  EXPECT_EQ(ui.wait_window_event(0, 1), kEventEnter);
  EXPECT_EQ(ui.read_edit_field(1), "x");  // the key that took the note away still typed

  // Every row covered: inside the bottom border of the window that covers it.
  ui.open_window(2, window_at(3, 2, 24, 79));
  ui.show_note("Saved");
  EXPECT_EQ(ui.compose().text(25, 3, 5), "Saved");
}

TEST_F(ToolboxTest, AStatusBoxStandsOverTheWindowsUntilClosed) {
  open_plain_window();
  const Grid before = ui.compose();
  ui.open_status("Printing ...", 11, 21, 12, 59);
  EXPECT_TRUE(term.shows("Printing ..."));  // shown at once, with no wait
  ui.set_status("Printing ... 2 pages");
  EXPECT_TRUE(term.shows("Printing ... 2 pages"));
  EXPECT_EQ(ui.current_window(), 1);
  ui.close_status();
  EXPECT_EQ(ui.compose(), before);
}

TEST_F(ToolboxTest, ListBoxScrollsTwelveAtATimeAndAnswers) {
  std::vector<std::string> items;
  for (int i = 1; i <= 30; ++i) items.push_back((i == 20 ? "Zulu " : "Item ") + std::to_string(i));
  items.push_back("A caption much longer than fifteen");

  term.then([&] {
        EXPECT_FALSE(term.shows("A caption"));  // item 31 is below the first twelve
        EXPECT_TRUE(term.shows("Item 12"));
        EXPECT_FALSE(term.shows("Item 13"));
        EXPECT_TRUE(term.shows("< Cancel >"));
      })
      .keys({kKeyPgDn, kKeyDown})
      .then([&] { EXPECT_TRUE(term.shows("Item 14")); })
      .key(kKeyEnter);
  EXPECT_EQ(ui.show_list_box(items), 14);

  term.key('z').key(kKeyEnter);
  EXPECT_EQ(ui.show_list_box(items), 20);
  term.key(kKeyEnd).then([&] { EXPECT_TRUE(term.shows(" A caption much longer than fifteen ")); }).key(kKeyEnter);
  EXPECT_EQ(ui.show_list_box(items), 31);
  term.key(kKeyEsc);
  EXPECT_EQ(ui.show_list_box(items), 0);
  term.click_on("Cancel");
  EXPECT_EQ(ui.show_list_box(items), 0);
  term.click_on("Item 3");
  EXPECT_EQ(ui.show_list_box(items), 3);
  term.then([&] {
        const auto [r, c] = term.find("Item 1 ");
        term.wheel(false, r, c).click_on("Item 6 ");
      })
      .key(kKeyNone);  // the wheel and click are queued by the check above
  EXPECT_EQ(ui.show_list_box(items), 6);
}

TEST_F(ToolboxTest, ListBoxGoesToTheItemBeginningWithAllThatWasTyped) {
  const std::vector<std::string> calibers = {"22 Long Rifle", "30-06 Springfield", "300 Win Mag", "308 Winchester",
                                             "7mm-08 Remington"};
  term.type("308").then([&] { EXPECT_EQ(term.beeps(), 0); }).key(kKeyEnter);
  EXPECT_EQ(ui.show_list_box(calibers), 4);
  // Case does not matter; the same letter again steps on.
  term.type("30-").key(kKeyEnter);
  EXPECT_EQ(ui.show_list_box(calibers), 2);
  term.type("333").key(kKeyEnter);
  EXPECT_EQ(ui.show_list_box(calibers), 4);
  // Nothing begins with "72": a beep, and the list stays on "7mm-08".
  term.type("72").key(kKeyEnter);
  EXPECT_EQ(ui.show_list_box(calibers), 5);
  EXPECT_EQ(term.beeps(), 1);
  // A pause of a second starts over: "2" then reaches "22 Long Rifle".
  term.type("7").then([] { std::this_thread::sleep_for(std::chrono::milliseconds(1100)); }).type("2").key(kKeyEnter);
  EXPECT_EQ(ui.show_list_box(calibers), 1);
  EXPECT_EQ(term.beeps(), 1);
}

TEST_F(ToolboxTest, MenuBarAccessKeysShortcutsAndClicks) {
  ui.menu_init();
  ui.menu_define_item(1, 0, kItemOn, "File", 1);
  ui.menu_define_item(1, 1, kItemOn, "Open", 1);
  ui.menu_define_item(1, 2, kItemOff, "Dim", 1);
  ui.menu_define_item(1, 3, kItemOn, "Exit", 2);
  ui.menu_define_item(2, 0, kItemOn, "Help", 1);
  ui.menu_define_item(2, 1, kItemChecked, "About", 12);  // clipped: the last letter
  ui.menu_define_shortcut(1, 3, key_f(6));
  ASSERT_TRUE(ui.menu_show());
  ui.menu_redraw_bar();
  EXPECT_EQ(ui.compose().text(1, 2, 10), "File  Help");

  auto expect_choice = [&](int menu, int item) {
    EXPECT_EQ(ui.menu_check_choice(2), -1);
    EXPECT_EQ(ui.menu_check_choice(0), menu);
    EXPECT_EQ(ui.menu_check_choice(1), item);
    EXPECT_EQ(ui.menu_check_choice(2), 0);
  };
  term.key(key_f(6));
  EXPECT_EQ(ui.menu_read_key(), kMenuChoicePending);
  expect_choice(1, 3);

  term.key(key_alt('h')).key('t');
  EXPECT_EQ(ui.menu_read_key(), kMenuChoicePending);
  expect_choice(2, 1);

  // F10 opens File; Down skips the disabled item; Enter chooses Exit.
  term.key(key_f(10)).then([&] { EXPECT_TRUE(term.shows(" Dim")); }).keys({kKeyDown, kKeyEnter});
  EXPECT_EQ(ui.menu_read_key(), kMenuChoicePending);
  expect_choice(1, 3);

  // End goes to the last item and Home back to the first.
  term.key(key_f(10)).keys({kKeyEnd, kKeyEnter});
  EXPECT_EQ(ui.menu_read_key(), kMenuChoicePending);
  expect_choice(1, 3);
  term.key(key_f(10)).keys({kKeyEnd, kKeyHome, kKeyEnter});
  EXPECT_EQ(ui.menu_read_key(), kMenuChoicePending);
  expect_choice(1, 1);

  // A click on the title opens it; a click on an item chooses it.
  term.click(1, 3).then([&] { EXPECT_TRUE(term.shows("Open")); }).click_on("Open");
  EXPECT_EQ(ui.menu_read_key(), kMenuChoicePending);
  expect_choice(1, 1);

  // Esc closes; Right moves to the next menu; the checked item carries its mark.
  term.key(key_alt('f')).key(kKeyRight)
      .then([&] {
        const auto [r, c] = term.find("About");
        ASSERT_GT(r, 0);
        EXPECT_EQ(term.screen().at(r, c - 1).ch, glyph::kCheck);
      })
      .key(kKeyEsc);
  EXPECT_EQ(ui.menu_read_key(), kKeyNone);
  EXPECT_EQ(ui.menu_check_choice(2), 0);
  EXPECT_EQ(ui.compose().text(1, 2, 10), "File  Help");  // the bar is as it was

  // Other keys come back to the caller; a disabled item is not chosen.
  term.key('q');
  EXPECT_EQ(ui.menu_read_key(), 'q');
  term.key(key_alt('f')).key('d').key(kKeyEsc);
  EXPECT_EQ(ui.menu_read_key(), kKeyNone);
  EXPECT_EQ(ui.menu_check_choice(2), 0);
}

TEST_F(ToolboxTest, TooWideMenuBarBeepsAndRefuses) {
  ui.menu_init();
  for (int m = 1; m <= 6; ++m) ui.menu_define_item(m, 0, kItemOn, std::string(14, 'A' + m), 1);
  EXPECT_FALSE(ui.menu_show());
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_TRUE(term.shows("Menu bar longer than screen!  Cannot function!"));
}

TEST_F(ToolboxTest, TerminateUnwindsAWaitingScreen) {
  open_plain_window();
  term.terminate();
  EXPECT_THROW(ui.wait_window_event(0, 0), TerminateRequested);
}

TEST(Cp437, TypedTextMapsToItsBytesAndBack) {
  EXPECT_EQ(unicode_to_cp437(U'A'), 'A');
  EXPECT_EQ(unicode_to_cp437(U'é'), 0x82);
  EXPECT_EQ(unicode_to_cp437(U'½'), 0xAB);
  EXPECT_EQ(unicode_to_cp437(U'€'), std::nullopt);
  EXPECT_EQ(unicode_to_cp437(U'\t'), std::nullopt);
  for (int b = 32; b < 256; ++b) EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<std::uint8_t>(b))), b);
}

}  // namespace
}  // namespace brax::testing
