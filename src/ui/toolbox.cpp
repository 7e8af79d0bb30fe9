/*
 * Keeps a stack of layers (windows, the status box, the viewer) over a base grid, and composes
 * them into the frame that flush hands to the terminal. Layers are drawn in vector order, so later
 * layers cover earlier ones, and hit tests walk the vector in reverse so the one drawn on top
 * answers first. Layers with handle 0 are never found by window() or current(), so the numbered
 * window operations skip them. Impl holds the state every method shares: the layers, the status
 * and focus pointers, and the note. A note stays until the next key or mouse press comes through
 * one of the wait wrappers.
 */
#include "ui/toolbox.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>

#include "common/cp437.h"
#include "ui/toolbox_impl.h"

namespace brax {

// ---------------------------------------------------------------- layers

Button* Layer::button(int h) {
  // Linear search: the first button with this handle is returned, so a duplicate handle is never
  // reached.
  for (auto& b : buttons)
    if (b.handle == h) return &b;
  return nullptr;
}

EditField* Layer::field(int h) {
  for (auto& f : fields)
    if (f.handle == h) return &f;
  return nullptr;
}

// Screen cells become layer cells by subtracting the layer's top and left, which are the screen
// row and column of its border.
Button* Layer::button_at(int srow, int scol) {
  const int wrow = srow - top, wcol = scol - left;
  for (auto& b : buttons)
    if (wrow >= b.row1 && wrow <= b.row2 && wcol >= b.col1 && wcol <= b.col2) return &b;
  return nullptr;
}

// The field's own cells come first; otherwise a click inside a recorded box counts for a field
// only when exactly one field starts in that box, so a box around two fields selects neither.
EditField* Layer::field_at(int srow, int scol) {
  const int wrow = srow - top, wcol = scol - left;
  for (auto& f : fields)
    if (wrow == f.row && wcol >= f.col && wcol < f.col + f.width) return &f;
  for (const Box& b : boxes) {
    if (wrow < b.row1 || wrow > b.row2 || wcol < b.col1 || wcol > b.col2) continue;
    EditField* inside = nullptr;
    int count = 0;
    for (auto& f : fields)
      if (f.row >= b.row1 && f.row <= b.row2 && f.col >= b.col1 && f.col <= b.col2) {
        inside = &f;
        ++count;
      }
    if (count == 1) return inside;
  }
  return nullptr;
}

// Handle 0 never matches, even when layers with handle 0 exist, so the status box and the viewer
// can't be found or closed as numbered windows.
Layer* Toolbox::Impl::window(int handle) {
  for (auto& l : layers)
    if (l->handle == handle && handle != 0) return l.get();
  return nullptr;
}

// The topmost numbered window is the one window operations act on; unnumbered layers above it are
// passed over.
Layer* Toolbox::Impl::current() {
  for (auto it = layers.rbegin(); it != layers.rend(); ++it)
    if ((*it)->handle != 0) return it->get();
  return nullptr;
}

// The heap-allocated Layer does not move when the vector grows, so the returned reference stays
// valid until pop_layer erases it.
Layer& Toolbox::Impl::push_layer(int handle, const WindowParams& params) {
  auto layer = std::make_unique<Layer>();
  layer->handle = handle;
  layer->params = params;
  // The interior is clamped to rows 2 to kScreenRows-1 so the border rows, one above and one
  // below, stay on screen; swapped corners are put in order. Example: row1 24, row2 3 gives r1 3,
  // r2 24, top 2, height 22.
  const int r1 = std::clamp(std::min(params.row1, params.row2), 2, kScreenRows - 1);
  const int r2 = std::clamp(std::max(params.row1, params.row2), r1, kScreenRows - 1);
  const int c1 = std::clamp(std::min(params.col1, params.col2), 2, kScreenCols - 1);
  const int c2 = std::clamp(std::max(params.col1, params.col2), c1, kScreenCols - 1);
  layer->top = r1 - 1;
  layer->left = c1 - 1;
  layer->height = r2 - r1 + 1;
  layer->width = c2 - c1 + 1;
  layer->cells.assign(static_cast<std::size_t>(layer->rows() * layer->cols()),
                      Cell{' ', static_cast<std::uint8_t>(params.text_fg), static_cast<std::uint8_t>(params.text_bg)});
  // The frame is drawn into the new cells at once, so the border is part of the layer's own cells.
  draw_frame(*layer);
  layers.push_back(std::move(layer));
  return *layers.back();
}

void Toolbox::Impl::pop_layer(Layer* layer) {
  // Both pointers would dangle once the layer is erased, so they are cleared first.
  if (status == layer) status = nullptr;
  if (focus_layer == layer) {
    focus_layer = nullptr;
    focus = Focus::None;
  }
  layers.erase(std::remove_if(layers.begin(), layers.end(), [&](auto& l) { return l.get() == layer; }), layers.end());
}

// Reverse order matches compose, where the last layer is drawn over the others.
Layer* Toolbox::Impl::topmost_at(int row, int col) {
  for (auto it = layers.rbegin(); it != layers.rend(); ++it)
    if ((*it)->covers_screen(row, col)) return it->get();
  return nullptr;
}

void draw_frame(Layer& l) {
  const auto& s = l.params;
  // Only border 1 draws single lines; any other value draws double lines.
  const bool dbl = s.border != 1;
  const std::uint8_t h = dbl ? glyph::kH2 : glyph::kH1, v = dbl ? glyph::kV2 : glyph::kV1;
  const int last_r = l.rows() - 1, last_c = l.cols() - 1;
  for (int c = 1; c < last_c; ++c) {
    l.put(0, c, h, s.border_fg, s.border_bg);
    l.put(last_r, c, h, s.border_fg, s.border_bg);
  }
  for (int r = 1; r < last_r; ++r) {
    l.put(r, 0, v, s.border_fg, s.border_bg);
    l.put(r, last_c, v, s.border_fg, s.border_bg);
  }
  l.put(0, 0, dbl ? glyph::kTL2 : glyph::kTL1, s.border_fg, s.border_bg);
  l.put(0, last_c, dbl ? glyph::kTR2 : glyph::kTR1, s.border_fg, s.border_bg);
  l.put(last_r, 0, dbl ? glyph::kBL2 : glyph::kBL1, s.border_fg, s.border_bg);
  l.put(last_r, last_c, dbl ? glyph::kBR2 : glyph::kBR1, s.border_fg, s.border_bg);
  if (!s.title.empty()) {
    // The title is cut to the interior width and centred on the top border. Example: width 78 and
    // a 10-character title give column 1 + 34 = 35.
    const std::string t = s.title.substr(0, static_cast<std::size_t>(std::max(0, l.width)));
    l.put_text(0, 1 + (l.width - static_cast<int>(t.size())) / 2, t, s.border_fg, s.border_bg);
  }
}

// Only spaces are trimmed; tabs and other blanks stay.
std::string lower_trimmed(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  std::string out(s.substr(b, e - b));
  for (auto& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

// ---------------------------------------------------------------- toolbox

Toolbox::Toolbox(Terminal& terminal) : terminal_(terminal), impl_(std::make_unique<Impl>()) {
  // Until screen_clear the base is white on black, whatever screen_color set.
  impl_->base.fill(Cell{' ', kWhite, kBlack});
}

Toolbox::~Toolbox() = default;

// Besides dropping every layer, this forgets the last dialog event, so last_dialog_event starts
// from none.
void Toolbox::init_windows() {
  impl_->layers.clear();
  impl_->status = nullptr;
  impl_->focus_layer = nullptr;
  impl_->focus = Focus::None;
  impl_->last_kind = kEventNone;
  impl_->last_button = impl_->last_field = 0;
}

void Toolbox::screen_color(int fore, int back) {
  // Masking with 15 keeps a colour within 0 to 15: 17 becomes 1.
  impl_->screen_fg = fore & 15;
  impl_->screen_bg = back & 15;
}

void Toolbox::screen_clear() {
  impl_->base.fill(Cell{' ', static_cast<std::uint8_t>(impl_->screen_fg), static_cast<std::uint8_t>(impl_->screen_bg)});
}

void Toolbox::screen_print(int row, int col, std::string_view text) {
  screen_print(row, col, text, impl_->screen_fg, impl_->screen_bg);
}

void Toolbox::screen_print(int row, int col, std::string_view text, int fore, int back) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int c = col + static_cast<int>(i);
    // Off-screen cells are skipped one by one, so a text running off the edge keeps its visible
    // part.
    if (!Grid::inside(row, c)) continue;
    const Cell cell{static_cast<std::uint8_t>(text[i]), static_cast<std::uint8_t>(fore & 15),
                    static_cast<std::uint8_t>(back & 15)};
    // The cell is written into whichever layer covers it, so the text shows above windows and
    // moves away with that layer when it closes.
    if (Layer* l = impl_->topmost_at(row, c))
      l->at(row - l->top, c - l->left) = cell;
    else
      impl_->base.at(row, c) = cell;
  }
}

void Toolbox::open_window(int handle, const WindowParams& params) {
  // Handles outside 1 to 10 are ignored. Reopening a handle removes the old layer, and the new one
  // goes on top.
  if (handle < 1 || handle > 10) return;
  if (Layer* old = impl_->window(handle)) impl_->pop_layer(old);
  impl_->push_layer(handle, params);
}

void Toolbox::close_window(int handle) {
  if (Layer* l = impl_->window(handle)) impl_->pop_layer(l);
}

void Toolbox::close_all_windows() {
  impl_->layers.clear();
  impl_->status = nullptr;
  impl_->focus_layer = nullptr;
  impl_->focus = Focus::None;
}

int Toolbox::current_window() const {
  const Layer* l = impl_->current();
  return l ? l->handle : 0;
}

void Toolbox::locate_in_window(int row, int col) {
  if (Layer* l = impl_->current()) {
    l->cur_row = row;
    l->cur_col = col;
  }
}

namespace {

// Interior rows 1 to height move up by one and the last interior row is blanked in text colours;
// the border cells are left alone.
void scroll_up(Layer& l) {
  for (int r = 1; r < l.height; ++r)
    for (int c = 1; c <= l.width; ++c) l.at(r, c) = l.at(r + 1, c);
  for (int c = 1; c <= l.width; ++c) l.put(l.height, c, ' ', l.params.text_fg, l.params.text_bg);
}

}  // namespace

// Row 0 is the top border and may be written on: it is neither scrolled nor wrapped.
void Toolbox::print_in_window(int mode, std::string_view text) {
  Layer* l = impl_->current();
  if (!l) return;
  const int fg = l->params.text_fg, bg = l->params.text_bg;
  const bool on_border_row = l->cur_row == 0;
  // A cursor below the interior scrolls the contents until it sits on the last interior row.
  // Example: height 20 and cur_row 22 give two scrolls and row 20.
  if (!on_border_row && l->cur_row > l->height) {
    while (l->cur_row > l->height) {
      scroll_up(*l);
      --l->cur_row;
    }
  }
  const int row = l->cur_row;
  if (mode == kPrintCenter) {
    // The text is cut to the interior width before centring. Example: width 78 and 20 characters
    // start at column 30.
    std::string_view t = text.substr(0, static_cast<std::size_t>(l->width));
    l->put_text(row, 1 + (l->width - static_cast<int>(t.size())) / 2, t, fg, bg);
    l->cur_row = row + 1;
    l->cur_col = 1;
    return;
  }
  if (mode == kPrintWrap && !on_border_row) {
    // Wrapping starts at column 1 at least. Each overflow moves to the next row, and past the last
    // row it scrolls, so long text is never lost in this mode.
    int col = std::max(1, l->cur_col);
    for (char ch : text) {
      if (col > l->width) {
        col = 1;
        ++l->cur_row;
        if (l->cur_row > l->height) {
          scroll_up(*l);
          l->cur_row = l->height;
        }
      }
      l->put(l->cur_row, col++, static_cast<std::uint8_t>(ch), fg, bg);
    }
    l->cur_row += 1;
    l->cur_col = 1;
    return;
  }
  // Cut at the edge of the interior.
  int col = l->cur_col;
  for (char ch : text) {
    if (col > l->width) break;
    // Columns below 0 are counted but not written, so text placed left of the window loses its
    // head rather than shifting.
    if (col >= 0) l->put(row, col, static_cast<std::uint8_t>(ch), fg, bg);
    ++col;
  }
  l->cur_row = row + 1;
  l->cur_col = 1;
}

void Toolbox::draw_window_line(int row) {
  Layer* l = impl_->current();
  if (!l || row < 1 || row > l->height) return;
  const bool dbl = l->params.border != 1;
  const int fg = l->params.border_fg, bg = l->params.border_bg;
  // Tee glyphs on the border columns join the rule to a single or double frame; rows outside the
  // interior are ignored.
  l->put(row, 0, dbl ? glyph::kTeeLeft21 : glyph::kTeeLeft1, fg, bg);
  for (int c = 1; c <= l->width; ++c) l->put(row, c, glyph::kH1, fg, bg);
  l->put(row, l->width + 1, dbl ? glyph::kTeeRight21 : glyph::kTeeRight1, fg, bg);
}

void Toolbox::draw_window_box(int row1, int col1, int row2, int col2) {
  Layer* l = impl_->current();
  if (!l) return;
  // Corners may be given in any order; they are normalised so the drawing and the recorded box
  // agree.
  if (row1 > row2) std::swap(row1, row2);
  if (col1 > col2) std::swap(col1, col2);
  const int fg = l->params.text_fg, bg = l->params.text_bg;
  for (int c = col1 + 1; c < col2; ++c) {
    l->put(row1, c, glyph::kH1, fg, bg);
    l->put(row2, c, glyph::kH1, fg, bg);
  }
  for (int r = row1 + 1; r < row2; ++r) {
    l->put(r, col1, glyph::kV1, fg, bg);
    l->put(r, col2, glyph::kV1, fg, bg);
  }
  l->put(row1, col1, glyph::kTL1, fg, bg);
  l->put(row1, col2, glyph::kTR1, fg, bg);
  l->put(row2, col1, glyph::kBL1, fg, bg);
  l->put(row2, col2, glyph::kBR1, fg, bg);
  const Layer::Box box{row1, col1, row2, col2};
  // Each box is recorded once; field_at uses these boxes to route clicks to the single field
  // inside.
  if (std::find(l->boxes.begin(), l->boxes.end(), box) == l->boxes.end()) l->boxes.push_back(box);
}

// These are a counter, not a flag: mouse_visible needs more shows than hides.
void Toolbox::mouse_hide() { --mouse_shown_; }
void Toolbox::mouse_show() { ++mouse_shown_; }

void Toolbox::beep() { terminal_.beep(); }

void Toolbox::show_note(std::string_view text) { impl_->note = std::string(text); }

const std::string& Toolbox::note() const { return impl_->note; }

namespace {

// A key or a press ends the note's moment.
void after_input(Toolbox::Impl& s, const InputEvent& ev) {
  // Only keys and presses clear the note; releases, the wheel and timeouts leave it shown.
  if (ev.type == InputEvent::Type::Key || ev.type == InputEvent::Type::MouseDown) s.note.clear();
}

// The lowest row whose first cells (from column 2) no window covers; the
// bottom row when there is none.
int lowest_free_row(const Toolbox::Impl& s, int length) {
  // Rows are tried from kScreenRows-1 up to row 2. A row is free when no layer covers columns 2 to
  // length+1; if every row is covered the bottom row is used.
  for (int r = kScreenRows - 1; r >= 2; --r) {
    bool covered = false;
    for (const auto& l : s.layers)
      for (int c = 2; c < 2 + length && !covered; ++c) covered = l->covers_screen(r, c);
    if (!covered) return r;
  }
  return kScreenRows;
}

// The note on the bottom row: across the screen, or within the bottom
// border of the topmost window whose border is that row, where the border
// is bare (no buttons on it); else on the lowest row no window covers.
void put_note(Grid& frame, const Toolbox::Impl& s) {
  // Only the topmost layer that reaches the bottom row is considered. Its bottom border takes the
  // note when that border is on the bottom row and every cell the note would cover reads as a
  // horizontal line; the frame must already hold the composed layers for this test.
  if (s.note.empty()) return;
  const int length = static_cast<int>(s.note.size());
  int row = kScreenRows, left = 1, right = kScreenCols;
  for (auto it = s.layers.rbegin(); it != s.layers.rend(); ++it) {
    const Layer& l = **it;
    const int bottom = l.top + l.rows() - 1;
    if (bottom < kScreenRows || l.top > kScreenRows) continue;
    left = std::max(1, l.left + 1);
    right = std::min(kScreenCols, l.left + l.cols() - 2);
    bool bare = bottom == kScreenRows;
    for (int c = left + 1; c <= std::min(right, left + length) && bare; ++c) {
      const std::uint8_t ch = frame.at(kScreenRows, c).ch;
      bare = ch == glyph::kH1 || ch == glyph::kH2;
    }
    // Buttons or other marks on the border make it not bare, so the note moves to a free row
    // across the full width.
    if (!bare) {
      row = lowest_free_row(s, length);
      left = 1;
      right = kScreenCols;
    }
    break;
  }
  // The note starts one cell right of left and is cut at right. Example: left 2 and right 79 start
  // it at 3 and show at most 77 characters.
  const int start = left + 1;
  const int shown = std::min(right - start + 1, length);
  for (int i = 0; i < shown; ++i)
    frame.at(row, start + i) = Cell{static_cast<std::uint8_t>(s.note[static_cast<std::size_t>(i)]), kBlack, kCyan};
}

}  // namespace

// All waits go through these wrappers so the note is cleared consistently.
InputEvent wait_input(Terminal& terminal, Toolbox::Impl& s) {
  const InputEvent ev = terminal.wait_event();
  after_input(s, ev);
  return ev;
}

std::optional<InputEvent> wait_input_for(Terminal& terminal, Toolbox::Impl& s, std::chrono::milliseconds limit) {
  const std::optional<InputEvent> ev = terminal.wait_event_for(limit);
  if (ev) after_input(s, *ev);
  return ev;
}

bool Toolbox::wait_for_key(std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  flush();
  // A fixed deadline keeps ignored events from stretching the pause: each turn waits only for what
  // remains.
  const Clock::time_point deadline = Clock::now() + limit;
  for (;;) {
    // Rounding up keeps a remainder such as 0.4 ms as a 1 ms wait rather than 0; a negative
    // remainder is raised to 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    const std::optional<InputEvent> ev = next_event_for(std::max(left, std::chrono::milliseconds(0)));
    if (!ev) return false;
    switch (ev->type) {
      case InputEvent::Type::Terminate: throw TerminateRequested{};
      case InputEvent::Type::Key:
      case InputEvent::Type::MouseDown: return true;
      default: break;  // a release or the wheel: the pause goes on
    }
  }
}

InputEvent Toolbox::next_event() { return wait_input(terminal_, *impl_); }

std::optional<InputEvent> Toolbox::next_event_for(std::chrono::milliseconds limit) {
  return wait_input_for(terminal_, *impl_, limit);
}

std::optional<InputEvent> Toolbox::wait_input_or_ready(std::span<const int> fds, std::chrono::milliseconds limit) {
  // A file descriptor becoming ready returns no event and so leaves the note alone.
  std::optional<InputEvent> ev = terminal_.wait_event_or_ready(fds, limit);
  if (ev) after_input(*impl_, *ev);
  return ev;
}

void Toolbox::open_status(std::string_view text, int row1, int col1, int row2, int col2) {
  Impl& s = *impl_;
  // Only one status box exists at a time: a new one replaces the old, with handle 0 and a single
  // border.
  if (s.status) s.pop_layer(s.status);
  WindowParams params;
  params.row1 = row1;
  params.col1 = col1;
  params.row2 = row2;
  params.col2 = col2;
  params.border = 1;
  s.status = &s.push_layer(0, params);
  set_status(text);
}

void Toolbox::set_status(std::string_view text) {
  Impl& s = *impl_;
  if (!s.status) return;
  Layer& l = *s.status;
  // The interior is blanked first so a shorter text leaves nothing of the previous one.
  for (int r = 1; r <= l.height; ++r) l.put_text(r, 1, std::string(static_cast<std::size_t>(l.width), ' '), l.params.text_fg, l.params.text_bg);
  const auto lines = split_alert_lines(text);
  // Lines beyond the interior height are dropped, and each line is cut to the width and centred.
  for (int i = 0; i < static_cast<int>(lines.size()) && i < l.height; ++i) {
    const std::string shown = lines[static_cast<std::size_t>(i)].substr(0, static_cast<std::size_t>(l.width));
    l.put_text(1 + i, 1 + (l.width - static_cast<int>(shown.size())) / 2, shown, l.params.text_fg, l.params.text_bg);
  }
  // The status box is flushed at once because no wait follows to do it.
  flush();
}

void Toolbox::close_status() {
  Impl& s = *impl_;
  if (!s.status) return;
  s.pop_layer(s.status);
  s.status = nullptr;
  flush();
}

Grid Toolbox::compose() const {
  // Working on a copy leaves the base and the layers unchanged, so compose can be called any
  // number of times.
  Grid frame = impl_->base;
  for (const auto& l : impl_->layers)
    for (int r = 0; r < l->rows(); ++r)
      for (int c = 0; c < l->cols(); ++c) {
        const int sr = l->top + r, sc = l->left + c;
        // Layer cells that fall off the screen are dropped.
        if (Grid::inside(sr, sc)) frame.at(sr, sc) = l->at(r, c);
      }
  // Only the last layer casts a shadow, and only if its shadow flag is set.
  if (!impl_->layers.empty() && impl_->layers.back()->shadow) {
    const Layer& l = *impl_->layers.back();
    auto shade = [&](int r, int c) {
      if (!Grid::inside(r, c)) return;
      Cell& cell = frame.at(r, c);
      cell.fg = kDarkGray;
      cell.bg = kBlack;
    };
    // The shadow recolours, keeping characters: the two columns past the right border from one row
    // below the top through the row below the bottom border, and that lower row from left+2.
    const int right = l.left + l.cols(), bottom = l.top + l.rows();
    for (int r = l.top + 1; r <= bottom; ++r) {
      shade(r, right);
      shade(r, right + 1);
    }
    for (int c = l.left + 2; c < right; ++c) shade(bottom, c);
  }
  // The note goes last because put_note reads the composed border cells.
  put_note(frame, *impl_);
  return frame;
}

namespace {

// Where the terminal cannot show an underline in colour, an access letter
// takes the colour the menu bar gives its own access letters.
void colour_access_letters(Grid& frame, const MenuBar& m) {
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenCols; ++c) {
      Cell& cell = frame.at(r, c);
      if (!cell.underline) continue;
      cell.underline = false;
      // When the cell's background matches the menu key colour in its low three bits, cursor_key
      // is used so the letter stays visible. Example: key 4 on background 12 matches (12 & 7 is
      // 4).
      cell.fg = static_cast<std::uint8_t>((cell.bg & 7) == (m.key & 7) ? m.cursor_key : m.key);
    }
}

}  // namespace

void Toolbox::flush() {
  CursorPlace cursor;
  const Impl& s = *impl_;
  if (s.focus_layer) {
    const Layer& l = *s.focus_layer;
    if (s.focus == Focus::Field) {
      for (const auto& f : l.fields)
        if (f.handle == s.focus_handle) {
          // The cursor goes to the field's caret, to the second cell of a check box, or to the
          // third cell of a push button, matching the offsets on the next lines.
          cursor = {l.screen_row(f.row), l.screen_col(f.col + caret_cell(f))};
          break;
        }
    } else if (s.focus == Focus::Button) {
      for (const auto& b : l.buttons)
        if (b.handle == s.focus_handle) {
          cursor = {l.screen_row(b.row1), l.screen_col(b.col1 + (b.type == kCheckBox ? 1 : 2))};
          break;
        }
    }
  }
  // A place off the screen is replaced with the default place rather than sent.
  if (!Grid::inside(cursor.row, cursor.col)) cursor = {};
  Grid frame = compose();
  if (!terminal_.underline_shows()) colour_access_letters(frame, s.menu);
  terminal_.present(frame, cursor);
}

// An empty text gives no lines and a trailing bar adds none. Example: "a||b" gives "a", "", "b";
// "|" gives one empty line.
std::vector<std::string> split_alert_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto bar = text.find('|', start);
    if (bar == std::string_view::npos) {
      if (start < text.size()) lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  return lines;
}

}  // namespace brax
