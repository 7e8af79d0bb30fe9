#pragma once
// The text window toolbox every screen is built on: windows with borders,
// captions and shadows, push buttons, check boxes, edit fields, alerts,
// a list box and the pull-down menu bar. It draws into an 80 x 25 grid and
// hands finished frames to a Terminal; it never talks to a terminal itself.
//
// Coordinates of window operations are relative to the current window:
// (1, 1) is its first inner cell, row 0 and column 0 are its border.
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/screen.h"
#include "terminal/terminal.h"

namespace brax {

class FindScan;
class ViewerRows;

// Print modes of print_in_window and styles of show_alert.
enum PrintMode : int {
  kPrintCut = 1,     // cut at the edge, then next row (the window scrolls)
  kPrintWrap = 2,    // wrap at the edge
  kPrintCenter = 4,  // centred on the row
};

enum ButtonType : int { kPushButton = 1, kCheckBox = 2 };
// Push button states.
enum : int { kButtonNormal = 1, kButtonDefault = 2, kButtonPressed = 3 };
// Check box states.
enum : int { kBoxClear = 1, kBoxTicked = 2 };

// Kinds reported by last_dialog_event(0).
enum DialogEventKind : int {
  kEventNone = 0,
  kEventButton = 1,
  kEventEditClicked = 2,
  kEventEnter = 6,
  kEventTab = 7,
  kEventShiftTab = 8,
  kEventEsc = 9,
  kEventUp = 10,
  kEventDown = 11,
  kEventLeft = 12,
  kEventRight = 13,
  kEventSpace = 14,
  kEventHome = 16,
  kEventEnd = 17,
  kEventPgUp = 18,
  kEventPgDn = 19,
  kEventFind = 20,  // Ctrl+F: the find window is asked for
  kEventPreview = 21,  // Alt+V (where no button has V): see a printout before it prints
};

// Menu item states.
enum : int { kItemAbsent = -1, kItemOff = 0, kItemOn = 1, kItemChecked = 2 };

// menu_read_key's answer when a menu choice is pending.
constexpr int kMenuChoicePending = -1;

struct WindowParams {
  int row1 = 3, col1 = 2, row2 = 24, col2 = 79;  // interior, screen cells
  int text_fg = kBlack, text_bg = kLightGray;
  int border_fg = kBlack, border_bg = kLightGray;
  int highlight = kWhite;
  bool movable = false, closable = false, sizable = false, modal = true;
  int border = 2;  // 1 single line, 2 double line
  std::string title;
};

// The usual screen window: fixed, modal, black on white, double border,
// over the given interior.
constexpr WindowParams window_at(int row1, int col1, int row2, int col2) {
  WindowParams params;
  params.row1 = row1;
  params.col1 = col1;
  params.row2 = row2;
  params.col2 = col2;
  return params;
}

// Raised out of wait operations when the program is told to end (SIGTERM,
// SIGHUP): screens unwind, files close, the terminal is restored.
struct TerminateRequested {};

class Toolbox {
 public:
  explicit Toolbox(Terminal& terminal);
  ~Toolbox();
  Toolbox(const Toolbox&) = delete;
  Toolbox& operator=(const Toolbox&) = delete;

  Terminal& terminal() { return terminal_; }

  // --- start-up
  void init_windows();
  void menu_init();

  // --- menu bar
  void menu_define_item(int menu, int item, int state, std::string_view text, int access_pos);
  // `key` is a Key code (key_f(1) for F1 ...).
  void menu_define_shortcut(int menu, int item, int key);
  void menu_set_colors(int fore, int back, int key, int disabled, int cursor_fore, int cursor_back, int cursor_key);
  // Lays the bar out. Too wide for the screen: beeps, shows the message and
  // returns false; the caller ends the program.
  bool menu_show();
  void menu_redraw_bar();
  void menu_set_item_state(int menu, int item, int state);
  // Blocks for one key or mouse action and services the menu bar with it
  // (titles, items, access keys, F10, shortcut keys). Returns
  // kMenuChoicePending when a choice was made, otherwise the key (or
  // kKeyNone for a mouse action that chose nothing).
  int menu_read_key();
  // op 2: -1 if a choice is pending, else 0; op 0: its menu number, taking
  // it; op 1: its item number.
  int menu_check_choice(int op);

  // --- direct screen writes (base screen and borders)
  void screen_color(int fore, int back);
  void screen_clear();
  // Writes at a screen cell in the current screen colours, on top of
  // whatever window covers the cell.
  void screen_print(int row, int col, std::string_view text);
  // The same with explicit colours.
  void screen_print(int row, int col, std::string_view text, int fore, int back);

  // --- windows (handles 1 to 10)
  void open_window(int handle, const WindowParams& params);
  void close_window(int handle);
  // Closes every window an abandoned command left open.
  void close_all_windows();
  int current_window() const;
  void locate_in_window(int row, int col);
  void print_in_window(int mode, std::string_view text);
  void draw_window_line(int row);
  void draw_window_box(int row1, int col1, int row2, int col2);

  // --- buttons (in the current window)
  // row2/col2 may be 0: the button is as large as its caption.
  // Every button (check boxes too) gets an access letter by
  // access_letter_positions, shown underlined; Alt+that letter in
  // wait_window_event reports the button as a click on it would.
  // Re-opening a handle keeps its place in the window's order.
  void open_button(int handle, int state, std::string_view title, int row1, int col1, int row2, int col2, int type);
  void set_button_state(int handle, int state);
  int button_state(int handle) const;
  void toggle_button(int handle);

  // --- edit fields (in the current window); fore = back = 0: the window's colours
  // `width` cells show the text, from its start when the field opens or is
  // entered; while the text is wider, an arrow in an edge cell marks the
  // side where more of it lies. `max_length` limits typing only: a longer
  // text is kept whole and takes no more characters until it is shorter.
  // Entering a field puts the caret after a text that fits, else at its start.
  // A click on a field's cells, or anywhere on a box drawn around it alone
  // (draw_window_box), is a click on the field.
  void open_edit_field(int handle, std::string_view text, int row, int col, int fore, int back, int width, int max_length);
  std::string read_edit_field(int handle) const;

  // Waits for one event: with `edit_field` > 0 the cursor edits that field
  // (typing and Left, Right, Home, End, Backspace, Delete stay in it),
  // otherwise it rests on `button`. Returns the event kind. Alt+a button's
  // access letter gives kEventButton with that button.
  int wait_window_event(int button, int edit_field);
  // op 0: kind (DialogEventKind); op 1: the button; op 2: the edit field.
  int last_dialog_event(int op) const;

  // --- alerts and lists
  // "|" ends a line; style kPrintCenter centres lines, kPrintCut left-aligns.
  // b1 "" means "OK". Returns the button chosen (1-3), or 0. The buttons
  // have access letters as in a window; Alt+one chooses its button.
  int show_alert(int style, std::string_view text, int row1, int col1, int row2, int col2,
                 std::string_view b1 = "", std::string_view b2 = "", std::string_view b3 = "");
  // Returns 1..items.size(), or 0 for Cancel (also Alt+C) or Esc.
  int show_list_box(const std::vector<std::string>& items);
  // The same with a second button, `action`, beside Cancel, whose access
  // letter is its character at `access`: it (or Alt+that letter) chooses
  // the item under the bar as Enter does, and sets `by_action`.
  int show_list_box(const std::vector<std::string>& items, std::string_view action, int access, bool& by_action);
  // The find window over `scan` (ui/find_window.h): the index of the hit
  // chosen, or -1 for Esc.
  std::int64_t run_find_window(FindScan& scan, std::string_view heading);
  // The printout viewer over `rows` (ui/printout_viewer.h): 0 Close, 1
  // Print, 2 PDF.
  int run_printout_viewer(ViewerRows& rows, std::string_view title);

  // --- mouse pointer (the terminal draws it; kept for the screens' calls)
  void mouse_hide();
  void mouse_show();
  bool mouse_visible() const { return mouse_shown_ > 0; }

  void beep();
  // A pause: waits up to `limit` for a key or a mouse press, which it takes
  // and which ends the pause. True when input ended it, false when the time
  // ran out.
  bool wait_for_key(std::chrono::milliseconds limit);
  // Sends the current picture to the terminal. Waits call it themselves.
  void flush();
  // The picture as composed now (for tests).
  Grid compose() const;

  struct Impl;

 private:
  Terminal& terminal_;
  std::unique_ptr<Impl> impl_;
  int mouse_shown_ = 0;
};

// Lines of an alert text: "|" ends a line, two in a row leave an empty one.
std::vector<std::string> split_alert_lines(std::string_view text);

// Access letters of the buttons of one window, titled `titles` in the order
// they were opened: for each, the index in its title of the first letter
// that no earlier button took, or -1 when none is left. Letters are A-Z in
// either case and count as one; digits and other characters are never
// access letters, as only Alt+letter can press them.
std::vector<int> access_letter_positions(const std::vector<std::string>& titles);

}  // namespace brax
