/*
 * Builds the main menu bar from a table: each line is defined enabled, function-key shortcuts are
 * attached, and the colours follow the display mode; a bar that cannot be shown makes the program
 * quit.
 */
#include "shell/shell.h"

namespace brax {
namespace {

// Item 0 of each menu in the table is its title on the bar.
struct MenuLine {
  int menu, item;
  const char* caption;
  int access_pos;
  int shortcut;  // function key number, 0 for none
};

constexpr MenuLine kMenuBar[] = {
    {1, 0, "File", 1, 0},
    {1, 1, "New / Add", 1, 1},
    {1, 2, "View / Edit", 1, 2},
    {1, 3, "Print", 1, 3},
    {1, 4, "Load cost calculator", 1, 4},
    {1, 5, "Bullet Abreviations", 1, 5},
    {1, 6, "Exit", 2, 6},
    {2, 0, "Options", 1, 0},
    {2, 1, "Color", 1, 0},
    {2, 2, "Monochrome", 1, 0},
    {2, 3, "Printer setup", 1, 0},
    {2, 4, "General Setup", 1, 0},
    {3, 0, "Help", 1, 0},
    {3, 1, "About BRAX", 12, 0},  // beyond the caption: its last letter
    {3, 2, "Using the Mouse", 11, 0},
    {3, 3, "On line Manual", 1, 0},
};

struct MenuColors {
  int fore, back, key, disabled, cursor_fore, cursor_back, cursor_key;
};
constexpr MenuColors kColorMenu{kBlack, kLightGray, kRed, kDarkGray, kWhite, kBlack, kLightRed};
constexpr MenuColors kMonoMenu{kBlack, kLightGray, kWhite, kDarkGray, kLightGray, kBlack, kWhite};

}  // namespace

void define_menu_bar(App& app) {
  Toolbox& ui = app.ui;
  for (const auto& m : kMenuBar) ui.menu_define_item(m.menu, m.item, kItemOn, m.caption, m.access_pos);
  // Shortcuts are attached in a second pass, once every item exists; shortcut n becomes function
  // key n, so Print gets F3.
  for (const auto& m : kMenuBar)
    if (m.shortcut) ui.menu_define_shortcut(m.menu, m.item, key_f(m.shortcut));
  const MenuColors& c = app.color_mode ? kColorMenu : kMonoMenu;
  ui.menu_set_colors(c.fore, c.back, c.key, c.disabled, c.cursor_fore, c.cursor_back, c.cursor_key);
  // A failed show sets quit, which run_brax checks right after set_monochrome_mode.
  if (!ui.menu_show()) app.quit = true;
}

}  // namespace brax
