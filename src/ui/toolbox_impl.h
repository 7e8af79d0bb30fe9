#pragma once
// Inner state of the toolbox, shared by its source files only.
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/toolbox.h"

namespace brax {

struct Button {
  int handle = 0;
  int state = kButtonDefault;
  int type = kPushButton;
  std::string title;
  int row1 = 0, col1 = 0, row2 = 0, col2 = 0;  // window coordinates of the hit area
  int access = -1;  // index of the access letter in the title, -1: none
};

struct EditField {
  int handle = 0;
  std::string text;
  int row = 0, col = 0, width = 1, max_length = 1;
  int fg = kBlack, bg = kLightGray;
  int caret = 0;   // 0..text.size()
  int scroll = 0;  // first text position shown
  // Entered holding what it opened with (a stored value, a preset, "0"):
  // the first character typed replaces all of it.
  bool selected = false;
  std::string opened;  // the text the field was opened with
  std::string name;  // what a note about the field calls it; "" for none
};

// How a field's text lies in its cells: while the text is wider than the
// field, an arrow in an edge cell marks the side where more of it lies.
struct FieldView {
  bool more_left = false, more_right = false;
  int lead = 0;   // cells before the first text cell (the left arrow)
  int cells = 1;  // text cells
};
FieldView field_view(const EditField& f);
// The field cell (0-based) the caret stands in.
int caret_cell(const EditField& f);

// A window, an alert, a list box or a pull-down: a rectangle of cells
// (border included) drawn over whatever lies below it.
struct Layer {
  int handle = 0;  // 1..10 for windows, 0 for the toolbox's own layers
  WindowParams params;
  int top = 1, left = 1;       // screen cell of the top-left border corner
  int height = 2, width = 2;   // interior size
  std::vector<Cell> cells;     // (height + 2) x (width + 2)
  bool shadow = true;
  int cur_row = 1, cur_col = 1;  // print position
  std::vector<Button> buttons;
  std::vector<EditField> fields;
  // Boxes drawn with draw_window_box (window coordinates, corners
  // included): a click anywhere on a box around one field is a click on it.
  struct Box {
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    bool operator==(const Box&) const = default;
  };
  std::vector<Box> boxes;
  int focused_field = 0;
  // A field had the focus since the window opened: a field entered after
  // that (Tab, Enter, a click) comes in with its text selected.
  bool entered = false;

  int rows() const { return height + 2; }
  int cols() const { return width + 2; }
  bool covers_screen(int row, int col) const {
    return row >= top && row < top + rows() && col >= left && col < left + cols();
  }
  Cell& at(int wrow, int wcol) { return cells[static_cast<std::size_t>(wrow * cols() + wcol)]; }
  const Cell& at(int wrow, int wcol) const { return cells[static_cast<std::size_t>(wrow * cols() + wcol)]; }
  bool inside(int wrow, int wcol) const { return wrow >= 0 && wrow < rows() && wcol >= 0 && wcol < cols(); }
  void put(int wrow, int wcol, std::uint8_t ch, int fg, int bg) {
    if (inside(wrow, wcol)) at(wrow, wcol) = Cell{ch, static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)};
  }
  void put_text(int wrow, int wcol, std::string_view text, int fg, int bg) {
    for (std::size_t i = 0; i < text.size(); ++i)
      put(wrow, wcol + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), fg, bg);
  }
  // Screen cell of a window coordinate.
  int screen_row(int wrow) const { return top + wrow; }
  int screen_col(int wcol) const { return left + wcol; }

  Button* button(int h);
  EditField* field(int h);
  Button* button_at(int screen_row, int screen_col);
  // The button whose access letter an Alt+letter key names, or nullptr.
  Button* button_for_key(int key);
  // The field a click at a screen cell hits: one of its cells, or the box
  // drawn around it alone.
  EditField* field_at(int screen_row, int screen_col);
};

struct MenuEntry {
  bool defined = false;
  int state = kItemOn;
  std::string text;
  int access_pos = 0;
  int shortcut = 0;
};

struct MenuBar {
  static constexpr int kMenus = 10, kItems = 20;
  std::array<std::array<MenuEntry, kItems + 1>, kMenus + 1> entries{};
  std::array<int, kMenus + 1> title_col{};  // 0: not on the bar
  int fore = kBlack, back = kLightGray, key = kRed, disabled = kDarkGray;
  int cursor_fore = kWhite, cursor_back = kBlack, cursor_key = kLightRed;
  bool pending = false;
  int pending_menu = 0, pending_item = 0;
  int taken_menu = 0, taken_item = 0;
};

enum class Focus { None, Field, Button };

struct Toolbox::Impl {
  Grid base;
  int screen_fg = kWhite, screen_bg = kBlack;
  std::vector<std::unique_ptr<Layer>> layers;  // bottom to top
  MenuBar menu;
  int last_kind = kEventNone, last_button = 0, last_field = 0;
  // Where the terminal cursor goes on the next frame.
  Layer* focus_layer = nullptr;
  Focus focus = Focus::None;
  int focus_handle = 0;
  // The transient note on the free bottom row; gone with the next key.
  std::string note;
  Layer* status = nullptr;  // the box of open_status

  Layer* window(int handle);       // a user window by handle
  Layer* current();                // the topmost user window
  Layer& push_layer(int handle, const WindowParams& params);
  void pop_layer(Layer* layer);
  Layer* topmost_at(int row, int col);
};

// The next input event. A key or a mouse press takes the note away.
InputEvent wait_input(Terminal& terminal, Toolbox::Impl& s);
std::optional<InputEvent> wait_input_for(Terminal& terminal, Toolbox::Impl& s, std::chrono::milliseconds limit);

// Removes a toolbox layer (alert, list, pull-down) however its loop ends.
class LayerCloser {
 public:
  LayerCloser(Toolbox::Impl& s, Layer* layer) : s_(s), layer_(layer) {}
  ~LayerCloser() { s_.pop_layer(layer_); }
  LayerCloser(const LayerCloser&) = delete;
  LayerCloser& operator=(const LayerCloser&) = delete;

 private:
  Toolbox::Impl& s_;
  Layer* layer_;
};

// Keeps the cursor's place while a modal layer (alert, list) has it, and
// gives it back when that layer closes.
class FocusSaver {
 public:
  explicit FocusSaver(Toolbox::Impl& s) : s_(s), layer_(s.focus_layer), focus_(s.focus), handle_(s.focus_handle) {}
  ~FocusSaver() {
    for (const auto& l : s_.layers)
      if (l.get() == layer_) {
        s_.focus_layer = layer_;
        s_.focus = focus_;
        s_.focus_handle = handle_;
        return;
      }
  }
  FocusSaver(const FocusSaver&) = delete;
  FocusSaver& operator=(const FocusSaver&) = delete;

 private:
  Toolbox::Impl& s_;
  Layer* layer_;
  Focus focus_;
  int handle_;
};

// Drawing helpers shared by the toolbox files.
void draw_frame(Layer& layer);
void draw_button(Layer& layer, const Button& b, bool highlighted = false);
void draw_field(Layer& layer, const EditField& f);
int button_width(const Button& b);
// Gives each button its access letter, in the order of the vector.
void assign_access_letters(std::vector<Button>& buttons);
std::string lower_trimmed(std::string_view s);

}  // namespace brax
