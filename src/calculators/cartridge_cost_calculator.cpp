// The pistol and rifle cartridge cost calculator: eight entries, the cost
// of a round and of boxes of 50 and 20, new and with fired brass.
#include "calculators/cost_calculators.h"
#include "calculators/cost_form.h"
#include "loads/choices/reload_lists.h"

namespace brax {
namespace {

// The three "How Many This Price" fields carry a name of their own for alerts.
constexpr std::array<CostField, 8> kFields{{
    {1, "Case Cost: ", {2, 2}, {2, 16}, {2, 17}, 9, 8, {1, 15, 3, 28}, kFractionAmount},
    {2, "How Many This Price: ", {2, 31}, {}, {2, 54}, 9, 8, {1, 52, 3, 64}, kWholeCount, false, "Cases This Price"},
    {3, "Bullet Cost: ", {5, 2}, {5, 16}, {5, 17}, 9, 8, {4, 15, 6, 28}, kFractionAmount},
    {4, "How Many This Price: ", {5, 31}, {}, {5, 54}, 9, 8, {4, 52, 6, 64}, kWholeCount, false, "Bullets This Price"},
    {5, "Primer Cost: ", {8, 2}, {8, 16}, {8, 17}, 9, 8, {7, 15, 9, 28}, kFractionAmount},
    {6, "How Many This Price: ", {8, 31}, {}, {8, 54}, 9, 8, {7, 52, 9, 64}, kWholeCount, false, "Primers This Price"},
    {7, "Powder Cost per Pound: ", {11, 2}, {11, 25}, {11, 26}, 9, 8, {10, 24, 12, 37}, kFractionAmount},
    {8, "Charge in grains: ", {11, 40}, {}, {11, 58}, 6, 5, {10, 57, 12, 64}, kFractionCount},
}};

// The handles read into the eight entries, in the order the structured binding in
// calculate_cartridge_cost unpacks them: case price, cases, bullet price, bullets, and so on.
constexpr std::array<int, 8> kReadOrder{1, 2, 3, 4, 5, 6, 7, 8};
// Checked when compiling: if entry_kinds_match fails over the fields, the read order and
// kCartridgeEntryKinds, the build stops. So a field's kind cannot drift from the kind its entry is
// converted with.
static_assert(entry_kinds_match<8>(kFields, kReadOrder, kCartridgeEntryKinds));

// CostForm::next_event moves Tab through these handles, skipping any field not yet opened, and
// goes from the last back to the first.
constexpr std::array<int, 8> kTabOrder{1, 2, 3, 4, 5, 6, 7, 8};

// The buttons sit on window row 15, just below the separator line drawn at row 14.
constexpr std::array<CostButton, 4> kButtons{{
    {kCostCalculate, "Calculate", {15, 1}},
    {kCostViewLoads, "View Loads", {15, 21}},
    {kCostHelp, "Help", {15, 46}},
    {kCostExit, "Exit", {15, 61}},
}};

// The window covers screen rows 4 to 18 and columns 8 to 75. Both captions are printed on its top
// border, at columns 16 and 28.
const CostFormLayout kLayout{
    .window = window_at(4, 8, 18, 75),
    .separator_row = 14,
    .captions = {{{"  $ $ RELOAD COST CALCULATOR $ $  ", 16}, {" Load Cost Calculator ", 28}}},
    .fields = kFields,
    .entries = kReadOrder,
    .buttons = kButtons,
    .tab_order = kTabOrder,
};

// In alert text "|" starts a new line and "||" leaves an empty one, the same marks
// build_results_text uses.
constexpr const char* kHelpText =
    "             Rifle/Pistol Load Cost Calculator||"
    "You need the price of your primers, bullets, powder (per|"
    "pound) and brass, and how many of each that price buys.||"
    "<Calculate> shows the cost of a box of 20, a box of 50 and|"
    "a single round, with all new components and again with|"
    "fired brass.||"
    "With pre-primed brass leave the primer price empty and make|"
    "the primer quantity the same as the brass quantity.||"
    "No quantity may be zero or empty: each price is divided|"
    "by its quantity.";

CostNext calculate(App& app, CostForm& form) {
  // The entries are read from the form in kReadOrder. The results alert goes in rows 6 to 20,
  // columns 15 to 65.
  return show_cost_outcome(app, calculate_cartridge_cost(form.read(kReadOrder)), {6, 15, 20, 65});
}

void help(Toolbox& ui) { ui.show_alert(kPrintCut, kHelpText, 5, 7, 23, 70); }

}  // namespace

void run_cartridge_cost_calculator(App& app) {
  // The layout comes first, then the hooks. This calculator has no opened hook and no button of
  // its own, and run_cost_calculator calls those only when they are set.
  run_cost_calculator(app, {kLayout, nullptr, calculate, choose_reload_category_for_view, help, nullptr});
}

}  // namespace brax
