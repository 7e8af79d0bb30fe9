// The handgun and rifle caliber lists, for a new load and for viewing: the
// built-in calibers, the user's own, then "Other Caliber".
#include <optional>
#include <vector>

#include "loads/cartridge/browse_cartridge_loads.h"
#include "loads/cartridge/new_cartridge_load.h"
#include "loads/choices/reload_lists.h"
#include "loads/kit/load_file.h"
#include "records/cartridge_load_record.h"

namespace brax {
namespace {

// The data folder is the current directory.
constexpr const char* kDataFolder = ".";

struct Chosen {
  std::optional<ListedCaliber> caliber;  // nothing: "Other Caliber"
};

// What the user chose: a caliber, "Other Caliber", or nothing for Cancel.
std::optional<Chosen> chosen_caliber(App& app, const CaliberList& list) {
  const std::vector<ListedCaliber> calibers = list_calibers(list, kDataFolder);
  const int choice = app.ui.show_list_box(caliber_list_items(calibers));
  const int count = static_cast<int>(calibers.size());
  if (choice == count + 1) return Chosen{};
  if (choice < 1 || choice > count) return std::nullopt;
  return Chosen{calibers[static_cast<std::size_t>(choice - 1)]};
}

// Record 1 of a built-in caliber is rewritten in full every time, with the
// same values: stored loads stay. A user's caliber is its header.
void write_builtin_header(App& app, const CaliberList& list, int position) {
  app.files.close_all_files();
  RecordFile& file = app.files.open(kLoadFileNumber, app.load_file, kCartridgeLoadRecordLength);
  write_cartridge_record(file, kCaliberHeaderRecord, caliber_header(list.calibers[static_cast<std::size_t>(position - 1)]));
  app.files.close_all_files();
}

}  // namespace

void choose_caliber_for_new(App& app, const CaliberList& list) {
  const std::optional<Chosen> chosen = chosen_caliber(app, list);
  if (!chosen) return;
  std::optional<ListedCaliber> caliber = chosen->caliber;
  if (!caliber) {
    caliber = enter_new_caliber(app, list);
    if (!caliber) return;
  }
  if (caliber->source == CaliberSource::kForeign) {
    app.ui.beep();
    app.ui.show_alert(kPrintCenter, caliber->file + " holds no caliber,|so no load can be added to it !", 9, 18, 12, 62,
                      "OK");
    return;
  }
  app.load_file = caliber->file;
  if (caliber->source == CaliberSource::kBuiltIn) write_builtin_header(app, list, caliber->number);
  new_cartridge_load(app);
}

void choose_caliber_for_view(App& app, const CaliberList& list) {
  const std::optional<Chosen> chosen = chosen_caliber(app, list);
  if (!chosen) return;
  if (!chosen->caliber) {
    // "Other Caliber" has no loads to show.
    for (int i = 0; i < list.other_caliber_beeps; ++i) app.ui.beep();
    return;
  }
  app.load_file = chosen->caliber->file;
  browse_cartridge_loads(app);
}

}  // namespace brax
