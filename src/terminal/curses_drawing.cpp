#include "terminal/curses_state.h"

namespace brax {
namespace {

// Lines of `text` broken at spaces to fit `width` (a longer word is cut).
std::vector<std::string> wrap(const std::string& text, int width) {
  std::vector<std::string> wrapped;
  const std::size_t w = static_cast<std::size_t>(width);
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    at = end + 1;
    while (word.size() > w) {
      if (!line.empty()) wrapped.push_back(std::move(line)), line.clear();
      wrapped.push_back(word.substr(0, w));
      word.erase(0, w);
    }
    if (word.empty()) continue;
    if (line.empty()) {
      line = word;
    } else if (line.size() + 1 + word.size() <= w) {
      line += ' ' + word;
    } else {
      wrapped.push_back(std::move(line));
      line = word;
    }
  }
  if (!line.empty()) wrapped.push_back(std::move(line));
  return wrapped;
}

}  // namespace

namespace curses_internal {

// No underline at all, or none with colours (no_color_video names it, as
// on the Linux console): an underlined cell would look like any other.
bool underline_shows_here(bool colors) {
  const char* smul = tigetstr(const_cast<char*>("smul"));
  if (!smul || smul == reinterpret_cast<const char*>(-1)) return false;
  constexpr int kNoColorUnderline = 2;  // the underline bit of no_color_video
  const int ncv = tigetnum(const_cast<char*>("ncv"));
  return !(colors && ncv > 0 && (ncv & kNoColorUnderline) != 0);
}

}  // namespace curses_internal

CellLook cell_look(int fg, int bg, int colors) {
  CellLook look;
  if (colors <= 0) {
    // No colours: light grounds show reversed, bright text bold.
    look.reverse = bg == kLightGray || bg >= 8;
    look.bold = fg >= 8 && fg != kDarkGray;
    look.dim = fg == kDarkGray;
    return look;
  }
  look.fg = fg;
  look.bg = bg;
  if (colors >= 16) return look;
  look.bg = bg & 7;
  look.fg = fg & 7;
  look.bold = fg >= 8;
  if (fg != bg && look.fg == look.bg) {
    // Eight colours cannot tell bright from plain, and the text would vanish
    // into its ground (white on light grey): dark text on a light ground,
    // light on a dark one; bright text stays bold, dark grey and plain text
    // dim. Never underlined: that marks access letters alone.
    const bool light_ground = look.bg == kLightGray || look.bg == kBrown || look.bg == kCyan || look.bg == kGreen;
    look.fg = light_ground ? kBlack : kLightGray;
    look.bold = fg >= 8 && fg != kDarkGray;
    look.dim = !look.bold;
  }
  return look;
}

std::vector<std::string> too_small_notice(int cols, int rows) {
  if (cols < 1 || rows < 1) return {};
  const std::string size = std::to_string(kScreenCols) + " x " + std::to_string(kScreenRows);
  const std::string texts[] = {
      "BRAX needs a terminal of " + size + "; this one is " + std::to_string(cols) + " x " + std::to_string(rows) +
          ". Enlarge it to carry on.",
      "Enlarge the terminal to " + size + ".",
      "Enlarge to " + size,
  };
  for (const auto& text : texts) {
    auto wrapped = wrap(text, cols);
    if (static_cast<int>(wrapped.size()) <= rows) return wrapped;
  }
  return {wrap(size, cols).front()};
}

attr_t CursesTerminal::State::attr_for(const Cell& c, short& pair) {
  const CellLook look = cell_look(c.fg & 15, c.bg & 15, colors ? (bright ? 16 : 8) : 0);
  attr_t attr = A_NORMAL;
  if (look.bold) attr |= A_BOLD;
  if (look.dim) attr |= A_DIM;
  if (look.reverse) attr |= A_REVERSE;
  pair = 0;
  if (!colors) return attr;
  auto curses_color = [](int palette) {
    return static_cast<short>(kCursesColor[palette & 7] + (palette >= 8 ? 8 : 0));
  };
  const short cf = curses_color(look.fg), cb = curses_color(look.bg);
  const int key = cf * 16 + cb;
  auto it = pairs.find(key);
  if (it == pairs.end()) {
    if (next_pair < COLOR_PAIRS) {
      init_pair(next_pair, cf, cb);
      it = pairs.emplace(key, next_pair++).first;
    } else {
      return attr | A_REVERSE;
    }
  }
  pair = it->second;
  return attr;
}

void CursesTerminal::State::draw_cell(int row, int col, const Cell& c) {
  short pair = 0;
  const attr_t attr = attr_for(c, pair) | (c.underline ? A_UNDERLINE : A_NORMAL);
  const std::uint8_t byte = c.ch;
  if (utf8) {
    wchar_t wc[2] = {static_cast<wchar_t>(byte == 0 ? U' ' : cp437_to_unicode(byte)), 0};
    if (byte < 32 && byte != 0) wc[0] = static_cast<wchar_t>(cp437_to_unicode(byte));
    cchar_t cc;
    setcchar(&cc, wc, attr, pair, nullptr);
    mvadd_wch(row - 1, col - 1, &cc);
    return;
  }
  chtype ch;
  switch (byte) {
    case glyph::kH1: case glyph::kH2: ch = ACS_HLINE; break;
    case glyph::kV1: case glyph::kV2: ch = ACS_VLINE; break;
    case glyph::kTL1: case glyph::kTL2: ch = ACS_ULCORNER; break;
    case glyph::kTR1: case glyph::kTR2: ch = ACS_URCORNER; break;
    case glyph::kBL1: case glyph::kBL2: ch = ACS_LLCORNER; break;
    case glyph::kBR1: case glyph::kBR2: ch = ACS_LRCORNER; break;
    case glyph::kTeeLeft1: case glyph::kTeeLeft21: ch = ACS_LTEE; break;
    case glyph::kTeeRight1: case glyph::kTeeRight21: ch = ACS_RTEE; break;
    case glyph::kUp: ch = ACS_UARROW; break;
    case glyph::kDown: ch = ACS_DARROW; break;
    case glyph::kLeft: ch = ACS_LARROW; break;
    case glyph::kRight: ch = ACS_RARROW; break;
    case glyph::kCheck: ch = 'v'; break;
    default: ch = (byte >= 32 && byte < 127) ? byte : (byte == 0 ? ' ' : '?'); break;
  }
  mvaddch(row - 1, col - 1, ch | attr | static_cast<chtype>(COLOR_PAIR(pair)));
}

bool CursesTerminal::State::check_size() {
  too_small = LINES < kScreenRows || COLS < kScreenCols;
  if (too_small) {
    pending.clear();  // nothing visible to act on
  } else if (!held_while_small.empty()) {
    if (std::chrono::steady_clock::now() - held_since <= kHeldAsItGrows)
      pending.insert(pending.end(), held_while_small.begin(), held_while_small.end());
    held_while_small.clear();
  }
  return !too_small;
}

// Curses learns the size from us: it never reads the input, so it never
// sees its own resize notice.
void CursesTerminal::State::follow_size() {
  struct winsize ws {};
  if (::ioctl(out_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
      (ws.ws_row != LINES || ws.ws_col != COLS))
    resizeterm(ws.ws_row, ws.ws_col);
}

void CursesTerminal::State::repaint(bool full) {
  if (!check_size()) {
    erase();
    const auto wrapped = too_small_notice(COLS, LINES);
    for (std::size_t i = 0; i < wrapped.size(); ++i) mvaddnstr(static_cast<int>(i), 0, wrapped[i].c_str(), COLS);
    curs_set(0);
    refresh();
    shown_valid = false;
    return;
  }
  if (full || !shown_valid) {
    erase();
    clearok(curscr, TRUE);
  }
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenCols; ++c) {
      const Cell& cell = last_frame.at(r, c);
      if (!full && shown_valid && shown.at(r, c) == cell) continue;
      draw_cell(r, c, cell);
    }
  shown = last_frame;
  shown_valid = true;
  if (last_cursor.row > 0) {
    curs_set(1);
    move(last_cursor.row - 1, last_cursor.col - 1);
  } else {
    curs_set(0);
    move(kScreenRows - 1, kScreenCols - 1);
  }
  refresh();
}

void CursesTerminal::present(const Grid& frame, CursorPlace cursor) {
  s_->last_frame = frame;
  s_->last_cursor = cursor;
  s_->have_frame = true;
  if (s_->suspended) {
    // The program it was handed to did not start: ours again.
    s_->suspended = false;
    s_->take_signals();
    s_->set_up_again();
  } else {
    s_->repaint(false);
  }
}

void CursesTerminal::beep() { ::beep(); }

bool CursesTerminal::underline_shows() const { return s_->underline_shows; }

}  // namespace brax
