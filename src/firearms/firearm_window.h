#pragma once
// The firearm window the entry screen and the browser share: window 1 with
// the category title in its top border, the ten labelled and boxed edit
// fields bound to the record, the "$" signs and the separator above the
// button row.

#include <array>
#include <string>

#include "app/app.h"
#include "records/firearm_record.h"
#include "ui/form.h"

namespace brax {

constexpr int kFirearmWindow = 1;
constexpr int kFirearmFieldCount = 10;
// Row of the buttons under the separator (window coordinates).
constexpr int kFirearmButtonRow = 20;

// Edit field handles, in Tab order.
enum FirearmFieldNumber : int {
  kFieldMake = 1,
  kFieldModel,
  kFieldSerialNumber,
  kFieldCaliber,
  kFieldBarrelLength,
  kFieldDatePurchased,
  kFieldPurchasePrice,
  kFieldAccessories,
  kFieldNote,
  kFieldReplacementCost,
};

// Window-interior coordinates. `extra` is the second text some fields
// carry ("inches" after the barrel length, "$" inside the amount boxes).
struct FirearmFieldLayout {
  RecordField field;
  const char* extra = nullptr;
  FormCell extra_at{};
};

namespace firearm_form {
using enum FieldConversion;
namespace f = firearm_field;
inline constexpr std::array<FirearmFieldLayout, kFirearmFieldCount> kFields{{
    {.field = {.form = {.label = "Make: ",
                        .label_at = {2, 2},
                        .box = {1, 8, 3, 36},
                        .at = {2, 9},
                        .width = 21,
                        .max_length = 20},
               .stored = f::kMake}},
    {.field = {.form = {.label = "Model:",
                        .label_at = {2, 39},
                        .box = {1, 46, 3, 69},
                        .at = {2, 48},
                        .width = 21,
                        .max_length = 20},
               .stored = f::kModel}},
    {.field = {.form = {.label = "Serial #:",
                        .label_at = {5, 2},
                        .box = {4, 11, 6, 35},
                        .at = {5, 12},
                        .width = 20,
                        .max_length = 20},
               .stored = f::kSerialNumber}},
    {.field = {.form = {.label = "Caliber:",
                        .label_at = {5, 37},
                        .box = {4, 46, 6, 68},
                        .at = {5, 47},
                        .width = 21,
                        .max_length = 20},
               .stored = f::kCaliber}},
    {.field = {.form = {.label = "Barrel Length:",
                        .label_at = {8, 2},
                        .box = {7, 17, 9, 23},
                        .at = {8, 18},
                        .width = 5,
                        .max_length = 4},
               .stored = f::kBarrelLength},
     .extra = "inches",
     .extra_at = {8, 25}},
    {.field = {.form = {.label = "Date Purchased:",
                        .label_at = {8, 36},
                        .box = {7, 51, 9, 63},
                        .at = {8, 52},
                        .width = 11,
                        .max_length = 10},
               .stored = f::kDatePurchased}},
    {.field = {.form = {.label = "Purchase Price: ",
                        .label_at = {11, 2},
                        .box = {10, 18, 12, 30},
                        .at = {11, 20},
                        .width = 10,
                        .max_length = 9},
               .stored = f::kPurchasePrice,
               .conversion = kMoney},
     .extra = "$",
     .extra_at = {11, 19}},
    {.field = {.form = {.label = "Accessories: ",
                        .label_at = {11, 32},
                        .box = {10, 45, 12, 70},
                        .at = {11, 46},
                        .width = 24,
                        .max_length = 23},
               .stored = f::kAccessories}},
    {.field = {.form = {.label = "Note:",
                        .label_at = {14, 2},
                        .box = {13, 8, 15, 70},
                        .at = {14, 9},
                        .width = 58,
                        .max_length = 57},
               .stored = f::kNote}},
    {.field = {.form = {.label = "Replacement Cost Including Accessories:",
                        .label_at = {17, 2},
                        .box = {16, 42, 18, 54},
                        .at = {17, 44},
                        .width = 10,
                        .max_length = 9},
               .stored = f::kReplacementCost,
               .conversion = kMoney},
     .extra = "$",
     .extra_at = {17, 43}},
}};
}  // namespace firearm_form

static_assert([] {
  for (const FirearmFieldLayout& f : firearm_form::kFields)
    if (!typing_fits_record(std::span(&f.field, 1))) return false;
  return true;
}());

inline const FirearmFieldLayout& firearm_field_layout(int field) {
  return firearm_form::kFields[static_cast<std::size_t>(field - 1)];
}

// Make takes 20 characters in the entry screen and the record's full 24 in
// the browser; every other field has one size.
struct MakeFieldSize {
  int width;
  int max_length;
};
inline constexpr MakeFieldSize kEntryMakeSize{21, 20};
inline constexpr MakeFieldSize kBrowserMakeSize{25, 24};

// The ten fields bound to the record, Make at the given size.
RecordForm make_firearm_form(MakeFieldSize make);

// Opens window 1 (interior rows 4-23, columns 5-75, double border, modal,
// black on white), draws the separator, the category title from column 29
// of the top border, the extra texts, and opens `form` on `record`.
void open_firearm_window(App& app, RecordForm& form, const FirearmRecord& record, RecordOrigin origin);

}  // namespace brax
