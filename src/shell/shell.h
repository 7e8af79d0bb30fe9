#pragma once
// The main program's shell: start-up, display modes, menu bar, main loop,
// command dispatch and the information screens.
#include "app/app.h"

namespace brax {

// Start-up to the end of the main loop.
void run_brax(App& app);

void set_color_mode(App& app);
void set_monochrome_mode(App& app);
void clear_base_screen(App& app);
void define_menu_bar(App& app);
void run_main_loop(App& app);
void dispatch_menu_choice(App& app);
void start_manual_viewer(App& app);
// Ctrl+F on the main screen: one find window over every data file of the
// folder; the record chosen opens in its browser.
void search_all_files(App& app);

void show_bullet_abbreviations(App& app);
void show_about_box(App& app);
void show_mouse_help(App& app);

}  // namespace brax
