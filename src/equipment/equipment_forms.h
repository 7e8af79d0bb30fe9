#pragma once
// The fields, boxes, labels and "$" cells of the three kinds of equipment
// pages, shared by the entry screen and the browser of each kind. The two
// screens of a kind differ in how a zero cost shows: empty on entry (a
// cost still to be typed), " 0" in the browser.
#include <array>
#include <cstddef>

#include "records/equipment_page.h"
#include "equipment/equipment_screen.h"
#include "ui/form.h"

namespace brax::equipment_forms {

constexpr FieldConversion kEntryCost = FieldConversion::kCostTextOrEmpty;
constexpr FieldConversion kBrowserCost = FieldConversion::kCostText;

// One text field in its own box, bound to a stretch of the page; the
// labels stand apart from the fields (see the texts below). It takes as
// many characters as the page keeps.
constexpr RecordField boxed_text(FormBox box, FormCell at, int width, FieldSpec stored) {
  return {.form = {.label = "", .label_at = {}, .box = box, .at = at, .width = width, .max_length = stored.width},
          .stored = stored,
          .conversion = FieldConversion::kText};
}
// A cost field; `name` is what an alert calls it.
constexpr RecordField boxed_cost(FormBox box, FormCell at, int width, int max_length, FieldSpec stored,
                                 FieldConversion conversion, const char* name) {
  return {.form = {.label = "", .label_at = {}, .box = box, .at = at, .width = width, .max_length = max_length,
                   .name = name},
          .stored = stored,
          .conversion = conversion};
}

// ---- reloading equipment: press, scale, powder measure, case trimmer and
// case tumbler, each a make, a model and a cost

// Top row of each item's boxes; its fields stand one row lower.
inline constexpr std::array<int, 5> kReloadingItemRows{1, 4, 7, 11, 15};
inline constexpr std::array<const char*, 5> kReloadingCostNames{"Press Cost", "Scale Cost", "Powder Measure Cost",
                                                               "Case Trimmer Cost", "Case Tumbler Cost"};

constexpr std::array<RecordField, 15> reloading_fields(FieldConversion cost) {
  std::array<RecordField, 15> fields{};
  for (std::size_t i = 0; i < 5; ++i) {
    const int r = kReloadingItemRows[i];
    const auto& item = equipment_field::kReloadingItems[i];
    fields[3 * i] = boxed_text({r, 7, r + 2, 23}, {r + 1, 8}, 15, item.make);
    fields[3 * i + 1] = boxed_text({r, 32, r + 2, 48}, {r + 1, 33}, 15, item.model);
    fields[3 * i + 2] = boxed_cost({r, 56, r + 2, 68}, {r + 1, 58}, 9, 8, item.cost, cost, kReloadingCostNames[i]);
  }
  return fields;
}
inline constexpr auto kReloadingEntryFields = reloading_fields(kEntryCost);
inline constexpr auto kReloadingBrowserFields = reloading_fields(kBrowserCost);
static_assert(typing_fits_record(kReloadingEntryFields));

// Each label line has a word for the columns 1, 25 and 50; a line of one
// word shows it in all three.
struct LabelLine {
  int row;
  std::array<const char*, 3> words;
};
constexpr LabelLine same_word(int row, const char* word) { return {row, {word, word, word}}; }
inline constexpr std::array<LabelLine, 13> kReloadingLabelLines{{
    same_word(1, "Press"),
    {2, {"Make: ", "Model:", "Cost:"}},
    same_word(4, "Scale"),
    {5, {"Make:", "Model:", "Cost:"}},
    same_word(7, "Powder"),
    same_word(8, "Meas.:"),
    {9, {"Make", "Model", "Cost"}},
    same_word(11, "Case"),
    same_word(12, "Trim'r:"),
    {13, {"Make", "Model", "Cost"}},
    same_word(15, "Case"),
    same_word(16, "Tumblr:"),
    {17, {"Make", "Model", "Cost"}},
}};

inline constexpr auto kReloadingTexts = [] {
  std::array<WindowText, 13 * 3 + 5> texts{};
  std::size_t n = 0;
  for (const LabelLine& line : kReloadingLabelLines)
    for (std::size_t c = 0; c < 3; ++c) texts[n++] = {line.words[c], {line.row, std::array{1, 25, 50}[c]}};
  for (const int r : kReloadingItemRows) texts[n++] = {"$", {r + 1, 57}};
  return texts;
}();

// ---- die sets: four rows of make, model number, caliber and cost

inline constexpr std::array<int, 4> kDieSetBandRows{3, 7, 11, 15};
inline constexpr std::array<const char*, 4> kDieSetCostNames{"Die Set 1 Cost", "Die Set 2 Cost", "Die Set 3 Cost",
                                                            "Die Set 4 Cost"};

constexpr std::array<RecordField, 16> die_set_fields(FieldConversion cost) {
  std::array<RecordField, 16> fields{};
  for (std::size_t i = 0; i < 4; ++i) {
    const int r = kDieSetBandRows[i];
    const auto& row = equipment_field::kDieSets[i];
    fields[4 * i] = boxed_text({r, 3, r + 2, 19}, {r + 1, 4}, 15, row.make);
    fields[4 * i + 1] = boxed_text({r, 21, r + 2, 36}, {r + 1, 22}, 14, row.model_number);
    fields[4 * i + 2] = boxed_text({r, 38, r + 2, 53}, {r + 1, 39}, 14, row.caliber);
    fields[4 * i + 3] = boxed_cost({r, 57, r + 2, 67}, {r + 1, 59}, 8, 7, row.cost, cost, kDieSetCostNames[i]);
  }
  return fields;
}
inline constexpr auto kDieSetEntryFields = die_set_fields(kEntryCost);
inline constexpr auto kDieSetBrowserFields = die_set_fields(kBrowserCost);
static_assert(typing_fits_record(kDieSetEntryFields));

inline constexpr std::array<WindowText, 8> kDieSetTexts{{
    {"Make", {2, 7}},
    {"Model #", {2, 24}},
    {"Caliber", {2, 41}},
    {"Cost", {2, 59}},
    {"$", {4, 58}},
    {"$", {8, 58}},
    {"$", {12, 58}},
    {"$", {16, 58}},
}};

// ---- other accessories: five descriptions, each with a cost

inline constexpr std::array<const char*, 5> kOtherAccessoryCostNames{
    "Accessory 1 Cost", "Accessory 2 Cost", "Accessory 3 Cost", "Accessory 4 Cost", "Accessory 5 Cost"};

constexpr std::array<RecordField, 10> other_accessory_fields(FieldConversion cost) {
  std::array<RecordField, 10> fields{};
  for (std::size_t k = 0; k < 5; ++k) {
    const int r = 3 * static_cast<int>(k + 1);
    const auto& item = equipment_field::kOtherAccessories[k];
    fields[2 * k] = boxed_text({r, 2, r + 2, 56}, {r + 1, 3}, 50, item.description);
    fields[2 * k + 1] = boxed_cost({r, 58, r + 2, 68}, {r + 1, 60}, 8, 7, item.cost, cost, kOtherAccessoryCostNames[k]);
  }
  return fields;
}
inline constexpr auto kOtherAccessoryEntryFields = other_accessory_fields(kEntryCost);
inline constexpr auto kOtherAccessoryBrowserFields = other_accessory_fields(kBrowserCost);
static_assert(typing_fits_record(kOtherAccessoryEntryFields));

// The description column's heading differs between the two screens.
inline constexpr std::array<WindowText, 6> kOtherAccessoryTexts{{
    {"Cost", {2, 61}},
    {"$", {4, 59}},
    {"$", {7, 59}},
    {"$", {10, 59}},
    {"$", {13, 59}},
    {"$", {16, 59}},
}};

// ---- what the screens of all kinds share

// The buttons of the die set and accessory entry screens.
inline constexpr std::array<EquipmentButton, 3> kFillPageEntryButtons{{
    {7, "Save", 5, EquipmentAction::kSave},
    {8, "Help", 33, EquipmentAction::kHelp},
    {9, "Exit", 60, EquipmentAction::kExit},
}};

inline constexpr FormBox kEntryHelpPlace{5, 9, 21, 69};
inline constexpr FormBox kBrowserHelpPlace{5, 6, 15, 73};

// The browsers' help: how to page, save and remove an item.
inline constexpr const char* kViewEditHelp =
    "   View/Edit Help||"
    "< Next Record > and < Previous Record > page through the file.|"
    "Tab or Enter moves to the next field, Shift+Tab backs up one,|"
    "and a click with the mouse selects a field.||"
    "Click < Save Changes > before < Exit >: Exit and Esc keep nothing.||"
    "There is no delete button. To remove an item, edit it out:|"
    "blank its texts and set its cost to 0.";

// The help of the die set and accessory entry screens, whose pages fill up.
inline constexpr const char* kFillPageHelp =
    "   New Record Help||"
    "Use the Tab or Enter key to move to the next field,|"
    "Shift+Tab to back up one field, or click a field with|"
    "the mouse. Backspace, Delete and the arrows correct it.||"
    "The items fill a page in order. When the page is full,|"
    "< Save > starts a new page; a page that is not full|"
    "is selected again at the next entry.||"
    "Enter a cost for every item: an item without a cost|"
    "counts as empty.||"
    "Click < Save > before < Exit >.";

}  // namespace brax::equipment_forms
