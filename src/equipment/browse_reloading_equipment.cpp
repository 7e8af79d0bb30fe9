// Reloading equipment pages one at a time, each written back in place.
#include <array>

#include "equipment/equipment_forms.h"
#include "equipment/equipment_screens.h"

namespace brax {
namespace {

using namespace equipment_forms;

// Next, Previous and Exit use handles 12, 13 and 11 here; a click is matched to its action by
// handle.
constexpr std::array<EquipmentButton, 5> kButtons{{
    {12, "Next Record", 1, EquipmentAction::kNext},
    {13, "Previous Record", 17, EquipmentAction::kPrevious},
    {7, "Save Changes", 37, EquipmentAction::kSaveChanges},
    {6, "Help", 54, EquipmentAction::kHelp},
    {11, "Exit", 63, EquipmentAction::kExit},
}};

// Printed on row 19, the separator row. Esc leaves after asking first if the page was changed.
constexpr std::array<WindowText, 1> kOwnTexts{{{"Press [Esc] To Exit", {19, 27}}}};

constexpr EquipmentScreen kScreen{
    .file = kReloadingEquipmentFile,
    .caption = "Reloading and Other Accessories",
    .caption_col = 20,
    .texts = kReloadingTexts,
    .own_texts = kOwnTexts,
    .fields = kReloadingBrowserFields,
    .buttons = kButtons,
    .help = {kViewEditHelp, kBrowserHelpPlace, "Ok"},
    .find = &kEquipmentFinds[0],
};

}  // namespace

void browse_reloading_equipment(App& app) { browse_reloading_equipment_at(app, 1); }

void browse_reloading_equipment_at(App& app, int32_t page) {
  // An empty file shows the no-data alert instead of the window; after a save the browse stays on
  // the page in view.
  run_equipment_browser(app, kScreen, BrowserRules{.refuses_empty_file = true, .starts_over_after_save = false}, page);
}

}  // namespace brax
