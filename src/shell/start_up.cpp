#include "app/save_or_report.h"
#include "common/runtime_error.h"
#include "shell/shell.h"
#include "ui/find_window.h"

namespace brax {

void run_brax(App& app) {
  app.ui.menu_init();
  app.ui.init_windows();
  app.ui.mouse_show();
  set_monochrome_mode(app);
  if (app.quit) return;  // the menu bar could not be laid out
  // Asked once a sitting: not again when the answer came with the start.
  const bool color = app.color_choice
                         ? *app.color_choice
                         : app.ui.show_alert(kPrintCenter,
                                             "** BRAX ** |A muti purpose firearm and reloading data base|Version 3.1",
                                             9, 10, 16, 70, "Color", "Monochrome") == 1;
  if (color) set_color_mode(app);
  if (!app.start_notice.empty()) app.ui.show_alert(kPrintCenter, app.start_notice, 9, 10, 12, 70, "OK");
  run_main_loop(app);
}

namespace {

void show_file_not_found(App& app) {
  app.ui.show_alert(kPrintCenter,
                    "- Brax - is unable to locate a file  |"
                    "If this error occured when selecting |"
                    "On-Line Manual, make sure Manual.exe |"
                    "is in the same directory as - Brax - ",
                    6, 20, 12, 60, "OK");
}

}  // namespace

void run_main_loop(App& app) {
  app.quit = false;
  while (!app.quit) {
    try {
      if (app.ui.menu_read_key() == kKeyFind) search_all_files(app);
      while (!app.quit && app.ui.menu_check_choice(2) == -1) dispatch_menu_choice(app);
    } catch (const RuntimeError& e) {
      // The command is abandoned; what it left open is closed so the base
      // screen is whole again.
      app.files.close_all_files();
      app.ui.close_all_windows();
      if (e.code() == kErrFileNotFound) {
        show_file_not_found(app);
        app.quit = false;
      } else {
        show_command_abandoned(app, e);
      }
    }
  }
  app.ui.mouse_hide();
  app.ui.close_all_windows();
  app.ui.screen_color(kWhite, kBlack);
  app.ui.screen_clear();
  app.ui.flush();
}

}  // namespace brax
