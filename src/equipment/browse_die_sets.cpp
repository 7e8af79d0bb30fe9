// Die set pages one at a time; a save starts over on page 1.
#include <array>

#include "equipment/equipment_forms.h"
#include "equipment/equipment_screens.h"

namespace brax {
namespace {

using namespace equipment_forms;

// No Help button here.
constexpr std::array<EquipmentButton, 4> kButtons{{
    {10, "Next Record", 1, EquipmentAction::kNext},
    {11, "Previous Record", 20, EquipmentAction::kPrevious},
    {7, "Save Changes", 43, EquipmentAction::kSaveChanges},
    {9, "Exit", 63, EquipmentAction::kExit},
}};

constexpr EquipmentScreen kScreen{
    .file = kDieSetFile,
    .caption = "** Reloading Die Sets **",
    .caption_col = 23,
    .texts = kDieSetTexts,
    .own_texts = {},
    .fields = kDieSetBrowserFields,
    .buttons = kButtons,
    .help = {},
    .find = &kEquipmentFinds[1],
};

}  // namespace

void browse_die_sets(App& app) { browse_die_sets_at(app, 1); }

void browse_die_sets_at(App& app, int32_t page) {
  run_equipment_browser(app, kScreen, BrowserRules{.refuses_empty_file = false, .starts_over_after_save = true}, page);
}

}  // namespace brax
