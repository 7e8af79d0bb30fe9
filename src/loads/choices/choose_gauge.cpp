// The gauge lists, for a new shotshell load and for viewing.
#include "loads/shotshell/browse_shotshell_loads.h"
#include "records/gauge_catalogue.h"
#include "loads/shotshell/new_shotshell_load.h"
#include "loads/choices/reload_lists.h"
#include "records/shotshell_load_record.h"
#include "loads/kit/load_file.h"

namespace brax {
namespace {

// The chosen gauge's position, or 0 for Cancel.
int chosen_gauge(App& app) {
  const int choice = app.ui.show_list_box(gauge_list_items());
  return choice >= 1 && choice <= static_cast<int>(kGauges.size()) ? choice : 0;
}

}  // namespace

void choose_gauge_for_new(App& app) {
  const int position = chosen_gauge(app);
  if (position == 0) return;
  app.load_file = gauge_load_file(position);
  // Rewritten every time with the same title; stored loads stay.
  app.files.close_all_files();
  RecordFile& file = app.files.open(kLoadFileNumber, app.load_file, kGaugeHeaderLength);
  write_gauge_header(file, gauge_header(kGauges[static_cast<std::size_t>(position - 1)]));
  app.files.close_all_files();
  new_shotshell_load(app);
}

void choose_gauge_for_view(App& app) {
  const int position = chosen_gauge(app);
  if (position == 0) return;
  app.load_file = gauge_load_file(position);
  browse_shotshell_loads(app);
}

}  // namespace brax
