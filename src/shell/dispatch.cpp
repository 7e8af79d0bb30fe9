/*
 * Turns a main-menu choice into its command, keyed by menu number times 100 plus item number. The
 * New/Add, View/Edit and Print entries open a list of seven categories whose position picks a row
 * of kCategoryCommands. For the three firearm categories, the title and firearm file are set on
 * App before the shared firearm command runs. The print list also passes the Preview choice to the
 * printout through App::preview_next_printout.
 */
#include <string>
#include <vector>

#include "calculators/cost_calculators.h"
#include "equipment/complete_inventory.h"
#include "equipment/equipment_reports.h"
#include "equipment/equipment_screens.h"
#include "firearms/browse_firearms.h"
#include "firearms/category_report.h"
#include "firearms/new_firearm.h"
#include "loads/choices/reload_lists.h"
#include "setup/setup_dialogs.h"
#include "shell/firearm_categories.h"
#include "shell/shell.h"

namespace brax {
namespace {

// Both caption lists line up with kCategoryCommands: entry n starts row n - 1.
const std::vector<std::string> kNewOrViewCaptions = {
    "HandGuns", "Rifles", "Shotguns", "Reloading Equipment", "Die Sets ", "Other Accessories", "Reloading"};
const std::vector<std::string> kPrintCaptions = {
    "HandGuns", "Rifles", "Shotguns", "Reloading Equipment", "Die Sets ", "Other Accessories", "Print All"};

enum class List { NewAdd, ViewEdit, Print };

// What each entry of the three lists starts, in list order.
struct CategoryCommands {
  void (*new_add)(App&);
  void (*view_edit)(App&);
  void (*print)(App&);
};
// The first three rows share one set of firearm commands; run_category_list sets
// App::category_title and App::firearm_file first to say which category they act on.
constexpr CategoryCommands kCategoryCommands[] = {
    {enter_new_firearm, browse_firearms, print_category_report},
    {enter_new_firearm, browse_firearms, print_category_report},
    {enter_new_firearm, browse_firearms, print_category_report},
    {add_reloading_equipment, browse_reloading_equipment, print_reloading_equipment_report},
    {add_die_sets, browse_die_sets, print_die_set_report},
    {add_other_accessories, browse_other_accessories, print_other_accessories_report},
    {choose_reload_category_for_new, choose_reload_category_for_view, print_complete_inventory},
};

void run_category_list(App& app, List list) {
  bool preview = false;
  // The print list's Preview (Alt+V) shows the printout before it prints.
  const int choice = list == List::Print ? app.ui.show_list_box(kPrintCaptions, "Preview", 3, preview)
                                         : app.ui.show_list_box(kNewOrViewCaptions);
  // A choice outside 1 to 7, as from Cancel, starts nothing.
  if (choice < 1 || choice > 7) return;
  if (choice <= 3) {
    const FirearmCategory& c = kFirearmCategories[choice - 1];
    app.category_title = list == List::Print ? c.report_title : c.heading;
    app.firearm_file = c.file;
  }
  const CategoryCommands& commands = kCategoryCommands[choice - 1];
  switch (list) {
    case List::NewAdd: commands.new_add(app); break;
    case List::ViewEdit: commands.view_edit(app); break;
    case List::Print:
      // The flag is set only for this print command and cleared afterwards, so no later printout
      // is previewed by mistake; run_printout also clears it when it starts a preview.
      app.preview_next_printout = preview;
      commands.print(app);
      app.preview_next_printout = false;
      break;
  }
}

}  // namespace

void dispatch_menu_choice(App& app) {
  const int menu = app.ui.menu_check_choice(0);
  const int item = app.ui.menu_check_choice(1);
  // For example, menu 2 item 3 gives 203, the printer port choice.
  switch (menu * 100 + item) {
    case 101: run_category_list(app, List::NewAdd); break;
    case 102: run_category_list(app, List::ViewEdit); break;
    case 103: run_category_list(app, List::Print); break;
    case 104: choose_cost_calculator(app); break;
    case 105: show_bullet_abbreviations(app); break;
    case 106: app.quit = true; break;
    case 201: set_color_mode(app); break;
    case 202: set_monochrome_mode(app); break;
    case 203: choose_printer_port(app); break;
    case 204: edit_owner_information(app); break;
    case 301: show_about_box(app); break;
    case 302: show_mouse_help(app); break;
    case 303: start_manual_viewer(app); break;
    default: break;
  }
}

// The manual viewer found as "kovel" is handed to replace_with together with a step that closes
// every open file and suspends the terminal.
void start_manual_viewer(App& app) {
  const std::string path = app.programs().locate("kovel");
  app.programs().replace_with(path, [&app] {
    app.files.close_all_files();
    app.ui.terminal().suspend();
  });
}

}  // namespace brax
