// New die sets: the last page is filled before a new one is started.
#include <array>

#include "equipment/equipment_forms.h"
#include "equipment/equipment_screens.h"

namespace brax {
namespace {

using namespace equipment_forms;

constexpr EquipmentScreen kScreen{
    .file = kDieSetFile,
    .caption = "** Reloading Die Sets **",
    .caption_col = 23,
    .texts = kDieSetTexts,
    .own_texts = {},
    .fields = kDieSetEntryFields,
    .buttons = kFillPageEntryButtons,
    .help = {kFillPageHelp, kEntryHelpPlace, "OK"},
};

}  // namespace

void add_die_sets(App& app) {
  run_equipment_entry(app, kScreen,
                      EntryRules{.fills_last_page = true, .item_costs = kDieSetCosts, .fields_per_item = 4});
}

}  // namespace brax
