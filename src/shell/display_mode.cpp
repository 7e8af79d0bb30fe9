/*
 * Switches between colour and monochrome display: the menu bar is rebuilt, the Options menu's
 * check mark is moved, and the base screen is repainted with the title over the menu row.
 */
#include "shell/shell.h"

namespace brax {
namespace {

// Title line written over the menu bar row.
constexpr int kTitleColumn = 29;

void set_display_mode(App& app, bool color) {
  // Set first, because define_menu_bar and clear_base_screen both pick their colours from it.
  app.color_mode = color;
  app.ui.mouse_hide();
  define_menu_bar(app);
  app.ui.menu_set_item_state(2, 1, color ? kItemChecked : kItemOn);
  app.ui.menu_set_item_state(2, 2, color ? kItemOn : kItemChecked);
  clear_base_screen(app);
  app.ui.menu_redraw_bar();
  app.ui.mouse_show();
  app.ui.screen_print(1, kTitleColumn, "*** BRAX 3.1 ***", kBlack, kLightGray);
}

}  // namespace

void set_color_mode(App& app) { set_display_mode(app, true); }
void set_monochrome_mode(App& app) { set_display_mode(app, false); }

void clear_base_screen(App& app) {
  app.ui.mouse_hide();
  app.ui.screen_color(kWhite, app.color_mode ? kBlue : kBlack);
  app.ui.screen_clear();
  app.ui.mouse_show();
}

}  // namespace brax
