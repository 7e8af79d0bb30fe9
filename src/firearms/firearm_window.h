#pragma once
// The firearm window the entry screen and the browser share: window 1 with
// the category title in its top border, the ten labelled and boxed edit
// fields, the "$" signs and the separator above the button row.

#include <array>
#include <string>

#include "app/app.h"
#include "firearms/firearm_record.h"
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
  FormField form;
  const char* extra;
  int extra_row, extra_col;
};

inline constexpr std::array<FirearmFieldLayout, kFirearmFieldCount> kFirearmFields{{
    {{"Make: ", 2, 2, 1, 8, 3, 36, 2, 9, 21, 20}, nullptr, 0, 0},
    {{"Model:", 2, 39, 1, 46, 3, 69, 2, 48, 21, 20}, nullptr, 0, 0},
    {{"Serial #:", 5, 2, 4, 11, 6, 35, 5, 12, 20, 20}, nullptr, 0, 0},
    {{"Caliber:", 5, 37, 4, 46, 6, 68, 5, 47, 21, 20}, nullptr, 0, 0},
    {{"Barrel Length:", 8, 2, 7, 17, 9, 23, 8, 18, 5, 4}, "inches", 8, 25},
    {{"Date Purchased:", 8, 36, 7, 51, 9, 63, 8, 52, 11, 10}, nullptr, 0, 0},
    {{"Purchase Price: ", 11, 2, 10, 18, 12, 30, 11, 20, 10, 9}, "$", 11, 19},
    {{"Accessories: ", 11, 32, 10, 45, 12, 70, 11, 46, 24, 23}, nullptr, 0, 0},
    {{"Note:", 14, 2, 13, 8, 15, 70, 14, 9, 58, 57}, nullptr, 0, 0},
    {{"Replacement Cost Including Accessories:", 17, 2, 16, 42, 18, 54, 17, 44, 10, 9}, "$", 17, 43},
}};

inline const FirearmFieldLayout& firearm_field_layout(int field) {
  return kFirearmFields[static_cast<std::size_t>(field - 1)];
}

// Make takes 20 characters in the entry screen and the record's full 24 in
// the browser; every other field has one size.
struct MakeFieldSize {
  int width;
  int max_length;
};
inline constexpr MakeFieldSize kEntryMakeSize{21, 20};
inline constexpr MakeFieldSize kBrowserMakeSize{25, 24};

// Opens window 1 (interior rows 4-23, columns 5-75, double border, modal,
// black on white), draws the separator, the category title from column 29
// of the top border, the labels and boxes, and opens the ten edit fields
// holding `texts` (field 1 first).
void open_firearm_window(App& app, const std::array<std::string, kFirearmFieldCount>& texts, MakeFieldSize make);

// Stores the eight text fields as typed (cut and blank-padded) into
// `record`; the two amounts follow each screen's own rule.
void read_firearm_texts(const Toolbox& ui, FirearmRecord& record);

}  // namespace brax
