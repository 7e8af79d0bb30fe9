// New other accessories: the last page is filled before a new one is started.
#include <array>

#include "equipment/equipment_forms.h"
#include "equipment/equipment_screens.h"

namespace brax {
namespace {

using namespace equipment_forms;

constexpr std::array<WindowText, 1> kOwnTexts{{{"Accessory", {2, 18}}}};

constexpr EquipmentScreen kScreen{
    .file = kOtherAccessoriesFile,
    .caption = "** Other Accessories **",
    .caption_col = 23,
    .texts = kOtherAccessoryTexts,
    .own_texts = kOwnTexts,
    .fields = kOtherAccessoryEntryFields,
    .buttons = kFillPageEntryButtons,
    .help = {kFillPageHelp, kEntryHelpPlace, "OK"},
};

}  // namespace

void add_other_accessories(App& app) {
  run_equipment_entry(app, kScreen,
                      EntryRules{.fills_last_page = true, .item_costs = kOtherAccessoryCosts, .fields_per_item = 2});
}

}  // namespace brax
