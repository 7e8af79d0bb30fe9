// The manual viewer's start-up, display modes, one-menu bar and main loop,
// and its way back to the main program.
#include <string>

#include "app/program_arguments.h"
#include "common/folder_lock.h"
#include "common/runtime_error.h"
#include "manual/manual.h"

namespace brax {
namespace {

// The main program, as its file is named on this system.
constexpr const char* kMainProgram = "brax31s";

// Title line written over the menu bar row.
constexpr int kTitleRow = 1, kTitleColumn = 10;
constexpr const char* kMonochromeTitle = "*** BRAX 3.1 On Line User Manual ***";
constexpr const char* kColorTitle = "On Line User Manual *** Brax 3.1 ***";

struct MenuLine {
  int menu, item;
  const char* caption;
};

// Access key at the first letter everywhere; no shortcut keys.
constexpr MenuLine kMenuBar[] = {
    {1, 0, "File                 "},
    {1, 1, "Contents"},
    {1, 2, "Start (or Return to) Brax"},
    {1, 3, "Exit"},
};

struct MenuColors {
  int fore, back, key, disabled, cursor_fore, cursor_back, cursor_key;
};
constexpr MenuColors kColorMenu{kBlack, kLightGray, kRed, kDarkGray, kWhite, kBlack, kLightRed};
constexpr MenuColors kMonoMenu{kBlack, kLightGray, kWhite, kDarkGray, kLightGray, kBlack, kWhite};

void set_viewer_display_mode(App& app, bool color) {
  Toolbox& ui = app.ui;
  app.color_mode = color;
  ui.mouse_hide();
  for (const auto& m : kMenuBar) ui.menu_define_item(m.menu, m.item, kItemOn, m.caption, 1);
  const MenuColors& c = color ? kColorMenu : kMonoMenu;
  ui.menu_set_colors(c.fore, c.back, c.key, c.disabled, c.cursor_fore, c.cursor_back, c.cursor_key);
  if (!ui.menu_show()) app.quit = true;
  ui.screen_color(kWhite, color ? kBlue : kBlack);
  ui.screen_clear();
  ui.menu_redraw_bar();
  ui.mouse_show();
  ui.screen_print(kTitleRow, kTitleColumn, color ? kColorTitle : kMonochromeTitle, c.fore, c.back);
}

// Answer 1 is "Color".
int ask_color_or_monochrome(App& app) {
  return app.ui.show_alert(kPrintCenter,
                           "** BRAX On-Line User Manual ** |Version 3.1|"
                           "Select color or mono then Click File for menu",
                           9, 10, 18, 70, "Color", "Monochrome");
}

void show_main_program_not_found(App& app) {
  app.ui.show_alert(kPrintCenter,
                    "   Manual is unable to locate a file |"
                    "If this error occured when selecting |"
                    "to run Brax, make sure Brax.exe is in|"
                    "the same directory as On-Line Manual ",
                    6, 20, 12, 60, "OK");
}

// The main program's file is there but the system would not run it.
void show_main_program_not_started(App& app, int error) {
  app.ui.show_alert(kPrintCenter,
                    "Manual is unable to start Brax|"
                    "|"
                    "The file is there but will not run|"
                    "(run-time error " +
                        std::to_string(error) + ")",
                    6, 20, 12, 60, "OK");
}

}  // namespace

void set_viewer_monochrome_mode(App& app) { set_viewer_display_mode(app, false); }
void set_viewer_color_mode(App& app) { set_viewer_display_mode(app, true); }

void run_kovel(App& app) {
  // The colours known from the start are never asked; an answer of the
  // sign-on is kept for the whole run when it was "Color".
  for (;;) {
    app.ui.menu_init();
    app.ui.init_windows();
    app.ui.mouse_show();
    set_viewer_monochrome_mode(app);
    if (app.color_choice) {
      if (*app.color_choice) set_viewer_color_mode(app);
    } else if (ask_color_or_monochrome(app) == 1) {
      app.color_choice = true;
      set_viewer_color_mode(app);
    }
    try {
      run_viewer_main_loop(app);
      break;
    } catch (const RuntimeError&) {
      // Only "file not found" gets here: the main program is missing.
      // After the alert everything starts again.
      app.files.close_all_files();
      app.ui.close_all_windows();
      show_main_program_not_found(app);
    }
  }
  app.ui.mouse_hide();
  app.ui.close_all_windows();
  app.ui.screen_color(kWhite, kBlack);
  app.ui.screen_clear();
  app.ui.flush();
}

void run_viewer_main_loop(App& app) {
  while (!app.quit) {
    try {
      app.ui.menu_read_key();
      while (!app.quit && app.ui.menu_check_choice(2) == -1) dispatch_viewer_choice(app);
    } catch (const RuntimeError& e) {
      if (e.code() == kErrFileNotFound) throw;
      // Any other error abandons the command; the screen is made whole again.
      app.files.close_all_files();
      app.ui.close_all_windows();
    }
  }
}

void dispatch_viewer_choice(App& app) {
  const int menu = app.ui.menu_check_choice(0);
  const int item = app.ui.menu_check_choice(1);
  if (menu != 1) return;
  switch (item) {
    case 1: show_manual_contents(app); break;
    case 2: start_main_program(app); break;
    case 3: app.quit = true; break;
    default: break;
  }
}

void start_main_program(App& app) {
  const std::string path = app.programs().locate(kMainProgram);
  // Asked first, without taking the lock: a main program already at work
  // on this folder would refuse to start, and the viewer would be gone.
  const FolderLock lock = FolderLock::probe(".");
  if (lock.refused()) {
    app.ui.show_alert(kPrintCenter, "Brax is not started:|" + lock.notice_text(), 8, 10, 12, 70, "OK");
    return;
  }
  try {
    app.programs().replace_with(path, {color_argument(app.color_mode)}, [&app] {
      app.files.close_all_files();
      app.ui.terminal().suspend();
    });
  } catch (const RuntimeError& e) {
    if (e.code() == kErrFileNotFound) throw;  // gone since it was found
    show_main_program_not_started(app, e.code());
  }
}

}  // namespace brax
