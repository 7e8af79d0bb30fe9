// The printout viewer: the whole screen, a title row with the place in the
// printout, 22 rows of the printout, a row for keys or the find line, and
// the buttons.
#include "ui/printout_viewer.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "common/cp437.h"
#include "ui/find_window.h"
#include "ui/toolbox_impl.h"

namespace brax {
namespace {

constexpr int kTitleRow = 0;
constexpr int kTop = 1;
// Layout of the layer's rows: title at 0, printout at 1 to 22, keys at 23, buttons at 24.
constexpr int kVisible = 22;
constexpr int kKeysRow = kTop + kVisible;
constexpr int kButtonRow = kKeysRow + 1;
constexpr int kColumns = kScreenCols;
constexpr int kWheelStep = 3;
constexpr int kSideStep = 10;
constexpr int kFindLength = 40;
// How often the rows are looked at again while the printout is being made.
constexpr auto kGrowing = std::chrono::milliseconds(200);
// Button handles match the order of the captions and the codes run_printout_viewer returns.
enum : int { kPrint = 1, kPdf = 2, kClose = 3 };

// Padding or cutting every row to full width overwrites what the previous frame left there.
std::string fitted(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string rule_row(int page) {
  std::string row(kColumns, static_cast<char>(glyph::kH1));
  const std::string label = " Page " + std::to_string(page) + " ";
  // The label is centred on the rule. Example: page 3 gives " Page 3 ", 8 cells, starting at (80 -
  // 8) / 2 = 36.
  row.replace(static_cast<std::size_t>(kColumns - static_cast<int>(label.size())) / 2, label.size(), label);
  return row;
}

}  // namespace

// Only codes 1 and 2 map to actions; anything else, failure included, means close.
ViewerAction run_printout_viewer(Toolbox& ui, ViewerRows& rows, std::string_view title) {
  switch (ui.run_printout_viewer(rows, title)) {
    case 1: return ViewerAction::kPrint;
    case 2: return ViewerAction::kPdf;
    default: return ViewerAction::kClose;
  }
}

int Toolbox::run_printout_viewer(ViewerRows& rows, std::string_view title) {
  Impl& s = *impl_;
  // The interior is rows 2 to kScreenRows-1 and columns 2 to kScreenCols-1, so with its border the
  // layer fills the whole screen.
  WindowParams params = window_at(2, 2, kScreenRows - 1, kScreenCols - 1);
  // Handle 0 keeps the viewer out of the numbered window operations; with no shadow nothing
  // outside the layer is recoloured.
  Layer& l = s.push_layer(0, params);
  l.shadow = false;
  LayerCloser closer(s, &l);
  FocusSaver saved_focus(s);
  // With no focus layer, flush places no cursor on the viewer.
  s.focus_layer = nullptr;
  s.focus = Focus::None;
  const int fg = params.text_fg, bg = params.text_bg;
  // The layer's border cells are rows and columns of the viewer too.
  auto put_row = [&](int row, const std::string& text, int f, int b) {
    l.put_text(row, 0, fitted(text, kColumns), f, b);
  };

  const char* captions[] = {"Print", "PDF", "Close"};
  int col = 1;
  for (int i = 0; i < 3; ++i) {
    Button& b = l.buttons.emplace_back();
    b.handle = i + 1;
    b.state = kButtonNormal;
    b.title = captions[i];
    b.row1 = b.row2 = kButtonRow;
    b.col1 = col;
    b.col2 = col + button_width(b) - 1;
    // Buttons sit two cells apart; afterwards col is where the status text on the button row
    // begins.
    col = b.col2 + 3;
  }
  assign_access_letters(l.buttons);

  // marked is the row of the last find hit, or -1 for none.
  std::int64_t top = 0, marked = -1;
  int left = 0;
  bool finding = false;
  std::string wanted, status;
  std::int64_t total = rows.rows();
  bool complete = rows.complete();
  // top stays between 0 and total - 22. Example: 30 rows allow 0 to 8; 10 rows allow only 0.
  auto clamp_top = [&] { top = std::clamp<std::int64_t>(top, 0, std::max<std::int64_t>(0, total - kVisible)); };

  auto draw = [&] {
    // Only the rows in view are read, so a printout of any length costs the same per frame.
    const std::vector<ViewerRow> shown = rows.read(top, kVisible);
    std::string where = " Page " + std::to_string(shown.empty() ? 1 : shown.front().page) + " of " +
                        std::to_string(std::max(1, rows.pages())) + "   Row " + std::to_string(top + 1) + " of " +
                        std::to_string(total) + (complete ? " " : " so far ");
    std::string head = std::string(" ").append(title);
    // The title is padded or cut to leave exactly enough room for the place text at the right end.
    head = fitted(head, static_cast<std::size_t>(std::max(0, kColumns - static_cast<int>(where.size())))) + where;
    put_row(kTitleRow, head, bg, fg);
    for (int i = 0; i < kVisible; ++i) {
      const std::int64_t r = top + i;
      if (i >= static_cast<int>(shown.size())) {
        put_row(kTop + i, "", fg, bg);
        continue;
      }
      const ViewerRow& row = shown[static_cast<std::size_t>(i)];
      if (row.rule) {
        put_row(kTop + i, rule_row(row.page), kDarkGray, bg);
        continue;
      }
      // Columns before left are skipped; a row shorter than left shows blank.
      const std::string text = static_cast<int>(row.text.size()) > left ? row.text.substr(static_cast<std::size_t>(left)) : "";
      // The found row is shown with foreground and background swapped.
      put_row(kTop + i, text, r == marked ? bg : fg, r == marked ? fg : bg);
    }
    std::string keys;
    if (finding) {
      keys = " Find: " + wanted + "_   Enter: find next   Esc: end the find";
    } else {
      keys = " \x18\x19 PgUp PgDn Home End: scroll   Ctrl+F: find   Esc: close";
    }
    put_row(kKeysRow, keys, bg, fg);
    std::string foot(kColumns, ' ');
    foot.replace(static_cast<std::size_t>(col), std::string::npos, fitted(status, static_cast<std::size_t>(kColumns - col)));
    put_row(kButtonRow, foot, fg, bg);
    for (const Button& b : l.buttons) draw_button(l, b);
  };
  auto find_next = [&] {
    // With no current hit the search begins after top - 1, so the first row in view is included.
    const auto hit = rows.find(wanted, marked >= 0 ? marked : top - 1);
    if (!hit) {
      beep();
      status = "\"" + wanted + "\" is not in the printout";
      marked = -1;
      return;
    }
    status.clear();
    marked = *hit;
    // A hit outside the view is centred. Example: hit 100 gives top 89, then clamped.
    if (marked < top || marked >= top + kVisible) top = marked - kVisible / 2;
    clamp_top();
  };

  int pressed = 0;
  for (;;) {
    complete = rows.complete();
    // A printout that stopped short closes the viewer as Close would.
    if (rows.failed()) return 0;
    total = rows.rows();
    clamp_top();
    draw();
    flush();
    // While the printout grows, the wait ends every 200 ms so the new rows and count are redrawn.
    std::optional<InputEvent> next = complete ? terminal_.wait_event() : terminal_.wait_event_for(kGrowing);
    if (!next) continue;
    const InputEvent ev = *next;
    const bool on_viewer = s.topmost_at(ev.row, ev.col) == &l;
    switch (ev.type) {
      case InputEvent::Type::Terminate: throw TerminateRequested{};
      case InputEvent::Type::Key:
        // Keys the find line does not take fall through to the scrolling keys below.
        if (finding) {
          if (ev.key == kKeyEnter) {
            if (!wanted.empty()) find_next();
            break;
          }
          if (ev.key == kKeyEsc) {
            finding = false;
            break;
          }
          if (ev.key == kKeyBackspace) {
            if (wanted.empty()) beep(); else wanted.pop_back();
            break;
          }
          if (is_text_key(ev.key)) {
            if (static_cast<int>(wanted.size()) >= kFindLength) beep(); else wanted += static_cast<char>(ev.key);
            // Any edit forgets the hit, so the next Enter searches again from the view.
            marked = -1;
            break;
          }
          if (ev.key == kKeyUntypable) {
            beep();
            break;
          }
        }
        switch (ev.key) {
          case kKeyUp: --top; break;
          case kKeyDown: ++top; break;
          case kKeyPgUp: top -= kVisible; break;
          case kKeyPgDn: top += kVisible; break;
          case kKeyHome: top = 0; left = 0; break;
          // clamp_top on the next turn brings this to the last full page.
          case kKeyEnd: top = total; break;
          case kKeyLeft: left = std::max(0, left - kSideStep); break;
          // Horizontal scrolling stops at column 120.
          case kKeyRight: left = std::min(left + kSideStep, 4 * kSideStep * 3); break;
          case kKeyFind:
            finding = true;
            status.clear();
            break;
          case kKeyEsc: return 0;
          default:
            // Close maps to 0 in line with the Esc return.
            if (const Button* b = l.button_for_key(ev.key)) return b->handle == kClose ? 0 : b->handle;
            break;
        }
        break;
      case InputEvent::Type::MouseDown:
        pressed = 0;
        if (!on_viewer) break;
        if (const Button* b = l.button_at(ev.row, ev.col)) pressed = b->handle;
        break;
      case InputEvent::Type::MouseUp:
        // A click counts only when press and release land on the same button of this layer.
        if (on_viewer && pressed != 0) {
          if (const Button* b = l.button_at(ev.row, ev.col); b != nullptr && b->handle == pressed)
            return pressed == kClose ? 0 : pressed;
        }
        pressed = 0;
        break;
      case InputEvent::Type::WheelUp: top -= kWheelStep; break;
      case InputEvent::Type::WheelDown: top += kWheelStep; break;
    }
  }
}

}  // namespace brax
