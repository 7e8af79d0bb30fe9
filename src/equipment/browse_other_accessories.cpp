// Other accessory pages one at a time, each written back in place.
#include <array>

#include "equipment/equipment_forms.h"
#include "equipment/equipment_screens.h"

namespace brax {
namespace {

using namespace equipment_forms;

constexpr std::array<EquipmentButton, 5> kButtons{{
    {10, "Next Record", 1, EquipmentAction::kNext},
    {11, "Previous Record", 17, EquipmentAction::kPrevious},
    {7, "Save Changes", 37, EquipmentAction::kSaveChanges},
    {6, "Help", 54, EquipmentAction::kHelp},
    {9, "Exit", 63, EquipmentAction::kExit},
}};

// The heading is spelt as the screen has always shown it.
constexpr std::array<WindowText, 1> kOwnTexts{{{"Discription", {2, 23}}}};

constexpr EquipmentScreen kScreen{
    .file = kOtherAccessoriesFile,
    .caption = "** Other Accessories **",
    .caption_col = 23,
    .texts = kOtherAccessoryTexts,
    .own_texts = kOwnTexts,
    .fields = kOtherAccessoryBrowserFields,
    .buttons = kButtons,
    .help = {kViewEditHelp, kBrowserHelpPlace, "Ok"},
    .find = &kEquipmentFinds[2],
};

}  // namespace

void browse_other_accessories(App& app) { browse_other_accessories_at(app, 1); }

void browse_other_accessories_at(App& app, int32_t page) {
  run_equipment_browser(app, kScreen, BrowserRules{.refuses_empty_file = false, .starts_over_after_save = false}, page);
}

}  // namespace brax
