// Alert boxes: lines of text and one to three buttons, answered by keys
// (the highlighted button, Esc, Alt+access letter) or mouse.
#include <algorithm>

#include "ui/toolbox.h"
#include "ui/toolbox_impl.h"

namespace brax {

// Returns the handle of the button chosen, 1 to 3 in the order b1, b2, b3, or 0 for Esc when no
// caption reads Cancel; an empty b1 becomes OK. The closer and focus saver are destroyed on every
// return and on the throw.
int Toolbox::show_alert(int style, std::string_view text, int row1, int col1, int row2, int col2,
                        std::string_view b1, std::string_view b2, std::string_view b3) {
  Impl& s = *impl_;
  std::vector<std::string> captions{b1.empty() ? std::string("OK") : std::string(b1)};
  if (!b2.empty()) captions.emplace_back(b2);
  if (!b3.empty()) captions.emplace_back(b3);

  WindowParams params;
  params.row1 = row1;
  params.col1 = col1;
  params.row2 = row2;
  params.col2 = col2;
  Layer& l = s.push_layer(0, params);
  LayerCloser closer(s, &l);

  const auto lines = split_alert_lines(text);
  // The last interior row is for the buttons, so text gets height - 1 rows; further lines are
  // dropped and each line is cut to the width.
  const int text_rows = std::max(0, l.height - 1);
  for (int i = 0; i < static_cast<int>(lines.size()) && i < text_rows; ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    const std::string shown = line.substr(0, static_cast<std::size_t>(l.width));
    // Centred: a 20-character line in a 40-wide window starts at 1 + 20 / 2 = 11.
    const int col = style == kPrintCenter ? 1 + (l.width - static_cast<int>(shown.size())) / 2 : 1;
    l.put_text(1 + i, col, shown, params.text_fg, params.text_bg);
  }

  // Buttons centred on the last interior row, three blanks apart.
  int total = 0;
  // Each button counts as its caption plus 4 cells, 3 blanks apart: Yes and No in a 38-wide window
  // give 7 + 6 + 3 = 16 and a start at 1 + 22 / 2 = 12.
  for (const auto& c : captions) total += static_cast<int>(c.size()) + 4;
  total += 3 * (static_cast<int>(captions.size()) - 1);
  int col = std::max(1, 1 + (l.width - total) / 2);
  for (std::size_t i = 0; i < captions.size(); ++i) {
    Button b;
    b.handle = static_cast<int>(i) + 1;
    b.state = kButtonDefault;
    b.title = captions[i];
    b.row1 = b.row2 = l.height;
    b.col1 = col;
    b.col2 = col + button_width(b) - 1;
    l.buttons.push_back(b);
    col = b.col2 + 4;
  }
  assign_access_letters(l.buttons);

  int highlight = 0;
  auto redraw = [&] {
    for (std::size_t i = 0; i < l.buttons.size(); ++i) draw_button(l, l.buttons[i], static_cast<int>(i) == highlight);
  };
  // Any answer of 0 or more ends the loop, so 0 from Esc closes the alert as a button would.
  auto cancel_answer = [&] {
    for (std::size_t i = 0; i < captions.size(); ++i)
      if (lower_trimmed(captions[i]) == "cancel") return static_cast<int>(i) + 1;
    return 0;
  };

  FocusSaver saved_focus(s);
  s.focus_layer = &l;
  s.focus = Focus::Button;

  const int n = static_cast<int>(l.buttons.size());
  int answer = -1;
  Button* pressed = nullptr;
  while (answer < 0) {
    redraw();
    s.focus_handle = l.buttons[static_cast<std::size_t>(highlight)].handle;
    flush();
    const InputEvent ev = wait_input(terminal_, s);
    switch (ev.type) {
      case InputEvent::Type::Terminate: throw TerminateRequested{};
      case InputEvent::Type::Key:
        switch (ev.key) {
          case kKeyTab:
          case kKeyRight:
          case kKeyDown: highlight = (highlight + 1) % n; break;
          case kKeyBackTab:
          case kKeyLeft:
          case kKeyUp: highlight = (highlight + n - 1) % n; break;
          case kKeyEnter:
          case ' ': answer = highlight + 1; break;
          case kKeyEsc: answer = cancel_answer(); break;
          default:
            if (const Button* b = l.button_for_key(ev.key)) answer = b->handle;
            break;
        }
        break;
      case InputEvent::Type::MouseDown:
        // A press counts only where this layer is on top; it moves the highlight at once, and the
        // answer waits for a release over the same button.
        pressed = s.topmost_at(ev.row, ev.col) == &l ? l.button_at(ev.row, ev.col) : nullptr;
        if (pressed) highlight = pressed->handle - 1;
        break;
      case InputEvent::Type::MouseUp:
        if (pressed && s.topmost_at(ev.row, ev.col) == &l && l.button_at(ev.row, ev.col) == pressed)
          answer = pressed->handle;
        pressed = nullptr;
        break;
      default: break;
    }
  }
  return answer;
}

}  // namespace brax
