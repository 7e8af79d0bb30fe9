// The list box: a scrolling list of captions, twelve at a time.
#include <algorithm>
#include <cctype>

#include "common/cp437.h"
#include "ui/toolbox.h"
#include "ui/toolbox_impl.h"

namespace brax {

// The one-button form: no action button, and `by_action` is thrown away.
int Toolbox::show_list_box(const std::vector<std::string>& items) {
  bool unused = false;
  return show_list_box(items, {}, 0, unused);
}

// Returns the 1-based number of the chosen item, or 0 for Cancel, Esc or an empty list. by_action
// is true only when the action button chose. Interior rows 1..visible hold items, row visible + 1
// is the separator and row height holds the buttons.
int Toolbox::show_list_box(const std::vector<std::string>& items, std::string_view action, int access, bool& by_action) {
  Impl& s = *impl_;
  by_action = false;
  const int count = static_cast<int>(items.size());
  if (count == 0) return 0;
  constexpr int kVisible = 12;
  const int visible = std::min(kVisible, count);
  // The interior is at least 15 cells wide and at most kScreenCols - 6.
  int longest = 15;
  for (const auto& it : items) longest = std::max(longest, static_cast<int>(it.size()));
  // Room for both buttons side by side.
  if (!action.empty()) longest = std::max(longest, static_cast<int>(action.size()) + 4 + 10 + 1 - 2);
  longest = std::min(longest, kScreenCols - 6);
  const int width = longest + 2;
  const int height = visible + 2;  // items, separator, Cancel
  WindowParams params;
  params.row1 = (kScreenRows - height) / 2 + 1;
  params.row2 = params.row1 + height - 1;
  params.col1 = (kScreenCols - width) / 2 + 1;
  params.col2 = params.col1 + width - 1;
  Layer& l = s.push_layer(0, params);
  LayerCloser closer(s, &l);

  l.buttons.reserve(2);
  Button& cancel = l.buttons.emplace_back();
  cancel.handle = 1;
  cancel.title = "Cancel";
  cancel.row1 = cancel.row2 = height;
  // Alone, Cancel is centred. With an action button, the pair is centred as one, with one blank
  // between them: the action button comes first and Cancel moves to its right.
  cancel.col1 = 1 + (width - button_width(cancel)) / 2;
  cancel.col2 = cancel.col1 + button_width(cancel) - 1;
  Button* second = nullptr;
  if (!action.empty()) {
    second = &l.buttons.emplace_back();
    second->handle = 2;
    second->title = std::string(action);
    second->row1 = second->row2 = height;
    const int both = button_width(l.buttons[0]) + 1 + button_width(*second);
    second->col1 = 1 + (width - both) / 2;
    second->col2 = second->col1 + button_width(*second) - 1;
    Button& c = l.buttons[0];
    c.col1 = second->col2 + 2;
    c.col2 = c.col1 + button_width(c) - 1;
  }
  assign_access_letters(l.buttons);
  // Access letters are assigned first, then the action button's letter is replaced with the
  // caller's `access`.
  if (second != nullptr) second->access = access;
  {
    // separator between the list and its button
    const int fg = params.border_fg, bg = params.border_bg;
    l.put(visible + 1, 0, glyph::kTeeLeft21, fg, bg);
    for (int c = 1; c <= width; ++c) l.put(visible + 1, c, glyph::kH1, fg, bg);
    l.put(visible + 1, width + 1, glyph::kTeeRight21, fg, bg);
  }

  // Both are 0-based: `selected` is the highlighted item and `first` is the item on the top row.
  int selected = 0, first = 0;
  // Worked example: with count 20, visible 12, selected 15 and first 0, first becomes 4, so item
  // 15 sits on the bottom row.
  auto keep_visible = [&] {
    selected = std::clamp(selected, 0, count - 1);
    if (selected < first) first = selected;
    if (selected >= first + visible) first = selected - visible + 1;
    first = std::clamp(first, 0, count - visible);
  };
  auto draw = [&] {
    for (int i = 0; i < visible; ++i) {
      const int idx = first + i;
      const bool sel = idx == selected;
      const int fg = sel ? params.text_bg : params.text_fg, bg = sel ? params.text_fg : params.text_bg;
      std::string line = " " + items[static_cast<std::size_t>(idx)];
      line.resize(static_cast<std::size_t>(width), ' ');
      l.put_text(1 + i, 1, line, fg, bg);
    }
    // The border cells beside the top and bottom rows show arrows while more items lie above or
    // below. The mouse code also treats them as one-line scroll targets.
    l.put(1, width + 1, first > 0 ? glyph::kUp : glyph::kV2, params.border_fg, params.border_bg);
    l.put(visible, width + 1, first + visible < count ? glyph::kDown : glyph::kV2, params.border_fg, params.border_bg);
    for (const Button& b : l.buttons) draw_button(l, b);
  };
  // The search starts at the item after the selection and wraps round. It matches the first
  // non-blank letter, ignoring case. Pressing the same letter again cycles through the matches;
  // with no match the selection stays.
  auto jump_to_letter = [&](int key) {
    const int want = std::tolower(key);
    for (int step = 1; step <= count; ++step) {
      const int idx = (selected + step) % count;
      const std::string& it = items[static_cast<std::size_t>(idx)];
      const auto pos = it.find_first_not_of(' ');
      if (pos != std::string::npos && std::tolower(static_cast<unsigned char>(it[pos])) == want) {
        selected = idx;
        return;
      }
    }
  };

  FocusSaver saved_focus(s);
  s.focus_layer = nullptr;
  s.focus = Focus::None;

  int answer = -1;
  int pressed_row = 0;  // interior row pressed, or minus the button pressed
  while (answer < 0) {
    keep_visible();
    draw();
    flush();
    const InputEvent ev = terminal_.wait_event();
    const int wrow = ev.row - l.top, wcol = ev.col - l.left;
    const bool on_list = s.topmost_at(ev.row, ev.col) == &l;
    switch (ev.type) {
      case InputEvent::Type::Terminate: throw TerminateRequested{};
      case InputEvent::Type::Key:
        switch (ev.key) {
          case kKeyUp: --selected; break;
          case kKeyDown: ++selected; break;
          // The selection and the top row move together, so the highlight keeps its screen row
          // until clamping at either end.
          case kKeyPgUp: selected -= visible; first -= visible; break;
          case kKeyPgDn: selected += visible; first += visible; break;
          case kKeyHome: selected = 0; break;
          case kKeyEnd: selected = count - 1; break;
          case kKeyEnter: answer = selected + 1; break;
          case kKeyEsc: answer = 0; break;
          default:
            if (const Button* b = l.button_for_key(ev.key)) {
              // Alt+C: Cancel; the second button's letter chooses by it.
              by_action = b->handle == 2;
              answer = by_action ? selected + 1 : 0;
            }
            else if (ev.key < 128 && std::isalnum(ev.key)) jump_to_letter(ev.key);
            break;
        }
        // Clamping runs after every key, since PgUp and PgDn can push `first` out of range.
        first = std::clamp(first, 0, count - visible);
        break;
      case InputEvent::Type::MouseDown:
        pressed_row = 0;
        if (!on_list) break;
        if (wcol == width + 1 && wrow == 1 && first > 0) {
          --first;
          selected = std::min(selected, first + visible - 1);
        } else if (wcol == width + 1 && wrow == visible && first + visible < count) {
          ++first;
          selected = std::max(selected, first);
        } else if (wrow >= 1 && wrow <= visible && wcol >= 1 && wcol <= width) {
          // A press only selects the item. The choice is made on release over the same row.
          selected = first + wrow - 1;
          pressed_row = wrow;
        } else if (const Button* b = l.button_at(ev.row, ev.col)) {
          pressed_row = -b->handle;
        }
        break;
      case InputEvent::Type::MouseUp:
        if (on_list && pressed_row > 0 && wrow == pressed_row && wcol >= 1 && wcol <= width)
          answer = first + wrow;
        else if (on_list && pressed_row < 0 && l.button_at(ev.row, ev.col) &&
                 l.button_at(ev.row, ev.col)->handle == -pressed_row) {
          by_action = pressed_row == -2;
          answer = by_action ? selected + 1 : 0;
        }
        pressed_row = 0;
        break;
      case InputEvent::Type::WheelUp:
      case InputEvent::Type::WheelDown: {
        // The wheel scrolls three lines and pulls the selection into view, instead of moving the
        // view to the selection.
        const int by = ev.type == InputEvent::Type::WheelUp ? -3 : 3;
        first = std::clamp(first + by, 0, count - visible);
        selected = std::clamp(selected, first, first + visible - 1);
        break;
      }
    }
    if (selected < first || selected >= first + visible) keep_visible();
  }
  return answer;
}

}  // namespace brax
