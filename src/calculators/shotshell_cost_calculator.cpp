// The shotshell cost calculator: a shot weight, lead or steel shot with its
// usual packages, the prices; the cost of a shell, a box of 25 and a case
// of 250.
#include "calculators/cost_calculators.h"
#include "calculators/cost_form.h"
#include "loads/choices/choose_shot_weight.h"
#include "loads/choices/reload_lists.h"

namespace brax {
namespace {

// Field 9 carries the shot weight label that opened writes; it is in neither kReadOrder nor
// kTabOrder, so Calculate never reads it and Tab never lands on it.
enum : int { kShotWeightField = 9 };
enum : int { kLeadShot = 10, kSteelShot = 11, kSelectShotWeight = 12 };

// Fields 6-8 come with a shot type; field 9 shows the shot weight and is
// never read.
constexpr std::array<CostField, 9> kFields{{
    {1, "Shot Cost: ", {8, 2}, {8, 16}, {8, 17}, 9, 8, {7, 15, 9, 28}, kFractionAmount},
    {6, "#LBS This Price: ", {8, 31}, {}, {8, 54}, 9, 8, {7, 52, 9, 64}, kWholePounds, true},
    {2, "Primer Cost: ", {11, 2}, {11, 16}, {11, 17}, 9, 8, {10, 15, 12, 28}, kFractionAmount},
    {7, "How Many This Price: ", {11, 31}, {}, {11, 54}, 9, 8, {10, 52, 12, 64}, kWholeCount, true,
     "Primers This Price"},
    {3, "Wad Cost: ", {14, 2}, {14, 16}, {14, 17}, 9, 8, {13, 15, 15, 28}, kFractionAmount},
    {8, "How Many This Price: ", {14, 31}, {}, {14, 54}, 6, 5, {13, 52, 15, 64}, kWholeCount, true,
     "Wads This Price"},
    {4, "Powder Cost per Pound: ", {17, 2}, {17, 25}, {17, 26}, 9, 8, {16, 24, 18, 37}, kFractionAmount},
    {5, "Charge in grains: ", {17, 40}, {}, {17, 58}, 6, 5, {16, 57, 18, 64}, kFractionCount},
    {kShotWeightField, "", {}, {}, {2, 33}, 9, 8, {1, 32, 3, 42}, kWholeCount},
}};

// The order calculate_shotshell_cost takes its entries in: each price followed by the quantity it
// buys, and last the powder price with the charge.
constexpr std::array<int, 8> kReadOrder{1, 6, 2, 7, 3, 8, 4, 5};
// Checked at compile time: every handle here must be a field whose kind matches
// kShotshellEntryKinds at the same place, so a change to either table that breaks the pairing
// stops the build.
static_assert(entry_kinds_match<8>(kFields, kReadOrder, kShotshellEntryKinds));

// The prices in their order, then the preset quantities once a shot type
// has opened them, so that the keyboard reaches those too.
constexpr std::array<int, 8> kTabOrder{1, 2, 3, 4, 5, 6, 7, 8};

constexpr std::array<CostButton, 7> kButtons{{
    {kCostCalculate, "Calculate", {20, 1}},
    {kCostViewLoads, "View Loads", {20, 21}},
    {kCostHelp, "Help", {20, 46}},
    {kCostExit, "Exit", {20, 61}},
    {kSelectShotWeight, "Select Shot Load Weight", {2, 2}},
    {kLeadShot, "Lead Shot", {5, 6}, kCheckBox},
    {kSteelShot, "Steel Shot", {5, 50}, kCheckBox},
}};

// CostForm and CostCalculator keep only a reference to the layout, so it lives at namespace scope
// for the whole run.
const CostFormLayout kLayout{
    .window = window_at(4, 8, 23, 75),
    .separator_row = 19,
    .captions = {{{"  $ $ SHOTSHELL LOAD COST CALCULATOR $ $  ", 13}, {" Load Cost Calculator ", 28}}},
    .fields = kFields,
    .entries = kReadOrder,
    .buttons = kButtons,
    .tab_order = kTabOrder,
};

// What ticking a shot type writes.
struct ShotType {
  // tick clears other_box before ticking box, so tick never leaves both shot type boxes ticked.
  int box, other_box;
  const char* pounds;
  const char* primers;
  const char* wads;
  const char* caption;
};
// The lead caption is one cell longer and ends in a blank, so either caption printed over the
// other leaves no stray character.
constexpr ShotType kLead{kLeadShot, kSteelShot, "25 lbs", "100", "250", "** Lead  Shot ** "};
constexpr ShotType kSteel{kSteelShot, kLeadShot, "10 lbs", "100", "150", "** Steel Shot **"};
constexpr FormCell kShotTypeCaptionAt{5, 27};

constexpr const char* kHelpText =
    " To use the reloading cost calculator, you need to do this:    |"
    "|"
    "Select the shot weight first, then tick Steel or Lead Shot.|"
    "You need the prices of your primers, shot, powder (per pound)|"
    "and wads, and how many of each that price buys.|"
    "The Tab key moves to the next field.||"
    "<Calculate> shows the cost of a single round, a box of 25|"
    "and a case of 250.||"
    "With pre-primed hulls leave the primer price empty and make|"
    "the primer quantity the same as the number of hulls.||"
    "The preset fields can be changed: click them and type.||"
    "No quantity may be zero or empty: each price is divided|"
    "by its quantity.";

// Runs after every opening, so the chosen shot weight shows again on each fresh form, including
// the one that follows Select Shot Load Weight.
void opened(App& app, CostForm& form) { form.set_field(kShotWeightField, app.shot_weight_label); }

CostNext calculate(App& app, CostForm& form) {
  const CostOutcome outcome = calculate_shotshell_cost(form.read(kReadOrder), app.shot_weight_ounces);
  switch (outcome.kind) {
    // A missing shot type or weight gets a plain alert and then a fresh form, so the entries are
    // lost.
    case CostOutcome::Kind::kNoShotType:
    case CostOutcome::Kind::kNoShotWeight:
      app.ui.show_alert(kPrintCenter, outcome.text, 8, 15, 10, 65);
      return CostNext::kFreshForm;
    default: break;
  }
  const CostNext next = show_cost_outcome(app, outcome, {8, 15, 14, 65});
  if (next == CostNext::kForm) {
    // Esc on the results: a beep and a pause before the form takes keys again.
    app.ui.beep();
    app.ui.wait_for_key(app.results_pause);
  }
  return next;
}

// Writing fields 6 to 8 opens them the first time, which lets Tab reach them; ticking again puts
// back the presets over anything typed there.
void tick(Toolbox& ui, CostForm& form, const ShotType& type) {
  ui.set_button_state(type.other_box, kBoxClear);
  ui.set_button_state(type.box, kBoxTicked);
  form.set_field(6, type.pounds);
  form.set_field(7, type.primers);
  form.set_field(8, type.wads);
  form.print_at(kShotTypeCaptionAt, type.caption);
}

CostNext own_button(App& app, CostForm& form, int button) {
  switch (button) {
    case kLeadShot: tick(app.ui, form, kLead); break;
    case kSteelShot: tick(app.ui, form, kSteel); break;
    // A new weight gives a fresh form: opened shows the new label and the check boxes are clear
    // again, so a shot type must be ticked after it.
    case kSelectShotWeight:
      choose_shot_weight(app);
      return CostNext::kFreshForm;
    default: break;
  }
  return CostNext::kForm;
}

void help(Toolbox& ui) { ui.show_alert(kPrintCut, kHelpText, 3, 7, 23, 70); }

}  // namespace

void run_shotshell_cost_calculator(App& app) {
  run_cost_calculator(app, {kLayout, opened, calculate, choose_gauge_for_view, help, own_button});
}

}  // namespace brax
