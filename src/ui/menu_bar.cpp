// The pull-down menu bar on row 1: titles, items, access and shortcut keys.
#include <algorithm>
#include <cctype>

#include "common/cp437.h"
#include "ui/toolbox.h"
#include "ui/toolbox_impl.h"

namespace brax {
namespace {

// Menus are numbered 1..kMenus. Item 0 is the title on the bar, and items 1..kItems are pull-down
// entries. Any other pair is ignored by the calls below.
bool valid(int menu, int item) { return menu >= 1 && menu <= MenuBar::kMenus && item >= 0 && item <= MenuBar::kItems; }

// The access letter's index in the caption; a position beyond the caption
// is clipped to its last letter.
int access_index(const MenuEntry& e) {
  // access_pos is 1-based and clipped: for "File", 0 gives index 0 and 9 gives index 3. An empty
  // caption gives -1.
  if (e.text.empty()) return -1;
  return std::clamp(e.access_pos, 1, static_cast<int>(e.text.size())) - 1;
}

// The letter is lowercased. An empty caption gives 0, which no Alt key or typed letter compares
// equal to.
int access_letter(const MenuEntry& e) {
  const int i = access_index(e);
  return i < 0 ? 0 : std::tolower(static_cast<unsigned char>(e.text[static_cast<std::size_t>(i)]));
}

// Shown but unselectable entries (disabled items and "-" separators) are drawn, but the cursor and
// the keys skip them.
bool selectable(const MenuEntry& e) { return e.defined && e.state >= kItemOn && e.text != "-"; }
bool shown(const MenuEntry& e) { return e.defined && e.state != kItemAbsent; }

}  // namespace

// Resets every entry, colour, title column and pending choice to their defaults.
void Toolbox::menu_init() { impl_->menu = MenuBar{}; }

void Toolbox::menu_define_item(int menu, int item, int state, std::string_view text, int access_pos) {
  if (!valid(menu, item)) return;
  MenuEntry& e = impl_->menu.entries[static_cast<std::size_t>(menu)][static_cast<std::size_t>(item)];
  // The shortcut survives a redefinition, so it may be set before or after the item.
  const int shortcut = e.shortcut;
  e = MenuEntry{true, state, std::string(text), access_pos, shortcut};
}

void Toolbox::menu_define_shortcut(int menu, int item, int key) {
  if (!valid(menu, item)) return;
  impl_->menu.entries[static_cast<std::size_t>(menu)][static_cast<std::size_t>(item)].shortcut = key;
}

void Toolbox::menu_set_colors(int fore, int back, int key, int disabled, int cursor_fore, int cursor_back,
                              int cursor_key) {
  MenuBar& m = impl_->menu;
  // Each colour is masked to 0..15.
  m.fore = fore & 15;
  m.back = back & 15;
  m.key = key & 15;
  m.disabled = disabled & 15;
  m.cursor_fore = cursor_fore & 15;
  m.cursor_back = cursor_back & 15;
  m.cursor_key = cursor_key & 15;
}

// Titles are laid out from column 2, two columns apart. A menu whose title is not shown keeps
// title_col 0, which every other routine treats as absent. For example, "File" and "Edit" start at
// columns 2 and 8. This must run before the bar is drawn or read.
bool Toolbox::menu_show() {
  MenuBar& m = impl_->menu;
  int col = 2;
  m.title_col.fill(0);
  for (int i = 1; i <= MenuBar::kMenus; ++i) {
    const MenuEntry& t = m.entries[static_cast<std::size_t>(i)][0];
    if (!shown(t)) continue;
    m.title_col[static_cast<std::size_t>(i)] = col;
    col += static_cast<int>(t.text.size()) + 2;
  }
  // col - 2 is the column just past the last title. The check fails only when that title's last
  // letter would lie past column kScreenCols.
  if (col - 2 > kScreenCols + 1) {
    beep();
    screen_print(1, 1, "Menu bar longer than screen!  Cannot function!", kWhite, kBlack);
    flush();
    return false;
  }
  return true;
}

namespace {

// Writes straight into the base grid and cuts letters past the screen. `open` switches to the
// cursor colours for a pulled-down title.
void draw_title(Grid& base, const MenuBar& m, int menu, bool open) {
  const MenuEntry& t = m.entries[static_cast<std::size_t>(menu)][0];
  const int col = m.title_col[static_cast<std::size_t>(menu)];
  if (col == 0) return;
  const int ai = access_index(t);
  for (std::size_t i = 0; i < t.text.size(); ++i) {
    const int c = col + static_cast<int>(i);
    if (!Grid::inside(1, c)) break;
    const bool key = static_cast<int>(i) == ai;
    const int fg = open ? (key ? m.cursor_key : m.cursor_fore) : (key ? m.key : m.fore);
    const int bg = open ? m.cursor_back : m.back;
    base.at(1, c) = Cell{static_cast<std::uint8_t>(t.text[i]), static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)};
  }
}

}  // namespace

// Row 1 is blanked in the bar colours first, so titles that are no longer shown leave nothing
// behind.
void Toolbox::menu_redraw_bar() {
  const MenuBar& m = impl_->menu;
  for (int c = 1; c <= kScreenCols; ++c)
    impl_->base.at(1, c) = Cell{' ', static_cast<std::uint8_t>(m.fore), static_cast<std::uint8_t>(m.back)};
  for (int i = 1; i <= MenuBar::kMenus; ++i) draw_title(impl_->base, m, i, false);
}

void Toolbox::menu_set_item_state(int menu, int item, int state) {
  if (!valid(menu, item)) return;
  impl_->menu.entries[static_cast<std::size_t>(menu)][static_cast<std::size_t>(item)].state = state;
}

// op 2 polls: -1 while a choice waits, else 0. op 0 takes the pending choice, clears it and
// returns its menu. op 1 then gives the item taken, so op 0 must come before op 1. Any other op
// returns 0.
int Toolbox::menu_check_choice(int op) {
  MenuBar& m = impl_->menu;
  switch (op) {
    case 2: return m.pending ? -1 : 0;
    case 0:
      if (!m.pending) return 0;
      m.pending = false;
      m.taken_menu = m.pending_menu;
      m.taken_item = m.pending_item;
      return m.taken_menu;
    case 1: return m.taken_item;
    default: return 0;
  }
}

namespace {

struct PullDown {
  int menu = 0;
  std::vector<int> rows;  // item number shown on each interior row
};

}  // namespace

// Runs an open pull-down until a choice is made (true) or it is closed.
static bool run_pull_down(Toolbox& tb, Toolbox::Impl& s, int menu, Terminal& terminal);

// Returns kMenuChoicePending when a choice was made from a pull-down or by shortcut, and kKeyNone
// for events consumed or ignored. Any other key goes back to the caller. While a window layer is
// open, clicks are ignored and keys pass straight through.
int Toolbox::menu_read_key() {
  Impl& s = *impl_;
  MenuBar& m = s.menu;
  flush();
  const InputEvent ev = wait_input(terminal_, s);
  auto menu_of_title_click = [&](int row, int col) {
    if (row != 1) return 0;
    for (int i = 1; i <= MenuBar::kMenus; ++i) {
      const int tc = m.title_col[static_cast<std::size_t>(i)];
      if (tc == 0) continue;
      const int len = static_cast<int>(m.entries[static_cast<std::size_t>(i)][0].text.size());
      if (col >= tc && col < tc + len) return i;
    }
    return 0;
  };
  switch (ev.type) {
    case InputEvent::Type::Terminate: throw TerminateRequested{};
    case InputEvent::Type::MouseDown: {
      if (!s.layers.empty()) return kKeyNone;
      const int menu = menu_of_title_click(ev.row, ev.col);
      if (menu && run_pull_down(*this, s, menu, terminal_)) return kMenuChoicePending;
      return kKeyNone;
    }
    case InputEvent::Type::Key: {
      const int key = ev.key;
      if (!s.layers.empty()) return key;
      // F10 opens the first shown menu. With no menu shown, the key goes back to the caller.
      if (key == key_f(10)) {
        for (int i = 1; i <= MenuBar::kMenus; ++i)
          if (m.title_col[static_cast<std::size_t>(i)])
            return run_pull_down(*this, s, i, terminal_) ? kMenuChoicePending : kKeyNone;
        return key;
      }
      // Alt+letter opens the first menu whose title has that access letter. An unmatched Alt key
      // is returned.
      if (key >= kKeyAltA && key < kKeyAltA + 26) {
        const int letter = 'a' + (key - kKeyAltA);
        for (int i = 1; i <= MenuBar::kMenus; ++i)
          if (m.title_col[static_cast<std::size_t>(i)] &&
              access_letter(m.entries[static_cast<std::size_t>(i)][0]) == letter)
            return run_pull_down(*this, s, i, terminal_) ? kMenuChoicePending : kKeyNone;
        return key;
      }
      // Shortcuts are matched in menu order, then item order, and the first selectable match wins.
      // A disabled item's shortcut falls through to the caller.
      for (int i = 1; i <= MenuBar::kMenus; ++i) {
        if (!m.title_col[static_cast<std::size_t>(i)]) continue;
        for (int j = 1; j <= MenuBar::kItems; ++j) {
          const MenuEntry& e = m.entries[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
          if (e.shortcut != 0 && e.shortcut == key && selectable(e)) {
            m.pending = true;
            m.pending_menu = i;
            m.pending_item = j;
            return kMenuChoicePending;
          }
        }
      }
      return key;
    }
    default: return kKeyNone;
  }
}

// The loop runs once per pull-down. Left, Right, an Alt letter or a click on another title closes
// this pull-down and opens that menu's.
static bool run_pull_down(Toolbox& tb, Toolbox::Impl& s, int menu, Terminal& terminal) {
  MenuBar& m = s.menu;
  auto titles = [&] {
    std::vector<int> t;
    for (int i = 1; i <= MenuBar::kMenus; ++i)
      if (m.title_col[static_cast<std::size_t>(i)]) t.push_back(i);
    return t;
  }();
  if (titles.empty()) return false;

  for (;;) {  // once per menu shown
    const auto& items = m.entries[static_cast<std::size_t>(menu)];
    PullDown pd;
    pd.menu = menu;
    int longest = 0;
    for (int j = 1; j <= MenuBar::kItems; ++j)
      if (shown(items[static_cast<std::size_t>(j)])) {
        pd.rows.push_back(j);
        longest = std::max(longest, static_cast<int>(items[static_cast<std::size_t>(j)].text.size()));
      }
    if (pd.rows.empty()) return false;
    const int width = longest + 3;  // mark, caption, margin
    WindowParams params;
    params.text_fg = params.border_fg = m.fore;
    params.text_bg = params.border_bg = m.back;
    params.border = 1;
    params.row1 = 3;
    params.row2 = 2 + static_cast<int>(pd.rows.size());
    // The left edge follows the title, moved left when the pull-down would run past the screen's
    // right edge.
    params.col1 = std::min(m.title_col[static_cast<std::size_t>(menu)], kScreenCols - width);
    params.col2 = params.col1 + width - 1;
    // The bar is saved before the title is drawn highlighted. close pops the layer and restores
    // the bar, so every way out must call it.
    const Grid saved_bar = s.base;
    draw_title(s.base, m, menu, true);
    Layer& l = s.push_layer(0, params);

    auto first_selectable = [&]() {
      for (std::size_t r = 0; r < pd.rows.size(); ++r)
        if (selectable(items[static_cast<std::size_t>(pd.rows[r])])) return static_cast<int>(r);
      return -1;
    };
    // sel is -1 when no item is selectable; then move does nothing and Enter is ignored.
    int sel = first_selectable();
    auto draw = [&] {
      for (std::size_t r = 0; r < pd.rows.size(); ++r) {
        const MenuEntry& e = items[static_cast<std::size_t>(pd.rows[r])];
        const int wrow = static_cast<int>(r) + 1;
        if (e.text == "-") {
          l.put(wrow, 0, glyph::kTeeLeft1, m.fore, m.back);
          for (int c = 1; c <= width; ++c) l.put(wrow, c, glyph::kH1, m.fore, m.back);
          l.put(wrow, width + 1, glyph::kTeeRight1, m.fore, m.back);
          continue;
        }
        const bool hl = static_cast<int>(r) == sel;
        const int bg = hl ? m.cursor_back : m.back;
        const int fg = e.state == kItemOff ? m.disabled : (hl ? m.cursor_fore : m.fore);
        const int kfg = e.state == kItemOff ? m.disabled : (hl ? m.cursor_key : m.key);
        l.put(wrow, 1, e.state == kItemChecked ? glyph::kCheck : ' ', fg, bg);
        const int ai = access_index(e);
        // The caption starts in column 2, after the check mark cell, and is padded with blanks to
        // width - 1. Its access letter takes the key colour.
        for (int c = 0; c < width - 1; ++c) {
          const bool in_text = c < static_cast<int>(e.text.size());
          const std::uint8_t ch = in_text ? static_cast<std::uint8_t>(e.text[static_cast<std::size_t>(c)]) : ' ';
          l.put(wrow, 2 + c, ch, c == ai ? kfg : fg, bg);
        }
      }
    };
    auto close = [&] {
      s.pop_layer(&l);
      s.base = saved_bar;
    };
    auto choose = [&](int r) {
      m.pending = true;
      m.pending_menu = menu;
      m.pending_item = pd.rows[static_cast<std::size_t>(r)];
      close();
      return true;
    };
    auto move = [&](int dir) {
      if (sel < 0) return;
      const int n = static_cast<int>(pd.rows.size());
      for (int step = 1; step <= n; ++step) {
        // Worked example: with n 4, sel 0 and dir -1, r is ((0 - 1) % 4 + 4) % 4 = 3, so Up wraps
        // to the last row.
        const int r = ((sel + dir * step) % n + n) % n;
        if (selectable(items[static_cast<std::size_t>(pd.rows[static_cast<std::size_t>(r)])])) {
          sel = r;
          return;
        }
      }
    };
    auto row_at = [&](int row, int col) {
      const int wrow = row - l.top, wcol = col - l.left;
      if (wrow < 1 || wrow > static_cast<int>(pd.rows.size()) || wcol < 1 || wcol > width) return -1;
      return wrow - 1;
    };
    auto title_at = [&](int row, int col) {
      if (row != 1) return 0;
      for (int t : titles) {
        const int tc = m.title_col[static_cast<std::size_t>(t)];
        if (col >= tc && col < tc + static_cast<int>(m.entries[static_cast<std::size_t>(t)][0].text.size())) return t;
      }
      return 0;
    };

    int next_menu = 0;
    bool mouse_down_in_menu = false;
    try {
      while (next_menu == 0) {
        draw();
        tb.flush();
        const InputEvent ev = wait_input(terminal, s);
        if (ev.type == InputEvent::Type::Terminate) throw TerminateRequested{};
        if (ev.type == InputEvent::Type::Key) {
          const int key = ev.key;
          // The current menu's place among the shown titles, used to wrap Left and Right.
          const auto pos = std::find(titles.begin(), titles.end(), menu) - titles.begin();
          const int nt = static_cast<int>(titles.size());
          if (key == kKeyUp) move(-1);
          else if (key == kKeyDown) move(1);
          else if (key == kKeyHome) { sel = first_selectable(); }
          else if (key == kKeyLeft) next_menu = titles[static_cast<std::size_t>((pos + nt - 1) % nt)];
          else if (key == kKeyRight) next_menu = titles[static_cast<std::size_t>((pos + 1) % nt)];
          else if (key == kKeyEnter && sel >= 0) return choose(sel);
          else if (key == kKeyEsc || key == key_f(10)) { close(); return false; }
          else if (key >= kKeyAltA && key < kKeyAltA + 26) {
            const int letter = 'a' + (key - kKeyAltA);
            for (int t : titles)
              if (access_letter(m.entries[static_cast<std::size_t>(t)][0]) == letter) next_menu = t;
            if (next_menu == menu) next_menu = 0;
          } else if (is_text_key(key) && key < 128) {
            const int letter = std::tolower(key);
            for (std::size_t r = 0; r < pd.rows.size(); ++r) {
              const MenuEntry& e = items[static_cast<std::size_t>(pd.rows[r])];
              if (selectable(e) && access_letter(e) == letter) return choose(static_cast<int>(r));
            }
          }
        } else if (ev.type == InputEvent::Type::MouseDown) {
          const int r = row_at(ev.row, ev.col);
          if (r >= 0) {
            mouse_down_in_menu = true;
            if (selectable(items[static_cast<std::size_t>(pd.rows[static_cast<std::size_t>(r)])])) sel = r;
          } else if (const int t = title_at(ev.row, ev.col)) {
            if (t != menu) next_menu = t;
          } else {
            close();
            return false;
          }
        } else if (ev.type == InputEvent::Type::MouseUp) {
          const int r = row_at(ev.row, ev.col);
          // A release chooses only when the press was also inside the pull-down, so a drag from
          // one row to another chooses the row released on.
          if (r >= 0 && mouse_down_in_menu &&
              selectable(items[static_cast<std::size_t>(pd.rows[static_cast<std::size_t>(r)])]))
            return choose(r);
          mouse_down_in_menu = false;
        }
      }
    } catch (...) {
      close();
      throw;
    }
    close();
    menu = next_menu;
  }
}

}  // namespace brax
