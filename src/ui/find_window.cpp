// The find window: a boxed filter line, a check box that hides marked
// records, a column heading, fifteen lines of the list and a status line.
// The pass over the files runs in slices between keys, so typing never
// waits for a large file.
#include "ui/find_window.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "common/cp437.h"
#include "ui/toolbox_impl.h"

namespace brax {
namespace {

using Clock = std::chrono::steady_clock;

// Window rows and columns (interior coordinates).
constexpr int kFilterRow = 2;
// The filter box's frame is drawn one cell outside these columns; text may run to kFilterLength
// characters, so longer text scrolls inside the 40 cells.
constexpr int kFilterCol = 9;
constexpr int kFilterWidth = 40;
constexpr int kFilterLength = 60;
constexpr int kCheckBoxCol = 53;
constexpr int kHeadingRow = 4;
constexpr int kListTop = 5;
// The list fills interior rows 5 to 19, followed by the separator on row 20 and the status line on
// row 21.
constexpr int kVisible = 15;
constexpr int kSeparatorRow = kListTop + kVisible;
constexpr int kStatusRow = kSeparatorRow + 1;
// How long the pass runs before it looks for input again.
constexpr auto kSlice = std::chrono::milliseconds(20);
constexpr auto kDoubleClick = std::chrono::milliseconds(500);
constexpr int kWheelStep = 3;

// Scrolls the least that shows the caret: with width 40, scroll 0 and caret 45, scroll becomes 6
// and the caret sits in the last column.
void keep_caret_visible(EditField& f) {
  if (f.caret < f.scroll) f.scroll = f.caret;
  if (f.caret >= f.scroll + f.width) f.scroll = f.caret - f.width + 1;
}

// Applies a key to the filter text; false when the key is not an edit.
bool edit_filter(Toolbox& ui, EditField& f, int key, bool& changed) {
  // Every key it takes returns true, beeps included, so the list never sees it; changed is set
  // only when the text changed, so moving the caret does not restart the pass.
  const int len = static_cast<int>(f.text.size());
  changed = false;
  switch (key) {
    case kKeyLeft: f.caret = std::max(0, f.caret - 1); break;
    case kKeyRight: f.caret = std::min(len, f.caret + 1); break;
    case kKeyBackspace:
      if (f.caret == 0) {
        ui.beep();
        break;
      }
      f.text.erase(static_cast<std::size_t>(--f.caret), 1);
      changed = true;
      break;
    case kKeyDelete:
      if (f.caret == len) {
        ui.beep();
        break;
      }
      f.text.erase(static_cast<std::size_t>(f.caret), 1);
      changed = true;
      break;
    case kKeyUntypable: ui.beep(); break;
    default:
      if (!is_text_key(key)) return false;
      if (len >= f.max_length) {
        ui.beep();
        break;
      }
      f.text.insert(static_cast<std::size_t>(f.caret++), 1, static_cast<char>(key));
      changed = true;
      break;
  }
  keep_caret_visible(f);
  return true;
}

std::string count_text(std::int64_t n) { return std::to_string(n); }

}  // namespace

// Returns the index of the chosen hit in the scan, or -1 for Esc. Each round runs one slice of an
// unfinished pass, redraws, then waits only 1 ms for input so the pass goes on between keys, and
// waits without limit once it is done.
std::int64_t Toolbox::run_find_window(FindScan& scan, std::string_view heading) {
  Impl& s = *impl_;
  WindowParams params = window_at(3, 2, 23, 78);
  params.title = " Find ";
  Layer& l = s.push_layer(0, params);
  LayerCloser closer(s, &l);
  FocusSaver saved_focus(s);
  const int fg = params.text_fg, bg = params.text_bg;
  const int width = l.width;

  // The fixed parts.
  l.put_text(kFilterRow, 2, "Find:", fg, bg);
  l.put(kFilterRow - 1, kFilterCol - 1, glyph::kTL1, fg, bg);
  l.put(kFilterRow - 1, kFilterCol + kFilterWidth, glyph::kTR1, fg, bg);
  l.put(kFilterRow + 1, kFilterCol - 1, glyph::kBL1, fg, bg);
  l.put(kFilterRow + 1, kFilterCol + kFilterWidth, glyph::kBR1, fg, bg);
  l.put(kFilterRow, kFilterCol - 1, glyph::kV1, fg, bg);
  l.put(kFilterRow, kFilterCol + kFilterWidth, glyph::kV1, fg, bg);
  for (int c = kFilterCol; c < kFilterCol + kFilterWidth; ++c) {
    l.put(kFilterRow - 1, c, glyph::kH1, fg, bg);
    l.put(kFilterRow + 1, c, glyph::kH1, fg, bg);
  }
  l.put_text(kHeadingRow, 1, std::string(" ").append(heading.substr(0, static_cast<std::size_t>(width - 1))), fg, bg);
  // The separator crosses the window, with tees in the border columns 0 and width + 1.
  l.put(kSeparatorRow, 0, glyph::kTeeLeft21, params.border_fg, params.border_bg);
  for (int c = 1; c <= width; ++c) l.put(kSeparatorRow, c, glyph::kH1, params.border_fg, params.border_bg);
  l.put(kSeparatorRow, width + 1, glyph::kTeeRight21, params.border_fg, params.border_bg);

  EditField& filter = l.fields.emplace_back();
  filter.handle = 1;
  filter.row = kFilterRow;
  filter.col = kFilterCol;
  filter.width = kFilterWidth;
  filter.max_length = kFilterLength;
  filter.fg = fg;
  filter.bg = bg;
  const std::string_view hide_caption = scan.hide_caption();
  Button* hide_box = nullptr;
  // The check box exists only when the scan gives a caption; the code after this tests hide_box
  // before each use.
  if (!hide_caption.empty()) {
    Button& b = l.buttons.emplace_back();
    b.handle = 1;
    b.type = kCheckBox;
    b.state = kBoxClear;
    b.title = std::string(hide_caption);
    b.row1 = b.row2 = kFilterRow;
    b.col1 = kCheckBoxCol;
    b.col2 = b.col1 + button_width(b) - 1;
    assign_access_letters(l.buttons);
    hide_box = &b;
  }
  s.focus_layer = &l;
  s.focus = Focus::Field;
  s.focus_handle = filter.handle;

  std::int64_t selected = 0, first = 0;
  // Any change to the filter text or the check box starts the pass over and puts the selection and
  // the view back at the top.
  auto restart = [&] {
    scan.restart(filter.text, hide_box && hide_box->state == kBoxTicked);
    selected = first = 0;
  };
  auto toggle_hide = [&] {
    hide_box->state = hide_box->state == kBoxTicked ? kBoxClear : kBoxTicked;
    restart();
  };
  // Clamps the selection to the hits found so far and scrolls the least to show it: with 40 found,
  // first 10 and selected 30, first becomes 30 - 14 = 16; with none found both end at 0.
  auto keep_in_view = [&] {
    const std::int64_t found = scan.found();
    selected = std::clamp<std::int64_t>(selected, 0, std::max<std::int64_t>(0, found - 1));
    if (selected < first) first = selected;
    if (selected >= first + kVisible) first = selected - kVisible + 1;
    first = std::clamp<std::int64_t>(first, 0, std::max<std::int64_t>(0, found - kVisible));
  };
  auto draw = [&] {
    draw_field(l, filter);
    if (hide_box) draw_button(l, *hide_box);
    const std::int64_t found = scan.found();
    for (int i = 0; i < kVisible; ++i) {
      const std::int64_t index = first + i;
      std::string line(static_cast<std::size_t>(width), ' ');
      // Lines past the hits found stay blank; the selected hit is drawn with its colours swapped.
      if (index < found) line.replace(1, std::string::npos, scan.line(scan.hit(index), width - 1));
      const bool sel = index == selected && index < found;
      l.put_text(kListTop + i, 1, line, sel ? bg : fg, sel ? fg : bg);
    }
    // The right border shows an arrow where hits lie above or below the view.
    l.put(kListTop, width + 1, first > 0 ? glyph::kUp : glyph::kV2, params.border_fg, params.border_bg);
    l.put(kListTop + kVisible - 1, width + 1, first + kVisible < found ? glyph::kDown : glyph::kV2,
          params.border_fg, params.border_bg);
    std::string status;
    // The count is partial while the pass runs; once done it reads N records, or N of the total
    // when fewer were found.
    if (!scan.done())
      status = count_text(found) + " found, searching ...";
    else if (found == scan.total())
      status = count_text(found) + (found == 1 ? " record" : " records");
    else
      status = count_text(found) + " of " + count_text(scan.total()) + " records";
    const std::string keys = "Enter: show it   Esc: back ";
    // The key help is right-aligned: the count is padded or cut to width - 1 minus its length, a
    // blank goes in front, and the line is fitted to the width.
    status.resize(static_cast<std::size_t>(std::max(0, width - 1 - static_cast<int>(keys.size()))), ' ');
    status += keys;
    status.insert(0, 1, ' ');
    status.resize(static_cast<std::size_t>(width), ' ');
    l.put_text(kStatusRow, 1, status, fg, bg);
  };

  // The last completed click on a list line and its time; pressed_row is the list row pressed, -1
  // for the check box, 0 for nothing.
  std::int64_t clicked = -1;  // the list line clicked last, for a double click
  Clock::time_point clicked_at{};
  int pressed_row = 0;
  for (;;) {
    if (!scan.done()) scan.run_until(Clock::now() + kSlice);
    keep_in_view();
    draw();
    flush();
    std::optional<InputEvent> next;
    if (scan.done())
      next = wait_input(terminal_, s);
    else
      next = wait_input_for(terminal_, s, std::chrono::milliseconds(1));
    if (!next) continue;
    const InputEvent ev = *next;
    const int wrow = ev.row - l.top, wcol = ev.col - l.left;
    const bool on_window = s.topmost_at(ev.row, ev.col) == &l;
    const bool on_list = on_window && wrow >= kListTop && wrow < kListTop + kVisible && wcol >= 1 && wcol <= width;
    switch (ev.type) {
      case InputEvent::Type::Terminate: throw TerminateRequested{};
      case InputEvent::Type::Key: {
        bool changed = false;
        // The filter takes keys first, so Left and Right move the caret and only keys it refuses
        // reach the list.
        if (edit_filter(*this, filter, ev.key, changed)) {
          if (changed) restart();
          break;
        }
        switch (ev.key) {
          case kKeyUp: --selected; break;
          case kKeyDown: ++selected; break;
          // Paging moves selection and view by a screen; keep_in_view clamps both next round, so
          // End on an empty list (-1) ends at 0.
          case kKeyPgUp: selected -= kVisible; first -= kVisible; break;
          case kKeyPgDn: selected += kVisible; first += kVisible; break;
          case kKeyHome: selected = 0; break;
          case kKeyEnd: selected = scan.found() - 1; break;
          case kKeyEnter:
            // Enter may choose while the pass is still running; with nothing found it beeps.
            if (scan.found() > 0) return selected;
            beep();
            break;
          case kKeyEsc: return -1;
          default:
            if (hide_box && l.button_for_key(ev.key) == hide_box) {
              toggle_hide();
            }
            break;
        }
        break;
      }
      case InputEvent::Type::MouseDown:
        pressed_row = 0;
        if (!on_window) break;
        // Presses on the arrow cells scroll one line and drag the selection along so it stays in
        // view.
        if (wcol == width + 1 && wrow == kListTop) {
          first = std::max<std::int64_t>(0, first - 1);
          selected = std::min(selected, first + kVisible - 1);
        } else if (wcol == width + 1 && wrow == kListTop + kVisible - 1) {
          if (first + kVisible < scan.found()) ++first;
          selected = std::max(selected, first);
        } else if (on_list && first + (wrow - kListTop) < scan.found()) {
          selected = first + (wrow - kListTop);
          pressed_row = wrow;
        } else if (wrow == filter.row && wcol >= filter.col && wcol < filter.col + filter.width) {
          // A press in the filter puts the caret under it, counting the scrolled-off part and
          // stopping at the end of the text.
          filter.caret = std::clamp(filter.scroll + wcol - filter.col, 0, static_cast<int>(filter.text.size()));
        } else if (hide_box && l.button_at(ev.row, ev.col) == hide_box) {
          pressed_row = -1;
        }
        break;
      case InputEvent::Type::MouseUp:
        // A click counts only when released on the row pressed; a second click on the same line
        // within kDoubleClick chooses it.
        if (pressed_row > 0 && on_list && wrow == pressed_row) {
          const auto now = Clock::now();
          if (clicked == selected && now - clicked_at <= kDoubleClick) return selected;
          clicked = selected;
          clicked_at = now;
        } else if (pressed_row == -1 && on_window && l.button_at(ev.row, ev.col) == hide_box) {
          toggle_hide();
        }
        pressed_row = 0;
        break;
      case InputEvent::Type::WheelUp:
      case InputEvent::Type::WheelDown: {
        // The wheel scrolls three lines and keeps the selection inside the view.
        const int by = ev.type == InputEvent::Type::WheelUp ? -kWheelStep : kWheelStep;
        first = std::clamp<std::int64_t>(first + by, 0, std::max<std::int64_t>(0, scan.found() - kVisible));
        selected = std::clamp(selected, first, first + kVisible - 1);
        break;
      }
    }
  }
}

// The scan outlives the window, so the chosen hit is read from it after the window has closed; Esc
// gives nothing.
std::optional<FindHit> show_find_window(Toolbox& ui, std::span<const FindFile> files, std::string_view heading) {
  FindScan scan(files);
  const std::int64_t chosen = ui.run_find_window(scan, heading);
  if (chosen < 0) return std::nullopt;
  return scan.hit(chosen);
}

// Searches one file and gives back only the record of the chosen hit.
std::optional<std::int32_t> find_in_file(Toolbox& ui, const FindFile& file, std::string_view heading) {
  const auto hit = show_find_window(ui, std::span(&file, 1), heading);
  if (!hit) return std::nullopt;
  return hit->record;
}

}  // namespace brax
