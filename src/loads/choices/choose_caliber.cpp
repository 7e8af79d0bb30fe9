// The handgun and rifle caliber lists, for a new load and for viewing.
#include <optional>

#include "loads/cartridge/browse_cartridge_loads.h"
#include "records/cartridge_load_record.h"
#include "loads/cartridge/new_cartridge_load.h"
#include "loads/choices/reload_lists.h"
#include "loads/kit/load_file.h"

namespace brax {
namespace {

// The chosen caliber's position, or nothing for Cancel and for "Other
// Caliber", which has no file and only beeps.
std::optional<int> chosen_caliber(App& app, const CaliberList& list) {
  const int choice = app.ui.show_list_box(caliber_list_items(list));
  const int calibers = static_cast<int>(list.calibers.size());
  if (choice == calibers + 1) {
    for (int i = 0; i < list.other_caliber_beeps; ++i) app.ui.beep();
    return std::nullopt;
  }
  if (choice < 1 || choice > calibers) return std::nullopt;
  return choice;
}

}  // namespace

void choose_caliber_for_new(App& app, const CaliberList& list) {
  const std::optional<int> position = chosen_caliber(app, list);
  if (!position) return;
  const Caliber& caliber = list.calibers[static_cast<std::size_t>(*position - 1)];
  const CartridgeLoadRecord header = caliber_header(caliber);
  app.load_file = caliber_load_file(list, *position);
  // Rewritten in full every time, with the same values: stored loads stay.
  app.files.close_all_files();
  RecordFile& file = app.files.open(kLoadFileNumber, app.load_file, kCartridgeLoadRecordLength);
  write_cartridge_record(file, kCaliberHeaderRecord, header);
  app.files.close_all_files();
  new_cartridge_load(app);
}

void choose_caliber_for_view(App& app, const CaliberList& list) {
  const std::optional<int> position = chosen_caliber(app, list);
  if (!position) return;
  app.load_file = caliber_load_file(list, *position);
  browse_cartridge_loads(app);
}

}  // namespace brax
