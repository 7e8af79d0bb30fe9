// New reloading equipment: every entry is a new page after the last.
#include <array>

#include "equipment/equipment_forms.h"
#include "equipment/equipment_screens.h"

namespace brax {
namespace {

using namespace equipment_forms;

// Same handles and actions as the fill-page entry buttons, placed at other columns.
constexpr std::array<EquipmentButton, 3> kButtons{{
    {7, "Save", 1, EquipmentAction::kSave},
    {8, "Help", 32, EquipmentAction::kHelp},
    {9, "Exit", 62, EquipmentAction::kExit},
}};

// Unlike the fill-page help, this one says that each page holds one of every item.
constexpr const char* kHelp =
    "   New Record Help||"
    "Use the Tab or Enter key to move to the next field,|"
    "Shift+Tab to back up one field, or click a field with|"
    "the mouse. Backspace, Delete and the arrows correct it.||"
    "A page holds one press, one scale, one powder measure,|"
    "one case trimmer and one case tumbler. For a second press|"
    "or scale, save this page and start a new one with|"
    "File > New / Add > Reloading Equipment.||"
    "When all information is entered use the mouse and click|"
    "< Save >";

// caption_col also sets the room for the page number printed before the caption, as caption_col -
// 2.
constexpr EquipmentScreen kScreen{
    .file = kReloadingEquipmentFile,
    .caption = "Reloading Accessories",
    .caption_col = 28,
    .texts = kReloadingTexts,
    .own_texts = {},
    .fields = kReloadingEntryFields,
    .buttons = kButtons,
    .help = {kHelp, kEntryHelpPlace, "OK"},
};

}  // namespace

// Each entry goes to page count + 1 with empty fields; with no item costs, the cursor starts in
// field 1.
void add_reloading_equipment(App& app) { run_equipment_entry(app, kScreen, EntryRules{.fills_last_page = false, .item_costs = {}, .fields_per_item = 1}); }

}  // namespace brax
