// Ctrl+F on the main screen: the firearm, equipment and load files of the
// folder in one find window, each line led by what it is. The record
// chosen opens in its browser as File > View / Edit would show it; leaving
// the browser comes back to the main screen.
#include <functional>
#include <string>
#include <vector>

#include "equipment/equipment_find.h"
#include "equipment/equipment_screens.h"
#include "firearms/browse_firearms.h"
#include "firearms/firearm_find.h"
#include "loads/cartridge/browse_cartridge_loads.h"
#include "loads/shotshell/browse_shotshell_loads.h"
#include "records/caliber_catalogue.h"
#include "records/gauge_catalogue.h"
#include "loads/kit/load_find.h"
#include "shell/firearm_categories.h"
#include "shell/shell.h"
#include "ui/find_window.h"

namespace brax {
namespace {

using Opener = std::function<void(App&, std::int32_t)>;

struct Searched {
  std::vector<FindFile> files;
  std::vector<Opener> open;  // one per file

  void add(FindFile file, Opener opener) {
    files.push_back(std::move(file));
    open.push_back(std::move(opener));
  }
};

// Every caliber of the list, the user's own included, led by its name.
void add_calibers(Searched& s, const CaliberList& list) {
  for (const ListedCaliber& c : list_calibers(list, ".")) {
    s.add(cartridge_find_file(c.file, c.name + " load"), [file = c.file](App& app, std::int32_t record) {
      app.load_file = file;
      browse_cartridge_loads_at(app, record);
    });
  }
}

// "12 ga. load" for the gauge list's "12 ga. Loads".
std::string gauge_lead(const Gauge& gauge) {
  std::string_view caption = gauge.caption;
  if (const auto loads = caption.rfind(" Loads"); loads != std::string_view::npos) caption = caption.substr(0, loads);
  return std::string(caption) + " load";
}

Searched searched_files() {
  Searched s;
  for (const FirearmCategory& c : kFirearmCategories)
    s.add(firearm_find_file(c.file, c.find_lead), [&c](App& app, std::int32_t record) {
      app.category_title = c.heading;
      app.firearm_file = c.file;
      browse_firearms_at(app, record);
    });
  constexpr void (*kEquipmentBrowsers[])(App&, std::int32_t) = {
      browse_reloading_equipment_at, browse_die_sets_at, browse_other_accessories_at};
  for (std::size_t i = 0; i < kEquipmentFinds.size(); ++i)
    s.add(equipment_find_file(kEquipmentFinds[i], std::string(kEquipmentFinds[i].lead)), kEquipmentBrowsers[i]);
  add_calibers(s, kHandgunCaliberList);
  add_calibers(s, kRifleCaliberList);
  for (std::size_t i = 0; i < kGauges.size(); ++i) {
    std::string file = gauge_load_file(static_cast<int>(i) + 1);
    s.add(shotshell_find_file(file, gauge_lead(kGauges[i])), [file](App& app, std::int32_t record) {
      app.load_file = file;
      browse_shotshell_loads_at(app, record);
    });
  }
  return s;
}

}  // namespace

void search_all_files(App& app) {
  const Searched s = searched_files();
  app.files.close_all_files();
  // Every table numbers its lines in six cells.
  std::string heading = "What";
  heading.resize(kFindLeadCells + 1, ' ');
  heading += "  Rec# Record";
  const auto hit = show_find_window(app.ui, s.files, heading);
  if (hit) s.open[hit->file](app, hit->record);
}

}  // namespace brax
